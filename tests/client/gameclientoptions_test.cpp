// The options dialog as the player reaches it in the client: opened from the game window and the
// button bar's action, an option and a key changed, and the change in force and in the file. And
// every key of the built-in hotkey sets, pressed in a game with a world, reaches the handler meant
// for it.

// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "appearances/specialappearancesforprotocolparsing.h"
#include "chat/chatmodemanager.h"
#include "chat/speechbubble.h"
#include "chat/textstorage.h"
#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "client/gameclient.h"
#include "config/clientoptions.h"
#include "config/defaulthotkeyoptions.h"
#include "config/quelmconfig.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/gameactionrouter.h"
#include "game/internalgameactionrouter.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/chatcontroller.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/minimapcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/quelmhotkeyactionsettingqmlwrapper.h"
#include "gamewindow/recordkeyboardshortcutdialogcontroller.h"
#include "gamewindow/sidebarpanelsmanager.h"
#include "input/gameactionruleset.h"
#include "input/hotkeyactions.h"
#include "input/keyboardshortcuthandler.h"
#include "minimap/minimapvisiblearea.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolreader.h"
#include "protocol/protocolservermessageprocessor.h"
#include "qmlcomponents/lenshelpquickitem.h"
#include "quelmshared/iodevicereader.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "session/gameservergamesession.h"
#include "session/gameservergamesessionmetainfo.h"
#include "shared/clockservice.h"
#include "shared/filesystemhelper.h"
#include "support/servermessageencoder.h"
#include "support/sidebarwidgetmessages.h"

#include "session/sessionservices.h"
#include "support/recordinggameactionhandler.h"
#include "support/servermessagescenarios.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace
{

class GameClientOptionsTest : public ::testing::Test
{
protected:
    GameClientOptionsTest()
    {
        quelm::client::registerCompiledQmlUnits();
        quelm::client::registerQmlComponentsDirectory();
        quelm::client::TGameApplication::registerNativeQmlTypes();
        quelm::config::THotkeyOptions hotkeys;
        hotkeys.replaceHotkeySet("Paladin", quelm::input::defaultHotkeyOptions("Paladin"));
        hotkeys.setCurrentHotkeySetName("Paladin");
        m_pOptions->setHotkeyOptions(hotkeys);
        QQmlComponent component(&m_Engine, QUrl(QStringLiteral("qrc:/qml/clientwindow.qml")));
        m_pWindow.reset(qobject_cast<QQuickWindow*>(component.create()));
        QQuickItem* pPlaceholder =
            m_pWindow ? m_pWindow->findChild<QQuickItem*>(QStringLiteral("placeholder")) : nullptr;
        m_pClient = std::make_unique<quelm::client::TGameClient>(
            &m_Engine, pPlaceholder, m_pFileSystem,
            std::make_shared<quelm::config::TQuelmConfig>(m_pFileSystem), m_pOptions, nullptr);
        m_pClient->createMinimapServices();
        m_pClient->createAssetHandler();
        m_pClient->buildGameWindow();
    }

    // The client is released before the dialog stack is cleared, and the static stack on
    // TDialogControllerBase is reset so that the next test does not start with this test's stack.
    // The members are then destroyed in the reverse of their declared order: window, engine,
    // options, file system, and last the temporary directory.
    ~GameClientOptionsTest() override
    {
        m_pClient.reset();
        quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
    }

    // The dialog item of the option menu controller. The tests expect it to be null once the menu
    // is closed by OK or Cancel, so callers compare it with nullptr before they use it.
    QQuickItem* optionMenu() const { return m_pClient->optionMenuController()->dialogQuickItem(); }

    // Searches the option menu's item tree by object name. It returns null when the menu is not
    // open or no item has that name.
    QQuickItem* find(const char* pObjectName) const
    {
        return optionMenu() != nullptr
                   ? optionMenu()->findChild<QQuickItem*>(QString::fromLatin1(pObjectName))
                   : nullptr;
    }

    // Declared first, so its path exists when the initializers below build the file system helper
    // and the options on it. The options file is later read back from conf/clientoptions.json
    // under this directory.
    QTemporaryDir m_Base;
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> m_pFileSystem =
        std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>());
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions =
        std::make_shared<quelm::config::TClientOptions>(nullptr, m_pFileSystem);
    // Declared before the window and the client, so it is destroyed after both of them.
    QQmlEngine m_Engine;
    std::unique_ptr<QQuickWindow> m_pWindow;
    std::unique_ptr<quelm::client::TGameClient> m_pClient;
};

