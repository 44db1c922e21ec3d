/*
 * Translates between protocol messages and the market storage. Server messages arrive through the
 * handle slots, get converted into the storage's offer, statistics and detail types, and are
 * passed to TMarketStorage setters; enter, leave and market text messages also raise dialog
 * requests. Dialog actions arrive through the browse, create, accept, cancel and leave slots,
 * which build the matching client message and emit it through a send signal. The handler keeps no
 * state of its own beyond the shared storage pointer.
 */
#include "market/marketprotocolmessagehandler.h"

#include "market/marketstorage.h"
#include "shared/keptname.h"

#include <stdexcept>

namespace quelm::market
{

namespace pb = protobuf::protocol;

namespace
{

// An offer without a state field counts as active; a present state the switch does not name ends
// in the exception below.
quint8 offerState(const pb::MarketOffer& Offer)
{
    if (!Offer.has_state())
    {
        return MarketOfferStateActive;
    }
    switch (Offer.state())
    {
    case pb::MARKET_OFFER_STATE_CANCELLED:
        return MarketOfferStateCancelled;
    case pb::MARKET_OFFER_STATE_EXPIRED:
        return MarketOfferStateExpired;
    case pb::MARKET_OFFER_STATE_ACCEPTED:
        return MarketOfferStateAccepted;
    }
    throw std::runtime_error("unhandled enum value");
}

// Converts each offer in order, stamping all of them with the buy or sell kind given by the
// caller, since the message keeps the two sides in separate fields. The seller's name is passed
// through keptName before it is stored.
std::vector<TMarketOffer> convertOffers(const google::protobuf::RepeatedPtrField<pb::MarketOffer>& Offers,
                                        EMarketOfferType Kind)
{
    std::vector<TMarketOffer> Result;
    Result.reserve(static_cast<std::size_t>(Offers.size()));
    for (const pb::MarketOffer& Offer : Offers)
    {
        Result.push_back(TMarketOffer{Offer.offer_id().timestamp(), Offer.offer_id().counter(), Kind,
                                      Offer.type_id(), Offer.amount(), Offer.piece_price(), offerState(Offer),
                                      ::shared::keptName(QString::fromStdString(Offer.character_name()))});
    }
    return Result;
}

// Copies the per-day records in order and lets makeMarketStatistics add up the sums and the
// highest and lowest prices.
TMarketStatistics
convertStatistics(const google::protobuf::RepeatedPtrField<pb::MarketTransactionStatisticsForOneDay>& Days)
{
    std::vector<TMarketStatisticsDay> Result;
    Result.reserve(static_cast<std::size_t>(Days.size()));
    for (const pb::MarketTransactionStatisticsForOneDay& Day : Days)
    {
        Result.push_back(TMarketStatisticsDay{Day.transactions(), Day.total_price(), Day.highest_price(),
                                              Day.lowest_price()});
    }
    return makeMarketStatistics(std::move(Result));
}

// Offers are identified by the pair of termination timestamp and counter; cancel and accept both
// build that pair here.
pb::MarketOfferID offerId(quint32 TerminationTimestamp, quint32 Counter)
{
    pb::MarketOfferID Id;
    Id.set_timestamp(TerminationTimestamp);
    Id.set_counter(Counter);
    return Id;
}

} // namespace

TMarketProtocolMessageHandler::TMarketProtocolMessageHandler(std::shared_ptr<TMarketStorage> pMarketStorage)
    : m_pMarketStorage(std::move(pMarketStorage))
{
}

TMarketProtocolMessageHandler::~TMarketProtocolMessageHandler() = default;

// One message serves item browses and the own-offers and own-history views: the code is either an
// item type id or one of the MarketBrowse codes.
void TMarketProtocolMessageHandler::sendBrowse(quint16 BrowseCode)
{
    pb::GameclientMessageMarketBrowse Message;
    Message.set_browse_id(BrowseCode);
    emit sendMarketBrowse(Message);
}

void TMarketProtocolMessageHandler::browseItem(quint16 TypeId)
{
    // Nothing is emitted for type id 0.
    if (TypeId != 0)
    {
        sendBrowse(TypeId);
    }
}

void TMarketProtocolMessageHandler::browseOwnOffers()
{
    sendBrowse(MarketBrowseOwnOffers);
}

void TMarketProtocolMessageHandler::browseOwnHistory()
{
    sendBrowse(MarketBrowseOwnHistory);
}

void TMarketProtocolMessageHandler::leaveMarket()
{
    emit sendMarketLeave(pb::GameclientMessageMarketLeave());
}

void TMarketProtocolMessageHandler::cancelOffer(quint32 TerminationTimestamp, quint32 Counter)
{
    pb::GameclientMessageMarketCancel Message;
    *Message.mutable_offer_id() = offerId(TerminationTimestamp, Counter);
    emit sendMarketCancel(Message);
}

void TMarketProtocolMessageHandler::acceptOffer(quint32 TerminationTimestamp, quint32 Counter, quint32 Amount)
{
    pb::GameclientMessageMarketAccept Message;
    *Message.mutable_offer_id() = offerId(TerminationTimestamp, Counter);
    Message.set_amount(Amount);
    emit sendMarketAccept(Message);
}

void TMarketProtocolMessageHandler::createOffer(qint32 OfferKind, quint16 TypeId, quint32 Amount,
                                                quint32 PiecePrice, bool Anonymous)
{
    pb::GameclientMessageMarketCreate Message;
    // Any kind other than MarketOfferTypeBuy becomes a sell offer.
    Message.set_offer_type(OfferKind == MarketOfferTypeBuy ? pb::MARKET_OFFER_TYPE_BUY
                                                           : pb::MARKET_OFFER_TYPE_SELL);
    Message.set_type_id(TypeId);
    Message.set_amount(Amount);
    Message.set_piece_price(PiecePrice);
    Message.set_anonymous(Anonymous);
    emit sendMarketCreate(Message);
}

void TMarketProtocolMessageHandler::handleMarketEnterMessage(const pb::GameserverMessageMarketEnter& Message)
{
    // A type id listed twice keeps the amount of its last entry, and each id is narrowed to 16
    // bits.
    TMarketStorage::TDepotItemCounts Counts;
    for (const pb::InventoryTypeInfo& Entry : Message.depot_items())
    {
        Counts[static_cast<quint16>(Entry.type_id())] = Entry.amount();
    }
    // The storage is updated before the dialog is asked to open, so the dialog reads the new
    // counts and offer count when it opens.
    m_pMarketStorage->setActiveOfferCount(static_cast<TActiveOfferCount>(Message.active_offer_count()));
    m_pMarketStorage->setDepotItemCounts(Counts);
    emit requestOpenMarketDialog();
}

void TMarketProtocolMessageHandler::handleMarketDetailMessage(
    const pb::GameserverMessageMarketDetail& Message)
{
    TMarketItemDetails Details;
    Details.appearanceTypeId = static_cast<quint16>(Message.item_type());
    // Without asset info the detail texts keep their default values, and only the type id and
    // statistics are filled.
    if (Message.has_asset_info())
    {
        const pb::MarketAssetInfo& Info = Message.asset_info();
        // The position of each field here decides which Details.texts slot it fills, so reordering
        // this table moves texts into the wrong fields.
        const std::string* Texts[TMarketItemDetails::TextCount] = {
            &Info.armor(),          &Info.attack(),        &Info.capacity(),
            &Info.defence(),        &Info.description(),   &Info.expires_after(),
            &Info.protection(),     &Info.minimum_level(), &Info.minimum_magic_level(),
            &Info.professions(),    &Info.spell(),         &Info.skill_boost(),
            &Info.charges(),        &Info.weapon_type(),   &Info.weight(),
            &Info.imbuement_slots()};
        for (std::size_t Index = 0; Index < TMarketItemDetails::TextCount; ++Index)
        {
            Details.texts[Index] = QString::fromStdString(*Texts[Index]);
        }
    }
    Details.buyStatistics = convertStatistics(Message.buy_statistics());
    Details.sellStatistics = convertStatistics(Message.sell_statistics());
    m_pMarketStorage->setMarketItemDetails(Details);
}

void TMarketProtocolMessageHandler::handleMarketLeaveMessage(const pb::GameserverMessageMarketLeave&)
{
    emit requestCloseMarketDialog();
}

void TMarketProtocolMessageHandler::handleMarketBrowseMessage(
    const pb::GameserverMessageMarketBrowse& Message)
{
    TMarketOfferList Offers;
    Offers.buyOffers = convertOffers(Message.buy_offers(), MarketOfferTypeBuy);
    Offers.sellOffers = convertOffers(Message.sell_offers(), MarketOfferTypeSell);
    // The target decides which of the three storage lists takes the offers; any code other than
    // the two own-list codes is treated as an item browse for that type id.
    const auto BrowseCode = static_cast<quint16>(Message.browse_target());
    switch (BrowseCode)
    {
    case MarketBrowseOwnOffers:
        m_pMarketStorage->setMarketOwnOffers(Offers);
        break;
    case MarketBrowseOwnHistory:
        m_pMarketStorage->setMarketHistory(Offers);
        break;
    default:
        m_pMarketStorage->setMarketOffers(BrowseCode, Offers);
        break;
    }
}

void TMarketProtocolMessageHandler::handleMessageMessage(const pb::GameserverMessageMessage& Message)
{
    // Messages in any other mode are ignored.
    if (Message.mode() == pb::MESSAGE_MODE_MARKET)
    {
        emit requestMarketMessageDialog(QString::fromStdString(Message.text()));
    }
}

} // namespace quelm::market
