// The chat controller with its real console document and a replayed game: what typed lines
// become, the chat game actions, saving a channel and the channels kept from one login to the next.
// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"
#include "session/sessionservices.h"

#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatmodemanager.h"
#include "chat/chatprotocolmessagehandler.h"
#include "config/clientoptions.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactionchatchannelmoderation.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionsendchatmessagewithchannelid.h"
#include "gamemodel/gameactionsendchatmessagewithrecipient.h"
#include "gamemodel/gameactionsendchatmessagewithspeechvolume.h"
#include "gamemodel/gameactionsetcurrentchatchannelinputtext.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/messagetochatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamewindow/chatcontroller.h"
#include "gamewindow/chatinputparser.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "input/gameactionruleset.h"
#include "literaltext.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessiondumpgamesessionmetainfo.h"
#include "support/documentinput.h"
#include "support/recordingbuilder.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace
{

using quelm::gamewindow::EChatInputKind;
using quelm::gamewindow::TChatController;
using quelm::input::IGameAction;
using quelm::test::TSessionServices;

// The tutorial resource name that the recording is stored under and that the session's meta info
// later reads in startSession.
const QString ChatRecordingName = QStringLiteral("chat.dmp");

// Builds the replayed game. It holds the enter-game messages for a player called Test Knight on a
// ground area of the test map, then a later packet carrying an ambient light message.
QByteArray chatWorldRecording()
{
    quelm::test::TTestPlayer player;
    player.creature.name = "Test Knight";
    quelm::test::TTestWorldMap world;
    world.fillGround({91, 94, 7}, 20, 16, quelm::assetgenerator::object::Ground);
    quelm::test::TRecordingBuilder builder(TSessionServices::wireObjectKinds());
    builder.packet(0);
    for (const auto& message : quelm::test::makeEnterGameSequence(player, world))
    {
        builder.server(message);
    }
    builder.packet(600000).server(quelm::test::makeAmbientLight(250, 215));
    return builder.build();
}

// A short readable form of a published chat action.
std::string describeChatAction(const std::shared_ptr<IGameAction>& pAction)
{
    using namespace quelm::input;
    // Casts are tried in order and the first match wins. The strings built here are what the
    // tests' published lists compare against, e.g. "volume 1 hello" or "private Bob hi".
    if (const auto* pVolume = dynamic_cast<const TGameActionSendChatMessageWithSpeechVolume*>(pAction.get()))
    {
        return "volume " + std::to_string(pVolume->getSpeechVolume()) + " " +
               pVolume->getText().toStdString();
    }
    if (const auto* pChannel = dynamic_cast<const TGameActionSendChatMessageWithChannelID*>(pAction.get()))
    {
        return "channel " + std::to_string(pChannel->getChannelID()) + " " +
               pChannel->getText().toStdString();
    }
    if (const auto* pPrivate = dynamic_cast<const TGameActionSendChatMessageWithRecipient*>(pAction.get()))
    {
        return "private " + pPrivate->getRecipientName().toStdString() + " " +
               pPrivate->getText().toStdString();
    }
    if (const auto* pNpc = dynamic_cast<const TGameActionSendChatMessageToNpc*>(pAction.get()))
    {
        return "npc " + pNpc->getText().toStdString();
    }
    if (const auto* pSend = dynamic_cast<const TGameActionSendChatMessage*>(pAction.get()))
    {
        return "type " + std::to_string(pSend->getType()) + " " + pSend->getText().toStdString();
    }
    // Channel actions are told apart by their numeric type and the identifier's name, as in
    // "channel action 35 Channel to open".
    if (const auto* pOpen = dynamic_cast<const TGameActionChatChannel*>(pAction.get()))
    {
        return "channel action " + std::to_string(pOpen->getType()) + " " +
               pOpen->getChannelIdentifier()->name().toStdString();
    }
    // Any other action is shown by its numeric type alone, as "type 83" and "type 57" in the tests
    // below.
    return "type " + std::to_string(pAction->getType());
}

// Each test gets a fresh Chat.qml document, a controller driving it and a log of every action the
// controller publishes.
class ChatControllerTest : public ::testing::Test
{
protected:
    ChatControllerTest()
    {
        m_pChatItem = quelm::qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/Chat.qml")),
                                                          m_Environment.engine(),
                                                          m_Environment.dialogParent(), nullptr);
        m_pChatItem->setSize(QSizeF(600, 200));
        // The chat mode manager is the same object the tests switch with setChatMode, so the
        // controller sees those changes.
        m_pController = std::make_unique<TChatController>(
            3, m_Environment.dialogParent(), m_pChatItem, m_Environment.engine(), m_Services.clientOptions,
            m_pRuleSet, m_Services.fileSystem, m_Services.clock, m_Services.urlTools, m_pChatModeManager);
        // Each published action is described into m_Published and then passed back to
        // handleGameAction. Actions such as opening a channel therefore still take effect without
        // a router.
        QObject::connect(m_pController.get(), &TChatController::publishGameAction,
                         [this](std::shared_ptr<IGameAction> pAction)
                         {
                             m_Published.push_back(describeChatAction(pAction));
                             // The router hands every action back to the controller.
                             m_pController->handleGameAction(pAction);
                         });
    }

    // Ends the first seconds of the session, in which the channels the server opens leave the
    // player's tab current.
    void endTheFirstSeconds()
    {
        // Emits the timer's timeout signal by name, so the test does not wait out the real
        // interval. The const_cast is needed because the accessor hands out a const timer.
        QMetaObject::invokeMethod(const_cast<QTimer*>(&m_pController->newTabTimer()), "timeout");
    }

    // Only meaningful after the new-tab timer has ended: an NPC line opens the NPC channel, which
    // must become the current tab. An ASSERT inside a helper only returns from the helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void shopkeeperSpeaksInHisChannelWhichBecomesCurrent()
    {
        m_pSession->getChatChannelStorage()->addNpcChannelMessage(QDateTime::currentDateTime(), Qt::cyan,
                                                                  "Ask about {trade}.", "Tom");
        const auto pCurrent = m_pController->tabModel().currentIdentifier();
        ASSERT_NE(pCurrent, nullptr);
        EXPECT_EQ(pCurrent->kind(), quelm::chat::TChatChannelIdentifierBase::NpcChatKind);
    }

    ~ChatControllerTest() override
    {
        // The controller was handed the chat item in its constructor, so it is destroyed first,
        // while the item still exists.
        m_pController.reset();
        delete m_pChatItem;
    }

    void startSession()
    {
        // The recording must be registered before initialize reads the file name from the meta
        // info.
        m_Services.fileSystem->setTutorialResource(ChatRecordingName, chatWorldRecording());
        auto metaInfo = std::make_shared<quelm::game::TSessiondumpGameSessionMetaInfo>();
        metaInfo->fileName = ChatRecordingName;
        m_pSession = m_Services.make<quelm::game::TSessiondumpGameSession>();
        m_pSession->initialize(metaInfo);
        m_pSession->start();
        // The recorded messages are handled before the controller is attached, so the controller
        // meets a session that has already processed them.
        m_pSession->processPendingMessages();
        m_pController->setGameSession(m_pSession);
    }

    // Types the line into the document and presses Enter in the chat.
    QString type(const QString& Line)
    {
        // The text goes in through the document's property, as the input field would set it. The
        // return value is what the field holds after Enter.
        m_pChatItem->setProperty("currentChatInput", Line);
        m_pController->handleGameAction(
            std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionPressEnterInChat));
        return m_pChatItem->property("currentChatInput").toString();
    }

    void openTab(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier)
    {
        m_pSession->getChatChannelStorage()->openChatChannel(pIdentifier);
        // During the session's first seconds, opening alone does not make the tab current, so the
        // test makes it current itself.
        m_pController->tabModel().onMakeChannelWithChatChannelIdentifierCurrent(pIdentifier);
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    TSessionServices m_Services;
    std::shared_ptr<quelm::input::TGameActionRuleSet> m_pRuleSet =
        std::make_shared<quelm::input::TGameActionRuleSet>();
    std::shared_ptr<quelm::chat::TChatModeManager> m_pChatModeManager =
        std::make_shared<quelm::chat::TChatModeManager>();
    QQuickItem* m_pChatItem = nullptr;
    std::unique_ptr<TChatController> m_pController;
    std::shared_ptr<quelm::game::TSessiondumpGameSession> m_pSession;
    // Descriptions of the published actions, in the order they were published.
    std::vector<std::string> m_Published;
};

