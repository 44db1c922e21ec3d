/*
 * Tests for TChatGameActionProvider, which builds context-menu game actions for chat tabs and chat
 * lines from the channel storage and a generic chat action provider. The generic provider shares
 * the same storage and gets a VIP lookup that returns empty data. Tests compare the getType codes
 * of the returned lists, so both membership and order are checked.
 */
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatgameactionprovider.h"
#include "chat/clientchatentryfactory.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/ivipnamelookup.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "input/genericchatgameactionprovider.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

using namespace quelm::chat;

namespace
{

class TNoVips : public quelm::creatures::IVipNameLookup
{
public:
    // Returns default-constructed data for every name.
    quelm::creatures::TVipData getVipDataByName(const QString&) const override { return {}; }
};

// Reduces a list to its type codes so whole menus compare as one vector, with order included.
std::vector<int32_t> codes(const quelm::input::TGameActionList& Actions)
{
    std::vector<int32_t> result;
    for (const auto& pAction : Actions)
    {
        result.push_back(pAction->getType());
    }
    return result;
}

class ChatGameActionProviderTest : public ::testing::Test
{
protected:
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<TChatChannelStorage> ChannelStorage =
        std::make_shared<TChatChannelStorage>(100, std::make_shared<TClientChatEntryFactory>(Clock));
    TChatGameActionProvider Provider{ChannelStorage,
                                     std::make_shared<quelm::input::TGenericChatGameActionProvider>(
                                         ChannelStorage, std::make_shared<TNoVips>())};
    QDateTime Now = Clock->getCurrentDateTime();
};

// A null identifier and local chat give the same three entries. An NPC identifier adds 37, and
// once the NPC channel is stored and subscribed to the server log it also adds 41. The flagged
// channels 10500 and 500 add 40, 68 and 69, and only 10500 adds 140.
TEST_F(ChatGameActionProviderTest, ChannelTabMenus)
{
    EXPECT_EQ(codes(Provider.gameActionsForChatChannel(nullptr)), std::vector<int32_t>({2, 39, 43}));
    EXPECT_EQ(codes(Provider.gameActionsForChatChannel(std::make_shared<TLocalChatChannelIdentifier>())),
              std::vector<int32_t>({2, 39, 43}));
    const auto pNpc = std::make_shared<TNpcChatChannelIdentifier>();
    EXPECT_EQ(codes(Provider.gameActionsForChatChannel(pNpc)), std::vector<int32_t>({2, 39, 43, 37}))
        << "a channel not in the storage offers no server-message entry";
    ChannelStorage->openChatChannel(pNpc)->setServerLogSubscription(true);
    EXPECT_EQ(codes(Provider.gameActionsForChatChannel(pNpc)), std::vector<int32_t>({2, 39, 43, 37, 41}));

    ChannelStorage->openChannelWithParticipants(10500, "Guild", true, {}, {}, Now);
    EXPECT_EQ(codes(Provider.gameActionsForChatChannel(
                  std::make_shared<TChannelIDChatChannelIdentifier>(10500, "Guild"))),
              std::vector<int32_t>({2, 39, 43, 37, 40, 68, 69, 140}));
    ChannelStorage->openChannelWithParticipants(500, "Mine", true, {}, {}, Now);
    EXPECT_EQ(codes(Provider.gameActionsForChatChannel(
                  std::make_shared<TChannelIDChatChannelIdentifier>(500, "Mine"))),
              std::vector<int32_t>({2, 39, 43, 37, 40, 68, 69}));
}

// A plain line gives 2, 44 and 45, and the copy action at index 2 holds the text with tags
// stripped and "&amp;" decoded to "&". With bug reports enabled and the third argument true, 47
// and 143 are added. An NPC speaker line adds 46 and 143, and another player's line adds the
// player entries, plus 131 when the last argument is true. The user's own line (speaker equal to
// "Aldo") gets none of the player entries.
TEST_F(ChatGameActionProviderTest, ChatLineMenus)
{
    const TChatEntry plain = makePlainChatEntry(Now, Qt::white, "server says");
    EXPECT_EQ(codes(Provider.gameActionsForChatEntry("<b>server</b> says", plain, false, "Aldo", false)),
              std::vector<int32_t>({2, 44, 45}));
    const auto actions =
        Provider.gameActionsForChatEntry("<b>server</b> &amp; says", plain, false, "Aldo", false);
    EXPECT_EQ(static_cast<const quelm::input::TGameActionCopyTextToClipboard&>(*actions[2]).getText(),
              "server & says");

    // This setting stays on for the rest of the test, so the later lists are built with bug
    // reports enabled.
    Provider.setCanReportBugs(true);
    EXPECT_EQ(codes(Provider.gameActionsForChatEntry("x", plain, true, "Aldo", false)),
              std::vector<int32_t>({2, 44, 45, 47, 143}));

    const TChatEntry npc = makeSpeakerChatEntry(Now, Qt::cyan, "Ned", "hello");
    EXPECT_EQ(codes(Provider.gameActionsForChatEntry("x", npc, false, "Aldo", false)),
              std::vector<int32_t>({2, 44, 45, 46, 143}));

    const TChatEntry player = makeSpeakerWithLevelChatEntry(Now, Qt::yellow, "Bert", 20, "hi", 77);
    EXPECT_EQ(codes(Provider.gameActionsForChatEntry("x", player, false, "Aldo", true)),
              std::vector<int32_t>({2, 44, 45, 46, 36, 128, 102, 127, 131}));
    EXPECT_EQ(codes(Provider.gameActionsForChatEntry("x", player, false, "Aldo", false)),
              std::vector<int32_t>({2, 44, 45, 46, 36, 128, 102, 127}));
    const TChatEntry own = makeSpeakerWithLevelChatEntry(Now, Qt::yellow, "Aldo", 20, "hi", 78);
    EXPECT_EQ(codes(Provider.gameActionsForChatEntry("x", own, false, "Aldo", true)),
              std::vector<int32_t>({2, 44, 45, 46}));
}

} // namespace
