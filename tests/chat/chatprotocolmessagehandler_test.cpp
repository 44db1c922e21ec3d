/*
 * Drives the chat protocol message handler with protobuf server messages and checks where each one
 * ends up. Before every test, a fixture wires the handler to real channel, text and effect stores,
 * a fake clock and client options under a temporary directory. It also registers the player
 * creature and opens one numbered channel and one private channel. destinations() reads every
 * store and lists, in a fixed order, each place that received something, so a test can compare a
 * whole route as one string list. Parameterised suites run every talk and message mode from 0 to
 * 43 against a route table, and the other tests cover options, the white/blacklist, speaker names,
 * effects and channel messages.
 */
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatprotocolmessagehandler.h"
#include "chat/clientchatentryfactory.h"
#include "chat/speechbubble.h"
#include "chat/textstorage.h"
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "creatures/creature.h"
#include "effects/effectstorage.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/messagetochatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "protocol/servermessages.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/quelmurltools.h"
#include "shared/filesystemhelper.h"
#include "shared/keptname.h"
#include "support/fakeclockservice.h"
#include "support/hidingcharacters.h"

#include "chattestsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace quelm::chat;
using namespace quelm::protobuf::protocol;

namespace
{

// The id of the channel opened in the fixture. Both message builders set this id, so modes bound
// to a channel have somewhere to land.
constexpr uint16_t OpenChannelID = 12;

class ChatProtocolMessageHandlerTest : public ::testing::Test
{
protected:
    // The name is set before the handler learns of the player, so later checks for the player's
    // own messages compare against it. The two channels are opened here so destinations() can find
    // entries in them.
    ChatProtocolMessageHandlerTest()
    {
        Player->setName("Aldo");
        Handler.onPlayerCreatureAddedToCreatureStorage(Player);
        ChannelStorage->openChatChannel(
            std::make_shared<TChannelIDChatChannelIdentifier>(OpenChannelID, "Trade"));
        ChannelStorage->openPrivateMessageChannel("Bert");
    }

    std::shared_ptr<TChatChannel>
    channel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier) const
    {
        return ChannelStorage->findChatChannel(pIdentifier);
    }

    // Where a message went, as short names.
    QStringList destinations() const
    {
        QStringList result;
        // A channel that was never opened counts as empty, so it is simply left out of the list.
        auto countOf = [](const std::shared_ptr<TChatChannel>& pChannel)
        { return pChannel ? pChannel->entryCount() : 0u; };
        // The checks run in a fixed order and the list keeps it, so expected routes in the tables
        // name places in this same order.
        if (countOf(ChannelStorage->localChatChannel()) > 0)
            result << "local";
        if (countOf(ChannelStorage->serverLogChannel()) > 0)
            result << "serverlog";
        if (countOf(ChannelStorage->findChatChannelByID(OpenChannelID)) > 0)
            result << "channel";
        // Private and npc channels are looked up with freshly built identifiers. A lookup still
        // finds the channel opened in the constructor, so matching is by value, not by the same
        // identifier object.
        if (countOf(channel(std::make_shared<TMessageToChatChannelIdentifier>("Bert"))) > 0)
            result << "private";
        if (countOf(channel(std::make_shared<TNpcChatChannelIdentifier>())) > 0)
            result << "npc";
        if (TextStorage->hasSpeechBubbles())
            result << "bubble";
        if (TextStorage->hasNpcSpeechBubble())
            result << "npcbubble";
        if (TextStorage->hasStatusLineMessage())
            result << "status";
        if (TextStorage->hasGameWindowMessage())
            result << "gamewindow";
        if (TextStorage->hasBeneathMiddleWorldmapMessage())
            result << "beneath";
        if (TextStorage->hasPrivateGameWindowMessage())
            result << "privatewindow";
        if (EffectStorage->numberOfNumericalEffects() > 0)
            result << "effect";
        return result;
    }