TEST_F(ChatControllerTest, TheDocumentOffersEveryNameTheControllerUses)
{
    // The controller places itself and both models on the document's properties.
    EXPECT_EQ(m_pChatItem->property("chatController").value<QObject*>(), m_pController.get());
    EXPECT_EQ(m_pChatItem->property("chatChannelModel").value<QObject*>(), &m_pController->lineModel());
    EXPECT_EQ(m_pChatItem->property("chatChannelTabModel").value<QObject*>(), &m_pController->tabModel());
    // Each name must exist in the document; a misspelt property would read as an invalid QVariant.
    for (const char* pName : {"currentChatInput", "currentSpeechVolume", "currentSpeechVolumeButtonState",
                              "currentChatInputselectedText", "keepChatInputFocus", "tabBarHeight"})
    {
        EXPECT_TRUE(m_pChatItem->property(pName).isValid()) << pName;
    }
    const QMetaObject* pMeta = m_pChatItem->metaObject();
    EXPECT_GE(pMeta->indexOfMethod("onTriggerScrollChatListToEnd()"), 0);
    EXPECT_GE(pMeta->indexOfMethod("onSelectAllChatInput()"), 0);
    EXPECT_EQ(m_pChatItem->property("tabBarHeight").toInt(), 18);
    EXPECT_TRUE(m_pChatItem->property("writeToLocalChat").toBool());
    // The select-all signal reaches the document's input field.
    m_pChatItem->setProperty("currentChatInput", "abc");
    // The select-all action must select the whole input text of the field.
    m_pController->handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionSelectAllText));
    EXPECT_EQ(m_pChatItem->property("currentChatInputselectedText").toString(), "abc");
    // Any QML warning, such as a binding to an unknown name, fails the test.
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Who has the keys in game: with chat mode off the input row, so letters write nothing; with chat
// mode on the field, which keeps them on Tab and takes what the player types; off again, the row.
// A click elsewhere gives the keys back on the next turn.
TEST_F(ChatControllerTest, ChatModeDecidesWhetherTypedKeysBecomeText)
{
    ASSERT_TRUE(m_Environment.showWindow(700, 300));
    QQuickWindow* pWindow = m_Environment.window();
    QQuickItem* pRow = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatInputLayout"));
    QQuickItem* pField = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatInput"));
    ASSERT_NE(pRow, nullptr);
    ASSERT_NE(pField, nullptr);
    const auto typed = [this] { return m_pChatItem->property("currentChatInput").toString(); };
    // One step per chat mode: the keys typed, whether the input field should hold the focus, and
    // the whole input text expected afterwards.
    struct TStep
    {
        const char* name;
        int chatMode;
        const char* keys;
        bool fieldHasTheKeys;
        const char* text;
    };
    // Text builds up across the steps. "hiho" from the second step stays and "!" is added to it.
    // Tab characters add nothing and leave the focus in the field. With chat mode off again, "xy"
    // reaches no field.
    const TStep Steps[] = {
        {"chat mode off", 0, "ab", false, ""},
        {"chat mode on", 1, "hi\tho", true, "hiho"},
        {"on for one line", 2, "!", true, "hiho!"},
        {"chat mode off again", 0, "xy\t", false, "hiho!"},
    };
    for (const TStep& Step : Steps)
    {
        m_pChatModeManager->setChatMode(Step.chatMode);
        // Focus moves after the mode changes rather than at once, so each step waits for it before
        // typing.
        ASSERT_TRUE(quelm::test::waitUntil([&] { return pField->hasActiveFocus() == Step.fieldHasTheKeys; }))
            << Step.name << ": " << quelm::test::keyHolder(pWindow);
        EXPECT_TRUE(quelm::test::holdsKeys(Step.fieldHasTheKeys ? pField : pRow))
            << Step.name << ": " << quelm::test::keyHolder(pWindow);
        quelm::test::typeText(pWindow, QString::fromLatin1(Step.keys));
        EXPECT_EQ(typed(), QString::fromLatin1(Step.text)) << Step.name;
        EXPECT_EQ(pField->hasActiveFocus(), Step.fieldHasTheKeys)
            << Step.name << ": " << quelm::test::keyHolder(pWindow);
    }

    // Something else takes the keys; the next turn the row has them back.
    QQuickItem elsewhere(m_Environment.dialogParent());
    // A focus scope taking active focus pulls the focus away from the chat. The row must then get
    // it back on its own.
    elsewhere.setFlag(QQuickItem::ItemIsFocusScope);
    elsewhere.forceActiveFocus();
    ASSERT_TRUE(quelm::test::waitUntil([&] { return pRow->hasActiveFocus(); }))
        << quelm::test::keyHolder(pWindow);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(ChatControllerTest, TheConsoleShowsTheTabsAndLinesOfTheSession)
{
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    pStorage->addLocalChatMessage(QDateTime::currentDateTime(), Qt::yellow, "hello there", "Ann", 8, 1);
    // The console takes the lines of a turn of the event loop together.
    QCoreApplication::sendPostedEvents();
    auto* pTabs = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("channelTabList"));
    auto* pLines = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatList"));
    ASSERT_NE(pTabs, nullptr);
    ASSERT_NE(pLines, nullptr);
    EXPECT_EQ(pTabs->property("count").toInt(), m_pController->tabModel().rowCount());
    // The view's current tab is the model's first row.
    EXPECT_EQ(pTabs->property("currentIndex").toInt(), 0);
    EXPECT_EQ(pLines->property("count").toInt(), m_pController->lineModel().rowCount());
    EXPECT_GE(m_pController->lineModel().rowCount(), 1);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// A name longer than a tab widens its tab where the bar has room; short names keep the plain width.
TEST_F(ChatControllerTest, ALongChannelNameWidensItsTabInsteadOfBeingCut)
{
    startSession();
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    openTab(std::make_shared<quelm::chat::TMessageToChatChannelIdentifier>("Bob"));
    openTab(std::make_shared<quelm::chat::TMessageToChatChannelIdentifier>("Maximilian Featherstone"));
    auto* pTabs = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("channelTabList"));
    ASSERT_NE(pTabs, nullptr);
    // The tab list builds its delegates after the rows arrive, so the test waits until at least
    // three tabs exist.
    ASSERT_TRUE(quelm::test::waitUntil([pTabs] { return pTabs->property("count").toInt() >= 3; }));
    QCoreApplication::processEvents();
    const quelm::test::TShownTexts Shown = quelm::test::shownTexts(pTabs);
    EXPECT_TRUE(Shown.all.contains(QStringLiteral("Maximilian Featherstone")))
        << Shown.all.join(' ').toStdString();
    // No caption of any tab may be elided.
    EXPECT_TRUE(Shown.truncated.isEmpty()) << Shown.truncated.join(' ').toStdString();
    const QList<QQuickItem*> Tabs = quelm::test::itemsNamed(pTabs, QStringLiteral("tabDelegate 0"));
    ASSERT_EQ(Tabs.size(), 1);
    // The first tab has a short name and keeps the plain width of 96.
    EXPECT_EQ(Tabs[0]->width(), 96);

    // Scrolled to its end in a narrow console, the first tab counts as hidden on the left: a line
    // there lights the left scroll button.
    m_pChatItem->setWidth(260);
    // With the console narrowed to 260, scrolling the tab list to its end pushes the first tab out
    // on the left, which contentX > 0 confirms.
    ASSERT_TRUE(QMetaObject::invokeMethod(pTabs, "positionViewAtEnd"));
    QCoreApplication::processEvents();
    ASSERT_GT(pTabs->property("contentX").toDouble(), 0);
    // The local chat line goes to the first tab, which is now hidden on the left.
    m_pSession->getChatChannelStorage()->addLocalChatMessage(QDateTime::currentDateTime(), Qt::yellow,
                                                             "over here", "Ann", 8, 1);
    EXPECT_NE(m_pController->tabModel().leftButtonHighlight(), 0u);
    EXPECT_EQ(m_pController->tabModel().rightButtonHighlight(), 0u);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// One typed-line case: the tab the line is typed in, the described actions it must publish, and
// the text left in the input afterwards.
struct TTypedLineCase
{
    const char* name;
    const char* tab; // "local", "channel", "private" or "npc"
    QString line;
    std::vector<std::string> published;
    QString remaining;
};

class ChatInputLineTest : public ChatControllerTest, public ::testing::WithParamInterface<TTypedLineCase>
{
};

TEST_P(ChatInputLineTest, ATypedLineBecomesItsActionAndLeavesItsRest)
{
    const TTypedLineCase& data = GetParam();
    startSession();
    const std::string tab = data.tab;
    // The "local" case opens no tab and types into whichever tab is current after startSession.
    if (tab == "channel")
    {
        openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Test Channel"));
    }
    else if (tab == "private")
    {
        openTab(std::make_shared<quelm::chat::TMessageToChatChannelIdentifier>("Bob"));
    }
    else if (tab == "npc")
    {
        openTab(std::make_shared<quelm::chat::TNpcChatChannelIdentifier>());
    }
    // Actions published by the session start and by opening the tab are dropped, so only the typed
    // line's actions are compared.
    m_Published.clear();
    EXPECT_EQ(type(data.line), data.remaining);
    EXPECT_EQ(m_Published, data.published);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The first field names each instance, so every name must be a distinct, valid test name. The
// cases show these rules: surrounding spaces are trimmed; an unknown command letter sends the rest
// as plain speech; a command without text is sent as text; a private message leaves "*Bob* " in
// the input for the next line, except with the star form in Bob's own tab; invalid names send
// nothing and clear the input; "#c" outside a channel publishes a type-83 action without the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChatInputLineTest,
    ::testing::Values(
        TTypedLineCase{"SaidInLocalChat", "local", "  hello ", {"volume 1 hello"}, ""},
        TTypedLineCase{"TalkInAChannel", "channel", "hello", {"channel 10 hello"}, ""},
        TTypedLineCase{"TalkToThePartner", "private", "hello", {"private Bob hello"}, ""},
        TTypedLineCase{"TalkToTheNpc", "npc", "hi", {"npc hi"}, ""},
        TTypedLineCase{"SayPrefixInAnNpcTabIsSaidAloud", "npc", "#s hi", {"volume 1 hi"}, ""},
        TTypedLineCase{"YellWordCountsAsItsLetter", "local", "#yell help", {"volume 2 help"}, ""},
        TTypedLineCase{"UnknownLetterSendsTheRest", "local", "#q rest", {"volume 1 rest"}, ""},
        TTypedLineCase{"CommandAloneIsText", "local", "#y", {"volume 1 #y"}, ""},
        TTypedLineCase{"Broadcast", "local", "#b all", {"type 169 all"}, ""},
        TTypedLineCase{"PrivateMessageKeepsTheName", "local", "*Bob* hi", {"private Bob hi"}, "*Bob* "},
        TTypedLineCase{"PrivateMessageInThePartnersTab", "private", "*Bob* hi", {"private Bob hi"}, ""},
        TTypedLineCase{"AtFormKeepsTheNameEverywhere", "private", "@Bob@ hi", {"private Bob hi"}, "@Bob@ "},
        TTypedLineCase{"NameAloneSendsNothing", "local", "*Bob*", {}, "*Bob* "},
        TTypedLineCase{"EmptyNameIsInvalid", "local", "** hi", {}, ""},
        TTypedLineCase{"UnclosedNameIsInvalid", "local", "*Bob hi", {}, ""},
        TTypedLineCase{"ChannelTalkOutsideAChannel", "local", "#c hi", {"type 83"}, ""},
        TTypedLineCase{"ChannelTalkInAChannel", "channel", "#c hi", {"channel 10 hi"}, ""},
        TTypedLineCase{"InviteWithoutAnOwnChannelIsDropped", "local", "#i Bob", {}, ""},
        TTypedLineCase{"SpacesOnlySendNothing", "local", "   ", {}, ""}),
    [](const ::testing::TestParamInfo<TTypedLineCase>& Info) { return Info.param.name; });

TEST_F(ChatControllerTest, AClickedKeywordIsSentAsItStands)
{
    startSession();
    openTab(std::make_shared<quelm::chat::TNpcChatChannelIdentifier>());
    m_Published.clear();
    m_pChatItem->setProperty("currentChatInput", "typed");
    // The keyword goes to the NPC unchanged, even with a leading *Bob* that typed input would read
    // as a private message. It follows a type-57 action, and the text typed so far is cleared.
    m_pController->sendKeyword("*Bob* trade");
    EXPECT_EQ(m_Published, (std::vector<std::string>{"type 57", "npc *Bob* trade"}));
    EXPECT_EQ(m_pChatItem->property("currentChatInput").toString(), "");
}

TEST_F(ChatControllerTest, TheHistoryKeepsLinesNewestFirstAndEndsWithTheSession)
{
    startSession();
    // "two" is typed twice, and both entries stay in the history.
    type("one");
    type("two");
    type("two");
    type("three");
    type("four");
    // Each older call steps one entry back from the newest, and a newer call then steps forward
    // again.
    EXPECT_EQ(m_pController->getOlderChatInputHistoryEntry(), "four");
    EXPECT_EQ(m_pController->getOlderChatInputHistoryEntry(), "three");
    EXPECT_EQ(m_pController->getOlderChatInputHistoryEntry(), "two");
    EXPECT_EQ(m_pController->getOlderChatInputHistoryEntry(), "two");
    EXPECT_EQ(m_pController->getNewerChatInputHistoryEntry(), "three");
    // Without a session, the history is empty.
    m_pController->setGameSession(nullptr);
    EXPECT_EQ(m_pController->getOlderChatInputHistoryEntry(), "");
}

TEST_F(ChatControllerTest, SavingAChannelAppendsToASafeFileAndReportsIt)
{
    // The translator supplies the notices' format strings for the duration of the test.
    const quelm::test::TTestTranslator texts({{"chat_save_contents", "Channel %1 saved at %2"},
                                              {"chat_append_contents", "Channel %1 appended to %2"}});
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    // The name tries to leave the log folder; the file name is derived from it with
    // logFileNameForChatChannel.
    openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "../Evil/Name"));
    pStorage->addChannelMessage(QDateTime::currentDateTime(), Qt::white, 10, "first words", "Ann", 3, 1);
    // There are two saves, and the second appends to the same file, so the line appears twice.
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionSimple>(
        quelm::input::GameActionSaveCurrentChatChannelToFile));
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionSimple>(
        quelm::input::GameActionSaveCurrentChatChannelToFile));
    const QString path = m_Services.fileSystem->getLogTextFilePath(
        quelm::gamewindow::logFileNameForChatChannel("../Evil/Name"));
    // The file ends up directly in the log directory, despite the slashes and dots in the channel
    // name.
    EXPECT_EQ(QFileInfo(path).dir().absolutePath(), m_Services.fileSystem->getLogDirectory().absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count("first words"), 2);
    // Each save starts with a newline, so the second one leaves a blank line between the two
    // blocks.
    EXPECT_TRUE(text.startsWith('\n'));
    EXPECT_TRUE(text.contains("\n\n")) << text.toStdString();
    const auto pLog = pStorage->serverLogChannel();
    // afterLastEntryID() is one past the last entry, so this reads the newest server-log line: the
    // notice that names the file.
    EXPECT_TRUE(pLog->entry(pLog->afterLastEntryID() - 1).text().contains(path));
}

