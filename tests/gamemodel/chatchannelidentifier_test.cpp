/*
 * Tests the chat channel identifier classes through their base TChatChannelIdentifierBase:
 * equality, kind numbers, display names and isClosable. A parameterised suite compares pairs of
 * shared identifiers with == and != in both orders, so equality must hold across kinds and be
 * symmetric. A help identifier equals a channel id identifier only when both the id 7 and the help
 * name match. Private channel ids run from 10 to 9999.
 */
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/helpchannelidentifier.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/messagetochatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamemodel/ownprivatechanneltoopenidentifier.h"
#include "gamemodel/serverlogchannelidentifier.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quelm::chat;

namespace
{

using TIdentifier = std::shared_ptr<TChatChannelIdentifierBase>;

struct TEqualityCase
{
    const char* Name;
    TIdentifier Left;
    TIdentifier Right;
    bool Equal;
};

// Returns a fresh list of cases, which ValuesIn reads when the suite is instantiated.
std::vector<TEqualityCase> equalityCases()
{
    // These helpers build identifiers from UTF-8 literal names, keeping the case table short.
    auto channel = [](uint16_t ID, const char* Name)
    { return std::make_shared<TChannelIDChatChannelIdentifier>(ID, QString::fromUtf8(Name)); };
    auto messageTo = [](const char* Name)
    { return std::make_shared<TMessageToChatChannelIdentifier>(QString::fromUtf8(Name)); };
    auto ownToOpen = [](const char* Name)
    { return std::make_shared<TOwnPrivateChannelToOpenIdentifier>(QString::fromUtf8(Name)); };
    // Names differing only in letter case compare unequal, and identifiers of different kinds
    // never match even when their names are the same.
    return {
        {"LocalEqualsLocal", std::make_shared<TLocalChatChannelIdentifier>(),
         std::make_shared<TLocalChatChannelIdentifier>(), true},
        {"LocalNeverServerLog", std::make_shared<TLocalChatChannelIdentifier>(),
         std::make_shared<TServerLogChannelIdentifier>(), false},
        {"NpcEqualsNpc", std::make_shared<TNpcChatChannelIdentifier>(),
         std::make_shared<TNpcChatChannelIdentifier>(), true},
        {"LootEqualsLoot", std::make_shared<TLootChannelIdentifier>(),
         std::make_shared<TLootChannelIdentifier>(), true},
        {"SameChannelIdAndName", channel(12, "Trade"), channel(12, "Trade"), true},
        {"SameIdDifferentName", channel(12, "Trade"), channel(12, "Advertising"), false},
        {"SameNameDifferentId", channel(12, "Trade"), channel(13, "Trade"), false},
        {"HelpEqualsHelp", std::make_shared<THelpChannelIdentifier>(),
         std::make_shared<THelpChannelIdentifier>(), true},
        {"HelpEqualsId7WithHelpName", std::make_shared<THelpChannelIdentifier>(),
         channel(7, "chat_channel_name_help"), true},
        {"HelpNotId7WithOtherName", std::make_shared<THelpChannelIdentifier>(), channel(7, "Help"), false},
        {"HelpNotOtherIdWithHelpName", std::make_shared<THelpChannelIdentifier>(),
         channel(8, "chat_channel_name_help"), false},
        {"MessageToSameName", messageTo("Aldo"), messageTo("Aldo"), true},
        {"MessageToNamesDifferingInCase", messageTo("Aldo"), messageTo("aldo"), false},
        {"OwnToOpenSameName", ownToOpen("Aldo"), ownToOpen("Aldo"), true},
        {"OwnToOpenOtherName", ownToOpen("Aldo"), ownToOpen("Bert"), false},
        {"MessageToNeverOwnToOpen", messageTo("Aldo"), ownToOpen("Aldo"), false},
        {"ChannelNeverMessageTo", channel(12, "Aldo"), messageTo("Aldo"), false},
    };
}

class ChatChannelIdentifierEqualityTest : public ::testing::TestWithParam<TEqualityCase>
{
};

TEST_P(ChatChannelIdentifierEqualityTest, ComparesByKindAndData)
{
    const TEqualityCase& Case = GetParam();
    // Checking both orders catches an operator that only looks at the left side's kind.
    EXPECT_EQ(*Case.Left == *Case.Right, Case.Equal);
    EXPECT_EQ(*Case.Right == *Case.Left, Case.Equal);
    // != must be exactly the negation of ==.
    EXPECT_EQ(*Case.Left != *Case.Right, !Case.Equal);
}

// Each case is named by its Name field, which must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ChatChannelIdentifierEqualityTest, ::testing::ValuesIn(equalityCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ChatChannelIdentifierTest, KindsNamesAndClosability)
{
    struct TRow
    {
        TIdentifier Identifier;
        int32_t Kind;
        QString Name;
        bool Closable;
    };
    // Help shares kind 3 with channel id identifiers; local chat and the server log are the only
    // rows that cannot be closed.
    const std::vector<TRow> rows = {
        {std::make_shared<TLocalChatChannelIdentifier>(), 0, "chat_channel_name_local_chat", false},
        {std::make_shared<TServerLogChannelIdentifier>(), 1, "chat_channel_name_server_log", false},
        {std::make_shared<TNpcChatChannelIdentifier>(), 2, "chat_channel_name_npcs", true},
        {std::make_shared<TChannelIDChatChannelIdentifier>(5, "Trade"), 3, "Trade", true},
        {std::make_shared<THelpChannelIdentifier>(), 3, "chat_channel_name_help", true},
        {std::make_shared<TMessageToChatChannelIdentifier>("Aldo"), 4, "Aldo", true},
        {std::make_shared<TOwnPrivateChannelToOpenIdentifier>("Aldo's channel"), 5, "Aldo's channel", true},
        {std::make_shared<TLootChannelIdentifier>(), 6, "chat_channel_name_loot", true},
    };
    for (const TRow& row : rows)
    {
        // Tags any failure with the row's name.
        SCOPED_TRACE(row.Name.toStdString());
        EXPECT_EQ(row.Identifier->kind(), row.Kind);
        EXPECT_EQ(row.Identifier->name(), row.Name);
        EXPECT_EQ(isClosable(*row.Identifier), row.Closable);
    }
    // The help identifier uses channel id 7, matching the equality cases above.
    EXPECT_EQ(THelpChannelIdentifier().channelID(), 7);
}

TEST(ChatChannelIdentifierTest, PrivateChannelIdsAreTenTo9999)
{
    // 9 and 10000 lie just outside the range, and 65535, the largest 16-bit id, is also not
    // private.
    EXPECT_FALSE(TChannelIDChatChannelIdentifier::isPrivateChannelID(9));
    EXPECT_TRUE(TChannelIDChatChannelIdentifier::isPrivateChannelID(10));
    EXPECT_TRUE(TChannelIDChatChannelIdentifier::isPrivateChannelID(9999));
    EXPECT_FALSE(TChannelIDChatChannelIdentifier::isPrivateChannelID(10000));
    EXPECT_FALSE(TChannelIDChatChannelIdentifier::isPrivateChannelID(65535));
}

} // namespace
