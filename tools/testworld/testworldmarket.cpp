/*
 * Keeps a small market for the test world and answers the client's market messages.
 * `handleClientMessage` reads each message and hands it to `create`, `cancel` or `accept`. These
 * change the shared depot counts, the purse and three offer lists: every offer on sale, the
 * player's own offers, and the history. Each change is answered with the purse's balance, the
 * depot and a fresh browse list. An offer that has just ended is listed in that browse with amount
 * 0. `open` must come first, since it sends the depot the client starts from.
 */
#include "testworldmarket.h"

#include "assetgenerator/generatedassets.h"
#include "payloadreader.h"

#include <algorithm>

namespace quelm::testworld
{

namespace
{

namespace pp = protobuf::protocol;
namespace item = assetgenerator::object;

constexpr std::uint8_t LeaveOpcode = 244;
constexpr std::uint8_t BrowseOpcode = 245;
constexpr std::uint8_t CreateOpcode = 246;
constexpr std::uint8_t CancelOpcode = 247;
constexpr std::uint8_t AcceptOpcode = 248;
// Browse targets other than these two are item type ids.
constexpr std::uint16_t BrowseOwnOffers = 0xFFFE;
constexpr std::uint16_t BrowseHistory = 0xFFFF;
// The message mode of every refusal the market sends.
constexpr std::uint32_t MarketMessageMode = 42;
// Offers run until 2030; the history's ended in 2026.
constexpr std::uint32_t OfferEnd = 1893456000;
constexpr std::uint32_t HistoryEnd = 1767225600;

// Marks the envelope with its type and returns the extension inside it to fill, so the caller
// sends the envelope, not the returned pointer.
template <typename TMessage>
TMessage* marketMessage(pp::GameserverMessage& Envelope, pp::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}

} // namespace

// The purse is held by reference, so it must outlive the market.
TTestWorldMarket::TTestWorldMarket(TSend Send, TReport Report, TTestWorldPurse& Purse)
    : m_Send(std::move(Send)), m_Report(std::move(Report)), m_Purse(Purse)
{
    m_Depot = {{item::Ring, 3}, {item::Torch, 12}, {item::Vial, 40}, {item::Book, 1}};
    m_Offers = {
        {OfferEnd, 1, true, item::Ring, 2, 1000, "Trader Ann"},
        {OfferEnd, 2, true, item::Ring, 5, 1200, "Trader Bob"},
        {OfferEnd, 3, false, item::Ring, 4, 800, "Trader Cid"},
        {OfferEnd, 4, true, item::Torch, 20, 25, "Trader Ann"},
        {OfferEnd, 5, false, item::Torch, 10, 20, "Trader Dee"},
        {OfferEnd, 6, true, item::Crystal, 1, 50000, "Trader Bob"},
    };
    // The player's only starting offer is the locked one, which `cancel` always refuses.
    m_OwnOffers = {{LockedOfferTimestamp, LockedOfferCounter, true, item::Book, 1, 300, ""}};
    m_History = {
        {HistoryEnd, 7, true, item::Ring, 1, 900, "", 3},
        {HistoryEnd, 8, false, item::Torch, 5, 15, "", 2},
        // So that the history shows every state an offer can end in before the player ends one.
        {HistoryEnd, 9, false, item::Vial, 10, 40, "", 1},
    };
}

void TTestWorldMarket::open()
{
    m_Send(balanceAndDepot());
    m_Report(QStringLiteral("market opened"));
}

// The balance messages go before the market's enter message, and the active offer count is the
// number of the player's own offers.
test::TServerMessages TTestWorldMarket::balanceAndDepot() const
{
    pp::GameserverMessage enter;
    auto* message =
        marketMessage<pp::GameserverMessageMarketEnter>(enter, pp::GAMESERVER_MESSAGE_TYPE_MARKET_ENTER);
    message->set_active_offer_count(static_cast<std::uint32_t>(m_OwnOffers.size()));
    for (const auto& [typeId, amount] : m_Depot)
    {
        auto* depotItem = message->add_depot_items();
        depotItem->set_type_id(typeId);
        depotItem->set_amount(amount);
    }
    test::TServerMessages messages = m_Purse.balanceMessages();
    messages.push_back(enter);
    return messages;
}

// Uses find rather than operator[] so that asking about an absent type gives 0 without adding an
// entry.
std::uint32_t TTestWorldMarket::depotCount(std::uint16_t TypeId) const
{
    const auto found = m_Depot.find(TypeId);
    return found == m_Depot.end() ? 0 : found->second;
}

pp::GameserverMessage TTestWorldMarket::detailsOf(std::uint16_t TypeId) const
{
    pp::GameserverMessage envelope;
    auto* message =
        marketMessage<pp::GameserverMessageMarketDetail>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MARKET_DETAIL);
    message->set_item_type(TypeId);
    message->mutable_asset_info()->set_description("An item of the test world");
    message->mutable_asset_info()->set_weight("1.00 oz");
    // Five days of trading, so that far-off prices count as dubious.
    for (std::uint32_t day = 0; day < 5; ++day)
    {
        for (auto* statistics : {message->add_buy_statistics(), message->add_sell_statistics()})
        {
            statistics->set_transactions(3);
            statistics->set_total_price(3000);
            statistics->set_highest_price(1100 + day);
            statistics->set_lowest_price(900 - day);
        }
    }
    return envelope;
}