    // Statement id, level and position are fixed; only mode, speaker and text vary. The channel id
    // always points at the open channel, so channel modes route there.
    static GameserverMessageTalk talk(int Mode, const std::string& Speaker = "Bert",
                                      const std::string& Text = "hello")
    {
        GameserverMessageTalk message;
        message.set_statement_id(5);
        message.set_speaker_name(Speaker);
        message.set_speaker_level(20);
        message.set_mode(static_cast<MessageMode>(Mode));
        message.mutable_position()->set_x(100);
        message.mutable_position()->set_y(100);
        message.mutable_position()->set_z(7);
        message.set_channel_id(OpenChannelID);
        message.set_text(Text);
        return message;
    }

    // Value and secondary value default to 30 and 40. The numerical effect test passes 0 and 50 to
    // see that one effect still appears.
    static GameserverMessageMessage message(int Mode, uint32_t Value = 30, uint32_t SecondValue = 40)
    {
        GameserverMessageMessage message;
        message.set_mode(static_cast<MessageMode>(Mode));
        message.mutable_position()->set_x(100);
        message.mutable_position()->set_y(100);
        message.mutable_position()->set_z(7);
        message.set_value(Value);
        message.set_value_color(180);
        message.set_secondary_value(SecondValue);
        message.set_secondary_value_color(5);
        message.set_channel_id(OpenChannelID);
        message.set_text("a text");
        return message;
    }

    // Takes a pointer to one bool among the options' values, copies the values, changes that field
    // and stores them back. It then emits messagesOptionsChanged, and the following calls rely on
    // the handler acting on the new value.
    void setMessagesOption(bool quelm::config::TMessagesOptions::TValues::*Field, bool Value)
    {
        auto values = Options->messagesOptions()->values();
        values.*Field = Value;
        Options->messagesOptions()->setValues(values);
        emit Options->messagesOptionsChanged();
    }

    // Builds a white/blacklist with a null argument and hands it to the handler. The caller keeps
    // the returned pointer to add entries or set ignore switches after the handler already holds
    // the list.
    std::shared_ptr<TWhiteBlacklist> useWhiteBlacklist()
    {
        auto pList = std::make_shared<TWhiteBlacklist>(nullptr);
        Handler.setWhiteBlacklist(pList);
        return pList;
    }

    // Declared first so it exists before Options is built from it. Members are destroyed in
    // reverse order, so it outlives every later member.
    QTemporaryDir Base;
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<quelm::config::TClientOptions> Options = quelm::test::makeChatTestClientOptions(Base);
    std::shared_ptr<quelm::effects::TEffectStorage> EffectStorage =
        std::make_shared<quelm::effects::TEffectStorage>(100);
    std::shared_ptr<TTextStorage> TextStorage = std::make_shared<TTextStorage>(Clock);
    std::shared_ptr<TChatChannelStorage> ChannelStorage =
        std::make_shared<TChatChannelStorage>(100, std::make_shared<TClientChatEntryFactory>(Clock));
    std::shared_ptr<quelm::creatures::TCreature> Player = std::make_shared<quelm::creatures::TCreature>();
    // Declared last, so every store passed to it is already built, since members are initialised
    // in declaration order.
    TChatProtocolMessageHandler Handler{EffectStorage,  TextStorage,
                                        ChannelStorage, Clock,
                                        Options,        std::make_shared<quelm::shared::TQuelmUrlTools>(),
                                        Player};
};

// One row of a route table: a mode number and the places destinations() must report for it, empty
// when the mode goes nowhere.
struct TModeRoute
{
    int Mode;
    QStringList Destinations;
};

class TalkModeRouteTest : public ChatProtocolMessageHandlerTest,
                          public ::testing::WithParamInterface<TModeRoute>
{
};

TEST_P(TalkModeRouteTest, TalkGoesToItsChannelsAndOverlays)
{
    Handler.handleTalkMessage(talk(GetParam().Mode));
    EXPECT_EQ(destinations(), GetParam().Destinations);
}

