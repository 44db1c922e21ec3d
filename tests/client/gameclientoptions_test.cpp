// The options dialog as the player reaches it in the client: opened from the game window and the
// button bar's action, an option and a key changed, and the change in force and in the file. And
// every key of the built-in hotkey sets, pressed in a running game, reaches a handler.
#include "chat/chatmodemanager.h"
#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "client/gameclient.h"
#include "config/clientoptions.h"
#include "config/defaulthotkeyoptions.h"
#include "config/quelmconfig.h"
#include "game/gameactionrouter.h"
#include "game/internalgameactionrouter.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/quelmhotkeyactionsettingqmlwrapper.h"
#include "gamewindow/recordkeyboardshortcutdialogcontroller.h"
#include "input/gameactionruleset.h"
#include "input/hotkeyactions.h"
#include "input/keyboardshortcuthandler.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "session/gameservergamesession.h"
#include "session/gameservergamesessionmetainfo.h"
#include "shared/clockservice.h"
#include "shared/filesystemhelper.h"

#include "session/sessionservices.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/private/qobject_p.h>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>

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

    ~GameClientOptionsTest() override
    {
        m_pClient.reset();
        quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
    }

    QQuickItem* optionMenu() const { return m_pClient->optionMenuController()->dialogQuickItem(); }

    QQuickItem* find(const char* pObjectName) const
    {
        return optionMenu() != nullptr
                   ? optionMenu()->findChild<QQuickItem*>(QString::fromLatin1(pObjectName))
                   : nullptr;
    }

    QTemporaryDir m_Base;
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> m_pFileSystem =
        std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>());
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions =
        std::make_shared<quelm::config::TClientOptions>(nullptr, m_pFileSystem);
    QQmlEngine m_Engine;
    std::unique_ptr<QQuickWindow> m_pWindow;
    std::unique_ptr<quelm::client::TGameClient> m_pClient;
};