// Own-offer and history browses list every entry with its type id. A type browse lists only that
// type's offers and names their traders. Only the history carries states.
pp::GameserverMessage TTestWorldMarket::browseAnswer(std::uint16_t Target,
                                                     const std::vector<TOffer>& Gone) const
{
    pp::GameserverMessage envelope;
    auto* message =
        marketMessage<pp::GameserverMessageMarketBrowse>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MARKET_BROWSE);
    message->set_browse_target(Target);
    // A copy, because the gone offers are appended to it.
    std::vector<TOffer> offers = Target == BrowseOwnOffers ? m_OwnOffers
                                 : Target == BrowseHistory ? m_History
                                                           : m_Offers;
    // Gone offers pass the same type filter, so an item browse lists them only when they are of
    // the browsed type.
    for (TOffer gone : Gone)
    {
        gone.amount = 0;
        offers.push_back(gone);
    }
    for (const TOffer& offer : offers)
    {
        const bool listed = Target == BrowseOwnOffers || Target == BrowseHistory || offer.typeId == Target;
        if (!listed)
        {
            continue;
        }
        pp::MarketOffer* wire = offer.sell ? message->add_sell_offers() : message->add_buy_offers();
        wire->mutable_offer_id()->set_timestamp(offer.timestamp);
        wire->mutable_offer_id()->set_counter(offer.counter);
        if (Target == BrowseOwnOffers || Target == BrowseHistory)
        {
            wire->set_type_id(offer.typeId);
        }
        wire->set_amount(offer.amount);
        wire->set_piece_price(offer.piecePrice);
        if (Target == BrowseHistory)
        {
            wire->set_state(static_cast<pp::MarketOfferState>(offer.state));
        }
        else if (Target != BrowseOwnOffers)
        {
            wire->set_character_name(offer.trader);
        }
    }
    return envelope;
}

// Returns true for every market opcode, even when the payload is too short to read, which is then
// ignored. Returns false for any other opcode so the caller can handle it.
bool TTestWorldMarket::handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload)
{
    TPayloadReader reader(Payload);
    switch (Opcode)
    {
    case LeaveOpcode:
        m_Report(QStringLiteral("market left"));
        return true;
    case BrowseOpcode:
    {
        const std::uint16_t target = reader.u16();
        if (!reader.ok())
        {
            return true;
        }
        // An item browse sends the item's details before its offers.
        if (target != BrowseOwnOffers && target != BrowseHistory)
        {
            m_Send({detailsOf(target)});
        }
        m_Send({browseAnswer(target)});
        m_Report(QStringLiteral("market browse %1").arg(target));
        return true;
    }
    case CreateOpcode:
    {
        const std::uint8_t kind = reader.u8();
        const std::uint16_t typeId = reader.u16();
        // Amounts arrive as 16 bits, so `create` and `accept` never see more than 65535.
        const std::uint16_t amount = reader.u16();
        const std::uint32_t piecePrice = reader.u32();
        const std::uint8_t anonymous = reader.u8();
        if (reader.ok())
        {
            // Kind 1 makes a sell offer and any other value makes a buy offer.
            create(kind == 1, typeId, amount, piecePrice, anonymous != 0);
        }
        return true;
    }
    case CancelOpcode:
    {
        const std::uint32_t timestamp = reader.u32();
        const std::uint16_t counter = reader.u16();
        if (reader.ok())
        {
            cancel(timestamp, counter);
        }
        return true;
    }
    case AcceptOpcode:
    {
        const std::uint32_t timestamp = reader.u32();
        const std::uint16_t counter = reader.u16();
        const std::uint16_t amount = reader.u16();
        if (reader.ok())
        {
            accept(timestamp, counter, amount);
        }
        return true;
    }
    default:
        return false;
    }
}

