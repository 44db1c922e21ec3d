#include "client/gameclient.h"

#include "chat/chatmodemanager.h"
#include "chat/whiteblacklist.h"
#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "config/clientoptions.h"
#include "config/gamewindowoptions.h"
#include "config/generaloptions.h"
#include "config/quelmconfig.h"
#include "creatures/vipstorage.h"
#include "game/gameactionrouter.h"
#include "game/internalgameactionrouter.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionrequestconformationforcopyingtexttoclipboard.h"
#include "gamemodel/gameactionshowtutorialhint.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionswitchchatmode.h"
#include "gamemodel/gameactionswitchclientoptions.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/movementintentdirection.h"
#include "gamewindow/crashreportdialogcontroller.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/messagedialogbutton.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/quelmgraphicoptionsqmlwrapper.h"
#include "gamewindow/sidebarwidgetsmanager.h"
#include "gamewindow/storedialogcontroller.h"
#include "gamewindow/tutorialhintdialogcontroller.h"
#include "input/gameactionruleset.h"
#include "input/keyboardstatusstorage.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/resourcesbinaryfiles.h"
#include "session/gameservergamesession.h"
#include "session/gameservergamesessionmetainfo.h"
#include "shared/filesystemhelper.h"
#include "shared/randomnumbergenerator.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "store/storeprotocolmessagehandler.h"
#include "support/storemessages.h"
#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include "session/sessionservices.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace
{

// The offscreen platform has no OpenGL: a window a test of this program shows draws with the
// software scene graph, which has to be chosen before the first window of the process is made.
class TSoftwareSceneGraphOffscreen : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        {
            QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        }
    }
};
[[maybe_unused]] const ::testing::Environment* const SoftwareSceneGraphOffscreen =
    ::testing::AddGlobalTestEnvironment(new TSoftwareSceneGraphOffscreen);

// A base folder of its own with default options, for one game client.
struct TClientFolders
{
    QTemporaryDir Base;
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> FileSystem =
        std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(Base.path()), std::make_shared<::shared::TFileSystemHelper>());
    std::shared_ptr<quelm::config::TClientOptions> Options =
        std::make_shared<quelm::config::TClientOptions>(nullptr, FileSystem);
};

// "step N", "stop" or "other" for every game action the client published.
class GameClientKeyboardTest : public ::testing::Test, protected TClientFolders
{
protected:
    GameClientKeyboardTest()
    {
        // The set-up that makes the keyboard services; no window and no session are needed.
        Client.createMinimapServices();
        QObject::connect(&Client, &quelm::client::TGameClient::publishGameAction,
                         [this](std::shared_ptr<quelm::input::IGameAction> pAction)
                         { Published.push_back(describe(*pAction)); });
    }

    static QString describe(const quelm::input::IGameAction& Action)
    {
        const auto* pMovement = dynamic_cast<const quelm::input::TGameActionPlayerMovementIntent*>(&Action);
        if (pMovement == nullptr)
        {
            return "other";
        }
        const auto& pIntent = pMovement->getIntent();
        if (const auto* pStep = dynamic_cast<const quelm::input::TMovementIntentDirection*>(pIntent.get()))
        {
            return QString("step %1").arg(pStep->getDirection());
        }
        return pIntent->getType() == quelm::input::PlayerMovementIntentStop ? "stop" : "other";
    }

    quelm::client::TGameClient Client{nullptr,    nullptr,
                                      FileSystem, std::make_shared<quelm::config::TQuelmConfig>(FileSystem),
                                      Options,    nullptr};
    QStringList Published;
};

TEST_F(GameClientKeyboardTest, PublishesTheMovementKeysAsTheyChange)
{
    const std::shared_ptr<quelm::input::TKeyboardStatusStorage> Keys = Client.keyboardStatusStorage();
    QObject::connect(Keys.get(), &quelm::input::TKeyboardStatusStorage::changed, &Client,
                     &quelm::client::TGameClient::onKeyboardStatusStorageChanged);

    // Press and release arrive back to back, as a short tap does: the step still goes out.
    Keys->onKeyPressed(Qt::Key_Up, false, Qt::NoModifier);
    Keys->onKeyReleased(Qt::Key_Up, false, Qt::NoModifier);
    EXPECT_EQ(Published, (QStringList{"step 0", "stop"}));

    // A check without a change (the delayed one) publishes nothing.
    Published.clear();
    Client.onKeyboardStatusStorageChanged();
    EXPECT_TRUE(Published.isEmpty());

    Keys->onKeyPressed(Qt::Key_Left, false, Qt::NoModifier);
    Keys->onKeyPressed(Qt::Key_Down, false, Qt::NoModifier);
    EXPECT_EQ(Published, (QStringList{"step 6", "step 4"}));
}

