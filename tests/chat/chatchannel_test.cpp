#include "chat/chatchannel.h"
#include "chat/chatcolors.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/serverlogchannelidentifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quelm::chat;

namespace
{

class ChatChannelTest : public ::testing::Test
{
protected:
    explicit ChatChannelTest(uint32_t Capacity = 5)
        : Channel(Capacity, std::make_shared<TLocalChatChannelIdentifier>())
    {
        QObject::connect(&Channel, &TChatChannel::idRangeChanged,
                         [this](TChatEntryID First, TChatEntryID AfterLast)
                         { Ranges.emplace_back(First, AfterLast); });
        QObject::connect(&Channel, &TChatChannel::tutorialMarkerChanged, [this] { ++MarkerChanges; });
    }

    void add(const QString& Text)
    {
        Channel.addEntry(makePlainChatEntry(QDateTime(), ChatColors::White, Text));
    }

    TChatChannel Channel;
    std::vector<std::pair<TChatEntryID, TChatEntryID>> Ranges;
    int MarkerChanges = 0;
};

TEST_F(ChatChannelTest, CapacityDropsOldestAndKeepsNumbering)
{
    for (int i = 0; i < 7; ++i)
    {
        add(QString::number(i));
    }
    EXPECT_EQ(Channel.firstEntryID(), 2u);
    EXPECT_EQ(Channel.afterLastEntryID(), 7u);
    EXPECT_EQ(Channel.entryCount(), 5u);
    EXPECT_EQ(Ranges.back(), std::make_pair(2u, 7u));
    EXPECT_EQ(Channel.entry(2).text(), "2");
    EXPECT_EQ(Channel.entry(6).text(), "6");
    EXPECT_THROW(Channel.entry(1), std::out_of_range);
    EXPECT_THROW(Channel.entry(7), std::out_of_range);
}

TEST_F(ChatChannelTest, ClearingContinuesTheNumbering)
{
    for (int i = 0; i < 10; ++i)
    {
        add(QString::number(i));
    }
    ASSERT_EQ(Channel.firstEntryID(), 5u);
    Channel.clearEntries();
    EXPECT_EQ(Channel.entryCount(), 0u);
    EXPECT_EQ(Channel.firstEntryID(), 10u);
    EXPECT_EQ(Ranges.back(), std::make_pair(10u, 10u));
    add("next");
    EXPECT_EQ(Channel.entry(10).text(), "next");
}

TEST_F(ChatChannelTest, RemoveOldestEntry)
{
    Channel.removeOldestEntry();
    EXPECT_TRUE(Ranges.empty()) << "nothing to remove, nothing reported";
    add("a");
    add("b");
    Channel.removeOldestEntry();
    EXPECT_EQ(Ranges.back(), std::make_pair(1u, 2u));
    EXPECT_EQ(Channel.entry(1).text(), "b");
}

TEST_F(ChatChannelTest, MarkerFollowsLastMatchAndLeavesWithItsEntry)
{
    EXPECT_FALSE(Channel.addTutorialMarker(1, "trade")) << "an empty channel takes no marker";
    add("zero");
    add("one");
    add("say {trade}");
    add("three");
    add("{trade} again");
    EXPECT_TRUE(Channel.addTutorialMarker(7, "trade"));
    ASSERT_TRUE(Channel.tutorialMarker());
    EXPECT_EQ(Channel.tutorialMarker()->entryID, 4u);
    EXPECT_EQ(Channel.tutorialMarker()->markerID, 7);
    EXPECT_EQ(MarkerChanges, 1);

    EXPECT_TRUE(Channel.addTutorialMarker(8, "nowhere")) << "the older marker is still set";
    EXPECT_EQ(Channel.tutorialMarker()->entryID, 4u);
    Channel.addTutorialMarker(9, "Trade");
    EXPECT_EQ(Channel.tutorialMarker()->markerID, 7) << "keywords match case-sensitively";

    for (int i = 0; i < 4; ++i)
    {
        add("filler");
    }
    ASSERT_TRUE(Channel.tutorialMarker());
    const int changesBefore = MarkerChanges;
    add("drops entry 4");
    EXPECT_FALSE(Channel.tutorialMarker());
    EXPECT_EQ(MarkerChanges, changesBefore + 1);
}

TEST_F(ChatChannelTest, MarkerAbsentEverywhereReturnsFalse)
{
    add("nothing here");
    EXPECT_FALSE(Channel.addTutorialMarker(1, "trade"));
    EXPECT_EQ(MarkerChanges, 0);
    Channel.removeTutorialMarker();
    EXPECT_EQ(MarkerChanges, 1) << "removal reports even without a marker";
}

TEST_F(ChatChannelTest, FlagsReportOnlyChanges)
{
    int closedChanges = 0;
    int subscriptionChanges = 0;
    QObject::connect(&Channel, &TChatChannel::isClosedChanged, [&] { ++closedChanges; });
    QObject::connect(&Channel, &TChatChannel::serverLogSubscriptionChanged, [&] { ++subscriptionChanges; });
    Channel.setClosed(false);
    Channel.setClosed(true);
    Channel.setClosed(true);
    Channel.setServerLogSubscription(true);
    Channel.setServerLogSubscription(true);
    EXPECT_EQ(closedChanges, 1);
    EXPECT_EQ(subscriptionChanges, 1);
    EXPECT_TRUE(Channel.isClosed());
    EXPECT_TRUE(Channel.isSubscribedToServerLog());
}

TEST(ChatChannelServerLogTest, ServerLogChannelIsAlwaysSubscribed)
{
    TChatChannel channel(5, std::make_shared<TServerLogChannelIdentifier>());
    EXPECT_TRUE(channel.isSubscribedToServerLog());
    channel.setServerLogSubscription(false);
    EXPECT_TRUE(channel.isSubscribedToServerLog());
}

} // namespace