// The file holds the lines as the channel keeps them: a server's line of 60,000 characters is saved
// cut, as it is shown.
TEST_F(ChatControllerTest, SavingAChannelWritesItsLinesAsKept)
{
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Trade"));
    // 60,005 characters, well above the channel's MaximumEntryTextLength.
    const QString longText = QStringLiteral("start") + QString(60000, QLatin1Char('x'));
    pStorage->addChannelMessage(QDateTime::currentDateTime(), Qt::white, 10, longText, "Ann", 3, 1);
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionSimple>(
        quelm::input::GameActionSaveCurrentChatChannelToFile));
    QFile file(
        m_Services.fileSystem->getLogTextFilePath(quelm::gamewindow::logFileNameForChatChannel("Trade")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The channel keeps MaximumEntryTextLength - 1 characters and adds an ellipsis, U+2026. The
    // kept line is therefore exactly the limit long.
    const QString kept = longText.left(quelm::chat::TChatChannel::MaximumEntryTextLength - 1) + QChar(0x2026);
    EXPECT_TRUE(text.contains(kept + "\n")) << text.size();
    // The file holds only the cut line plus a little framing, not all 60,005 characters.
    EXPECT_LT(text.size(), quelm::chat::TChatChannel::MaximumEntryTextLength + 200);
}

TEST_F(ChatControllerTest, SavingAChannelTellsWhenTheFileIsNotWritten)
{
    const quelm::test::TTestTranslator texts({{"chat_save_contents", "Channel %1 saved at %2"},
                                              {"chat_append_contents", "Channel %1 appended to %2"},
                                              {"chat_append_contents_failed", "Channel %1 not saved: %2"}});
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    // Saves the current channel and returns the newest line of the server log, where the save is
    // reported.
    const auto save = [&]()
    {
        m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionSimple>(
            quelm::input::GameActionSaveCurrentChatChannelToFile));
        const auto pLog = pStorage->serverLogChannel();
        return pLog->entry(pLog->afterLastEntryID() - 1).text();
    };
    // A disk that is full: the file opens and takes no byte.
    openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Trade"));
    // "Trade" maps to itself as a log file name (see the name test below), so the plain name gives
    // the file the controller writes.
    const QString tradePath = m_Services.fileSystem->getLogTextFilePath("Trade");
    // A symbolic link to /dev/full: the file opens, but every write to it fails.
    ASSERT_TRUE(QFile::link("/dev/full", tradePath));
    const QString notice = save();
    // The notice carries the channel name and QFile's error text, which includes the path.
    EXPECT_TRUE(notice.startsWith("Channel Trade not saved: I/O error on file " + tradePath))
        << notice.toStdString();

    // A name far longer than a file name may be is saved under a shortened one.
    const QString longName(300, QLatin1Char('L'));
    // 300 characters exceed the maximum log file name length. The file goes under the shortened
    // name, while the notice keeps the full channel name.
    openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(11, longName));
    const QString longPath =
        m_Services.fileSystem->getLogTextFilePath(quelm::gamewindow::logFileNameForChatChannel(longName));
    EXPECT_EQ(save(), "Channel " + longName + " appended to " + longPath);
    EXPECT_TRUE(QFileInfo(longPath).isFile()) << longPath.toStdString();
}