// A delay beyond 32 bits is not cut down to a short one: the check then waits instead of coming
// at once.
TEST_F(GameClientKeyboardTest, ADelayedKeyboardCheckFarAheadDoesNotComeAtOnce)
{
    const std::shared_ptr<quelm::input::TKeyboardStatusStorage> Keys = Client.keyboardStatusStorage();
    Keys->onKeyPressed(Qt::Key_Up, false, Qt::NoModifier);
    Client.checkKeyboardStatusStorageAfterDelay(::shared::TMilliseconds(std::int64_t(1) << 32));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Published.isEmpty());
    Client.checkKeyboardStatusStorageAfterDelay(::shared::TMilliseconds(0));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Published, QStringList{"step 0"});
}

TEST(GameClientStart, InstallsTheGeneratorTheAnimatorsDrawFrom)
{
    TClientFolders Folders;
    const auto pStandIn = std::make_shared<::shared::TRandomNumberGenerator>();
    ::shared::setRandomNumberGenerator(pStandIn);
    {
        quelm::client::TGameClient Client{nullptr,
                                          nullptr,
                                          Folders.FileSystem,
                                          std::make_shared<quelm::config::TQuelmConfig>(Folders.FileSystem),
                                          Folders.Options,
                                          nullptr};
        // The start-up step that makes the client's services.
        Client.createMinimapServices();
        const auto pInstalled = ::shared::randomNumberGenerator();
        EXPECT_NE(pInstalled, pStandIn);
        // Still the same one on the next draw: nothing makes a second generator on the side.
        EXPECT_EQ(::shared::randomNumberGenerator(), pInstalled);
    }
    ::shared::setRandomNumberGenerator(nullptr);
}

TEST_F(GameClientKeyboardTest, ClicksFollowTheControlSchemeOfTheGeneralOptions)
{
    const std::shared_ptr<quelm::input::TGameActionRuleSet> Rules = Client.gameActionRuleSet();
    ASSERT_TRUE(Rules);
    EXPECT_EQ(Rules->activeTableKey(), quelm::input::ControlSchemeLeftSmartClick) << "the default scheme";

    // As the option page applies a choice: the whole general record at once.
    const auto chooseIndex = [this](int Index)
    {
        quelm::config::TGeneralOptions Chosen;
        Chosen.setValues(Options->generalOptions()->values());
        Chosen.setControlSchemeIndex(Index);
        Options->setGeneralOptions(Chosen);
    };
    for (const quelm::config::EControlScheme Scheme :
         {quelm::config::EControlScheme::Classic, quelm::config::EControlScheme::Legacy,
          quelm::config::EControlScheme::LeftSmartClick, quelm::config::EControlScheme::Classic})
    {
        chooseIndex(Options->generalOptions()->findControlSchemeListModelIndex(Scheme));
        EXPECT_EQ(Rules->activeTableKey(), static_cast<std::uint8_t>(Scheme));
    }
    // The classic scheme walks with a plain left click on the map.
    EXPECT_EQ(Rules->findClickRule(quelm::input::ClickAreaWorldMap, Qt::LeftButton, Qt::NoModifier),
              std::vector<int>{quelm::input::GameActionPlayerMovementIntent});
    // An index that names no scheme leaves the last one in force.
    chooseIndex(17);
    EXPECT_EQ(Rules->activeTableKey(), quelm::input::ControlSchemeClassic);
}