// Searches the whole market, including offers the player created. Example: accepting 2 of offer 1
// (Ring, sell, 2 at 1000) pays 2000 from the purse, raises the Ring count from 3 to 5, and ends
// the offer.
void TTestWorldMarket::accept(std::uint32_t Timestamp, std::uint32_t Counter, std::uint32_t Amount)
{
    const auto offer = std::find_if(m_Offers.begin(), m_Offers.end(),
                                    [&](const TOffer& Each)
                                    { return Each.timestamp == Timestamp && Each.counter == Counter; });
    // 64 bits, because an amount times a 32-bit piece price can overflow 32 bits.
    const std::uint64_t price = offer == m_Offers.end() ? 0 : std::uint64_t(Amount) * offer->piecePrice;
    bool possible = offer != m_Offers.end() && Amount > 0 && Amount <= offer->amount;
    if (possible)
    {
        // Paid from the bank first, as a depot's market does.
        possible = offer->sell ? m_Purse.pay(price, TTestWorldPurse::EPayFirst::Bank)
                               : Amount <= depotCount(offer->typeId);
    }
    if (!possible)
    {
        m_Send({test::makeTextMessage(MarketMessageMode, "The offer cannot be accepted.")});
        m_Report(QStringLiteral("market refused accept %1 %2 %3").arg(Timestamp).arg(Counter).arg(Amount));
        return;
    }
    // Copied before the offer may be erased, because erasing invalidates the iterator.
    const std::uint16_t typeId = offer->typeId;
    if (offer->sell)
    {
        m_Depot[typeId] += Amount;
    }
    else
    {
        m_Purse.depositInBank(price);
        m_Depot[typeId] -= Amount;
    }
    offer->amount -= Amount;
    std::vector<TOffer> gone;
    if (offer->amount == 0)
    {
        // Copied before the erase so the browse can still list it as gone.
        gone.push_back(*offer);
        m_Offers.erase(offer);
    }
    test::TServerMessages answer = balanceAndDepot();
    answer.push_back(browseAnswer(typeId, gone));
    m_Send(answer);
    m_Report(QStringLiteral("market accept %1 %2 %3").arg(Timestamp).arg(Counter).arg(Amount));
}

// A sell offer takes its goods out of the depot at once. A buy offer reserves no money. Each new
// offer gets the next counter and goes into both the market and the player's own list.
void TTestWorldMarket::create(bool Sell, std::uint16_t TypeId, std::uint32_t Amount, std::uint32_t PiecePrice,
                              bool Anonymous)
{
    if (Amount == 0 || PiecePrice == 0 || (Sell && Amount > depotCount(TypeId)))
    {
        m_Send({test::makeTextMessage(MarketMessageMode, "The offer cannot be created.")});
        m_Report(QStringLiteral("market refused create %1 %2").arg(TypeId).arg(Amount));
        return;
    }
    if (Sell)
    {
        m_Depot[TypeId] -= Amount;
    }
    const TOffer offer{
        OfferEnd, m_NextCounter++, Sell, TypeId, Amount, PiecePrice, Anonymous ? "Anonymous" : "Test Knight"};
    m_Offers.push_back(offer);
    m_OwnOffers.push_back(offer);
    test::TServerMessages answer = balanceAndDepot();
    answer.push_back(browseAnswer(TypeId));
    m_Send(answer);
    m_Report(QStringLiteral("market create %1 %2 %3 %4 %5")
                 .arg(Sell ? QStringLiteral("sell") : QStringLiteral("buy"))
                 .arg(TypeId)
                 .arg(Amount)
                 .arg(PiecePrice)
                 .arg(Anonymous ? QStringLiteral("anonymous") : QStringLiteral("named")));
}

// Only the player's own offers can be cancelled, and never the locked one. The ended offer goes to
// the history with state 1 and the history's timestamp.
void TTestWorldMarket::cancel(std::uint32_t Timestamp, std::uint32_t Counter)
{
    const auto matches = [&](const TOffer& Each)
    { return Each.timestamp == Timestamp && Each.counter == Counter; };
    const auto own = std::find_if(m_OwnOffers.begin(), m_OwnOffers.end(), matches);
    if (own == m_OwnOffers.end() || (Timestamp == LockedOfferTimestamp && Counter == LockedOfferCounter))
    {
        m_Send({test::makeTextMessage(MarketMessageMode, LockedOfferText)});
        m_Report(QStringLiteral("market refused cancel %1 %2").arg(Timestamp).arg(Counter));
        return;
    }
    TOffer ended = *own;
    if (ended.sell)
    {
        // A cancelled sell offer gives its remaining amount back to the depot.
        m_Depot[ended.typeId] += ended.amount;
    }
    ended.state = 1;
    ended.timestamp = HistoryEnd;
    m_History.push_back(ended);
    // Keeps the original timestamp, unlike the history copy, so the gone entry carries the id the
    // client knows.
    const TOffer cancelled = *own;
    m_OwnOffers.erase(own);
    // The same offer also sits in the market list, so it is removed there by its id too.
    m_Offers.erase(std::remove_if(m_Offers.begin(), m_Offers.end(), matches), m_Offers.end());
    test::TServerMessages answer = balanceAndDepot();
    answer.push_back(browseAnswer(BrowseOwnOffers, {cancelled}));
    m_Send(answer);
    m_Report(QStringLiteral("market cancel %1 %2").arg(Timestamp).arg(Counter));
}

} // namespace quelm::testworld
