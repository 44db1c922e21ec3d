/*
 * Builds canned server messages that flood the client's windows with refreshes. Each static
 * builder makes one message whose contents follow a round number, so successive rounds differ
 * visibly. The scenario methods group these messages into frames, each a list of messages: the
 * first frame opens the windows, then the refreshes repeat, and closes() ends the flood. The
 * builders keep no state, so any round can be rebuilt at any time.
 */
#include "testworldrefreshfloods.h"

#include "assetgenerator/generatedassets.h"
#include "support/sidebarwidgetmessages.h"
#include "support/storemessages.h"

#include <string>

namespace quelm::testworld
{

namespace
{

namespace refreshWire = protobuf::protocol;
namespace object = assetgenerator::object;

// Offers end a day after the flood market's, so that their ids are their own.
constexpr std::uint32_t RefreshOfferEnd = 1893628800;
// The stock sent by shrineRefresh is the round number, so rounds below 5 show fewer crystals than
// each offered imbuement needs.
constexpr std::uint32_t ShrineImbuementCrystals = 5;

void fillRefreshImbuement(refreshWire::ImbuementData* pImbuement, std::uint32_t Id, const std::string& Group)
{
    pImbuement->set_id(Id);
    pImbuement->set_name(Group + " imbuement");
    pImbuement->set_description("What " + Group + " does");
    pImbuement->set_group(Group);
    pImbuement->set_icon_id(Id);
    pImbuement->set_duration(72000);
    pImbuement->set_premium_only(false);
    auto* pSource = pImbuement->add_astral_sources();
    pSource->mutable_object()->set_type_id(object::Crystal);
    pSource->mutable_object()->set_amount(ShrineImbuementCrystals);
    pSource->set_name("Crystals");
    pImbuement->set_gold_cost(3000);
    pImbuement->set_success_rate(90);
    pImbuement->set_protection_gold_cost(10000);
}

refreshWire::GameserverMessage refreshMessageDialog(const std::string& Text)
{
    // The prey's result dialog, which the client shows in its message box.
    constexpr std::uint32_t PreyResultDialog = 20;
    refreshWire::GameserverMessage envelope;
    auto* pDialog = test::typedServerMessage<refreshWire::GameserverMessageShowMessageDialog>(
        envelope, refreshWire::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG);
    pDialog->set_dialog_type(static_cast<refreshWire::MessageDialogType>(PreyResultDialog));
    pDialog->set_text(Text);
    return envelope;
}

template <class TMessage>
refreshWire::GameserverMessage bareRefreshMessage(refreshWire::EGameserverMessageType Type)
{
    // Fills no fields, because the close messages carry only their type.
    refreshWire::GameserverMessage envelope;
    test::typedServerMessage<TMessage>(envelope, Type);
    return envelope;
}

// One round of every kind, numbered Number.
test::TServerMessages everyRefreshKind(int Number)
{
    using T = TTestWorldRefreshFloods;
    const std::string number = std::to_string(Number);
    // One message of each window and status kind, all numbered the same, so a mixed flood touches
    // every part of the client in each round.
    test::TServerMessages round{
        T::shrineRefresh(Number), T::browseAnswer(Number),     T::tradeOffer(Number),
        T::npcGoods(Number),      T::containerContent(Number), T::playerStats(Number),
        T::playerSkills(Number),  T::inventorySlot(Number),    T::unjustifiedPoints(Number),
        T::pvpSituations(Number), T::storeBalance(Number),     T::premiumTime(Number),
        T::preySlot(Number)};
    for (auto& cooldown : T::cooldowns(Number))
    {
        round.push_back(std::move(cooldown));
    }
    round.push_back(T::channelLine(Number));
    round.push_back(T::vipEntry(Number));
    round.push_back(test::makeTextMessage(T::RefreshStatusMode, "Refresh status " + number));
    // Last, so that the dialog a round leaves is this one.
    round.push_back(refreshMessageDialog("Refresh message " + number));
    return round;
}

} // namespace

// Two empty ring slots and two imbuements in every round; only the crystal stock follows the
// round, so round 3 shows 3 crystals.
refreshWire::GameserverMessage TTestWorldRefreshFloods::shrineRefresh(int Number)
{
    refreshWire::GameserverMessage envelope;
    auto* pRefresh = test::typedServerMessage<refreshWire::GameserverMessageImbuingDialogRefresh>(
        envelope, refreshWire::GAMESERVER_MESSAGE_TYPE_IMBUING_DIALOG_REFRESH);
    pRefresh->set_item_type(object::Ring);
    pRefresh->add_slots()->set_imbued(false);
    pRefresh->add_slots()->set_imbued(false);
    fillRefreshImbuement(pRefresh->add_imbuements(), 1, "Mana");
    fillRefreshImbuement(pRefresh->add_imbuements(), 2, "Strike");
    auto* pStock = pRefresh->add_astral_sources();
    pStock->set_type_id(object::Crystal);
    pStock->set_amount(static_cast<std::uint32_t>(Number));
    return envelope;
}

// Opens the market with 100 rings in the depot, the item every browse answer targets.
refreshWire::GameserverMessage TTestWorldRefreshFloods::marketEntry()
{
    refreshWire::GameserverMessage enter;
    auto* pEnter = test::typedServerMessage<refreshWire::GameserverMessageMarketEnter>(
        enter, refreshWire::GAMESERVER_MESSAGE_TYPE_MARKET_ENTER);
    auto* pDepot = pEnter->add_depot_items();
    pDepot->set_type_id(object::Ring);
    pDepot->set_amount(100);
    return enter;
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::browseAnswer(int Number)
{
    refreshWire::GameserverMessage envelope;
    auto* pBrowse = test::typedServerMessage<refreshWire::GameserverMessageMarketBrowse>(
        envelope, refreshWire::GAMESERVER_MESSAGE_TYPE_MARKET_BROWSE);
    pBrowse->set_browse_target(object::Ring);
    // Odd indices become sell offers and even ones buy offers.
    for (int index = 0; index < BrowseOffers; ++index)
    {
        refreshWire::MarketOffer* pOffer =
            index % 2 == 1 ? pBrowse->add_sell_offers() : pBrowse->add_buy_offers();
        pOffer->mutable_offer_id()->set_timestamp(RefreshOfferEnd);
        // Counters do not repeat across rounds: round 1 uses 1 to BrowseOffers and round 2
        // continues at BrowseOffers + 1, all under the same timestamp.
        pOffer->mutable_offer_id()->set_counter(
            static_cast<std::uint32_t>((Number - 1) * BrowseOffers + index + 1));
        pOffer->set_amount(static_cast<std::uint32_t>(index + 1));
        // The piece price stays within 100 to 999 and changes with the round.
        pOffer->set_piece_price(static_cast<std::uint32_t>(100 + Number % 900));
        pOffer->set_character_name("Refresh Trader " + std::to_string(Number));
    }
    return envelope;
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::tradeOffer(int Number)
{
    refreshWire::GameserverMessage counter;
    auto* pCounter = test::typedServerMessage<refreshWire::GameserverMessageCounterOffer>(
        counter, refreshWire::GAMESERVER_MESSAGE_TYPE_COUNTER_OFFER);
    pCounter->set_player_name(RefreshPartner);
    *pCounter->add_objects() = test::makeObject(object::Book);
    *pCounter->add_objects() = test::makeCumulativeObject(object::Coins, std::uint8_t(Number % 100 + 1));
    return counter;
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::ownTradeOffer()
{
    refreshWire::GameserverMessage own;
    auto* pOwn = test::typedServerMessage<refreshWire::GameserverMessageOwnOffer>(
        own, refreshWire::GAMESERVER_MESSAGE_TYPE_OWN_OFFER);
    pOwn->set_player_name("Refresh Player");
    *pOwn->add_objects() = test::makeObject(object::Ring);
    return own;
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::npcGoods(int Number)
{
    // Three goods with buy prices 10 to 12 and sell prices 5 to 7; only their names carry the
    // round.
    const std::uint16_t kinds[] = {object::Ring, object::Vial, object::Book};
    refreshWire::GameserverMessage offer;
    auto* pOffer = test::typedServerMessage<refreshWire::GameserverMessageNPCOffer>(
        offer, refreshWire::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
    pOffer->set_npc_name(RefreshTrader);
    for (std::size_t good = 0; good < std::size(kinds); ++good)
    {
        refreshWire::NPCOffer* pGood = pOffer->add_offers();
        *pGood->mutable_object() = test::makeObject(kinds[good]);
        pGood->set_name("refresh " + std::to_string(Number) + " good " + std::to_string(good + 1));
        pGood->set_weight(100);
        pGood->set_buy_price(static_cast<std::uint32_t>(10 + good));
        pGood->set_sell_price(static_cast<std::uint32_t>(5 + good));
    }
    return offer;
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::containerContent(int Number)
{
    // The container id is the same in every round, so each round addresses the same container, and
    // closes() closes it by that id.
    return test::makeOpenContainer(RefreshContainerId, object::Backpack, "refresh " + std::to_string(Number),
                                   8,
                                   {test::makeCumulativeObject(object::Coins, std::uint8_t(Number % 100 + 1)),
                                    test::makeObject(object::Ring)});
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::playerStats(int Number)
{
    test::TTestPlayer player;
    // Hit points and mana equal the round against a fixed maximum; capacity is the round times
    // 100.
    player.hitPoints = static_cast<std::uint32_t>(Number);
    player.maxHitPoints = RefreshMaximumPoints;
    player.mana = static_cast<std::uint32_t>(Number);
    player.maxMana = RefreshMaximumPoints;
    player.capacity = static_cast<std::uint32_t>(Number) * 100;
    return test::makePlayerDataCurrent(player);
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::playerSkills(int Number)
{
    return test::makePlayerSkills(static_cast<std::uint32_t>(Number));
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::inventorySlot(int Number)
{
    return test::makeSetInventory(RefreshInventorySlot,
                                  test::makeCumulativeObject(object::Coins, std::uint8_t(Number % 100 + 1)));
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::unjustifiedPoints(int Number)
{
    // Progress wraps within 0 to 100 and kills within 0 to 249; the same values fill all three
    // entries.
    const auto progress = static_cast<std::uint32_t>(Number % 101);
    const auto kills = static_cast<std::uint32_t>(Number % 250);
    return test::makeUnjustifiedPoints({progress, progress, progress}, {kills, kills, kills},
                                       static_cast<std::uint32_t>(Number));
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::pvpSituations(int Number)
{
    return test::makePvpSituations(static_cast<std::uint32_t>(Number));
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::storeBalance(int Number)
{
    return test::makeCreditBalance(Number, Number);
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::premiumTime(int Number)
{
    constexpr std::uint32_t FirstOf2030 = 1893456000;
    test::TTestPlayer player;
    player.premium = true;
    // The premium end moves one day, 86400 seconds, further with each round.
    player.premiumUntil = FirstOf2030 + static_cast<std::uint32_t>(Number) * 86400;
    return test::makePlayerDataBasic(player);
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::preySlot(int Number)
{
    constexpr std::uint32_t DamageBoost = 0;
    test::TTestPreyMonster monster;
    monster.name = "Refresh Prey";
    monster.lookType = 128;
    return test::makePreyActive(0, monster, DamageBoost, static_cast<std::uint32_t>(Number % 100 + 1), 1,
                                static_cast<std::uint32_t>(Number));
}

test::TServerMessages TTestWorldRefreshFloods::cooldowns(int Number)
{
    // Spell and group delays grow by 100 per round, so round 5 gives 500.
    const auto delay = static_cast<std::uint32_t>(Number) * 100;
    return {test::makeSpellDelay(RefreshSpellId, delay), test::makeSpellGroupDelay(RefreshSpellGroup, delay)};
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::channelLine(int Number)
{
    return test::makeChannelTalk("Refresh Speaker", 10, RefreshChannelId,
                                 "Refresh line " + std::to_string(Number));
}

refreshWire::GameserverMessage TTestWorldRefreshFloods::vipEntry(int Number)
{
    test::TTestVip vip;
    vip.id = RefreshVipId;
    vip.name = "Refresh Friend";
    vip.description = "refresh " + std::to_string(Number);
    // The state alternates between 0 and 1 from one round to the next.
    vip.state = static_cast<std::uint32_t>(Number % 2);
    return test::makeVipEntry(vip);
}

// Sent in the first frame of allWindowKindsAlternating, before any channelLine with the same
// channel id.
refreshWire::GameserverMessage TTestWorldRefreshFloods::channelOpening()
{
    return test::makeOpenChannel(RefreshChannelId, "Refresh Channel");
}

test::TServerMessages TTestWorldRefreshFloods::closes()
{
    // Closes the imbuing dialog, market, trade, NPC trade and the flood's container; the channel
    // opened by allWindowKindsAlternating is left open.
    return {bareRefreshMessage<refreshWire::GameserverMessageCloseImbuingDialog>(
                refreshWire::GAMESERVER_MESSAGE_TYPE_CLOSE_IMBUING_DIALOG),
            bareRefreshMessage<refreshWire::GameserverMessageMarketLeave>(
                refreshWire::GAMESERVER_MESSAGE_TYPE_MARKET_LEAVE),
            bareRefreshMessage<refreshWire::GameserverMessageCloseTrade>(
                refreshWire::GAMESERVER_MESSAGE_TYPE_CLOSE_TRADE),
            bareRefreshMessage<refreshWire::GameserverMessageCloseNPCTrade>(
                refreshWire::GAMESERVER_MESSAGE_TYPE_CLOSE_NPC_TRADE),
            test::makeCloseContainer(RefreshContainerId)};
}

TTestWorldRefreshFloods::TFrames TTestWorldRefreshFloods::shrineRefreshesInOneFrame()
{
    test::TServerMessages burst;
    // Round 1 goes alone, then rounds 2 to RefreshCount + 1 go together in one frame, then the
    // closes. This is the same refresh count as shrineRefreshesAFrameEach, delivered as a burst.
    for (int number = 2; number <= RefreshCount + 1; ++number)
    {
        burst.push_back(shrineRefresh(number));
    }
    return {{shrineRefresh(1)}, burst, closes()};
}

TTestWorldRefreshFloods::TFrames TTestWorldRefreshFloods::shrineRefreshesAFrameEach()
{
    TFrames frames;
    // One refresh per frame, RefreshCount + 1 in all, followed by the closes in a frame of their
    // own.
    for (int number = 1; number <= RefreshCount + 1; ++number)
    {
        frames.push_back({shrineRefresh(number)});
    }
    frames.push_back(closes());
    return frames;
}

TTestWorldRefreshFloods::TFrames TTestWorldRefreshFloods::marketBrowseAnswers()
{
    // The market entry gets its own first frame, ahead of the RefreshCount browse answers.
    TFrames frames{{marketEntry()}};
    for (int number = 1; number <= RefreshCount; ++number)
    {
        frames.push_back({browseAnswer(number)});
    }
    frames.push_back(closes());
    return frames;
}

TTestWorldRefreshFloods::TFrames TTestWorldRefreshFloods::tradeWindowsAlternating()
{
    // The market and own trade offer open first. Each round then sends five window refreshes, each
    // in its own frame, so consecutive frames change different windows.
    TFrames frames{{marketEntry(), ownTradeOffer()}};
    for (int number = 1; number <= RefreshCount; ++number)
    {
        for (const auto& message : {tradeOffer(number), npcGoods(number), shrineRefresh(number),
                                    browseAnswer(number), containerContent(number)})
        {
            frames.push_back({message});
        }
    }
    frames.push_back(closes());
    return frames;
}

TTestWorldRefreshFloods::TFrames TTestWorldRefreshFloods::allWindowKindsAlternating()
{
    // Also opens the channel, since every round includes a channel line; each message of a round
    // then gets a frame of its own.
    TFrames frames{{marketEntry(), ownTradeOffer(), channelOpening()}};
    for (int number = 1; number <= RefreshCount; ++number)
    {
        for (const auto& message : everyRefreshKind(number))
        {
            frames.push_back({message});
        }
    }
    frames.push_back(closes());
    return frames;
}

} // namespace quelm::testworld