std::vector<TModeRoute> talkRoutes()
{
    std::vector<TModeRoute> routes;
    // Every mode starts with no destination, and the lines below fill in the routed ones. The
    // range stops at 43 because talk mode 44 throws.
    for (int mode = 0; mode <= 43; ++mode)
    {
        routes.push_back({mode, {}});
    }
    routes[1].Destinations = routes[2].Destinations = routes[3].Destinations =
        QStringList({"local", "bubble"});
    // Because the fixture opened a private channel, talk mode 4 reaches both that channel and the
    // private game-window message.
    routes[4].Destinations = QStringList({"private", "privatewindow"});
    routes[7].Destinations = routes[8].Destinations = routes[14].Destinations = QStringList({"channel"});
    routes[9].Destinations = QStringList({"local", "bubble"});
    routes[10].Destinations = QStringList({"npc", "npcbubble"});
    routes[11].Destinations = QStringList({"npc"});
    routes[13].Destinations = routes[15].Destinations = QStringList({"serverlog", "beneath"});
    routes[19].Destinations = QStringList({"serverlog", "beneath"});
    // Modes 36 and 37 produce only a bubble, with no chat channel entry.
    routes[36].Destinations = routes[37].Destinations = QStringList({"bubble"});
    return routes;
}

// The name generator turns each row into a test name such as Mode13, so a failing mode shows in
// the test list.
INSTANTIATE_TEST_SUITE_P(Modes, TalkModeRouteTest, ::testing::ValuesIn(talkRoutes()),
                         [](const auto& Info) { return "Mode" + std::to_string(Info.param.Mode); });

class MessageModeRouteTest : public ChatProtocolMessageHandlerTest,
                             public ::testing::WithParamInterface<TModeRoute>
{
};

TEST_P(MessageModeRouteTest, MessageGoesToItsChannelsAndOverlays)
{
    Handler.handleMessageMessage(message(GetParam().Mode));
    EXPECT_EQ(destinations(), GetParam().Destinations);
}

std::vector<TModeRoute> messageRoutes()
{
    std::vector<TModeRoute> routes;
    for (int mode = 0; mode <= 43; ++mode)
    {
        routes.push_back({mode, {}});
    }
    // Modes 6, 33 and 35 land in the open channel because message() always sets its id.
    routes[6].Destinations = routes[33].Destinations = routes[35].Destinations = QStringList({"channel"});
    routes[17].Destinations = routes[30].Destinations = QStringList({"serverlog", "status"});
    routes[21].Destinations = QStringList({"status"});
    for (int mode : {18, 19, 20, 38})
        routes[mode].Destinations = QStringList({"serverlog", "beneath"});
    for (int mode : {22, 32, 39})
        routes[mode].Destinations = QStringList({"serverlog", "gamewindow"});
    // These modes reach the server log and each creates a numerical effect.
    for (int mode : {23, 24, 25, 26, 27, 28, 29, 43})
        routes[mode].Destinations = QStringList({"serverlog", "effect"});
    routes[31].Destinations = QStringList({"serverlog", "gamewindow"});
    // Mode 34 is the only message route that pairs a channel with the line beneath the map.
    routes[34].Destinations = QStringList({"channel", "beneath"});
    return routes;
}

INSTANTIATE_TEST_SUITE_P(Modes, MessageModeRouteTest, ::testing::ValuesIn(messageRoutes()),
                         [](const auto& Info) { return "Mode" + std::to_string(Info.param.Mode); });

TEST_F(ChatProtocolMessageHandlerTest, ModeOutsideTheProtocolThrows)
{
    // Talk mode 44 and message mode 200 lie past the routed range and raise std::runtime_error
    // rather than being dropped.
    EXPECT_THROW(Handler.handleTalkMessage(talk(44)), std::runtime_error);
    EXPECT_THROW(Handler.handleMessageMessage(message(200)), std::runtime_error);
}

TEST_F(ChatProtocolMessageHandlerTest, BlacklistedSpeakerIsDroppedExceptInExemptModes)
{
    auto pList = useWhiteBlacklist();
    pList->addBlacklistEntry("Bert", false);
    int filtered = 0;
    // Counts messageFiltered emissions, so the test can tell a dropped message from one that was
    // let through.
    QObject::connect(pList.get(), &TWhiteBlacklist::messageFiltered, [&] { ++filtered; });
    Handler.handleTalkMessage(talk(1));
    EXPECT_TRUE(destinations().isEmpty());
    // Mode 13 from the same blacklisted speaker still passes. A count of one shows that only the
    // dropped talk was reported as filtered.
    Handler.handleTalkMessage(talk(13));
    EXPECT_EQ(destinations(), QStringList({"serverlog", "beneath"}));
    EXPECT_EQ(filtered, 1);
}