TEST(ChatLogFileNameTest, NamesStayInTheLogFolderAndNameNoDevice)
{
    // Pairs of channel name and expected file name. Each '.', '/', '\\' and tab becomes '_'.
    // Device names such as CON and nul get a leading '_' in either case. An empty name becomes
    // "_". Spaces, hyphens and parentheses stay.
    const std::vector<std::pair<QString, QString>> cases{
        {"Trade", "Trade"},        {"../up", "___up"},
        {"a/b\\c", "a_b_c"},       {"CON", "_CON"},
        {"nul", "_nul"},           {"", "_"},
        {"tab\there", "tab_here"}, {"Game-Chat (1)", "Game-Chat (1)"}};
    for (const auto& [name, expected] : cases)
    {
        const QString result = quelm::gamewindow::logFileNameForChatChannel(name);
        EXPECT_EQ(result, expected) << name.toStdString();
        // Every result must also pass the file-system helper's own check of log file names.
        EXPECT_TRUE(quelm::shared::TQuelmFileSystemHelper::isSafeLogTextFileName(result))
            << name.toStdString();
    }
}

TEST(ChatLogFileNameTest, LongNamesKeepTheirBeginningAndStayApart)
{
    using quelm::gamewindow::logFileNameForChatChannel;
    using quelm::gamewindow::MaximumChatLogFileNameLength;
    // A name of exactly the maximum length comes back unchanged.
    const QString longest(MaximumChatLogFileNameLength, QLatin1Char('a'));
    EXPECT_EQ(logFileNameForChatChannel(longest), longest);

    // Names that differ only past the cut, or only in characters that become "_", and names of
    // two-byte characters.
    const QString base(300, QLatin1Char('b'));
    // The first name is one character too long. The b-names differ only after the cut, or only in
    // a character that becomes '_'. The é-name has 300 two-byte UTF-8 characters. The last name
    // differs by spaces near the cut.
    const QStringList names{longest + "a",
                            base,
                            base + "x",
                            base + "y",
                            base + "/",
                            base + "_",
                            QString(300, QChar(0xe9)),
                            QString(MaximumChatLogFileNameLength - 1, 'c') + "  d"};
    QStringList results;
    for (const QString& name : names)
    {
        const QString result = logFileNameForChatChannel(name);
        // Results stay within the character limit, and within 255 UTF-8 bytes with four bytes to
        // spare.
        EXPECT_LE(result.size(), MaximumChatLogFileNameLength) << result.toStdString();
        EXPECT_LE(result.toUtf8().size() + 4, 255) << result.toStdString();
        // The first 20 characters survive, so the file stays recognisable by its channel.
        EXPECT_TRUE(result.startsWith(name.left(20))) << result.toStdString();
        EXPECT_TRUE(quelm::shared::TQuelmFileSystemHelper::isSafeLogTextFileName(result))
            << result.toStdString();
        // No two of these names may share a file.
        EXPECT_FALSE(results.contains(result)) << result.toStdString();
        results.append(result);
    }
    // The same name gives the same file, so a second save appends to the first.
    EXPECT_EQ(logFileNameForChatChannel(base), results.at(1));
}