// The whole game window built as the client builds it, without assets or a game session.
class GameClientWindowTest : public ::testing::Test, protected TClientFolders
{
protected:
    GameClientWindowTest()
    {
        quelm::client::registerCompiledQmlUnits();
        quelm::client::registerQmlComponentsDirectory();
        quelm::client::TGameApplication::registerNativeQmlTypes();
        // The pictures and texts the documents show, as the client loads them beside the program;
        // the texts only while the test runs, as other tests of this program check ids.
        static const bool GraphicsRegistered = []
        {
            quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                        QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
            return true;
        }();
        Q_UNUSED(GraphicsRegistered);
        EXPECT_TRUE(Catalogue.load(QStringLiteral(QUELM_CLIENT_BIN_DIR "/client.en")) &&
                    QCoreApplication::installTranslator(&Catalogue))
            << "the catalogue " QUELM_CLIENT_BIN_DIR "/client.en did not load";
        // As the game client registers them before it builds the game window.
        quelm::shared::registerImagestripImageProviders(Engine);
        QObject::connect(&Engine, &QQmlEngine::warnings,
                         [this](const QList<QQmlError>& Errors)
                         {
                             for (const QQmlError& Error : Errors)
                             {
                                 QmlWarnings << Error.toString();
                             }
                         });
        QQmlComponent Component(&Engine, QUrl(QStringLiteral("qrc:/qml/clientwindow.qml")));
        Window.reset(qobject_cast<QQuickWindow*>(Component.create()));
        Placeholder = Window ? Window->findChild<QQuickItem*>(QStringLiteral("placeholder")) : nullptr;
        Client = std::make_unique<quelm::client::TGameClient>(
            &Engine, Placeholder, FileSystem, std::make_shared<quelm::config::TQuelmConfig>(FileSystem),
            Options, nullptr);
    }

    ~GameClientWindowTest() override
    {
        Client.reset();
        quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
        QCoreApplication::removeTranslator(&Catalogue);
        // A picture that cannot be loaded, or any other warning of the documents, is a fault.
        EXPECT_TRUE(QmlWarnings.isEmpty()) << QmlWarnings.join(QLatin1Char('\n')).toStdString();
    }

    QTranslator Catalogue;
    QStringList QmlWarnings;
    QQmlEngine Engine;
    std::unique_ptr<QQuickWindow> Window;
    QQuickItem* Placeholder = nullptr;
    std::unique_ptr<quelm::client::TGameClient> Client;
};

TEST_F(GameClientWindowTest, ALinkIsCopiedOnlyAfterTheWarningIsConfirmed)
{
    ASSERT_NE(Placeholder, nullptr);
    Client->createMinimapServices();
    Client->createAssetHandler();
    Client->buildGameWindow();
    const auto Dialogs = quelm::gamewindow::TDialogControllerBase::dialogStack();
    ASSERT_TRUE(Dialogs);
    const std::size_t OpenBefore = Dialogs->dialogs().size();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // A copy that holds a link goes through the router to the warning, which asks first.
    const QString Text = QStringLiteral("see https://example.org/alpha");
    const auto request = [&]
    {
        Client->gameActionRouter()->internalRouter()->handleGameActionInternal(
            std::make_shared<quelm::input::TGameActionRequestConformationForCopyingTextToClipboard>(Text));
        EXPECT_EQ(Dialogs->dialogs().size(), OpenBefore + 1);
        return Dialogs->dialogs().empty()
                   ? nullptr
                   : dynamic_cast<quelm::gamewindow::TMessageDialogController*>(Dialogs->dialogs().back());
    };
    quelm::gamewindow::TMessageDialogController* pWarning = request();
    ASSERT_NE(pWarning, nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    pWarning->onDialogButtonClicked(static_cast<int>(quelm::gamewindow::EMessageDialogButtonIdentifier::No));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // The yes goes back through the router to the clipboard handler.
    pWarning = request();
    ASSERT_NE(pWarning, nullptr);
    pWarning->onDialogButtonClicked(static_cast<int>(quelm::gamewindow::EMessageDialogButtonIdentifier::Yes));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Text);
    EXPECT_EQ(Dialogs->dialogs().size(), OpenBefore);
}

