// The game screen's controller on the real client window and game window documents.
#include "config/clientoptions.h"
#include "config/graphicsoptions.h"
#include "gamemodel/gameactionsimple.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/mapwindowcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace
{

using quelm::gamewindow::TGameWindowController;

class GameWindowControllerTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order, so the environment exists before makeClientOptions
    // runs, and the filter manager is ready before any controller is built.
    GameWindowControllerTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pFilters(std::make_shared<quelm::input::TEventFilterManager>(nullptr, nullptr, nullptr))
    {
        // placeholderOf needs the window to exist already, so the window is created first and its
        // container looked up second; every controller then puts its game screen under this
        // container.
        m_pClientWindow = m_Environment.createClientWindow();
        m_pContainer = quelm::test::TQmlDocumentEnvironment::placeholderOf(m_pClientWindow.get());
    }

    // Members are destroyed in reverse declaration order, so this body runs while m_pClientWindow
    // and the environment are still alive.
    ~GameWindowControllerTest() override
    {
        // The game screen goes before the window that holds it.
        for (QQuickItem* pScreen : m_pContainer->childItems())
        {
            // childItems returns a list that the loop walks while each screen is deleted, so every
            // screen is gone before the unique_ptr destroys the window that holds it.
            delete pScreen;
        }
    }

    // Each controller gets no parent, the environment's shared engine, the fixture's options,
    // container and filters; by default the URL is empty, and a later test shows an empty URL
    // leaves the default message of the day.
    std::unique_ptr<TGameWindowController> makeController(const QUrl& MessageOfTheDayUrl = QUrl())
    {
        return std::make_unique<TGameWindowController>(nullptr, m_Environment.engine(), m_pOptions,
                                                       m_pContainer, m_pFilters, MessageOfTheDayUrl);
    }

    // Owns the QML engine and collects QML warnings; most tests end by expecting warnings() to be
    // empty.
    quelm::test::TQmlDocumentEnvironment m_Environment;
    // Shared with every controller, so tests can change options here and check that the screen
    // follows.
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<quelm::input::TEventFilterManager> m_pFilters;
    // Owns the client window; the fixture destructor must delete the game screens before this is
    // released.
    std::unique_ptr<QQuickWindow> m_pClientWindow;
    // Non-owning pointer into the window's item tree, null until the constructor body has looked
    // it up.
    QQuickItem* m_pContainer = nullptr;
};