TEST_F(GameClientOptionsTest, AnOptionAndAKeyChangedInTheMenuTakeEffectAndSurviveARestart)
{
    ASSERT_NE(m_pClient->gameWindowItem(), nullptr);
    QQuickItem* pOptionsButton =
        m_pClient->gameWindowItem()->findChild<QQuickItem*>(QStringLiteral("loginOptionsButton"));
    ASSERT_NE(pOptionsButton, nullptr);
    QMetaObject::invokeMethod(pOptionsButton, "clicked");
    ASSERT_NE(optionMenu(), nullptr);
    EXPECT_TRUE(optionMenu()->isVisible());
    EXPECT_EQ(optionMenu()->property("currentTabIndex").toInt(), 0);

    // The classic scheme reaches the mouse rules; the HUD switch reaches the status options.
    const std::shared_ptr<quelm::input::TGameActionRuleSet> pRules = m_pClient->gameActionRuleSet();
    const int classic =
        m_pOptions->generalOptions()->findControlSchemeListModelIndex(quelm::config::EControlScheme::Classic);
    find("controlScheme")->setProperty("currentIndex", classic);
    optionMenu()->setProperty("currentTabIndex", 1);
    ASSERT_NE(find("creatureHudEnabled"), nullptr);
    find("creatureHudEnabled")->setProperty("checked", false);

    // A new key for a spell-free action, recorded with the recorder.
    optionMenu()->setProperty("currentTabIndex", 4);
    quelm::gamewindow::TOptionMenuController& menu = *m_pClient->optionMenuController();
    int row = -1;
    for (int index = 0; index < menu.hotkeyActionRows().size(); ++index)
    {
        const auto* pRow = static_cast<quelm::gamewindow::TQuelmHotkeyActionSettingQmlWrapper*>(
            menu.hotkeyActionRows().at(index));
        row = pRow->setting().action() == "ToggleCreatureHudsVisible" ? index : row;
    }
    ASSERT_GE(row, 0);
    menu.onEnterNewHotkeyForAction(row, 1);
    auto* pRecorder =
        qobject_cast<quelm::gamewindow::TRecordKeyboardShortcutDialogController*>(menu.subDialog());
    ASSERT_NE(pRecorder, nullptr);
    pRecorder->onKeySequenceEntered(QKeySequence("Ctrl+Alt+F7"));
    pRecorder->onOkButtonClicked();

    QMetaObject::invokeMethod(find("okButton"), "clicked");
    EXPECT_EQ(optionMenu(), nullptr);
    EXPECT_EQ(pRules->activeTableKey(), static_cast<std::uint8_t>(quelm::config::EControlScheme::Classic));
    EXPECT_FALSE(m_pOptions->statusOptions()->creatureHudEnabled());

    QFile file(QDir(m_Base.path()).filePath(QStringLiteral("conf/clientoptions.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(stored.value("generalOptions").toObject().value("controlScheme").toInt(), classic);
    EXPECT_FALSE(stored.value("statusOptions").toObject().value("creatureHudEnabled").toBool(true));

    // After a restart the recorded key acts in game.
    auto pRestarted = std::make_shared<quelm::config::TClientOptions>(nullptr, m_pFileSystem);
    pRestarted->loadFromJsonFile();
    // In the chat mode the key was recorded in, which the client keeps from its options.
    auto pRestartedChatMode = std::make_shared<quelm::chat::TChatModeManager>();
    pRestartedChatMode->setChatMode(m_pClient->chatModeManager()->chatMode());
    quelm::input::TKeyboardShortcutHandler shortcuts(pRestarted, pRestartedChatMode,
                                                     std::make_shared<::shared::TClockService>());
    std::vector<int> fired;
    QObject::connect(&shortcuts, &quelm::input::TKeyboardShortcutHandler::publishGameAction,
                     [&fired](std::shared_ptr<quelm::input::IGameAction> pAction)
                     { fired.push_back(pAction->getType()); });
    shortcuts.onShortcutPressed(QKeySequence("Ctrl+Alt+F7"), false);
    EXPECT_EQ(fired, std::vector<int>{quelm::input::GameActionToggleCreatureHudsVisible});
}

TEST_F(GameClientOptionsTest, TheButtonBarsActionOpensTheMenuThroughTheRouter)
{
    m_pClient->gameActionRouter()->internalRouter()->handleGameActionInternal(
        std::make_shared<quelm::input::TGameActionOpenOptionDialog>(2));
    ASSERT_NE(optionMenu(), nullptr);
    EXPECT_EQ(optionMenu()->property("currentTabIndex").toInt(), 2);
    QMetaObject::invokeMethod(find("cancelButton"), "clicked");
    EXPECT_EQ(optionMenu(), nullptr);
}

// Counts the signals of everything but the routers while it is armed: a handler that takes an
// action changes something, and whatever changes tells its listeners.
struct TReactionCounter
{
    // Signals may come from the render thread too.
    static std::atomic<int>& count()
    {
        static std::atomic<int> Count{0};
        return Count;
    }
    static std::atomic<bool>& armed()
    {
        static std::atomic<bool> Armed{false};
        return Armed;
    }
    static void onSignal(QObject* pCaller, int, void**)
    {
        if (!armed() || qobject_cast<quelm::game::TInternalGameActionRouter*>(pCaller) != nullptr ||
            qobject_cast<quelm::game::TGameActionRouter*>(pCaller) != nullptr ||
            qobject_cast<quelm::input::TKeyboardShortcutHandler*>(pCaller) != nullptr)
        {
            return;
        }
        ++count();
    }
};

// Actions whose handler comes with a window of a later issue, by that window. An entry that starts
// to find its handler fails the test until it is taken off this list.
const std::map<QString, QString> ActionsOfLaterWindows = {
    {"Copy", "text copy"},
    {"SelectAll", "text copy"},
    {"CloseCurrentChannel", "chat window"},
    {"PressEnterInChat", "chat window"},
    {"ToggleShowServermessagesInCurrentChannel", "chat window"},
};

// Actions a handler takes but that change nothing in a session without a world: no player to
// mount, no message to clear, no object to use, no creature to attack; and the minimap's moves
// that stay within the tiles it has, which only repaint it.
const std::set<QString> QuietWithoutAWorld = {
    "ToggleMounted",        "ClearOldestMessage", "object use",        "AttackNextTarget",
    "AttackPreviousTarget", "MinimapFloorDown",   "MinimapScrollEast", "MinimapScrollNorth",
    "MinimapScrollSouth",   "MinimapScrollWest"};

// The client with a live session of the test's own that never connects, switched in afresh for
// every key, so that no key's effect changes what the next one meets.
class HotkeyRoutingTest : public GameClientOptionsTest
{
protected:
    ~HotkeyRoutingTest() override { m_pClient->makeCurrentGameSession(nullptr); }

    void switchInNewSession()
    {
        auto pSession = m_Services.make<quelm::game::TGameserverGameSession>();
        pSession->initialize(std::make_shared<quelm::game::TGameserverGameSessionMetaInfo>());
        m_pClient->makeCurrentGameSession(pSession);
    }

    quelm::test::TSessionServices m_Services;
};

TEST_F(HotkeyRoutingTest, EveryDefaultBindingReachesAHandler)
{
    // The sets are pressed through a handler of their own, so that switching sets and chat modes
    // leaves the client's own keys alone.
    auto pPressedOptions = std::make_shared<quelm::config::TClientOptions>(nullptr, m_pFileSystem);
    auto pPressedChatMode = std::make_shared<quelm::chat::TChatModeManager>();
    quelm::config::THotkeyOptions hotkeys;
    QStringList setNames = quelm::input::defaultHotkeyProfessionNames();
    setNames.prepend(QStringLiteral("GlobalShortcuts"));
    for (const QString& name : setNames)
    {
        hotkeys.replaceHotkeySet(name, quelm::input::defaultHotkeyOptions(name));
    }
    pPressedOptions->setHotkeyOptions(hotkeys);
    quelm::input::TKeyboardShortcutHandler shortcuts(pPressedOptions, pPressedChatMode,
                                                     std::make_shared<::shared::TClockService>());
    QObject::connect(&shortcuts, &quelm::input::TKeyboardShortcutHandler::publishGameAction,
                     m_pClient->gameActionRouter()->internalRouter().get(),
                     &quelm::game::TInternalGameActionRouter::handleGameActionInternal);

    QSignalSpyCallbackSet callbacks{&TReactionCounter::onSignal, nullptr, nullptr, nullptr};
    qt_register_signal_spy_callbacks(&callbacks);
    std::set<QString> pressed;
    std::set<QString> unanswered;
    for (const QString& name : setNames)
    {
        hotkeys.setCurrentHotkeySetName(name);
        pPressedOptions->setHotkeyOptions(hotkeys);
        for (const bool chatModeOn : {false, true})
        {
            pPressedChatMode->setChatMode(chatModeOn ? quelm::chat::TChatModeManager::ChatModeOn
                                                     : quelm::chat::TChatModeManager::ChatModeOff);
            // The client's own chat mode as the pressed set assumes it.
            m_pClient->chatModeManager()->setChatMode(pPressedChatMode->chatMode());
            const quelm::config::THotkeyBindings bindings = hotkeys.hotkeySet(name).at(chatModeOn);
            for (const auto& binding : bindings)
            {
                const QString label = !binding.second.action().isEmpty()    ? binding.second.action()
                                      : binding.second.chatText().isEmpty() ? QStringLiteral("object use")
                                                                            : QStringLiteral("chat text");
                // Movement keys act through the keyboard status, not through a published action.
                if (quelm::input::isMovementHotkeyAction(binding.second) || !pressed.insert(label).second)
                {
                    continue;
                }
                switchInNewSession();
                TReactionCounter::count() = 0;
                TReactionCounter::armed() = true;
                shortcuts.onShortcutPressed(binding.first, false);
                TReactionCounter::armed() = false;
                const bool reacted = TReactionCounter::count() > 0;
                if (ActionsOfLaterWindows.count(label) != 0)
                {
                    EXPECT_FALSE(reacted)
                        << label.toStdString() << " has found its handler: take it off the list";
                }
                else if (!reacted && QuietWithoutAWorld.count(label) == 0)
                {
                    unanswered.insert(label);
                }
            }
        }
    }
    qt_register_signal_spy_callbacks(nullptr);
    EXPECT_GT(pressed.size(), 30u);
    QStringList names;
    for (const QString& label : unanswered)
    {
        names.append(label);
    }
    EXPECT_TRUE(unanswered.empty()) << "No handler took: " << names.join(", ").toStdString();
}

} // namespace
