/*
 * Tests for TChatChannelStorage, built with a fake-clock client entry factory so entry times can
 * be compared with a fixed Now. The fixture connects the storage's four signals to lambdas that
 * append "new", "reopen", "remove" or "entry" plus a name or text to Events, so each test can
 * assert the exact order of notifications. The texts helper flattens a channel's entries into a
 * string list. The tests cover the built-in channels, opening and reopening, introduction entries,
 * removal, how each kind of message is routed, channels with participants and the bound on open
 * channels.
 */
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatcolors.h"
#include "chat/clientchatentryfactory.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/helpchannelidentifier.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/messagetochatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamemodel/serverlogchannelidentifier.h"
#include "support/fakeclockservice.h"
#include "support/warningcollector.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quelm::chat;

namespace
{

using TIdentifier = std::shared_ptr<TChatChannelIdentifierBase>;

// The default name "Channel" is what appears in the third refusal warning of the bound test, where
// channelID is called with an ID only.
TIdentifier channelID(uint16_t ID, const QString& Name = "Channel")
{
    return std::make_shared<TChannelIDChatChannelIdentifier>(ID, Name);
}

class ChatChannelStorageTest : public ::testing::Test
{
protected:
    // Each lambda captures this and writes to Events, so the connections must not outlive the
    // fixture; they live exactly as long as Storage, which is a member of the fixture.
    ChatChannelStorageTest()
    {
        QObject::connect(&Storage, &TChatChannelStorage::newChatChannelOpened,
                         [this](const TIdentifier& pIdentifier)
                         { Events.push_back("new " + pIdentifier->name()); });
        QObject::connect(&Storage, &TChatChannelStorage::chatChannelReopend,
                         [this](const TIdentifier& pIdentifier)
                         { Events.push_back("reopen " + pIdentifier->name()); });
        QObject::connect(&Storage, &TChatChannelStorage::chatChannelRemoved,
                         [this](const TIdentifier& pIdentifier)
                         { Events.push_back("remove " + pIdentifier->name()); });
        QObject::connect(&Storage, &TChatChannelStorage::entryAddedToChatChannel,
                         [this](const TChatEntry& Entry) { Events.push_back("entry " + Entry.text()); });
    }

    // Entry IDs form a half-open range from firstEntryID up to afterLastEntryID, so an empty
    // channel yields an empty list and the loop never calls entry() on afterLastEntryID.
    QStringList texts(const std::shared_ptr<TChatChannel>& pChannel) const
    {
        QStringList result;
        // The loop compares with != rather than <, so it depends on afterLastEntryID being
        // reachable from firstEntryID by increments.
        for (TChatEntryID id = pChannel->firstEntryID(); id != pChannel->afterLastEntryID(); ++id)
        {
            result << pChannel->entry(id).text();
        }
        return result;
    }