TEST_F(ChatProtocolMessageHandlerTest, YellsAreUpperCaseAndCanBeIgnored)
{
    // The yell's text is upper-cased in the local channel, and the bubble puts the volume key on a
    // line above the text.
    Handler.handleTalkMessage(talk(3, "Bert", "Watch out"));
    EXPECT_EQ(ChannelStorage->localChatChannel()->entry(0).text(), "WATCH OUT");
    ASSERT_EQ(TextStorage->speechBubbleCount(), 1);
    EXPECT_EQ(TextStorage->speechBubble(0)->text(), "speech_bubble_volume_yell\nWATCH OUT");

    // With yells ignored, a second yell from another speaker adds nothing, so the local channel
    // still holds one entry.
    useWhiteBlacklist()->setIgnoreYelling(true);
    Handler.handleTalkMessage(talk(3, "Carl", "again"));
    EXPECT_EQ(ChannelStorage->localChatChannel()->entryCount(), 1u);
}

TEST_F(ChatProtocolMessageHandlerTest, GameWindowSwitchOffKeepsOnlyChannels)
{
    // With game-window output off, each talk or message still reaches its channel, but no bubble,
    // status line, game-window or beneath-map overlay appears.
    setMessagesOption(&quelm::config::TMessagesOptions::TValues::showMessagesInGameWindow, false);
    Handler.handleTalkMessage(talk(1));
    Handler.handleTalkMessage(talk(4));
    Handler.handleTalkMessage(talk(10));
    Handler.handleMessageMessage(message(17));
    Handler.handleMessageMessage(message(22));
    Handler.handleMessageMessage(message(19));
    // The order follows destinations(), not the order of the calls above.
    EXPECT_EQ(destinations(), QStringList({"local", "serverlog", "private", "npc"}));
}

TEST_F(ChatProtocolMessageHandlerTest, PrivateMessagesWithoutChannelGoToLocalChat)
{
    // A private talk from a speaker with no open private channel falls back to the local channel.
    // With the private game-window option off, no overlay appears.
    setMessagesOption(&quelm::config::TMessagesOptions::TValues::showPrivateMessagesInGameWindow, false);
    Handler.handleTalkMessage(talk(4, "Carl"));
    EXPECT_EQ(destinations(), QStringList{"local"});

    auto pList = useWhiteBlacklist();
    // Ignoring private messages drops the next one, so the local channel stays at one entry.
    pList->setIgnorePrivateMessages(true);
    Handler.handleTalkMessage(talk(4, "Dora"));
    EXPECT_EQ(ChannelStorage->localChatChannel()->entryCount(), 1u);
}

TEST_F(ChatProtocolMessageHandlerTest, OwnSpellsCanBeHiddenIgnoringCase)
{
    // This speaker differs from the player's name only in case, yet counts as the player, so no
    // bubble appears. Another speaker's spell still gets a bubble.
    setMessagesOption(&quelm::config::TMessagesOptions::TValues::showOwnSpellsInGameWindow, false);
    Handler.handleTalkMessage(talk(9, "ALDO", "lux sana"));
    EXPECT_EQ(destinations(), QStringList{"local"});
    Handler.handleTalkMessage(talk(9, "Bert", "lux sana"));
    EXPECT_EQ(destinations(), QStringList({"local", "bubble"}));
}