TEST_F(ChatControllerTest, OpenChannelsAreStoredAfterTheyWereRestoredAndOwnChannelsAreNot)
{
    quelm::config::TChatOptions options;
    // Stored options from an earlier login: channel 5 and the loot channel are open.
    options.openChannels = {5};
    options.lootChannelOpen = true;
    m_Services.clientOptions->setChatOptions(options);
    startSession();
    // Before the login succeeded nothing is stored.
    m_pController->setGameSession(nullptr);
    // A session that ends before openChannelsFromConfig ran leaves the stored channels untouched.
    EXPECT_EQ(m_Services.clientOptions->chatOptions().openChannels, std::vector<uint16_t>{5});

    startSession();
    m_Published.clear();
    // Requests each stored channel and the loot channel with a type-35 channel action; the stored
    // ID is published under the name "Channel to open".
    m_pController->openChannelsFromConfig();
    const std::string loot =
        "channel action 35 " + quelm::chat::TLootChannelIdentifier().name().toStdString();
    EXPECT_EQ(m_Published, (std::vector<std::string>{"channel action 35 Channel to open", loot}));
    openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(3, "World"));
    // The test expects channel 12, "Own", to be left out of the stored list when the session ends.
    openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(12, "Own"));
    // Chat mode on for one message is stored as off.
    m_pChatModeManager->setChatMode(quelm::chat::TChatModeManager::ChatModeOnForOneMessage);
    m_pController->setGameSession(nullptr);
    // Ending the session writes the channels open at that moment: only 3, since 5 is not among
    // them and the loot channel is no longer open.
    EXPECT_EQ(m_Services.clientOptions->chatOptions().openChannels, std::vector<uint16_t>{3});
    EXPECT_FALSE(m_Services.clientOptions->chatOptions().lootChannelOpen);
    EXPECT_FALSE(m_Services.clientOptions->chatOptions().chatModeOn);
}

