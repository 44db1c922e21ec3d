#pragma once

#include "support/servermessagescenarios.h"

#include <cstdint>
#include <vector>

namespace quelm::testworld
{

// The floods of changes to windows that are open: each is a list of frames (what the world writes
// at once), sent in turn, a Ping after the last. Each message of a kind carries its number, so that
// a check can tell which one the window shows. The last frame closes the windows the world can
// close again (the shrine, the market, both trades and the container).
struct TTestWorldRefreshFloods
{
    using TFrames = std::vector<test::TServerMessages>;

    static constexpr int RefreshCount = 1000;
    static constexpr int BrowseOffers = 10;
    static constexpr std::uint8_t RefreshContainerId = 60;
    static constexpr std::uint32_t RefreshVipId = 0x61000001;
    static constexpr std::uint32_t RefreshStatusMode = 21;
    static constexpr std::uint32_t RefreshChannelId = 0x6100;
    static constexpr std::uint8_t RefreshInventorySlot = 5;
    static constexpr std::uint32_t RefreshMaximumPoints = 5000;
    static constexpr std::uint32_t RefreshSpellId = 1;
    static constexpr std::uint32_t RefreshSpellGroup = 1;
    static constexpr const char* RefreshPartner = "Refresh Partner";
    static constexpr const char* RefreshTrader = "Refresh Trader";

    // The shrine's refresh numbered Number (from 1): a ring with two empty slots, two imbuements of
    // their own groups, and Number crystals in stock.
    static protobuf::protocol::GameserverMessage shrineRefresh(int Number);
    // The market's entry, with rings in the depot.
    static protobuf::protocol::GameserverMessage marketEntry();
    // The answer numbered Number (from 1) to a browse of the ring: BrowseOffers offers of their own.
    static protobuf::protocol::GameserverMessage browseAnswer(int Number);
    // The partner's offer numbered Number of the trade, and the player's own that opens it.
    static protobuf::protocol::GameserverMessage tradeOffer(int Number);
    static protobuf::protocol::GameserverMessage ownTradeOffer();
    // The trader's goods numbered Number, replacing those before.
    static protobuf::protocol::GameserverMessage npcGoods(int Number);
    // The container RefreshContainerId's content numbered Number.
    static protobuf::protocol::GameserverMessage containerContent(int Number);
    // The player's hit points, mana and free capacity (in whole units) numbered Number, each
    // Number, of RefreshMaximumPoints at most.
    static protobuf::protocol::GameserverMessage playerStats(int Number);
    // Every skill of the player at level Number.
    static protobuf::protocol::GameserverMessage playerSkills(int Number);
    // Number coins (at most 100) in the inventory's slot RefreshInventorySlot.
    static protobuf::protocol::GameserverMessage inventorySlot(int Number);
    // The unjustified points numbered Number: Number kills to the next skull in each period, the
    // progress Number percent (at most 100) and a skull lasting Number seconds.
    static protobuf::protocol::GameserverMessage unjustifiedPoints(int Number);
    // Number open situations.
    static protobuf::protocol::GameserverMessage pvpSituations(int Number);
    // Number coins in the store, all of them transferable.
    static protobuf::protocol::GameserverMessage storeBalance(int Number);
    // The premium time's end, Number days after the first of 2030.
    static protobuf::protocol::GameserverMessage premiumTime(int Number);
    // The first prey slot active with a bonus of Number (at most 100) and Number seconds left.
    static protobuf::protocol::GameserverMessage preySlot(int Number);
    // The cooldowns of a spell and of its group, Number tenths of a second each.
    static test::TServerMessages cooldowns(int Number);
    // The line numbered Number in the channel RefreshChannelId, which channelOpening opens.
    static protobuf::protocol::GameserverMessage channelLine(int Number);
    static protobuf::protocol::GameserverMessage channelOpening();
    // The VIP entry RefreshVipId numbered Number: online when Number is odd.
    static protobuf::protocol::GameserverMessage vipEntry(int Number);
    // The closes of the shrine, the market, both trades and the container.
    static test::TServerMessages closes();

    // "flood shrinerefreshes": the shrine opened by one refresh, then RefreshCount refreshes in one
    // frame; "flood shrineframes": the same refreshes a frame each.
    static TFrames shrineRefreshesInOneFrame();
    static TFrames shrineRefreshesAFrameEach();
    // "flood marketbrowse": the market opened, then RefreshCount browse answers a frame each.
    static TFrames marketBrowseAnswers();
    // "flood tradewindows": RefreshCount changes each of a trade, an NPC trade, the shrine, the
    // market and a container, the kinds alternating, a frame each.
    static TFrames tradeWindowsAlternating();
    // "flood allwindows": RefreshCount rounds of those five, the player's hit points, mana and
    // capacity, skills, an inventory slot, unjustified points and open situations, the store's
    // balance, the premium time, a prey slot, a spell's and its group's cooldowns, a line in a
    // channel, a VIP's state, a status line and a message dialog, a frame each; the last message
    // dialog stays for the player to answer.
    static TFrames allWindowKindsAlternating();
};

} // namespace quelm::testworld