// A speaker is named as the creature of that name keeps its name: cut to the chat's bound with an
// ellipsis, on one line of characters that all show, in the console, over the map and in a private
// channel, so that the player's own long name is still the player's.
TEST_F(ChatProtocolMessageHandlerTest, SpeakersAreNamedAsTheirCreaturesKeepTheirNames)
{
    // A name far past the length bound. keptName cuts it to the prefix, 250 fill letters and an
    // ellipsis.
    const std::string Long = "Aldo" + std::string(60000, 'W');
    const QString Kept = ::shared::keptName(QString::fromStdString(Long));
    ASSERT_EQ(Kept, QStringLiteral("Aldo") + QString(250, QLatin1Char('W')) + QChar(0x2026));
    // The player is registered again under the kept name, so the raw long speaker name matches the
    // player once it is kept too.
    Player->setName(Kept);
    Handler.onPlayerCreatureAddedToCreatureStorage(Player);
    setMessagesOption(&quelm::config::TMessagesOptions::TValues::showOwnSpellsInGameWindow, false);
    // Keeping the player's own spell out of the game window shows that the long name was matched
    // to the player.
    Handler.handleTalkMessage(talk(9, Long, "lux sana"));
    EXPECT_EQ(destinations(), QStringList{"local"}) << "the player's own spell";
    EXPECT_EQ(ChannelStorage->localChatChannel()->entry(0).speaker(), Kept);

    GameserverMessagePrivateChannel privateChannel;
    privateChannel.set_player_name(Long);
    // The private channel is opened from the raw long name. The private talk is then expected in
    // the channel keyed by the kept name, holding one entry under the kept speaker.
    Handler.handlePrivateChannelMessage(privateChannel);
    Handler.handleTalkMessage(talk(4, Long, "psst"));
    const auto pPrivate = channel(std::make_shared<TMessageToChatChannelIdentifier>(Kept));
    ASSERT_TRUE(pPrivate);
    ASSERT_EQ(pPrivate->entryCount(), 1u);
    EXPECT_EQ(pPrivate->entry(0).speaker(), Kept);

    // For each character in the test set, a speaker name built around it must be stored exactly as
    // keptName makes it, and that kept form must no longer hold such a character.
    for (const char16_t Code : quelm::test::hidingCharacters())
    {
        Handler.handleTalkMessage(talk(1, quelm::test::textAroundUtf8(Code), "hello"));
        const QString Expected = ::shared::keptName(quelm::test::textAround(Code));
        EXPECT_FALSE(quelm::test::holdsHidingCharacter(Expected)) << quelm::test::codeName(Code);
        const auto pLocal = ChannelStorage->localChatChannel();
        EXPECT_EQ(pLocal->entry(pLocal->entryCount() - 1).speaker(), Expected) << quelm::test::codeName(Code);
        // Names that keep alike share a bubble.
        bool bubbled = false;
        // Bubbles from earlier rounds stay in the text storage, so the search covers all of them
        // rather than only the last one.
        for (int32_t Bubble = 0; Bubble < TextStorage->speechBubbleCount(); ++Bubble)
        {
            bubbled = bubbled || TextStorage->speechBubble(Bubble)->speaker() == Expected;
        }
        EXPECT_TRUE(bubbled) << quelm::test::codeName(Code);
    }
}

TEST_F(ChatProtocolMessageHandlerTest, NumericalEffects)
{
    // Value 0 with secondary value 50 still yields one effect.
    Handler.handleMessageMessage(message(23, 0, 50));
    EXPECT_EQ(EffectStorage->numberOfNumericalEffects(), 1);

    // With textual effects off, mode 25 adds no effect but is still logged, giving two server log
    // entries together with the first message.
    setMessagesOption(&quelm::config::TMessagesOptions::TValues::showTextualEffects, false);
    Handler.handleMessageMessage(message(25));
    EXPECT_EQ(EffectStorage->numberOfNumericalEffects(), 1);
    EXPECT_EQ(ChannelStorage->serverLogChannel()->entryCount(), 2u);

    // With status messages also kept out of the console, the log stays at two entries.
    setMessagesOption(&quelm::config::TMessagesOptions::TValues::showStatusMessagesInConsole, false);
    Handler.handleMessageMessage(message(25));
    EXPECT_EQ(ChannelStorage->serverLogChannel()->entryCount(), 2u);
}

TEST_F(ChatProtocolMessageHandlerTest, LootGoesToTheLootChannelEvenWhenInfoIsHidden)
{
    // With info messages hidden, loot is not logged and, with no loot channel open, goes nowhere.
    // Once a loot channel is opened, the next loot message lands there.
    setMessagesOption(&quelm::config::TMessagesOptions::TValues::showInfoMessagesInConsole, false);
    Handler.handleMessageMessage(message(31));
    EXPECT_EQ(ChannelStorage->serverLogChannel()->entryCount(), 0u);
    ChannelStorage->openChatChannel(std::make_shared<TLootChannelIdentifier>());
    Handler.handleMessageMessage(message(31));
    EXPECT_EQ(ChannelStorage->lootChannel()->entryCount(), 1u);
}