// The login screen comes first; the rest of the game window follows its first frame, or comes at
// once with the player's first key or click, so nothing typed right away is lost.
TEST_F(GameClientWindowTest, TheRestOfTheGameWindowFollowsTheLoginScreensFirstFrame)
{
    ASSERT_NE(Placeholder, nullptr);
    Client->createMinimapServices();
    Client->createAssetHandler();
    Client->startGameWindow();
    ASSERT_NE(Client->gameWindowItem(), nullptr);
    EXPECT_FALSE(Client->isGameWindowComplete());
    EXPECT_EQ(Client->optionMenuController(), nullptr);

    emit Window->frameSwapped();
    EXPECT_FALSE(Client->isGameWindowComplete());
    QCoreApplication::sendPostedEvents(Client.get());
    EXPECT_TRUE(Client->isGameWindowComplete());
    EXPECT_NE(Client->optionMenuController(), nullptr);
    EXPECT_NE(Client->sidebarManager(), nullptr);
}

TEST_F(GameClientWindowTest, TheOptionMenuFollowsTheFrameRateAtTheLoginScreenToo)
{
    ASSERT_NE(Placeholder, nullptr);
    Client->createMinimapServices();
    Client->createAssetHandler();
    Client->buildGameWindow();
    const auto pOptionMenu = Client->optionMenuController();
    const auto pIndicator = Client->fpsLatencyIndicatorController();
    ASSERT_NE(pOptionMenu, nullptr);
    ASSERT_NE(pIndicator, nullptr);
    EXPECT_EQ(pOptionMenu->graphicOptions()->currentFrameRate(), QStringLiteral("0.00"));
    // The rate measured so far reaches the options with the next frame, without any session.
    pIndicator->updateFrameStatistics(0, 0, 42.5);
    Client->onBeforeRenderFrameMainThread();
    EXPECT_EQ(pOptionMenu->graphicOptions()->currentFrameRate(), QStringLiteral("42.50"));
}

TEST_F(GameClientWindowTest, AKeyBeforeTheLoginScreensFirstFrameFindsTheGameWindowBuilt)
{
    ASSERT_NE(Placeholder, nullptr);
    Client->createMinimapServices();
    Client->createAssetHandler();
    Client->startGameWindow();
    EXPECT_FALSE(Client->isGameWindowComplete());

    QKeyEvent Press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(Window.get(), &Press);
    EXPECT_TRUE(Client->isGameWindowComplete());
    EXPECT_NE(Client->optionMenuController(), nullptr);
    // The first frame afterwards builds nothing twice.
    const auto pOptionMenu = Client->optionMenuController();
    emit Window->frameSwapped();
    QCoreApplication::sendPostedEvents(Client.get());
    EXPECT_EQ(Client->optionMenuController(), pOptionMenu);
}

// What a crash of the last run leaves in the dump folder: the dump and its description.
void leaveACrashDump(const QDir& Dumps, const char* pDump)
{
    ASSERT_TRUE(Dumps.mkpath(QStringLiteral(".")));
    for (const auto& [pName, pBytes] :
         {std::pair("last.dmp", pDump), std::pair("last.dmp.json", R"({"Version":"11.10"})")})
    {
        QFile File(Dumps.filePath(QString::fromLatin1(pName)));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(pBytes);
    }
}

// The dialog on top of the stack when it is of the type, else null.
template <typename TDialog> TDialog* topDialogOfType()
{
    const auto Dialogs = quelm::gamewindow::TDialogControllerBase::dialogStack();
    return Dialogs && !Dialogs->dialogs().empty() ? dynamic_cast<TDialog*>(Dialogs->dialogs().back())
                                                  : nullptr;
}

TEST_F(GameClientWindowTest, ACrashDumpFromTheLastRunIsOfferedAndGoneOnceDeclined)
{
    ASSERT_NE(Placeholder, nullptr);
    QDir Dumps = FileSystem->getCrashdumpDirectory();
    ASSERT_NO_FATAL_FAILURE(leaveACrashDump(Dumps, "MDMP"));
    Client->createMinimapServices();
    Client->createAssetHandler();
    Client->buildGameWindow();
    const QStringList DumpFiles{QStringLiteral("*.dmp"), QStringLiteral("*.dmp.json")};
    EXPECT_EQ(Dumps.entryList(DumpFiles, QDir::Files).size(), 2);
    const auto Dialogs = quelm::gamewindow::TDialogControllerBase::dialogStack();
    ASSERT_TRUE(Dialogs);
    ASSERT_FALSE(Dialogs->dialogs().empty());
    auto* pOffer = dynamic_cast<quelm::gamewindow::TCrashReportDialogController*>(Dialogs->dialogs().back());
    ASSERT_NE(pOffer, nullptr);
    EXPECT_EQ(pOffer->submittedInformation(), QStringLiteral("Version: 11.10"));
    pOffer->closeButtonClicked();
    EXPECT_EQ(Dumps.entryList(DumpFiles, QDir::Files), QStringList());
}