    // Members are initialised in declaration order, so Clock must be declared before Storage and
    // Now, which both use it during construction.
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    TChatChannelStorage Storage{100, std::make_shared<TClientChatEntryFactory>(Clock)};
    // Now is read once; because the clock is fake and no test here advances it, entries stamped
    // later by the factory carry this same time, which the help-channel test checks.
    QDateTime Now = Clock->getCurrentDateTime();
    // Holds every signal in arrival order; tests call Events.clear() to ignore the notifications
    // caused by their setup.
    QStringList Events;
};

// A fresh storage already holds two channels: local chat (kind 0) first and the server log (kind
// 1) second. The loot channel does not exist until it is opened explicitly.
TEST_F(ChatChannelStorageTest, StartsWithLocalChatAndServerLog)
{
    ASSERT_EQ(Storage.chatChannelCount(), 2u);
    EXPECT_EQ(Storage.chatChannelIdentifiers()[0]->kind(), 0);
    EXPECT_EQ(Storage.chatChannelIdentifiers()[1]->kind(), 1);
    EXPECT_EQ(Storage.localChatChannel()->identifier()->kind(), 0);
    EXPECT_EQ(Storage.serverLogChannel()->identifier()->kind(), 1);
    EXPECT_FALSE(Storage.lootChannel());
}

// Opening an identifier that is already stored returns the same shared pointer, clears its closed
// flag and emits "reopen" instead of "new". The count goes from 2 to 3 only once.
TEST_F(ChatChannelStorageTest, OpeningAnOpenChannelReopensIt)
{
    const auto pChannel = Storage.openChatChannel(channelID(12, "Trade"));
    pChannel->setClosed(true);
    EXPECT_EQ(Storage.openChatChannel(channelID(12, "Trade")), pChannel);
    EXPECT_FALSE(pChannel->isClosed());
    EXPECT_EQ(Events, QStringList({"new Trade", "reopen Trade"}));
    EXPECT_EQ(Storage.chatChannelCount(), 3u);
}

// Channel IDs 5 and 6 get an advertising introduction entry and the help channel gets a help
// introduction stamped with Now, while ID 8 opens empty. The texts are untranslated keys.
TEST_F(ChatChannelStorageTest, IntroductionEntriesOfAdvertisingAndHelpChannels)
{
    EXPECT_EQ(texts(Storage.openChatChannel(channelID(5))),
              QStringList{"chat_advertising_channel_introduction"});
    EXPECT_EQ(texts(Storage.openChatChannel(channelID(6))),
              QStringList{"chat_advertising_channel_introduction"});
    const auto pHelp = Storage.openChatChannel(std::make_shared<THelpChannelIdentifier>());
    EXPECT_EQ(texts(pHelp), QStringList{"chat_help_channel_introduction"});
    EXPECT_EQ(pHelp->entry(0).time(), Now);
    EXPECT_EQ(texts(Storage.openChatChannel(channelID(8))), QStringList{});
}

// Removing local chat or the server log is ignored, so the count stays at 2. After A, loot and B
// are added there are 5; removing loot leaves 4. Removing ID 12 under the name "not A" leaves A in
// place, so removal matches on more than the channel ID.
TEST_F(ChatChannelStorageTest, RemovingChannels)
{
    Storage.removeChatChannel(std::make_shared<TLocalChatChannelIdentifier>());
    Storage.removeChatChannel(std::make_shared<TServerLogChannelIdentifier>());
    EXPECT_EQ(Storage.chatChannelCount(), 2u);

    Storage.openChatChannel(channelID(12, "A"));
    Storage.openChatChannel(std::make_shared<TLootChannelIdentifier>());
    Storage.openChatChannel(channelID(13, "B"));
    ASSERT_TRUE(Storage.lootChannel());
    Events.clear();
    Storage.removeChatChannel(std::make_shared<TLootChannelIdentifier>());
    EXPECT_FALSE(Storage.lootChannel());
    EXPECT_EQ(Events, QStringList{"remove chat_channel_name_loot"});
    Storage.removeChatChannel(channelID(12, "not A"));
    const auto identifiers = Storage.chatChannelIdentifiers();
    ASSERT_EQ(identifiers.size(), 4u);
    EXPECT_EQ(identifiers[2]->name(), "A");
    EXPECT_EQ(identifiers[3]->name(), "B");
}

// The test still holds the channel after removal, but entries added to it no longer reach
// entryAddedToChatChannel, so the storage stops relaying that channel's signals when it drops it.
TEST_F(ChatChannelStorageTest, RemovedChannelNoLongerFeedsTheStorage)
{
    const auto pChannel = Storage.openChatChannel(channelID(12, "A"));
    Storage.removeChatChannel(channelID(12, "A"));
    Events.clear();
    pChannel->addEntry(makePlainChatEntry(Now, ChatColors::White, "late"));
    EXPECT_TRUE(Events.isEmpty());
}

// With no loot channel, a loot line goes to the server log and to every channel subscribed to it,
// but not to B or local chat. Once the loot channel exists, loot goes only there and the server
// log stays at one entry. A server-log speaker line with level 1 becomes entry 1 of the log as
// SpeakerWithLevelKind carrying statement 9, and also reaches the subscriber, giving it 2 entries.
TEST_F(ChatChannelStorageTest, ServerLogAndLootMessagesGoToSubscribers)
{
    const auto pSubscribed = Storage.openChatChannel(channelID(12, "A"));
    pSubscribed->setServerLogSubscription(true);
    const auto pOther = Storage.openChatChannel(channelID(13, "B"));
    Storage.addLootMessage(Now, ChatColors::Green, "loot without channel");
    EXPECT_EQ(texts(Storage.serverLogChannel()), QStringList{"loot without channel"});
    EXPECT_EQ(texts(pSubscribed), QStringList{"loot without channel"});
    EXPECT_TRUE(texts(pOther).isEmpty());
    EXPECT_TRUE(texts(Storage.localChatChannel()).isEmpty());

    const auto pLoot = Storage.openChatChannel(std::make_shared<TLootChannelIdentifier>());
    Storage.addLootMessage(Now, ChatColors::Green, "loot with channel");
    EXPECT_EQ(texts(pLoot), QStringList{"loot with channel"});
    EXPECT_EQ(texts(Storage.serverLogChannel()).size(), 1);

    Storage.addServerLogSpeakerMessage(Now, ChatColors::Red, "broadcast", "Gamemaster", 1, 9);
    const TChatEntry entry = Storage.serverLogChannel()->entry(1);
    EXPECT_EQ(entry.kind(), TChatEntry::SpeakerWithLevelKind);
    EXPECT_EQ(entry.statementID(), 9u);
    EXPECT_EQ(texts(pSubscribed).size(), 2);
}

// The entry kind depends on the level: level 30 gives SpeakerWithLevelKind, keeping level 30 and
// statement 77, while level 0 gives SpeakerKind and drops the statement ID to 0 even though 78 was
// passed.
TEST_F(ChatChannelStorageTest, LocalChatEntryKindDependsOnLevel)
{
    Storage.addLocalChatMessage(Now, ChatColors::Yellow, "with level", "Aldo", 30, 77);
    Storage.addLocalChatMessage(Now, ChatColors::Yellow, "without level", "Monster", 0, 78);
    const auto pLocal = Storage.localChatChannel();
    EXPECT_EQ(pLocal->entry(0).kind(), TChatEntry::SpeakerWithLevelKind);
    EXPECT_EQ(pLocal->entry(0).speakerLevel(), 30);
    EXPECT_EQ(pLocal->entry(0).statementID(), 77u);
    EXPECT_EQ(pLocal->entry(1).kind(), TChatEntry::SpeakerKind);
    EXPECT_EQ(pLocal->entry(1).statementID(), 0u);
    EXPECT_EQ(pLocal->entry(1).speaker(), "Monster");
}

// The first NPC message creates the NPC channel ("new"). Every later one emits "reopen" before its
// "entry", even when the channel is open. The player's own line is SpeakerWithLevelKind with
// statement ID 0. The tutorial marker for keyword "trade" lands on entry 0, the line containing
// {trade}, and removeAllTutorialMarkers clears it.
TEST_F(ChatChannelStorageTest, NpcMessagesOpenThenReopenTheNpcChannel)
{
    Storage.addNpcChannelMessage(Now, ChatColors::Cyan, "Hello {trade}", "Ned");
    Storage.addNpcChannelPlayerMessage(Now, ChatColors::Lavender, "trade", "Aldo", 30);
    EXPECT_EQ(Events, QStringList({"new chat_channel_name_npcs", "entry Hello {trade}",
                                   "reopen chat_channel_name_npcs", "entry trade"}));
    const auto pNpc = Storage.findChatChannel(std::make_shared<TNpcChatChannelIdentifier>());
    ASSERT_TRUE(pNpc);
    EXPECT_EQ(pNpc->entry(0).kind(), TChatEntry::SpeakerKind);
    EXPECT_EQ(pNpc->entry(1).kind(), TChatEntry::SpeakerWithLevelKind);
    EXPECT_EQ(pNpc->entry(1).statementID(), 0u);

    Storage.setNpcChannelTutorialMarker(3, "trade");
    ASSERT_TRUE(pNpc->tutorialMarker());
    EXPECT_EQ(pNpc->tutorialMarker()->entryID, 0u);
    Storage.removeAllTutorialMarkers();
    EXPECT_FALSE(pNpc->tutorialMarker());
}

// Channel 12 takes "open", then addChannelClosedMessage closes it and appends a red closed-message
// entry. After that, channel and system messages for ID 12 are dropped, and the server-log message
// to channel 12 ends up only in the server log.
TEST_F(ChatChannelStorageTest, ChannelMessagesSkipClosedChannels)
{
    const auto pChannel = Storage.openChatChannel(channelID(12, "A"));
    Storage.addChannelMessage(Now, ChatColors::Yellow, 12, "open", "Aldo", 3, 4);
    Storage.addChannelClosedMessage(12);
    EXPECT_TRUE(pChannel->isClosed());
    Storage.addChannelMessage(Now, ChatColors::Yellow, 12, "after close", "Aldo", 3, 5);
    Storage.addSystemMessageToChannel(Now, ChatColors::White, 12, "system");
    Storage.addServerLogMessageToChannel(Now, ChatColors::White, 12, "to the log");
    EXPECT_EQ(texts(pChannel), QStringList({"open", "chat_channel_closed_message"}));
    EXPECT_EQ(pChannel->entry(1).color(), ChatColors::Red);
    EXPECT_EQ(texts(Storage.serverLogChannel()), QStringList{"to the log"});
    Storage.addChannelClosedMessage(12);
    EXPECT_EQ(pChannel->entryCount(), 2u) << "a closed channel is not found again";
}

// Without a private channel for the partner, the line goes to local chat. Once "Bert" has a
// channel, partner "Bert" lines go there, shown under the speaker passed (Aldo), but partner
// "bert" still falls back to local chat, so the partner match is case-sensitive.
TEST_F(ChatChannelStorageTest, PrivateMessagesGoToThePartnersChannelOrLocalChat)
{
    Storage.addPrivateMessage(Now, ChatColors::Cyan, "Bert", "no channel yet", "Bert", 5, 1);
    EXPECT_EQ(texts(Storage.localChatChannel()), QStringList{"no channel yet"});
    Storage.openPrivateMessageChannel("Bert");
    Storage.addPrivateMessage(Now, ChatColors::Lavender, "Bert", "my echo", "Aldo", 30, 0);
    Storage.addPrivateMessage(Now, ChatColors::Cyan, "bert", "other case", "bert", 5, 2);
    const auto pPrivate = Storage.findChatChannel(std::make_shared<TMessageToChatChannelIdentifier>("Bert"));
    ASSERT_TRUE(pPrivate);
    EXPECT_EQ(texts(pPrivate), QStringList{"my echo"});
    EXPECT_EQ(pPrivate->entry(0).speaker(), "Aldo");
    EXPECT_EQ(texts(Storage.localChatChannel()), QStringList({"no channel yet", "other case"}));
}

// ID 20000 is never reported as the own private channel, even with the flag set. ID 500 becomes it
// only when opened with the flag true. The participants entry appears once for 500, which was
// first opened with Bert and Carl; reopening with empty lists adds nothing, and 20000, given only
// the fifth list, has no entry.
TEST_F(ChatChannelStorageTest, ChannelsWithParticipantsAndOwnPrivateChannel)
{
    Storage.openChannelWithParticipants(20000, "Guild", true, {}, {"ignored"}, Now);
    EXPECT_FALSE(Storage.ownPrivateChannelIdentifier()) << "not a private channel id";
    Storage.openChannelWithParticipants(500, "Aldo's Channel", false, {"Bert", "Carl"}, {}, Now);
    EXPECT_FALSE(Storage.ownPrivateChannelIdentifier()) << "not marked own";
    Storage.openChannelWithParticipants(500, "Aldo's Channel", true, {}, {}, Now);
    const auto pOwn = Storage.ownPrivateChannelIdentifier();
    ASSERT_TRUE(pOwn);
    EXPECT_EQ(pOwn->channelID(), 500);
    const auto pChannel = Storage.findChatChannelByID(500);
    EXPECT_EQ(texts(pChannel), QStringList{"chat_channel_participants"});
    EXPECT_EQ(texts(Storage.findChatChannelByID(20000)), QStringList{});
}

// A server that opens channels and conversations without end: beyond the bound new ones are
// refused with a warning, while the open ones still reopen and take messages, and the client's own
// NPC and loot channels still open.
TEST_F(ChatChannelStorageTest, BeyondItsBoundNewChannelsAreRefused)
{
    // Starting from the two built-in channels, the loop opens IDs 100 onward until the bound is
    // reached. For example, a bound of 10 would open IDs 100 to 107 and leave Next at 108, the
    // first ID never opened.
    uint16_t Next = 100;
    while (Storage.chatChannelCount() < TChatChannelStorage::MaximumOpenChatChannels)
    {
        Storage.openChannelWithParticipants(Next, QStringLiteral("Channel %1").arg(Next), false, {"Bert"}, {},
                                            Now);
        ++Next;
    }
    Events.clear();
    // The collector gathers warnings into the static s_warnings in emission order, which is why
    // the expected list follows the call order below.
    quelm::test::TWarningCollector Warnings;
    Storage.openChannelWithParticipants(Next, "One too many", false, {"Bert"}, {}, Now);
    Storage.openPrivateMessageChannel("Stranger");
    // channelID without a name uses "Channel", hence the third expected warning; the refusal
    // returns nullptr rather than a channel.
    EXPECT_EQ(Storage.openChatChannel(channelID(Next + 1)), nullptr);
    EXPECT_EQ(Storage.chatChannelCount(), TChatChannelStorage::MaximumOpenChatChannels);
    EXPECT_EQ(Storage.findChatChannelByID(Next), nullptr);
    EXPECT_TRUE(Events.isEmpty()) << Events.join(", ").toStdString();
    EXPECT_EQ(quelm::test::TWarningCollector::s_warnings,
              (QStringList{QStringLiteral("Chat channel \"One too many\" is not opened: %1 channels are open")
                               .arg(TChatChannelStorage::MaximumOpenChatChannels),
                           QStringLiteral("Chat channel \"Stranger\" is not opened: %1 channels are open")
                               .arg(TChatChannelStorage::MaximumOpenChatChannels),
                           QStringLiteral("Chat channel \"Channel\" is not opened: %1 channels are open")
                               .arg(TChatChannelStorage::MaximumOpenChatChannels)}));

    // Reopening an existing channel at the bound is allowed and emits "reopen", and it still takes
    // messages.
    Storage.openChannelWithParticipants(100, "Channel 100", false, {}, {}, Now);
    Storage.addChannelMessage(Now, ChatColors::Yellow, 100, "still heard", "Bert", 1, 1);
    EXPECT_EQ(Events, (QStringList{"reopen Channel 100", "entry still heard"}));
    // The NPC channel opened by this message and the loot channel both open beyond the bound,
    // giving MaximumOpenChatChannels + 2.
    Storage.addNpcChannelMessage(Now, ChatColors::Cyan, "Welcome", "Tom");
    ASSERT_NE(Storage.openChatChannel(std::make_shared<TLootChannelIdentifier>()), nullptr);
    EXPECT_EQ(Storage.chatChannelCount(), TChatChannelStorage::MaximumOpenChatChannels + 2);

    // A closed tab makes room.
    Storage.removeChatChannel(channelID(100, "Channel 100"));
    // Removing channel 100, loot and NPC brings the count to one below the bound, so the
    // previously refused "Stranger" now opens.
    Storage.removeChatChannel(std::make_shared<TLootChannelIdentifier>());
    Storage.removeChatChannel(std::make_shared<TNpcChatChannelIdentifier>());
    Storage.openPrivateMessageChannel("Stranger");
    EXPECT_NE(Storage.findChatChannel(std::make_shared<TMessageToChatChannelIdentifier>("Stranger")),
              nullptr);
}

} // namespace
