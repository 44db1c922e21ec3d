/*
 * Tests for TChatGameActionHandler, which takes game actions through handleGameAction and either
 * changes the shared channel and text storages or emits signals carrying protocol messages for the
 * server. The fixture turns each outgoing signal into a short string in Sent and keeps whole talk
 * messages in Talks, so tests can assert what would go to the server and in what order. Options
 * come from makeChatTestClientOptions on a temporary directory, and one fake clock drives the
 * entry factory, the text storage and the handler.
 */
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatgameactionhandler.h"
#include "chat/clientchatentryfactory.h"
#include "chat/textstorage.h"
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactiongetchatchannellist.h"
#include "gamemodel/gameactionignorename.h"
#include "gamemodel/gameactioninviteplayertochatchannel.h"
#include "gamemodel/gameactionopenmessagetochatchannel.h"
#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionsendchatmessagewithchannelid.h"
#include "gamemodel/gameactionsendchatmessagewithrecipient.h"
#include "gamemodel/gameactionsendchatmessagewithspeechvolume.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/locationnpcchatkeywordgameactioncontext.h"
#include "gamemodel/locationworldmapgameactioncontext.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/messagetochatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamemodel/ownprivatechanneltoopenidentifier.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "support/fakeclockservice.h"

#include "chattestsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace quelm::chat;
using namespace quelm::input;
using namespace quelm::protobuf::protocol;

namespace
{

// Member order matters: Base, Clock, Options, both storages, and finally Handler, which is built
// from the four before it.
class ChatGameActionHandlerTest : public ::testing::Test
{
protected:
    ChatGameActionHandlerTest()
    {
        // Only the kind of each request is recorded, plus the channel ID or name where a test
        // needs to tell requests apart.
        QObject::connect(&Handler, &TChatGameActionHandler::sendGetChanneList,
                         [this](const auto&) { Sent << "GetChannels"; });
        QObject::connect(&Handler, &TChatGameActionHandler::sendJoinChannel,
                         [this](const auto& Message)
                         { Sent << QString("Join %1").arg(Message.channel_id()); });
        QObject::connect(&Handler, &TChatGameActionHandler::sendOpenChannel,
                         [this](const auto&) { Sent << "Open"; });
        QObject::connect(&Handler, &TChatGameActionHandler::sendPrivateChannel,
                         [this](const auto& Message)
                         { Sent << "Private " + QString::fromStdString(Message.name()); });
        QObject::connect(&Handler, &TChatGameActionHandler::sendCloseNPCChannel,
                         [this](const auto&) { Sent << "CloseNPC"; });
        QObject::connect(&Handler, &TChatGameActionHandler::sendLeaveChannel,
                         [this](const auto& Message)
                         { Sent << QString("Leave %1").arg(Message.channel_id()); });
        QObject::connect(&Handler, &TChatGameActionHandler::sendInviteToChannel,
                         [this](const auto& Message) {
                             Sent << QString("Invite %1 %2")
                                         .arg(QString::fromStdString(Message.name()))
                                         .arg(Message.channel_id());
                         });
        QObject::connect(&Handler, &TChatGameActionHandler::sendGuildMessage,
                         [this](const auto&) { Sent << "Guild"; });
        // Talk messages are kept whole so tests can read mode, receiver, channel_id and text.
        QObject::connect(&Handler, &TChatGameActionHandler::sendTalkMessage,
                         [this](const TalkMessage& Message) { Talks.push_back(Message); });
    }

    using TalkMessage = GameclientMessageTalk;

    // A null action is passed through as is; OpeningByIdentifierKind expects it to send and open
    // nothing.
    void publish(const std::shared_ptr<IGameAction>& pAction) { Handler.handleGameAction(pAction); }

    std::shared_ptr<TChatChannelIdentifierBase> channelID(uint16_t ID) const
    {
        return std::make_shared<TChannelIDChatChannelIdentifier>(ID, "Channel");
    }