// Keeps a window from being drawn while a test runs the event loop: the scene graph draws on an
// expose or an update request.
class TNoDrawing : public QObject
{
public:
    explicit TNoDrawing(QWindow* pWindow) : m_pWindow(pWindow) { m_pWindow->installEventFilter(this); }
    ~TNoDrawing() override { m_pWindow->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        return pEvent->type() == QEvent::Expose || pEvent->type() == QEvent::UpdateRequest;
    }

private:
    QWindow* m_pWindow;
};

TEST_F(GameClientWindowTest, ACrashReportThatIsNotTakenIsKeptAndThePlayerToldAndSentAtTheNextStart)
{
    ASSERT_NE(Placeholder, nullptr);
    // The upload needs the event loop, which must not draw the window: there is no OpenGL here.
    TNoDrawing NoDrawing(Window.get());
    quelm::test::TTestHttpServer Receiver;
    Receiver.queueResponse("/crash", quelm::test::TScriptedHttpResponse::statusOnly(404));
    Receiver.setResponse("/crash", quelm::test::TScriptedHttpResponse::statusOnly(200));
    QDir Conf(Base.path());
    ASSERT_TRUE(Conf.mkpath(QStringLiteral("conf")));
    QFile Ini(Conf.filePath(QStringLiteral("conf/config.ini")));
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write("[URLS]\ncrashReportUrl=" + Receiver.url(QStringLiteral("/crash")).toEncoded() + "\n");
    Ini.close();
    QDir Dumps = FileSystem->getCrashdumpDirectory();
    ASSERT_NO_FATAL_FAILURE(leaveACrashDump(Dumps, "QLMDUMP"));
    const QStringList DumpFiles{QStringLiteral("*.dmp"), QStringLiteral("*.dmp.json")};

    // Each start reads config.ini and offers the dump that is there; the player sends it.
    const auto startAndSend = [&]()
    {
        Client.reset();
        quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
        Client = std::make_unique<quelm::client::TGameClient>(
            &Engine, Placeholder, FileSystem, std::make_shared<quelm::config::TQuelmConfig>(FileSystem),
            Options, nullptr);
        Client->createMinimapServices();
        Client->createAssetHandler();
        Client->buildGameWindow();
        auto* pOffer = topDialogOfType<quelm::gamewindow::TCrashReportDialogController>();
        if (pOffer != nullptr)
        {
            pOffer->sendButtonClicked(QStringLiteral("again"));
        }
        return pOffer != nullptr;
    };
    const auto notice = [&]() -> QQuickItem*
    {
        auto* pDialog = topDialogOfType<quelm::gamewindow::TMessageDialogController>();
        return pDialog != nullptr ? pDialog->dialogQuickItem() : nullptr;
    };

    ASSERT_TRUE(startAndSend());
    ASSERT_TRUE(quelm::test::waitUntil([&]() { return notice() != nullptr; }));
    EXPECT_EQ(notice()->property("message").toString(), qtTrId("crashreport_not_sent"));
    EXPECT_EQ(Receiver.requestCount("/crash"), 1);
    EXPECT_EQ(Dumps.entryList(DumpFiles, QDir::Files).size(), 2);

    ASSERT_TRUE(startAndSend()) << "the kept report is offered again";
    ASSERT_TRUE(quelm::test::waitUntil([&]() { return Dumps.entryList(DumpFiles, QDir::Files).isEmpty(); }));
    EXPECT_EQ(Receiver.requestCount("/crash"), 2);
    ASSERT_NE(Receiver.requests().back().part("Comment"), nullptr);
    EXPECT_EQ(Receiver.requests().back().part("Comment")->body, QByteArray("again"));
    QCoreApplication::processEvents();
    EXPECT_EQ(notice(), nullptr);
}