TEST_F(GameWindowControllerTest, SwitchesBetweenTheLoginAndTheGameScreenOnce)
{
    auto pController = makeController();
    ASSERT_NE(m_pContainer, nullptr);
    pController->createGameWindow();
    QQuickItem* pScreen = pController->gameWindowItem();
    ASSERT_NE(pScreen, nullptr);
    // Creating the game window installs the mouse button filter; resetting the controller further
    // down is expected to remove it again.
    EXPECT_TRUE(m_pFilters->isMouseButtonFilterInstalled());
    QSignalSpy StateChanged(pController.get(), &TGameWindowController::gameWindowStateChanged);

    // The login screen is the starting state, so asking for it again emits nothing.
    pController->showLoginScreen();
    EXPECT_EQ(StateChanged.count(), 0);

    pController->showIngameScreen();
    // The second call repeats the current state, so the count goes from 0 to 1 only once.
    pController->showIngameScreen();
    EXPECT_EQ(StateChanged.count(), 1);
    EXPECT_EQ(pScreen->property("state").toString(), "INGAME");
    EXPECT_FALSE(m_pContainer->property("backgroundImageVisible").toBool());
    EXPECT_EQ(m_pClientWindow->color(), QColor("black"));

    // Going back changes the state again: the screen state is emptied, the background image
    // returns and the window colour goes from black to #041020.
    pController->showLoginScreen();
    EXPECT_EQ(StateChanged.count(), 2);
    EXPECT_EQ(pScreen->property("state").toString(), "");
    EXPECT_TRUE(m_pContainer->property("backgroundImageVisible").toBool());
    EXPECT_EQ(m_pClientWindow->color(), QColor("#041020"));

    // Destroying the controller first lets the filter check below see what its destructor did.
    pController.reset();
    EXPECT_FALSE(m_pFilters->isMouseButtonFilterInstalled());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(GameWindowControllerTest, DisplayOptionsApplyAtOnce)
{
    auto pController = makeController();
    pController->createGameWindow();
    // The game screen comes after the login screen; its cooldown bar follows the option at once.
    EXPECT_EQ(pController->gameWindowItem()->findChild<QQuickItem*>("cooldownBar"), nullptr);
    pController->createIngameScreen();
    auto* pCooldownBar = pController->gameWindowItem()->findChild<QQuickItem*>("cooldownBar");
    ASSERT_NE(pCooldownBar, nullptr);

    // Flipping the current value instead of setting a fixed one keeps the check valid whatever
    // default the options start with.
    quelm::config::TGraphicsOptions Graphics = m_pOptions->graphicsOptions();
    Graphics.antialiasing = !Graphics.antialiasing;
    m_pOptions->setGraphicsOptions(Graphics);
    EXPECT_EQ(m_pContainer->property("backgroundImageSmooth").toBool(), Graphics.antialiasing);

    m_pOptions->generalOptions()->setShowCooldownBar(false);
    // The signal is emitted here by hand, so the bar is checked after the controller has handled
    // generalOptionsChanged.
    emit m_pOptions->generalOptionsChanged();
    EXPECT_FALSE(pCooldownBar->isVisible());
}

// A dialog shown while the client is still switching screens keeps the keyboard: neither the game
// screen's chat input nor the login mask's account field takes it from the dialog.
TEST_F(GameWindowControllerTest, ADialogOpenWhileTheScreenChangesKeepsTheKeyboard)
{
    auto pController = makeController();
    pController->createGameWindow();
    pController->createIngameScreen();
    QQuickItem* pScreen = pController->gameWindowItem();
    auto* pChat = pScreen->findChild<QQuickItem*>("chat");
    ASSERT_NE(pChat, nullptr);

    // A stack depth of 1 tells the filters one dialog is open; with it the switch to the game
    // leaves keepChatInputFocus off, and a depth of 0 turns it on.
    m_pFilters->onDialogStackChanged(1);
    pController->showIngameScreen();
    EXPECT_FALSE(pChat->property("keepChatInputFocus").toBool());
    m_pFilters->onDialogStackChanged(0);
    EXPECT_TRUE(pChat->property("keepChatInputFocus").toBool());

    // A stand-in for the dialog's own item, which takes the keyboard as it shows.
    QQuickItem dialog(m_pContainer);
    // A focus scope that calls forceActiveFocus takes the window's active focus the same way a
    // shown dialog does.
    dialog.setFlag(QQuickItem::ItemIsFocusScope);
    m_pFilters->onDialogStackChanged(1);
    dialog.forceActiveFocus();
    pController->showLoginScreen();
    // The account field is looked up only after the switch to the login screen.
    auto* pAccountName = pScreen->findChild<QQuickItem*>("accountNameTextField");
    ASSERT_NE(pAccountName, nullptr);
    EXPECT_TRUE(dialog.hasActiveFocus());
    m_pFilters->onDialogStackChanged(0);
    // Only once the stack is empty again does the account field take the keys.
    EXPECT_TRUE(pAccountName->hasActiveFocus());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The login mask driven by keys: the account name field has them at opening and again after a
// game; Tab moves between the two fields both ways, Return and Enter log in with what was typed
// (nothing with two empty fields) and empty both, Escape only empties them.
TEST_F(GameWindowControllerTest, TheLoginMaskTakesTypedKeysAndReturnLogsInWhileEscapeEmptiesIt)
{
    auto pController = makeController();
    // The spy is attached before the game window exists, so no loginRequested emission can be
    // missed.
    QSignalSpy Login(pController.get(), &TGameWindowController::loginRequested);
    pController->createGameWindow();
    pController->createIngameScreen();
    m_pClientWindow->resize(1024, 768);
    // Real key events reach items only in a shown, exposed window, hence the resize, show and
    // wait.
    m_pClientWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pClientWindow.get()));
    QQuickWindow* pWindow = m_pClientWindow.get();
    QQuickItem* pScreen = pController->gameWindowItem();
    auto* pAccount = pScreen->findChild<QQuickItem*>("accountNameTextField");
    QQuickItem* pPassword = quelm::test::itemWithId(pScreen, "passwordTextField");
    ASSERT_NE(pAccount, nullptr);
    ASSERT_NE(pPassword, nullptr);
    const auto typedIn = [](QQuickItem* pField) { return pField->property("text").toString(); };
    EXPECT_TRUE(quelm::test::holdsKeys(pAccount)) << "at opening: " << quelm::test::keyHolder(pWindow);

    // With both fields still empty, Return must not ask for a login.
    quelm::test::pressKey(pWindow, Qt::Key_Return);
    EXPECT_EQ(Login.count(), 0);

    // Each case types a string in which \t presses Tab, then presses one key; a null account means
    // no loginRequested is expected.
    struct TCase
    {
        const char* name;
        const char* typed; // Tab moves to the other field
        Qt::Key key;
        const char* account; // null: no login
        const char* password;
    };
    // Second case traced: a goes to the account, Tab moves to the password, p is typed, Tab goes
    // back, b makes the account ab, and the last Tab leaves the password field holding the keys;
    // Enter then logs in with ab and p.
    const TCase Cases[] = {
        {"both fields, Return", "acc\tpw", Qt::Key_Return, "acc", "pw"},
        {"Tab back and forth, keypad Enter", "a\tp\tb\t", Qt::Key_Enter, "ab", "p"},
        {"the account name alone", "solo", Qt::Key_Return, "solo", ""},
        {"Escape", "acc\tpw", Qt::Key_Escape, nullptr, nullptr},
    };
    for (const TCase& Case : Cases)
    {
        // Clearing the spy makes each case count only its own emission.
        Login.clear();
        EXPECT_TRUE(quelm::test::holdsKeys(pAccount)) << Case.name << ": " << quelm::test::keyHolder(pWindow);
        quelm::test::typeText(pWindow, QString::fromLatin1(Case.typed));
        // Keypad Enter is sent with KeypadModifier so it differs from the main Return key.
        quelm::test::pressKey(pWindow, Case.key,
                              Case.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (Case.account != nullptr)
        {
            ASSERT_EQ(Login.count(), 1) << Case.name;
            EXPECT_EQ(Login.at(0).at(0).toString(), QString::fromLatin1(Case.account)) << Case.name;
            EXPECT_EQ(Login.at(0).at(1).toString(), QString::fromLatin1(Case.password)) << Case.name;
        }
        else
        {
            EXPECT_EQ(Login.count(), 0) << Case.name;
        }
        // Whether it logged in or was escaped, every case leaves both fields empty.
        EXPECT_EQ(typedIn(pAccount), QString()) << Case.name;
        EXPECT_EQ(typedIn(pPassword), QString()) << Case.name;
        // The player clicks back into the account name field for the next try.
        quelm::test::clickCentre(pAccount);
    }

    pController->showIngameScreen();
    // A round trip through the game screen; processEvents lets queued focus changes run before the
    // account field is checked.
    pController->showLoginScreen();
    QCoreApplication::processEvents();
    EXPECT_TRUE(quelm::test::holdsKeys(pAccount)) << "after a game: " << quelm::test::keyHolder(pWindow);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// A dialog over the game in the client's window: the chat input row, which takes the keys back from
// any item on the next turn, leaves them to the dialog while it is shown, so the player's letters
// and Return reach the dialog; once it closes the row has them again.
TEST_F(GameWindowControllerTest, ADialogOverTheGameHasTheKeysUntilItCloses)
{
    // The stack shares the fixture's filter manager, so opening a dialog updates the stack depth
    // the filters see.
    auto pStack = std::make_shared<quelm::gamewindow::TDialogStackController>(m_pFilters);
    // The dialog stack is set statically for all dialog controllers; it is cleared again at the
    // end so later tests do not find it.
    quelm::gamewindow::TDialogControllerBase::setDialogStack(pStack);
    auto pController = makeController();
    pController->createGameWindow();
    pController->createIngameScreen();
    pController->showIngameScreen();
    m_pClientWindow->resize(1024, 768);
    m_pClientWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pClientWindow.get()));
    QQuickWindow* pWindow = m_pClientWindow.get();
    auto* pRow = pController->gameWindowItem()->findChild<QQuickItem*>("chatInputLayout");
    ASSERT_NE(pRow, nullptr);
    // The chat row takes focus on a later turn of the event loop, so this polls until it has it.
    ASSERT_TRUE(quelm::test::waitUntil([pRow] { return pRow->hasActiveFocus(); }))
        << quelm::test::keyHolder(pWindow);
    {
        // The dialog lives in an inner block, so its destructor has run before the row's focus is
        // checked again.
        quelm::gamewindow::TGenericEnterTextDialogController dialog("Name the set", "Enter a name:", 29,
                                                                    m_Environment.engine(), m_pContainer);
        QSignalSpy Entered(&dialog, &quelm::gamewindow::TGenericEnterTextDialogController::textEntered);
        dialog.showDialog(QString());
        QQuickItem* pField = quelm::test::itemWithId(dialog.dialogQuickItem(), "enteredTextField");
        // The row's own timers have had their turn.
        quelm::test::typeText(pWindow, QStringLiteral("ab"));
        // The events queued while typing ab run here, which gives the row's timers their chance;
        // the field must still hold the keys afterwards.
        QCoreApplication::processEvents();
        EXPECT_TRUE(quelm::test::holdsKeys(pField)) << quelm::test::keyHolder(pWindow);
        quelm::test::typeText(pWindow, QStringLiteral("c"));
        quelm::test::pressKey(pWindow, Qt::Key_Return);
        // Return accepts the dialog once, with every letter typed before and after the event loop
        // ran, here abc.
        ASSERT_EQ(Entered.count(), 1);
        EXPECT_EQ(Entered.at(0).at(0).toString(), QStringLiteral("abc"));
    }
    EXPECT_TRUE(quelm::test::waitUntil([pRow] { return pRow->hasActiveFocus(); }))
        << quelm::test::keyHolder(pWindow);
    quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(GameWindowControllerTest, TheMessageOfTheDayFallsBackToTheDefaultText)
{
    // The local server supplies a valid absolute http address to pass in as the message source.
    quelm::test::TTestHttpServer Server;
    const QUrl Url = Server.url("/motd");
    auto pController = makeController(Url);
    QSignalSpy Changed(pController.get(), &TGameWindowController::messageOfTheDayChanged);

    // Surrounding spaces and the newline are trimmed before the text is stored.
    pController->onMessageOfTheDayDownloadSuccess(Url, "  Welcome, Alpha!  \n");
    EXPECT_EQ(pController->messageOfTheDay(), "Welcome, Alpha!");
    // A reply for a different URL is ignored, so the stored text stays.
    pController->onMessageOfTheDayDownloadSuccess(QUrl("http://127.0.0.1:1/other"), "Other");
    EXPECT_EQ(pController->messageOfTheDay(), "Welcome, Alpha!");
    pController->onMessageOfTheDayDownloadSuccess(Url, "Welcome, Alpha!");
    // The count is taken after the same text arrives again, so the next check measures only the
    // blank reply.
    const int AfterSameText = Changed.count();
    pController->onMessageOfTheDayDownloadSuccess(Url, "   ");
    // Text that is blank after trimming falls back to the default and emits exactly one change.
    EXPECT_EQ(pController->messageOfTheDay(), qtTrId("default_motd"));
    EXPECT_EQ(Changed.count(), AfterSameText + 1);
    pController->onMessageOfTheDayDownloadSuccess(Url, "Back");
    // A failed download after a success also brings back the default text.
    pController->onMessageOfTheDayDownloadFailed(Url, QNetworkReply::ConnectionRefusedError, "refused");
    EXPECT_EQ(pController->messageOfTheDay(), qtTrId("default_motd"));
}

TEST_F(GameWindowControllerTest, OnlyAnAbsoluteWebAddressIsAskedForTheMessageOfTheDay)
{
    // A local file, a relative path, a non-http scheme and an empty string; for each, the
    // controller shows the default text right after construction.
    for (const char* pUrl : {"file:///etc/hostname", "motd.txt", "ftp://127.0.0.1/motd", ""})
    {
        auto pController = makeController(QUrl(QString::fromLatin1(pUrl)));
        EXPECT_EQ(pController->messageOfTheDay(), qtTrId("default_motd")) << pUrl;
    }
}

TEST_F(GameWindowControllerTest, LoginScreenRequestsBecomeSignalsOrWebPageActions)
{
    auto pController = makeController();
    QSignalSpy Login(pController.get(), &TGameWindowController::loginRequested);
    QSignalSpy Options(pController.get(), &TGameWindowController::gameOptionsDialogRequested);
    QSignalSpy Exit(pController.get(), &TGameWindowController::gameExitRequested);
    QSignalSpy Launcher(pController.get(), &TGameWindowController::openLauncherRequested);
    QSignalSpy Published(pController.get(), &TGameWindowController::publishGameAction);

    pController->loginPressed("account", "secret");
    pController->optionsPressed();
    pController->quitPressed();
    pController->mangeClientsPressed();
    ASSERT_EQ(Login.count(), 1);
    EXPECT_EQ(Login.at(0).at(0).toString(), "account");
    // The three presses must produce three signals in total across the options, exit and launcher
    // spies.
    EXPECT_EQ(Options.count() + Exit.count() + Launcher.count(), 3);
    EXPECT_EQ(Published.count(), 0);

    // Each pair gives an invokable's name and the type of game action it is expected to publish.
    const std::pair<const char*, int> Pages[] = {{"quelmLogoPressed", 146},
                                                 {"createNewAccountPressed", 147},
                                                 {"manageAccountPressed", 148},
                                                 {"velmoraLogoPressed", 149},
                                                 {"forgotAccountNameOrPasswordPressed", 157}};
    for (const auto& [Invokable, Type] : Pages)
    {
        // Calling by name through the meta object fails, and the assertion stops the test, if the
        // method is not invokable.
        ASSERT_TRUE(QMetaObject::invokeMethod(pController.get(), Invokable)) << Invokable;
        // takeLast removes the newest publishGameAction emission; its first argument carries a
        // shared IGameAction inside the QVariant.
        const auto pAction = Published.takeLast().at(0).value<std::shared_ptr<quelm::input::IGameAction>>();
        EXPECT_EQ(pAction->getType(), Type) << Invokable;
    }
}

TEST_F(GameWindowControllerTest, TheRendererQuestionStoresOnlyAYes)
{
    auto pController = makeController();
    pController->createGameWindow();
    for (const auto Answer : {quelm::gamewindow::EMessageDialogButtonIdentifier::No,
                              quelm::gamewindow::EMessageDialogButtonIdentifier::Yes})
    {
        // Every round starts again from renderer 0 with confirmation required, so No and Yes are
        // each checked from the same state.
        quelm::config::TGraphicsOptions Graphics = m_pOptions->graphicsOptions();
        Graphics.renderer = 0;
        Graphics.rendererChangeConfirmationRequired = true;
        m_pOptions->setGraphicsOptions(Graphics);

        pController->askKeepRenderer(3);
        ASSERT_NE(pController->keepRendererDialog(), nullptr);
        // Any button closes the dialog and clears the controller's pointer; only Yes stores
        // renderer 3 and turns confirmation off, while No keeps 0 and leaves confirmation on.
        pController->keepRendererDialog()->onDialogButtonClicked(static_cast<int>(Answer));
        EXPECT_EQ(pController->keepRendererDialog(), nullptr);
        const bool Kept = Answer == quelm::gamewindow::EMessageDialogButtonIdentifier::Yes;
        EXPECT_EQ(m_pOptions->graphicsOptions().renderer, Kept ? 3 : 0);
        EXPECT_EQ(m_pOptions->graphicsOptions().rendererChangeConfirmationRequired, !Kept);
    }
}

// At start the window may reach its size before or after the game screen and its map controller
// are made (the window system answers when it likes); the game opens at the stored map height
// either way, and the stored height stays.
TEST_F(GameWindowControllerTest, TheGameOpensAtTheStoredMapHeightHoweverLateTheWindowGrows)
{
    // Both orders are run: the map controller made before the window grows, and after it.
    for (const bool ControllerFirst : {true, false})
    {
        SCOPED_TRACE(ControllerFirst ? "map controller before the window grows" : "window grows first");
        m_pOptions->setMapWindowHeight(300);
        // Each round uses its own window and game controller, not the fixture's, so both orders
        // start from a fresh window.
        std::unique_ptr<QQuickWindow> pWindow = m_Environment.createClientWindow();
        QQuickItem* pContainer = quelm::test::TQmlDocumentEnvironment::placeholderOf(pWindow.get());
        TGameWindowController GameWindow(nullptr, m_Environment.engine(), m_pOptions, pContainer, m_pFilters,
                                         QUrl());
        GameWindow.createGameWindow();
        GameWindow.createIngameScreen();
        QQuickItem* pScreen = GameWindow.gameWindowItem();
        auto* pPane = pScreen->findChild<QQuickItem*>(QStringLiteral("mapWindowPane"));
        ASSERT_NE(pPane, nullptr);
        // Builds the map controller on the game screen's map pane with an empty rule set.
        const auto makeMapController = [&]()
        {
            return std::make_unique<quelm::gamewindow::TMapWindowController>(
                m_Environment.engine(), pPane, m_pOptions,
                std::make_shared<quelm::input::TGameActionRuleSet>());
        };
        std::unique_ptr<quelm::gamewindow::TMapWindowController> pMapController;
        if (ControllerFirst)
        {
            pMapController = makeMapController();
        }
        pWindow->resize(1200, 1000);
        pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
        if (!ControllerFirst)
        {
            pMapController = makeMapController();
        }
        QCoreApplication::processEvents();
        GameWindow.showIngameScreen();
        // The extra turns of the event loop let work queued by the screen switch run before the
        // sizes are read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        EXPECT_EQ(pPane->findChild<QQuickItem*>(QStringLiteral("mapWindow"))->height(), 300);
        auto* pLower = pScreen->findChild<QQuickItem*>(QStringLiteral("gamewindowLowerPane"));
        auto* pSplitView = pScreen->findChild<QQuickItem*>(QStringLiteral("mainFrame"));
        // The lower pane's height is expected to be the split view's height minus 310 and minus 5.
        EXPECT_EQ(pLower->height(), pSplitView->height() - 310 - 5) << "the chat takes the rest";
        // Opening the game must not write a different height back into the options.
        EXPECT_EQ(m_pOptions->gameWindowOptions().mapWindowHeight, 300);
        // The map controller goes before the screen it is attached to, and the screen is deleted
        // before this round's window goes out of scope.
        pMapController.reset();
        delete pScreen;
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