TEST_F(ChatControllerTest, AFilteredMessageFlashesTheListButtonUntilTheTimerEnds)
{
    // A filtered message sets the flash flag, starts the timer and lights the ignore-list button
    // in the document.
    m_pController->onMessageFiltered();
    EXPECT_TRUE(m_pController->messageIgnoredFlash());
    EXPECT_TRUE(m_pController->ignoreFlashTimer().isActive());
    auto* pButton = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("showIgnorelistButton"));
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->property("flash").toBool());
    // Firing the timer's timeout clears both the flag and the button's flash.
    QMetaObject::invokeMethod(const_cast<QTimer*>(&m_pController->ignoreFlashTimer()), "timeout");
    EXPECT_FALSE(m_pController->messageIgnoredFlash());
    EXPECT_FALSE(pButton->property("flash").toBool());
}

} // namespace

namespace
{

// Channel names, speakers and lines come from the server and other players: the tab caption shows
// the name as written, the rich chat line holds the speaker and the text escaped.
TEST_F(ChatControllerTest, ChannelNamesSpeakersAndLinesShowAsWrittenAndFetchNothing)
{
    // The same hostile text serves as channel name, speaker and line, so one pass covers all
    // three.
    quelm::test::THostileTexts hostile;
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    // Each text gets its own channel ID from 40 upward, so the tabs stay apart.
    quint16 channel = 40;
    for (const QString& Text : hostile.texts())
    {
        openTab(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(channel, Text));
        pStorage->addChannelMessage(QDateTime::currentDateTime(), Qt::yellow, channel, Text, Text, 8, 1);
        ++channel;
        // At least two places must show the text as written: the tab caption and the chat line.
        EXPECT_TRUE(quelm::test::waitUntil(
            [&]() { return quelm::test::expectShownAsWritten(m_pChatItem, Text) >= 2; }))
            << Text.toStdString();
    }
    QString requests;
    // Showing the texts must not make the engine fetch anything they point to; only the test's own
    // control request may arrive.
    EXPECT_TRUE(hostile.onlyTheControlRequestArrives(*m_Environment.engine(), requests))
        << requests.toStdString();
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(ChatControllerTest, ChannelsOpenedAfterTheFirstSecondsBecomeTheCurrentTab)
{
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    // Within the first seconds, a newly opened channel does not take the current tab.
    pStorage->openChatChannel(std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(3, "Restored"));
    EXPECT_EQ(m_pController->tabModel().currentRowId(), 0);
    // The new-tab timer runs after startSession, and the test ends it by hand.
    ASSERT_TRUE(m_pController->newTabTimer().isActive());
    endTheFirstSeconds();
    ASSERT_NO_FATAL_FAILURE(shopkeeperSpeaksInHisChannelWhichBecomesCurrent());
    // The line model takes lines in batches per turn of the event loop; flushing posted events
    // lets the NPC line arrive.
    QCoreApplication::sendPostedEvents();
    // The line model now shows the NPC channel, which holds its single line.
    EXPECT_EQ(m_pController->lineModel().rowCount(), 1);
}

// On a slow machine or line the world is entered more than the first seconds after the session
// began; the channels the server opens with the entry still leave the player's tab alone, and only
// those opened in the game become the current tab.
TEST_F(ChatControllerTest, ChannelsOpenedWithALateEntryKeepThePlayersTab)
{
    using quelm::chat::TChannelIDChatChannelIdentifier;
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    ASSERT_TRUE(m_pController->newTabTimer().isActive());
    endTheFirstSeconds();
    const auto pPlayersTab = m_pController->tabModel().currentIdentifier();
    ASSERT_NE(pPlayersTab, nullptr);

    // worldEntered starts the first-seconds window again, so the channel the server opens right
    // after it still leaves the player's tab current.
    emit m_pSession->getPlayerProtocolMessageHandler()->worldEntered();
    pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(10, "World Chat"));
    EXPECT_EQ(m_pController->tabModel().currentIdentifier(), pPlayersTab);

    // The timer is running again, so the entry into the world restarted it.
    ASSERT_TRUE(m_pController->newTabTimer().isActive());
    endTheFirstSeconds();
    ASSERT_NO_FATAL_FAILURE(shopkeeperSpeaksInHisChannelWhichBecomesCurrent());
}

// After a death the client enters the world again in the same session, and the server opens its
// channels again, which must not take the player's tab.
TEST_F(ChatControllerTest, EnteringTheWorldAgainKeepsThePlayersTab)
{
    using quelm::chat::TChannelIDChatChannelIdentifier;
    startSession();
    const auto pStorage = m_pSession->getChatChannelStorage();
    const auto pPlayerHandler = m_pSession->getPlayerProtocolMessageHandler();
    // This is the first entry into the world. After its first seconds, the test opens two channels
    // and picks row 0 as the player's tab.
    emit pPlayerHandler->worldEntered();
    endTheFirstSeconds();
    pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(3, "World"));
    pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(7, "Trade"));
    m_pController->tabModel().onMakeChannelWithRowIdCurrent(0);
    const auto pPlayersTab = m_pController->tabModel().currentIdentifier();
    ASSERT_NE(pPlayersTab, nullptr);
    const int tabsBefore = m_pController->tabModel().rowCount();

    emit pPlayerHandler->worldEntered();
    // 3 and 7 are reopened while already open, and 9 is opened anew. None may change the current
    // tab, and only 9 adds a row.
    pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(3, "World"));
    pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(9, "Help"));
    pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(7, "Trade"));
    EXPECT_EQ(m_pController->tabModel().currentIdentifier(), pPlayersTab);
    EXPECT_EQ(m_pController->tabModel().rowCount(), tabsBefore + 1) << "the new channel has its tab";

    // Later the player asks for a channel that is open already, and it comes to the front.
    ASSERT_TRUE(m_pController->newTabTimer().isActive());
    endTheFirstSeconds();
    // Outside the window, asking for a channel that is already open brings it to the front.
    pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(3, "World"));
    const auto pCurrent = m_pController->tabModel().currentIdentifier();
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_EQ(pCurrent->name(), QStringLiteral("World"));
}