// A live session of the test's own, switched in as the client switches one in after a login. It
// never connects.
class GameClientSessionTest : public GameClientWindowTest
{
protected:
    GameClientSessionTest()
    {
        Client->createMinimapServices();
        Client->createAssetHandler();
        Client->buildGameWindow();
        switchInNewSession();
    }

    ~GameClientSessionTest() override { Client->makeCurrentGameSession(nullptr); }

    void switchInNewSession()
    {
        Session = Services.make<quelm::game::TGameserverGameSession>();
        Session->initialize(std::make_shared<quelm::game::TGameserverGameSessionMetaInfo>());
        Client->makeCurrentGameSession(Session);
    }

    // The game window shows its columns once the player stands in the world, as the world reports.
    void enterTheWorld() { emit Session->playerCreatureAddedToCreatureStorage({}); }

    void publish(std::shared_ptr<quelm::input::IGameAction> pAction)
    {
        Client->gameActionRouter()->publishGameAction(std::move(pAction));
    }

    quelm::test::TSessionServices Services;
    std::shared_ptr<quelm::game::TGameserverGameSession> Session;
};

TEST_F(GameClientSessionTest, TheChatModeFollowsTheRouterAndTheEndOfASession)
{
    const auto ChatMode = Client->chatModeManager();
    publish(
        std::make_shared<quelm::input::TGameActionSwitchChatMode>(quelm::chat::TChatModeManager::ChatModeOn));
    EXPECT_EQ(ChatMode->chatMode(), quelm::chat::TChatModeManager::ChatModeOn);
    publish(std::make_shared<quelm::input::TGameActionSwitchChatMode>(
        quelm::chat::TChatModeManager::ChatModeOff));
    publish(std::make_shared<quelm::input::TGameActionSwitchChatMode>(
        quelm::chat::TChatModeManager::ChatModeOnForOneMessage));
    EXPECT_EQ(ChatMode->chatMode(), quelm::chat::TChatModeManager::ChatModeOnForOneMessage);
    // The one message's mode ends with the session.
    emit Session->disconnected();
    EXPECT_EQ(ChatMode->chatMode(), quelm::chat::TChatModeManager::ChatModeOff);
}

// The widgets open in one game come back at the next login and after the next start, also those
// opened after the last logout when the player leaves from the game.
TEST_F(GameClientSessionTest, OpenWidgetsComeBackAfterALogoutAnExitAndTheNextStart)
{
    using quelm::gamewindow::EWidgetType;
    using TLayout = std::vector<std::vector<EWidgetType>>;
    const auto openWidgetTypes = [](const quelm::client::TGameClient& GameClient)
    {
        std::vector<EWidgetType> open;
        for (const EWidgetType Type : {EWidgetType::BattleList, EWidgetType::Skills})
        {
            if (GameClient.sidebarWidgetsManager()->openWidget(Type) != nullptr)
            {
                open.push_back(Type);
            }
        }
        return open;
    };
    const auto toggle = [this](EWidgetType Type)
    { publish(std::make_shared<quelm::input::TGameActionToggleWidget>(static_cast<std::int32_t>(Type), 0)); };
    // The restored widgets come one at a time, each once the column has laid out the one before.
    const auto waitForOpenWidgets = [&openWidgetTypes](const quelm::client::TGameClient& GameClient,
                                                       const std::vector<EWidgetType>& Expected)
    {
        EXPECT_TRUE(quelm::test::waitUntil([&] { return openWidgetTypes(GameClient) == Expected; }, 5000));
        EXPECT_EQ(openWidgetTypes(GameClient), Expected);
    };
    // Shown, so that the game window lays its columns out.
    ASSERT_NE(Window, nullptr);
    Window->resize(1000, 800);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    toggle(EWidgetType::Skills);
    emit Session->disconnected();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Options->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              (TLayout{{EWidgetType::Skills}}));
    switchInNewSession();
    enterTheWorld();
    waitForOpenWidgets(*Client, {EWidgetType::Skills});

    // The player opens one more and leaves from the game; the application writes the options last.
    toggle(EWidgetType::BattleList);
    emit Client->clientReadyToClose();
    Options->saveToJsonFile();
    Client.reset();
    quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);

    // The next start reads the file.
    const TLayout bothOpen{{EWidgetType::Skills, EWidgetType::BattleList}};
    auto pNextOptions = std::make_shared<quelm::config::TClientOptions>(nullptr, FileSystem);
    pNextOptions->loadFromJsonFile();
    EXPECT_EQ(pNextOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar, bothOpen);
    Client = std::make_unique<quelm::client::TGameClient>(
        &Engine, Placeholder, FileSystem, std::make_shared<quelm::config::TQuelmConfig>(FileSystem),
        pNextOptions, nullptr);
    Client->createMinimapServices();
    Client->createAssetHandler();
    Client->buildGameWindow();
    switchInNewSession();
    enterTheWorld();
    waitForOpenWidgets(*Client, {EWidgetType::BattleList, EWidgetType::Skills});
}