    // Must outlive Options, whose files live in this directory; as the first member it is
    // destroyed last.
    QTemporaryDir Base;
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<quelm::config::TClientOptions> Options = quelm::test::makeChatTestClientOptions(Base);
    std::shared_ptr<TChatChannelStorage> ChannelStorage =
        std::make_shared<TChatChannelStorage>(100, std::make_shared<TClientChatEntryFactory>(Clock));
    std::shared_ptr<TTextStorage> TextStorage = std::make_shared<TTextStorage>(Clock);
    TChatGameActionHandler Handler{ChannelStorage, TextStorage, Options, Clock};
    QStringList Sent;
    std::vector<TalkMessage> Talks;
};

// Only some identifier kinds open locally. A channel ID sends "Join 12", a message-to identifier
// sends "Private Bert", the own-private-channel identifier sends "Open", and the loot identifier
// opens locally without sending anything. A null identifier and a null action do nothing. That
// gives 2 + 1 = 3 channels.
TEST_F(ChatGameActionHandlerTest, OpeningByIdentifierKind)
{
    publish(std::make_shared<TGameActionGetChatChannelList>());
    publish(std::make_shared<TGameActionChatChannel>(GameActionOpenChatChannel, channelID(12)));
    publish(std::make_shared<TGameActionOpenMessageToChatChannel>("Bert"));
    publish(std::make_shared<TGameActionChatChannel>(
        GameActionOpenChatChannel, std::make_shared<TOwnPrivateChannelToOpenIdentifier>("Mine")));
    publish(std::make_shared<TGameActionChatChannel>(GameActionOpenChatChannel,
                                                     std::make_shared<TLootChannelIdentifier>()));
    publish(std::make_shared<TGameActionChatChannel>(GameActionOpenChatChannel, nullptr));
    publish(nullptr);
    EXPECT_EQ(Sent, QStringList({"GetChannels", "Join 12", "Private Bert", "Open"}));
    EXPECT_EQ(ChannelStorage->chatChannelCount(), 3u) << "only the loot channel opens locally";
    EXPECT_TRUE(ChannelStorage->lootChannel());
}

// Closing 500 sends nothing because the server already closed it, while 501 sends "Leave 501". ID
// 3, never opened, still sends "Leave 3", and NPC sends "CloseNPC". Closing local chat sends
// nothing and keeps it. Only the two built-in channels remain, so 500, 501 and NPC were all
// removed.
TEST_F(ChatGameActionHandlerTest, ClosingChannels)
{
    ChannelStorage->openChannelWithParticipants(500, "Channel", false, {}, {}, Clock->getCurrentDateTime());
    ChannelStorage->addChannelClosedMessage(500);
    publish(std::make_shared<TGameActionChatChannel>(GameActionCloseChatChannel, channelID(500)));
    ChannelStorage->openChannelWithParticipants(501, "Channel", false, {}, {}, Clock->getCurrentDateTime());
    publish(std::make_shared<TGameActionChatChannel>(GameActionCloseChatChannel, channelID(501)));
    publish(std::make_shared<TGameActionChatChannel>(GameActionCloseChatChannel, channelID(3)));
    ChannelStorage->openChatChannel(std::make_shared<TNpcChatChannelIdentifier>());
    publish(std::make_shared<TGameActionChatChannel>(GameActionCloseChatChannel,
                                                     std::make_shared<TNpcChatChannelIdentifier>()));
    publish(std::make_shared<TGameActionChatChannel>(GameActionCloseChatChannel,
                                                     std::make_shared<TLocalChatChannelIdentifier>()));
    EXPECT_EQ(Sent, QStringList({"Leave 501", "Leave 3", "CloseNPC"}))
        << "a private channel the server closed is not left again";
    EXPECT_EQ(ChannelStorage->chatChannelCount(), 2u);
}

// Clear empties the channel's entries. The show and hide actions switch its server-log
// subscription on and off.
TEST_F(ChatGameActionHandlerTest, ClearAndServerLogSubscription)
{
    const auto pChannel = ChannelStorage->openChatChannel(channelID(12));
    ChannelStorage->addChannelMessage(Clock->getCurrentDateTime(), Qt::yellow, 12, "text", "Bert", 1, 1);
    publish(std::make_shared<TGameActionChatChannel>(GameActionClearChatChannel, channelID(12)));
    EXPECT_EQ(pChannel->entryCount(), 0u);
    publish(
        std::make_shared<TGameActionChatChannel>(GameActionShowServerMessagesInChatChannel, channelID(12)));
    EXPECT_TRUE(pChannel->isSubscribedToServerLog());
    publish(
        std::make_shared<TGameActionChatChannel>(GameActionHideServerMessagesInChatChannel, channelID(12)));
    EXPECT_FALSE(pChannel->isSubscribedToServerLog());
}

// Speech volumes 0, 1 and 2 map to talk modes 2, 1 and 3, broadcast maps to 13, and a channel
// message with flag 0 or 1 maps to 7 or 14, carrying channel_id 12. Volume 3 has no mode and
// throws std::runtime_error.
TEST_F(ChatGameActionHandlerTest, TalkModesBySentAction)
{
    publish(std::make_shared<TGameActionSendChatMessageWithSpeechVolume>("psst", 0));
    publish(std::make_shared<TGameActionSendChatMessageWithSpeechVolume>("hi", 1));
    publish(std::make_shared<TGameActionSendChatMessageWithSpeechVolume>("HEY", 2));
    publish(std::make_shared<TGameActionSendChatMessage>(GameActionBroadcastChatMessage, "all"));
    publish(std::make_shared<TGameActionSendChatMessageWithChannelID>("trade", 12, 0));
    publish(std::make_shared<TGameActionSendChatMessageWithChannelID>("gm", 12, 1));
    ASSERT_EQ(Talks.size(), 6u);
    // The order of the expected modes must follow the publish order above, since Talks records
    // talks as they are emitted.
    const std::vector<int> modes = {2, 1, 3, 13, 7, 14};
    for (size_t i = 0; i < modes.size(); ++i)
    {
        EXPECT_EQ(Talks[i].mode(), modes[i]) << i;
    }
    EXPECT_FALSE(Talks[0].has_channel_id());
    EXPECT_EQ(Talks[5].channel_id(), 12u);
    EXPECT_THROW(publish(std::make_shared<TGameActionSendChatMessageWithSpeechVolume>("grr", 3)),
                 std::runtime_error);
}

// To "Bert", who has a private channel, the line is sent as mode 5 and echoed there as Aldo in
// colour (160,160,255). To "Carl", with last argument 1, it is sent as mode 16 and echoed into
// local chat. The NPC line is sent as mode 12 and echoed into the NPC channel with level 30.
TEST_F(ChatGameActionHandlerTest, PrivateAndNpcLinesAreEchoedBeforeSending)
{
    ChannelStorage->openPrivateMessageChannel("Bert");
    publish(std::make_shared<TGameActionSendChatMessageWithRecipient>("hello", "Bert", "Aldo", 30, 0));
    publish(std::make_shared<TGameActionSendChatMessageWithRecipient>("to local", "Carl", "Aldo", 30, 1));
    publish(std::make_shared<TGameActionSendChatMessageToNpc>("trade", "Aldo", 30));
    ASSERT_EQ(Talks.size(), 3u);
    EXPECT_EQ(Talks[0].mode(), 5);
    EXPECT_EQ(Talks[0].receiver(), "Bert");
    EXPECT_EQ(Talks[1].mode(), 16);
    EXPECT_EQ(Talks[2].mode(), 12);
    const auto pPrivate =
        ChannelStorage->findChatChannel(std::make_shared<TMessageToChatChannelIdentifier>("Bert"));
    EXPECT_EQ(pPrivate->entry(0).speaker(), "Aldo");
    EXPECT_EQ(pPrivate->entry(0).color(), QColor(160, 160, 255));
    EXPECT_EQ(ChannelStorage->localChatChannel()->entry(0).text(), "to local");
    const auto pNpc = ChannelStorage->findChatChannel(std::make_shared<TNpcChatChannelIdentifier>());
    ASSERT_TRUE(pNpc);
    EXPECT_EQ(pNpc->entry(0).speakerLevel(), 30);
}

// A 70000-character line is cut to MaximumChatTextLength in the speech, NPC and private talks
// alike, and the private echo carries the cut text. The 300-character receiver is refused
// outright, so only 3 talks are sent.
TEST_F(ChatGameActionHandlerTest, OverlongChatTextIsCutAndOverlongReceiverRefused)
{
    const QString longText(70000, 'a');
    publish(std::make_shared<TGameActionSendChatMessageWithSpeechVolume>(longText, 1));
    publish(std::make_shared<TGameActionSendChatMessageToNpc>(longText, "Aldo", 30));
    ChannelStorage->openPrivateMessageChannel("Bert");
    publish(std::make_shared<TGameActionSendChatMessageWithRecipient>(longText, "Bert", "Aldo", 30, 0));
    publish(
        std::make_shared<TGameActionSendChatMessageWithRecipient>("hi", QString(300, 'b'), "Aldo", 30, 0));
    ASSERT_EQ(Talks.size(), 3u);
    for (const auto& talk : Talks)
    {
        EXPECT_EQ(talk.text().size(), size_t(TChatGameActionHandler::MaximumChatTextLength));
    }
    const auto pPrivate =
        ChannelStorage->findChatChannel(std::make_shared<TMessageToChatChannelIdentifier>("Bert"));
    EXPECT_EQ(pPrivate->entry(0).text().size(), TChatGameActionHandler::MaximumChatTextLength)
        << "the echo shows what was sent";
    EXPECT_EQ(ChannelStorage->localChatChannel()->entryCount(), 0u) << "the refused line is not echoed";
}

// Without a white/blacklist the ignore action does nothing, not even a log line. Once one is set,
// "Bert" is blacklisted so that the lookup for "bert" succeeds, the entry is not persistent, and
// the server log gets the ignoring message key.
TEST_F(ChatGameActionHandlerTest, IgnoringNeedsAWhiteBlacklist)
{
    publish(std::make_shared<TGameActionIgnoreName>("Bert"));
    EXPECT_EQ(ChannelStorage->serverLogChannel()->entryCount(), 0u);
    auto pList = std::make_shared<TWhiteBlacklist>(nullptr);
    Handler.setWhiteBlacklist(pList);
    publish(std::make_shared<TGameActionIgnoreName>("Bert"));
    EXPECT_TRUE(pList->isBlacklisted("bert"));
    EXPECT_FALSE(pList->blacklistEntries()[0].persistent);
    EXPECT_EQ(ChannelStorage->serverLogChannel()->entry(0).text(), "ignoring_player_log_message");
}

// Status-line and beneath-centre messages reach the text storage only while
// showMessagesInGameWindow is on, whereas a system chat message goes to the server log. Advancing
// the fake clock by 60000 ms and calling updateTexts comes before the second pair, so the false
// checks are made after the storage has been updated past the earlier texts.
TEST_F(ChatGameActionHandlerTest, TextsOverTheMapFollowTheGameWindowSwitch)
{
    publish(std::make_shared<TGameActionSetStatusLine>("status", Qt::white));
    publish(std::make_shared<TGameActionAddTextMessage>(GameActionShowMessageBeneathMapCentre, "beneath",
                                                        Qt::white));
    publish(std::make_shared<TGameActionAddTextMessage>(GameActionAddSystemChatMessage, "system", Qt::red));
    EXPECT_TRUE(TextStorage->hasStatusLineMessage());
    EXPECT_TRUE(TextStorage->hasBeneathMiddleWorldmapMessage());
    EXPECT_EQ(ChannelStorage->serverLogChannel()->entry(0).text(), "system");

    // Options are changed by copying the values, editing the copy and writing it back with
    // setValues.
    auto values = Options->messagesOptions()->values();
    values.showMessagesInGameWindow = false;
    Options->messagesOptions()->setValues(values);
    Clock->advanceMilliseconds(60000);
    TextStorage->updateTexts(Clock->getElapsedMilliseconds());
    publish(std::make_shared<TGameActionSetStatusLine>("status", Qt::white));
    publish(std::make_shared<TGameActionAddTextMessage>(GameActionShowMessageBeneathMapCentre, "beneath",
                                                        Qt::white));
    EXPECT_FALSE(TextStorage->hasStatusLineMessage());
    EXPECT_FALSE(TextStorage->hasBeneathMiddleWorldmapMessage());
}

// A marker is placed only when the first context is an NPC chat keyword and the second is null. A
// world-map context alone, or a keyword paired with an object context, leaves the NPC channel
// unmarked. RemoveAllTutorialMarkers arrives as a TGameActionSimple and clears it.
TEST_F(ChatGameActionHandlerTest, TutorialMarkerNeedsAnNpcKeywordWithoutObject)
{
    ChannelStorage->addNpcChannelMessage(Clock->getCurrentDateTime(), Qt::cyan, "ask for {trade}", "Ned");
    const auto pNpc = ChannelStorage->findChatChannel(std::make_shared<TNpcChatChannelIdentifier>());
    publish(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationWorldMapGameActionContext>(), nullptr));
    EXPECT_FALSE(pNpc->tutorialMarker());
    publish(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationNPCChatKeywordGameActionContext>("trade"),
        std::make_shared<TLocationWorldMapGameActionContext>()));
    EXPECT_FALSE(pNpc->tutorialMarker()) << "an object context makes it no keyword marker";
    publish(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationNPCChatKeywordGameActionContext>("trade"), nullptr));
    EXPECT_TRUE(pNpc->tutorialMarker());
    publish(std::make_shared<TGameActionSimple>(GameActionRemoveAllTutorialMarkers));
    EXPECT_FALSE(pNpc->tutorialMarker());
}

} // namespace