// A thousand of the server's channel lists in what the client reads at once: no dialog is made while
// they are handled, one offers the last list once the event loop turns, and a second burst over it
// fills its rows once.
TEST_F(ChatControllerTest, AThousandChannelListsInOneReadShowOneDialogWithTheLast)
{
    startSession();
    const auto pHandler = m_pSession->getChatProtocolMessageHandler();
    ASSERT_NE(pHandler, nullptr);
    // Sends 1000 channel lists of one entry each, named by word and number, straight to the
    // protocol handler, as if they were read at once.
    const auto burst = [&pHandler](const char* pWord)
    {
        for (std::uint32_t list = 1; list <= 1000; ++list)
        {
            quelm::protobuf::protocol::GameserverMessageChannels message;
            auto* pChannel = message.add_channels();
            pChannel->set_id(list);
            pChannel->set_name(QStringLiteral("%1 %2").arg(QLatin1String(pWord)).arg(list).toStdString());
            pHandler->handleChannelsMessage(message);
        }
    };
    const auto& dialog = m_pController->openChannelDialog();
    burst("first");
    // The dialog is made only after the handling, on a later turn of the event loop.
    EXPECT_EQ(dialog.dialogQuickItem(), nullptr) << "a dialog was made while the lists were handled";
    QCoreApplication::processEvents();
    QQuickItem* pDocument = dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    // The dialog offers the last list, whose only channel is "first 1000".
    EXPECT_EQ(pDocument->property("channelsModel").toStringList().value(0), QStringLiteral("first 1000"));

    QSignalSpy rows(pDocument, SIGNAL(channelsModelChanged()));
    burst("second");
    // The second burst changes nothing until the event loop turns. It then replaces the rows once
    // and reuses the same dialog.
    EXPECT_EQ(rows.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(pDocument->property("channelsModel").toStringList().value(0), QStringLiteral("second 1000"));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