TEST_F(GameClientSessionTest, TheWhiteListKnowsTheCurrentSessionsVips)
{
    const auto List = Client->whiteBlacklist();
    List->setAllowVips(true);
    Session->getVipStorage()->setVipData(4, QStringLiteral("Friend"), QString(), 0, false, 0, {});
    EXPECT_TRUE(List->isWhitelisted(QStringLiteral("friend")));
    Client->makeCurrentGameSession(nullptr);
    EXPECT_FALSE(List->isWhitelisted(QStringLiteral("friend")));
}

TEST_F(GameClientSessionTest, TheShopImagesTakeTheAddressEachLoginAnnounces)
{
    const QUrl Address(QStringLiteral("https://images.example.org/shop"));
    emit Session->getStoreProtocolMessageHandler()->storeImageBaseUrlChanged(Address);
    EXPECT_EQ(Client->shopImageManager()->imageBaseUrl(), Address);
}

// The store button's action goes through the session to the server; the server's category tree
// opens the shop on top of the game.
TEST_F(GameClientSessionTest, TheStoreButtonsActionAsksTheServerWhoseAnswerOpensTheShop)
{
    std::vector<int> Opened;
    const auto pStore = Session->getStoreProtocolMessageHandler();
    QObject::connect(pStore.get(), &quelm::store::TStoreProtocolMessageHandler::sendOpenIngameShop,
                     Client.get(),
                     [&](const quelm::protobuf::protocol::GameclientMessageOpenIngameShop& Message)
                     { Opened.push_back(Message.service_type()); });
    publish(std::make_shared<quelm::input::TGameActionOpenStoreWithServiceType>(3));
    EXPECT_EQ(Opened, std::vector<int>{3});

    const auto Dialogs = quelm::gamewindow::TDialogControllerBase::dialogStack();
    ASSERT_TRUE(Dialogs);
    const std::size_t OpenBefore = Dialogs->dialogs().size();
    pStore->handleIngameShopMessage(
        quelm::test::makeIngameShop(100, 0, {{"Home", "", "", 0, {}}})
            .GetExtension(quelm::protobuf::protocol::GameserverMessageIngameShop::extension));
    ASSERT_EQ(Dialogs->dialogs().size(), OpenBefore + 1);
    auto* pShop = dynamic_cast<quelm::gamewindow::TStoreDialogController*>(Dialogs->dialogs().back());
    ASSERT_NE(pShop, nullptr);
    ASSERT_NE(pShop->dialogQuickItem(), nullptr);
    EXPECT_EQ(pShop->dialogQuickItem()->property("dynamicallyLoadedImageManager").value<QObject*>(),
              Client->shopImageManager().get());

    Client->makeCurrentGameSession(nullptr);
    EXPECT_EQ(pShop->dialogQuickItem(), nullptr);
}