TEST_F(ChatProtocolMessageHandlerTest, InvitationFromBlacklistedPlayerIsDropped)
{
    // Invitation and exclusion texts that name a blacklisted player are dropped. A text naming
    // someone else still reaches the open channel.
    useWhiteBlacklist()->addBlacklistEntry("Bert", false);
    auto invitation = message(6);
    invitation.set_text("Bert invites you to his private chat channel.");
    Handler.handleMessageMessage(invitation);
    auto exclusion = message(6);
    exclusion.set_text("You have been excluded from the channel Bert's Channel.");
    Handler.handleMessageMessage(exclusion);
    EXPECT_TRUE(destinations().isEmpty());
    auto other = message(6);
    other.set_text("Carl invites you to his private chat channel.");
    Handler.handleMessageMessage(other);
    EXPECT_EQ(destinations(), QStringList{"channel"});
}

TEST_F(ChatProtocolMessageHandlerTest, ChannelListAddsNpcAndLoot)
{
    // Captures the list that the handler emits through currentlyAvailableChannels.
    TChatChannelIdentifierList offered;
    QObject::connect(&Handler, &TChatProtocolMessageHandler::currentlyAvailableChannels,
                     [&](const TChatChannelIdentifierList& Channels) { offered = Channels; });
    GameserverMessageChannels channels;
    auto* pFirst = channels.add_channels();
    pFirst->set_id(5);
    pFirst->set_name("Advertising");
    auto* pOwn = channels.add_channels();
    pOwn->set_id(65535);
    pOwn->set_name("Private Chat Channel");
    Handler.handleChannelsMessage(channels);
    // Two server channels yield four offered entries: the ordinary channel first, the entry for id
    // 65535, then two entries the handler adds itself, which are checked only by kind.
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0]->kind(), 3);
    EXPECT_EQ(offered[0]->name(), "Advertising");
    EXPECT_EQ(offered[1]->kind(), 5);
    EXPECT_EQ(offered[2]->kind(), 2);
    EXPECT_EQ(offered[3]->kind(), 6);
}

TEST_F(ChatProtocolMessageHandlerTest, ChannelOpenCloseAndEvents)
{
    GameserverMessageOpenOwnChannel open;
    open.set_channel_id(500);
    open.set_name("Aldo's Channel");
    open.mutable_participants()->add_participants("Bert");
    // Opening an own channel with one participant leaves one entry in it before any event arrives.
    Handler.handleOpenOwnChannelMessage(open);
    const auto pChannel = ChannelStorage->findChatChannelByID(500);
    ASSERT_TRUE(pChannel);
    EXPECT_TRUE(pChannel->isOwnChannel());
    EXPECT_EQ(pChannel->entryCount(), 1u);

    GameserverMessageChannelEvent event;
    event.set_channel_id(500);
    event.set_player_name("Carl");
    event.set_event_type(static_cast<ChannelEventType>(0));
    Handler.handleChannelEventMessage(event);
    // Event type 0 appends an entry made of the player's name followed by the key
    // chat_user_entered_channel.
    EXPECT_EQ(pChannel->entry(1).text(), "Carlchat_user_entered_channel");
    event.set_event_type(static_cast<ChannelEventType>(3));
    // Event type 3 adds no entry. Type 9, further down, is outside the handled types and throws.
    Handler.handleChannelEventMessage(event);
    EXPECT_EQ(pChannel->entryCount(), 2u);
    event.set_event_type(static_cast<ChannelEventType>(9));
    EXPECT_THROW(Handler.handleChannelEventMessage(event), std::runtime_error);

    GameserverMessageCloseChannel close;
    close.set_channel_id(500);
    Handler.handleCloseChannelMessage(close);
    // Closing marks the channel closed, and the shared pointer taken earlier still reaches it.
    EXPECT_TRUE(pChannel->isClosed());

    GameserverMessagePrivateChannel privateChannel;
    privateChannel.set_player_name("Dora");
    // A private channel message opens a channel that can be found by the player's name.
    Handler.handlePrivateChannelMessage(privateChannel);
    EXPECT_TRUE(channel(std::make_shared<TMessageToChatChannelIdentifier>("Dora")));
}

} // namespace