// The player's path through the menu: open it from the login options button, change the control
// scheme on tab 0 and the creature HUD switch on tab 1, record a key on tab 4, then press OK. The
// test checks the change in force, in the JSON file, and after a fresh options object loads that
// file.
TEST_F(GameClientOptionsTest, AnOptionAndAKeyChangedInTheMenuTakeEffectAndSurviveARestart)
{
    ASSERT_NE(m_pClient->gameWindowItem(), nullptr);
    QQuickItem* pOptionsButton =
        m_pClient->gameWindowItem()->findChild<QQuickItem*>(QStringLiteral("loginOptionsButton"));
    ASSERT_NE(pOptionsButton, nullptr);
    // The button's clicked signal is invoked by name, as QML would emit it, and the menu must open
    // on its first tab.
    QMetaObject::invokeMethod(pOptionsButton, "clicked");
    ASSERT_NE(optionMenu(), nullptr);
    EXPECT_TRUE(optionMenu()->isVisible());
    EXPECT_EQ(optionMenu()->property("currentTabIndex").toInt(), 0);

    // The classic scheme reaches the mouse rules; the HUD switch reaches the status options.
    const std::shared_ptr<quelm::input::TGameActionRuleSet> pRules = m_pClient->gameActionRuleSet();
    // This is the row of Classic in the control scheme list model, not the enum value. The stored
    // file is compared with this row, while the rule set is compared with the enum value cast to
    // uint8.
    const int classic =
        m_pOptions->generalOptions()->findControlSchemeListModelIndex(quelm::config::EControlScheme::Classic);
    find("controlScheme")->setProperty("currentIndex", classic);
    // The HUD switch is looked up only after its tab is made current, and the assertion guards the
    // lookup.
    optionMenu()->setProperty("currentTabIndex", 1);
    ASSERT_NE(find("creatureHudEnabled"), nullptr);
    find("creatureHudEnabled")->setProperty("checked", false);

    // A new key for a spell-free action, recorded with the recorder.
    optionMenu()->setProperty("currentTabIndex", 4);
    quelm::gamewindow::TOptionMenuController& menu = *m_pClient->optionMenuController();
    // Keeps the last row whose setting's action is ToggleCreatureHudsVisible. The value stays -1
    // when no row has it, and the assertion then stops the test.
    int row = -1;
    for (int index = 0; index < menu.hotkeyActionRows().size(); ++index)
    {
        const auto* pRow = static_cast<quelm::gamewindow::TQuelmHotkeyActionSettingQmlWrapper*>(
            menu.hotkeyActionRows().at(index));
        row = pRow->setting().action() == "ToggleCreatureHudsVisible" ? index : row;
    }
    ASSERT_GE(row, 0);
    // Opening a new hotkey for the row must leave the recording dialog as the menu's sub dialog.
    // The cast yields null for any other dialog.
    menu.onEnterNewHotkeyForAction(row, 1);
    auto* pRecorder =
        qobject_cast<quelm::gamewindow::TRecordKeyboardShortcutDialogController*>(menu.subDialog());
    ASSERT_NE(pRecorder, nullptr);
    // The key sequence is entered and confirmed in the recorder before the menu's own OK, so the
    // menu applies it together with the other two changes.
    pRecorder->onKeySequenceEntered(QKeySequence("Ctrl+Alt+F7"));
    pRecorder->onOkButtonClicked();

    // OK closes the menu, applies the scheme to the rule set and the HUD option to the status
    // options, and writes the options file checked below.
    QMetaObject::invokeMethod(find("okButton"), "clicked");
    EXPECT_EQ(optionMenu(), nullptr);
    EXPECT_EQ(pRules->activeTableKey(), static_cast<std::uint8_t>(quelm::config::EControlScheme::Classic));
    EXPECT_FALSE(m_pOptions->statusOptions()->creatureHudEnabled());

    QFile file(QDir(m_Base.path()).filePath(QStringLiteral("conf/clientoptions.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(stored.value("generalOptions").toObject().value("controlScheme").toInt(), classic);
    // The default of true makes a missing key fail the check, as would a stored true.
    EXPECT_FALSE(stored.value("statusOptions").toObject().value("creatureHudEnabled").toBool(true));

    // After a restart the recorded key acts in game.
    auto pRestarted = std::make_shared<quelm::config::TClientOptions>(nullptr, m_pFileSystem);
    pRestarted->loadFromJsonFile();
    // In the chat mode the key was recorded in, which the client keeps from its options.
    auto pRestartedChatMode = std::make_shared<quelm::chat::TChatModeManager>();
    // Bindings are kept per chat mode, so the restarted handler must be in the mode the key was
    // recorded in.
    pRestartedChatMode->setChatMode(m_pClient->chatModeManager()->chatMode());
    quelm::input::TKeyboardShortcutHandler shortcuts(pRestarted, pRestartedChatMode,
                                                     std::make_shared<::shared::TClockService>());
    std::vector<int> fired;
    // Each published action's type is appended, so the check requires exactly one action, the HUD
    // toggle, from the recorded key.
    QObject::connect(&shortcuts, &quelm::input::TKeyboardShortcutHandler::publishGameAction,
                     [&fired](std::shared_ptr<quelm::input::IGameAction> pAction)
                     { fired.push_back(pAction->getType()); });
    shortcuts.onShortcutPressed(QKeySequence("Ctrl+Alt+F7"), false);
    EXPECT_EQ(fired, std::vector<int>{quelm::input::GameActionToggleCreatureHudsVisible});
}

// The button bar's action is routed through the internal router. The tab number carried by the
// action, 2, must become the menu's current tab, and Cancel must close the menu.
TEST_F(GameClientOptionsTest, TheButtonBarsActionOpensTheMenuThroughTheRouter)
{
    m_pClient->gameActionRouter()->internalRouter()->handleGameActionInternal(
        std::make_shared<quelm::input::TGameActionOpenOptionDialog>(2));
    ASSERT_NE(optionMenu(), nullptr);
    EXPECT_EQ(optionMenu()->property("currentTabIndex").toInt(), 2);
    QMetaObject::invokeMethod(find("cancelButton"), "clicked");
    EXPECT_EQ(optionMenu(), nullptr);
}

// Formats the effect for a published action. It is used both by the expected table and by the
// recording handler's reaction, so the two texts agree.
std::string published(std::int32_t GameActionType)
{
    return "published " + std::to_string(GameActionType);
}

// What one key press led to, named so that it says which handler acted: the signals of the
// objects that changed ("Class::signal", the items of a document under the document's name), the
// client messages the session sent ("sent TYPE") and the game actions published on the client's
// router ("published CODE").
class TPressEffects
{
public:
    // Installs process-wide Qt signal spy callbacks with only the signal-begin hook set. Each
    // signal emitted anywhere then reaches onSignal until the destructor removes the hooks.
    TPressEffects()
    {
        m_Callbacks = {&TPressEffects::onSignal, nullptr, nullptr, nullptr};
        qt_register_signal_spy_callbacks(&m_Callbacks);
    }
    ~TPressEffects() { qt_register_signal_spy_callbacks(nullptr); }

    // Collects while the function runs.
    std::set<std::string> collect(const std::function<void()>& Press)
    {
        // Effects are cleared first, so each call returns only what its own function led to. The
        // current pointer is set only while the function runs, so signals, messages and actions
        // outside it are dropped; an example is those of the session built in switchInNewSession.
        m_Effects.clear();
        current() = this;
        Press();
        current() = nullptr;
        return m_Effects;
    }

    // Ignored unless this instance is the one collecting, so reactions that fire while no press is
    // running add nothing.
    void add(std::string Effect)
    {
        if (current() == this)
        {
            m_Effects.insert(std::move(Effect));
        }
    }

private:
    // A single shared pointer for the static callback, since Qt's hook carries no user data. An
    // atomic is used because signals can be emitted on other threads.
    static std::atomic<TPressEffects*>& current()
    {
        static std::atomic<TPressEffects*> Current{nullptr};
        return Current;
    }

    // Records the emitting object's class and signal name while a collection runs. Signals from
    // threads other than the application's main thread are ignored.
    static void onSignal(QObject* pCaller, int SignalIndex, void**)
    {
        TPressEffects* const pEffects = current();
        // The render thread's signals say nothing about the key.
        if (pEffects == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread())
        {
            return;
        }
        // Strips the suffix that QML adds to the class names of its documents and types. For
        // example, Foo_QMLTYPE_12 and Foo_QML_3 both become Foo, so one document's items share its
        // name.
        static const QRegularExpression DocumentSuffix(QStringLiteral("_QML(TYPE)?_[0-9]+$"));
        const QMetaObject* pMeta = pCaller->metaObject();
        const QString className = QString::fromLatin1(pMeta->className()).remove(DocumentSuffix);
        // The index passed by the spy hook is a signal index, so it is resolved with
        // QMetaObjectPrivate::signal rather than QMetaObject::method.
        const QMetaMethod signal = QMetaObjectPrivate::signal(pMeta, SignalIndex);
        pEffects->m_Effects.insert(className.toStdString() + "::" + signal.name().toStdString());
    }

    QSignalSpyCallbackSet m_Callbacks;
    std::set<std::string> m_Effects;
};

// The client in a game of the test's own that never connects. The world arrives as the server
// would send it, written in the wire form and read by the client's own translator into the
// session's queue: the player, two monsters (the nearer one first in the battle list), one of them
// speaking, and a channel of the server open and shown. A line is typed and selected in the chat
// input. The session is switched in afresh for every key, so that no key's effect changes what the
// next one meets.
class HotkeyRoutingTest : public GameClientOptionsTest
{
protected:
    // Used both for the channel the server opens and for the tab made current, so the two refer to
    // the same channel.
    static constexpr std::uint32_t ChannelId = 10;

    // Adds the Knight set next to the Paladin set without changing the current set. It also
    // records each game action published on the client's router as "published CODE" in the
    // effects.
    HotkeyRoutingTest()
    {
        quelm::config::THotkeyOptions hotkeys = m_pOptions->hotkeyOptions();
        hotkeys.replaceHotkeySet("Knight", quelm::input::defaultHotkeyOptions("Knight"));
        m_pOptions->setHotkeyOptions(hotkeys);
        m_pClient->gameActionRouter()->connectHandler(&m_Published);
        m_Published.reaction = [this](quelm::testsupport::TRecordingGameActionHandler&,
                                      const std::shared_ptr<quelm::input::IGameAction>& pAction)
        { m_Effects.add(published(pAction->getType())); };
    }
    ~HotkeyRoutingTest() override
    {
        // The current session is dropped before the base destructor releases the client.
        m_pClient->makeCurrentGameSession(nullptr);
        // The lens help key left the process-wide help mode on; the next test starts without it.
        quelm::qmlcomponents::TLenshelpQuickItem::setAllLenshelpItemsActive(false);
    }

    // Builds a new session, makes it current, and feeds it the world through the wire path. It
    // then puts the client into the state the presses expect: the minimap placed, the Trade tab
    // current, and text typed and selected in the chat input. m_pSession is set only at the end.
    void switchInNewSession()
    {
        auto pSession = m_Services.make<quelm::game::TGameserverGameSession>();
        pSession->initialize(std::make_shared<quelm::game::TGameserverGameSessionMetaInfo>());
        m_pClient->makeCurrentGameSession(pSession);
        // Each client message the session queues is recorded by the part of its type name after
        // "TYPE_". For example, a type whose name contains TYPE_TALK gives "sent TALK".
        QObject::connect(pSession->getProtocolMessageQueue().get(),
                         &quelm::protocol::TProtocolMessageQueue::clientMessageReadyToProcess,
                         [this](const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& pMessage)
                         {
                             const std::string name =
                                 quelm::protobuf::protocol::EGameclientMessageType_Name(pMessage->type());
                             m_Effects.add("sent " + name.substr(name.find("TYPE_") + 5));
                         });
        quelm::test::TTestPlayer player;
        quelm::test::TTestWorldMap world;
        world.fillGround({91, 94, 7}, 20, 16, quelm::assetgenerator::object::Ground);
        // One creature value is reused, and only the id, name, position and look type are
        // overwritten per monster. Both monsters have type 1, and both stand on row 100, at x 102
        // and 105.
        quelm::test::TTestCreature monster;
        monster.type = 1;
        for (const auto& [id, name, x] :
             {std::tuple(0x40000001u, "Rat", 102), std::tuple(0x40000002u, "Wolf", 105)})
        {
            monster.id = id;
            monster.name = name;
            monster.position = {x, 100, 7};
            monster.lookType = quelm::assetgenerator::outfit::Rat;
            world.addCreature(monster);
        }
        quelm::test::TServerMessages messages = quelm::test::makeEnterGameSequence(player, world);
        // The Rat's line becomes the text on the map that ClearOldestMessage is expected to
        // shorten.
        messages.push_back(quelm::test::makeSay("Rat", 0, {102, 100, 7}, "squeak"));
        messages.push_back(quelm::test::makeOpenChannel(ChannelId, "Trade"));
        // Slots 0, 1 and 2 are each sent as inactive prey.
        for (std::uint32_t slot = 0; slot < 3; ++slot)
        {
            messages.push_back(quelm::test::makePreyInactive(slot));
        }
        deliverAsFromTheServer(*pSession, messages);
        pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
        // The player's position reaches the minimap queued, as it does in the running client.
        QCoreApplication::sendPostedEvents(m_pClient->sidebarPanelsManager()->minimapPanel(),
                                           QEvent::MetaCall);
        m_pClient->chatController()->tabModel().onMakeChannelWithChatChannelIdentifierCurrent(
            std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(ChannelId,
                                                                           QStringLiteral("Trade")));
        QQuickItem* pChat = m_pClient->gameWindowItem()->findChild<QQuickItem*>(QStringLiteral("chat"));
        // The chat input holds selected text, which the chat keys such as SelectAll, Copy and
        // PressEnterInChat act on.
        pChat->setProperty("currentChatInput", QStringLiteral("hello there"));
        QMetaObject::invokeMethod(pChat->findChild<QQuickItem*>(QStringLiteral("chatInput")), "selectAll");
        m_pSession = pSession;
    }

    // What changed in the client's state that no signal tells: the attack target, the texts on the
    // map, the chat tab shown, the current hotkey set, the lens help, the minimap's area and the
    // dialogs shown.
    struct TState
    {
        QString attacked;
        QString mapText;
        QString chatTab;
        QString hotkeySet;
        bool lensHelp = false;
        quelm::worldmap::TWorldMapCoordinate minimapOrigin;
        int minimapWidth = 0;
        std::set<std::string> dialogs;
    };

    // Reads the state from the current session, the client and the static lens help and dialog
    // stack. It needs switchInNewSession to have run first, since m_pSession is dereferenced.
    TState state() const
    {
        TState current;
        const auto pCreatures = m_pSession->getCreatureStorage();
        // attacked stays empty when no creature is found for the attack target id.
        if (const auto pTarget = pCreatures->getCreature(pCreatures->getAttackTargetID()))
        {
            current.attacked = pTarget->getDisplayName();
        }
        const auto pTexts = m_pSession->getTextStorage();
        // A cleared line keeps its place in the bubble but shows nothing any more.
        current.mapText = pTexts->gameWindowMessageText() + pTexts->beneathMiddleWorldmapMessageText() +
                          pTexts->privateGameWindowMessageText() + pTexts->npcSpeechBubbleText();
        for (int index = 0; index < pTexts->speechBubbleCount(); ++index)
        {
            current.mapText += pTexts->speechBubble(index)->text();
        }
        if (const auto pTab = m_pClient->chatController()->tabModel().currentIdentifier())
        {
            current.chatTab = pTab->name();
        }
        // Read from the client's options, not from the options a press goes through.
        current.hotkeySet = m_pOptions->hotkeyOptions().currentHotkeySetName();
        current.lensHelp = quelm::qmlcomponents::TLenshelpQuickItem::isLenshelpActive();
        const auto& pArea = m_pClient->sidebarPanelsManager()->minimapPanel()->visibleArea();
        current.minimapOrigin = pArea->origin();
        current.minimapWidth = pArea->extent().x;
        for (const auto* pDialog : quelm::gamewindow::TDialogControllerBase::dialogStack()->dialogs())
        {
            current.dialogs.insert(pDialog->metaObject()->className());
        }
        return current;
    }

    // Turns the difference between two snapshots into effect texts. Only one minimap effect is
    // reported per press: a width change first, then a floor change, then a move.
    static void addStateChanges(const TState& Before, const TState& After, TPressEffects& Effects)
    {
        if (After.attacked != Before.attacked)
        {
            Effects.add("attacking " + After.attacked.toStdString());
        }
        if (After.chatTab != Before.chatTab)
        {
            Effects.add("chat tab shown: " + After.chatTab.toStdString());
        }
        // Only a shrinking text counts. A press that adds text to the map reports nothing here.
        if (After.mapText.size() < Before.mapText.size())
        {
            Effects.add("oldest text on the map cleared");
        }
        if (After.hotkeySet != Before.hotkeySet)
        {
            Effects.add("hotkey set switched");
        }
        if (!Before.lensHelp && After.lensHelp)
        {
            Effects.add("lens help on");
        }
        const auto& from = Before.minimapOrigin;
        const auto& to = After.minimapOrigin;
        if (After.minimapWidth != Before.minimapWidth)
        {
            // A narrower area means zoomed in. For example, a width going from 100 to 50 reports
            // "minimap zoomed in".
            Effects.add(After.minimapWidth < Before.minimapWidth ? "minimap zoomed in"
                                                                 : "minimap zoomed out");
        }
        else if (to.z != from.z)
        {
            // A lower z counts as up, so z going from 7 to 6 reports "minimap floor up".
            Effects.add(to.z < from.z ? "minimap floor up" : "minimap floor down");
        }
        else if (to.x != from.x || to.y != from.y)
        {
            // x is checked before y, so a move that changes both reports only east or west. A
            // smaller y counts as north.
            Effects.add(to.x > from.x   ? "minimap moved east"
                        : to.x < from.x ? "minimap moved west"
                        : to.y < from.y ? "minimap moved north"
                                        : "minimap moved south");
        }
        // Only dialogs missing from the earlier snapshot are reported, each as "dialog" followed
        // by its controller's class name.
        for (const std::string& dialog : After.dialogs)
        {
            if (Before.dialogs.count(dialog) == 0)
            {
                Effects.add("dialog " + dialog);
            }
        }
    }

    // Encodes the messages into bytes, then reads them little-endian through the client's own
    // reader, translator and processor into the session's queue. A failure to process them stops
    // this helper with a fatal failure that includes the processor's error text.
    static void deliverAsFromTheServer(quelm::game::TGameserverGameSession& Session,
                                       const quelm::test::TServerMessages& Messages)
    {
        quelm::test::TServerMessageEncoder encoder(quelm::test::TSessionServices::wireObjectKinds());
        auto pBuffer = std::make_shared<QBuffer>();
        pBuffer->setData(encoder.encodeAll(Messages));
        pBuffer->open(QIODevice::ReadOnly);
        auto pTranslator = std::make_shared<quelm::protocol::TProtobufServerMessageTranslator>(
            quelm::test::TSessionServices::appearancesManager()->specialAppearancesForProtocolParsing(),
            std::make_shared<quelm::protocol::TProtocolReader>(
                std::make_shared<quelm::shared::TIODeviceReader>(pBuffer, QDataStream::LittleEndian)));
        quelm::protocol::TProtocolServerMessageProcessor processor(pTranslator,
                                                                   Session.getProtocolMessageQueue(), false);
        ::shared::TClockService clock;
        ASSERT_TRUE(processor.processAvailableMessages(clock)) << processor.errorText();
    }

    quelm::test::TSessionServices m_Services;
    std::shared_ptr<quelm::game::TGameserverGameSession> m_pSession;
    TPressEffects m_Effects;
    quelm::testsupport::TRecordingGameActionHandler m_Published;
};

// Each bound action and what only the handler meant for it does with it, in the world above.
const std::map<std::string, std::string>& keyRoutes()
{
    // Keyed by the action name of a binding, or by "chat text" and "object use" for bindings
    // without an action. The value must appear among the effects of a press for the label to pass.
    // The map is built on first use and shared afterwards.
    static const std::map<std::string, std::string> Routes = {
        {"AttackNextTarget", "attacking Rat"},
        {"AttackPreviousTarget", "attacking Wolf"},
        {"Bugreport", "dialog quelm::gamewindow::TBugReportDialogController"},
        {"ChangeCharacter", "quelm::input::TGenericGameActionHandler::showCharacterSelectionDialog"},
        {"ChatModeTemporaryOn", "quelm::chat::TChatModeManager::chatModeChanged"},
        {"ClearOldestMessage", "oldest text on the map cleared"},
        {"CloseCurrentChannel", "sent LEAVE_CHANNEL"},
        {"Copy", published(quelm::input::GameActionCopyTextToClipboard)},
        {"Logout", "sent QUIT_GAME"},
        {"MinimapFloorDown", "minimap floor down"},
        {"MinimapFloorUp", "minimap floor up"},
        {"MinimapScrollEast", "minimap moved east"},
        {"MinimapScrollNorth", "minimap moved north"},
        {"MinimapScrollSouth", "minimap moved south"},
        {"MinimapScrollWest", "minimap moved west"},
        {"MinimapZoomIn", "minimap zoomed in"},
        {"MinimapZoomOut", "minimap zoomed out"},
        {"NextChannel", "chat tab shown: chat_channel_name_local_chat"},
        {"NextHotkeyPreset", "hotkey set switched"},
        {"OpenChannelList", "sent GET_CHANNELS"},
        {"OpenHelpChannel", "sent JOIN_CHANNEL"},
        {"PressEnterInChat", "sent TALK"},
        {"PreviousChannel", "chat tab shown: chat_channel_name_server_log"},
        {"SelectAll", "quelm::gamewindow::TChatController::selectAllChatInput"},
        {"ShowDefaultChannel", "chat tab shown: chat_channel_name_local_chat"},
        {"ShowIgnorelist", "dialog quelm::gamewindow::TWhiteBlacklistDialogController"},
        {"ShowLenshelp", "lens help on"},
        {"ShowOptionsHotkeys", "dialog quelm::gamewindow::TOptionMenuController"},
        {"ShowPrey", "dialog quelm::gamewindow::TPreyDialogController"},
        {"ShowQuestlog", "sent GET_QUEST_LOG"},
        {"ToggleBattlelist", "quelm::gamewindow::TBattleListController::sidebarIdChanged"},
        {"ToggleCreatureHudsVisible", "quelm::config::TClientOptions::statusOptionsChanged"},
        {"ToggleFPSLagIndicator", "quelm::gamewindow::TFPSLatencyIndicatorController::visibilityChanged"},
        {"ToggleFullscreen", "quelm::config::TClientOptions::graphicsOptionsChanged"},
        {"ToggleMounted", "sent MOUNT"},
        {"ToggleShowServermessagesInCurrentChannel",
         "quelm::chat::TChatChannel::serverLogSubscriptionChanged"},
        {"ToggleSkillsWidget", "quelm::gamewindow::TSkillsWidgetController::sidebarIdChanged"},
        {"ToggleVipWidget", "quelm::gamewindow::TVipWidgetController::sidebarIdChanged"},
        // The knight's keys: a spell said in the channel shown, a potion used on the player.
        {"chat text", "sent TALK"},
        {"object use", "sent USE_ON_CREATURE"},
    };
    return Routes;
}

// Presses every bound key of the built-in sets once, each in a fresh session. It checks that the
// expected effect for the key's label appears, then that every label in the table was pressed.
TEST_F(HotkeyRoutingTest, EveryDefaultBindingReachesTheHandlerMeantForIt)
{
    // The sets are pressed through a handler of their own, so that switching sets and chat modes
    // leaves the client's own keys alone.
    auto pPressedOptions = std::make_shared<quelm::config::TClientOptions>(nullptr, m_pFileSystem);
    auto pPressedChatMode = std::make_shared<quelm::chat::TChatModeManager>();
    quelm::config::THotkeyOptions hotkeys;
    // GlobalShortcuts is put first, so its keys are the ones pressed for labels that other sets
    // also bind.
    QStringList setNames = quelm::input::defaultHotkeyProfessionNames();
    setNames.prepend(QStringLiteral("GlobalShortcuts"));
    for (const QString& name : setNames)
    {
        hotkeys.replaceHotkeySet(name, quelm::input::defaultHotkeyOptions(name));
    }
    pPressedOptions->setHotkeyOptions(hotkeys);
    quelm::input::TKeyboardShortcutHandler shortcuts(pPressedOptions, pPressedChatMode,
                                                     std::make_shared<::shared::TClockService>());
    // Published actions go straight into the client's internal router, the same way the button
    // bar's action does in the other test.
    QObject::connect(&shortcuts, &quelm::input::TKeyboardShortcutHandler::publishGameAction,
                     m_pClient->gameActionRouter()->internalRouter().get(),
                     &quelm::game::TInternalGameActionRouter::handleGameActionInternal);

    const std::map<std::string, std::string>& routes = keyRoutes();
    std::set<QString> pressed;
    for (const QString& name : setNames)
    {
        // Each set is made current in turn on the handler's own options.
        hotkeys.setCurrentHotkeySetName(name);
        pPressedOptions->setHotkeyOptions(hotkeys);
        for (const bool chatModeOn : {false, true})
        {
            pPressedChatMode->setChatMode(chatModeOn ? quelm::chat::TChatModeManager::ChatModeOn
                                                     : quelm::chat::TChatModeManager::ChatModeOff);
            // at(chatModeOn) picks the bindings for the current mode: index 0 with chat off, index
            // 1 with chat on. Chat off comes first, so a label bound in both modes is pressed with
            // chat off.
            const quelm::config::THotkeyBindings bindings = hotkeys.hotkeySet(name).at(chatModeOn);
            for (const auto& binding : bindings)
            {
                // A binding's label is its action name. Without an action, a binding with no chat
                // text is an object use, and one with chat text is a chat text.
                const QString label = !binding.second.action().isEmpty()    ? binding.second.action()
                                      : binding.second.chatText().isEmpty() ? QStringLiteral("object use")
                                                                            : QStringLiteral("chat text");
                // Movement keys act through the keyboard status, not through a published action.
                if (quelm::input::isMovementHotkeyAction(binding.second) || !pressed.insert(label).second)
                {
                    continue;
                }
                switchInNewSession();
                // The client's own chat mode as the pressed set assumes it.
                m_pClient->chatModeManager()->setChatMode(pPressedChatMode->chatMode());
                const TState before = state();
                // The state diff runs inside the collection, so its effects join the signals,
                // messages and actions of the same press.
                const std::set<std::string> effects = m_Effects.collect(
                    [&]
                    {
                        shortcuts.onShortcutPressed(binding.first, false);
                        addStateChanges(before, state(), m_Effects);
                    });
                const auto route = routes.find(label.toStdString());
                // An unknown label fails but stays in pressed, so the final loop is not affected
                // by it.
                if (route == routes.end())
                {
                    ADD_FAILURE() << label.toStdString()
                                  << " is bound but the table does not say which handler takes it";
                    continue;
                }
                std::string seen;
                for (const std::string& effect : effects)
                {
                    // The items of documents say nothing about the handler; they only lengthen the list.
                    if (effect.rfind("quelm::", 0) == 0 || effect.find("::") == std::string::npos)
                    {
                        seen += "\n  " + effect;
                    }
                }
                // The effects form a set, so the count is 1 exactly when the expected effect
                // occurred, whatever else happened.
                EXPECT_EQ(effects.count(route->second), 1u)
                    << label.toStdString() << " did not reach the handler meant for it (" << route->second
                    << "); the press led to:" << seen;
            }
        }
    }
    // A label in the table that no set binds any longer is reported here.
    for (const auto& [label, effect] : routes)
    {
        EXPECT_EQ(pressed.count(QString::fromStdString(label)), 1u)
            << label << " is bound to no key any more";
    }
}

} // namespace
