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
    // "flood allwindows": RefreshCount rounds of those five, a VIP's state, a status line and a
    // message dialog, a frame each; the last message dialog stays for the player to answer.
    static TFrames allWindowKindsAlternating();
};

} // namespace quelm::testworld