// A lost connection is news to the player only when the session did not expect it (after a death
// or a refused login): the session's expectation reaches the disconnect reaction.
TEST_F(GameClientSessionTest, OnlyADisconnectTheSessionDidNotExpectIsShownAsALostConnection)
{
    const auto Dialogs = quelm::gamewindow::TDialogControllerBase::dialogStack();
    ASSERT_TRUE(Dialogs);
    const auto shownCaptions = [&]
    {
        QStringList Captions;
        for (const auto* pDialog : Dialogs->dialogs())
        {
            if (pDialog->dialogQuickItem() != nullptr && pDialog->dialogQuickItem()->isVisible())
            {
                Captions.append(pDialog->dialogQuickItem()->property("caption").toString());
            }
        }
        return Captions;
    };
    const struct
    {
        const char* name;
        bool expected;
        bool lostShown;
    } Rows[] = {{"expected", true, false}, {"unexpected", false, true}};
    for (const auto& Row : Rows)
    {
        SCOPED_TRACE(Row.name);
        switchInNewSession();
        // The server's challenge: the connection stood, so its end is no failed attempt to retry.
        emit Session->gameLoginChallengeMessage();
        emit Session->gameLoginSuccessful();
        emit Session->expectDisconnect(Row.expected);
        const QStringList Before = shownCaptions();
        emit Session->connectionError(QStringLiteral("The remote host closed the connection"));
        const QStringList After = shownCaptions();
        EXPECT_EQ(After.size() > Before.size(), Row.lostShown) << After.join(QLatin1Char('|')).toStdString();
        if (Row.lostShown && !After.isEmpty())
        {
            EXPECT_EQ(After.back(), qtTrId("connection_lost_caption"));
        }
    }
}

TEST_F(GameClientSessionTest, TheIndicatorTheHintDialogAndTheTutorialOverlayTakeTheirActions)
{
    QQuickItem* pIndicator =
        Client->gameWindowItem()->findChild<QQuickItem*>(QStringLiteral("quelmFpsLatencyIndicator"));
    ASSERT_NE(pIndicator, nullptr);
    QObject* pIndicatorController = pIndicator->property("controller").value<QObject*>();
    ASSERT_NE(pIndicatorController, nullptr);
    publish(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionToggleFrameRateIndicator));
    EXPECT_TRUE(pIndicatorController->property("visible").toBool());

    publish(std::make_shared<quelm::input::TGameActionShowTutorialHint>(1));
    const auto Dialogs = quelm::gamewindow::TDialogControllerBase::dialogStack();
    ASSERT_TRUE(Dialogs && !Dialogs->dialogs().empty());
    auto* pHint = dynamic_cast<quelm::gamewindow::TTutorialHintDialogController*>(Dialogs->dialogs().back());
    ASSERT_NE(pHint, nullptr);
    pHint->requestClose();

    // The tutorial's mode fills the overlay item with the trail and, at each rebuild, the filter
    // areas.
    QQuickItem* pOverlay =
        Client->gameWindowItem()->findChild<QQuickItem*>(QStringLiteral("tutorialOverlay"));
    ASSERT_NE(pOverlay, nullptr);
    publish(std::make_shared<quelm::input::TGameActionChangeTutorialModeEnabled>(1));
    publish(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionRemoveAllTutorialMarkers));
    EXPECT_GE(pOverlay->childItems().size(), 2);
    publish(std::make_shared<quelm::input::TGameActionChangeTutorialModeEnabled>(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pOverlay->childItems().isEmpty());
}

// The tutorial plays with its own read-only options; afterwards the player's come back from disk,
// so nothing changed during the tutorial stays, while the window stays where it is.
TEST_F(GameClientSessionTest, TheTutorialsOptionsReplaceThePlayersUntilItEnds)
{
    quelm::config::TGameWindowOptions Players = Options->gameWindowOptions();
    Players.mapWindowHeight = 420;
    Options->setGameWindowOptions(Players);

    publish(std::make_shared<quelm::input::TGameActionSwitchClientOptions>(1));
    EXPECT_TRUE(Options->isReadOnly());
    quelm::config::TGameWindowOptions During = Options->gameWindowOptions();
    During.mapWindowHeight = 500;
    During.clientWindowGeometry = QRect(10, 20, 1000, 800);
    Options->setGameWindowOptions(During);

    // Asked twice, the tutorial's options are not saved over the player's.
    publish(std::make_shared<quelm::input::TGameActionSwitchClientOptions>(1));
    publish(std::make_shared<quelm::input::TGameActionSwitchClientOptions>(0));
    EXPECT_FALSE(Options->isReadOnly());
    EXPECT_EQ(Options->gameWindowOptions().mapWindowHeight, 420);
    EXPECT_EQ(Options->gameWindowOptions().clientWindowGeometry, During.clientWindowGeometry);
}

} // namespace
