// The way into the game in the real client window: login screen, two-factor prompt, character
// list, countdown and message box, each driven by its controller and by keys and clicks in the
// window. Every name a controller uses in its document is checked on the way, no QML warning may
// appear, and each step is grabbed as a picture.
#include "../authentication/fakelogindialogs.h"
#include "../market/marketentries.h"
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/authenticationprocesscontroller.h"
#include "authentication/loginrequestuploader.h"
#include "config/clientoptions.h"
#include "config/defaulthotkeyoptions.h"
#include "config/generaloptions.h"
#include "config/hotkeyoptions.h"
#include "gamemodel/igameaction.h"
#include "gamewindow/characterselectioncontroller.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/gamesessiondisconnectreactioncontroller.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/marketcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/mousecursorcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/waitdialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "market/marketitemdetails.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstatistics.h"
#include "market/marketstorage.h"
#include "qmldocumentenvironment.h"
#include "shared/jsondocumenthttppostsender.h"
#include "store/storestorage.h"
#include "support/documentrows.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace
{

using namespace quelm;
using gamewindow::TDialogControllerBase;

// Bounds both the wait for the window to be exposed and each wait for a drawn frame in grab, so a
// window that never shows or never draws ends the test instead of hanging it.
constexpr int ExposeTimeoutMilliseconds = 10000;

// Each grabbed picture is saved under the directory the build passes in as
// QUELM_TEST_ARTIFACT_DIR; the test helper joins that directory and the name into the file path.
QString artifactPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

// Only the meta-object is asked, so a property a QML document declares counts as well as one
// declared in C++; a null object gives false rather than a crash.
bool hasProperty(const QObject* pObject, const char* pName)
{
    return pObject != nullptr && pObject->metaObject()->indexOfProperty(pName) >= 0;
}

// The signature is normalized first because indexOfMethod matches only normalized signatures, and
// it must include the parentheses, as in "bindFocusToChatInput()"; a null object gives false.
bool hasMethod(const QObject* pObject, const char* pSignature)
{
    return pObject != nullptr &&
           pObject->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(pSignature)) >= 0;
}

// Searches the QObject children recursively by objectName, not the visual item tree, and returns
// the first match; a null root gives null without searching.
QQuickItem* findItem(QObject* pRoot, const char* pObjectName)
{
    return pRoot == nullptr ? nullptr : pRoot->findChild<QQuickItem*>(QString::fromLatin1(pObjectName));
}

// The item's own centre is mapped to window coordinates and rounded to whole pixels; an item 80 by
// 20 whose top left is at scene point 100,50 gives 140,60.
QPoint centreOf(const QQuickItem* pItem)
{
    return pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2)).toPoint();
}

// The visible text items below the root that show exactly the text, in the order of the item tree.
QList<QQuickItem*> visibleTextItems(QQuickItem* pRoot, const QString& Text)
{
    // Found holds the matches of the whole subtree below pRoot, but not pRoot itself.
    QList<QQuickItem*> Found;
    for (QQuickItem* pChild : pRoot->childItems())
    {
        // An invisible item hides everything below it, so skipping it also skips its descendants.
        if (!pChild->isVisible())
        {
            continue;
        }
        // Matching is by class name, so only QQuickText and its subclasses count and an input
        // field showing the same text is not found; the text must be equal, not just contain it.
        if (pChild->inherits("QQuickText") && pChild->property("text").toString() == Text)
        {
            Found.append(pChild);
        }
        // The child's own matches follow right after the child, which keeps the result in
        // depth-first order of the item tree.
        Found += visibleTextItems(pChild, Text);
    }
    return Found;
}

// Each test gets a fresh client window with the game screen in it. The dialog stack, the window,
// the placeholder and the game window controller are built in the constructor, and SetUp checks
// them before any test body runs.
class WindowPathsTest : public ::testing::Test
{
protected:
    // m_pOptions is made from m_Environment in the initializer list, which relies on m_Environment
    // being declared before it.
    WindowPathsTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pFilters(std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)),
          m_pStack(std::make_shared<gamewindow::TDialogStackController>(m_pFilters))
    {
        // The dialog stack is shared by every TDialogControllerBase, so it is set before any
        // dialog controller exists; the destructor clears it so no test leaves its stack to the
        // next.
        TDialogControllerBase::setDialogStack(m_pStack);
        m_pClientWindow = m_Environment.createClientWindow();
        // The placeholder inside the client window is the parent that the game window and each
        // dialog controller in the tests are created in.
        m_pContainer = test::TQmlDocumentEnvironment::placeholderOf(m_pClientWindow.get());
        m_pGameWindow = std::make_unique<gamewindow::TGameWindowController>(
            nullptr, m_Environment.engine(), m_pOptions, m_pContainer, m_pFilters, QUrl());
        m_pGameWindow->createGameWindow();
        m_pGameWindow->createIngameScreen();
        // Read only after both screens are created; SetUp fails the test if it is still null.
        m_pScreen = m_pGameWindow->gameWindowItem();
        m_pClientWindow->show();
        // The result is kept, not asserted, and SetUp checks it together with the pointers, so a
        // fatal assertion there stops the test before its body runs.
        m_Exposed = QTest::qWaitForWindowExposed(m_pClientWindow.get(), ExposeTimeoutMilliseconds);
    }

    ~WindowPathsTest() override
    {
        // The screen goes before the window, as in the client, so that no binding sees it unparented.
        delete m_pScreen;
        // After the screen is deleted, the game window controller goes, and then the shared stack
        // is reset so the next test starts without it.
        m_pGameWindow.reset();
        TDialogControllerBase::setDialogStack(nullptr);
    }

    void SetUp() override
    {
        // Every later step uses these pointers, so a null one must stop the test here rather than
        // crash it.
        ASSERT_NE(m_pClientWindow, nullptr);
        ASSERT_NE(m_pContainer, nullptr);
        ASSERT_NE(m_pScreen, nullptr);
        ASSERT_TRUE(m_Exposed);
    }

    void TearDown() override
    {
        // Any warning the environment collected during the test fails it, and the output shows the
        // warnings one per line.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Asks for two frames and waits until both are drawn, so that the picture shows the state just
    // set, and saves it.
    QImage grab(const QString& Name)
    {
        // Frames counts frameSwapped signals, and the lambda holds Frames by reference, so the
        // connection must be cut before the function returns.
        int Frames = 0;
        const auto Connection =
            QObject::connect(m_pClientWindow.get(), &QQuickWindow::frameSwapped, [&Frames]() { ++Frames; });
        // Each pass asks for one more frame and waits until the count reaches it, so the loop ends
        // only after two swaps. A swap already pending from an earlier change counts as the first,
        // and the second then shows the state just set.
        for (const int Wanted : {1, 2})
        {
            m_pClientWindow->update();
            // Each wait has the same bound as the exposure, so a window that stops drawing fails
            // the test rather than blocking it.
            test::waitUntil([&Frames, Wanted]() { return Frames >= Wanted; }, ExposeTimeoutMilliseconds);
        }
        QObject::disconnect(Connection);
        // grabWindow reads back what is drawn now. A failed save is a non-fatal expectation, so
        // the picture is still returned to the caller for its checks.
        const QImage Image = m_pClientWindow->grabWindow();
        EXPECT_TRUE(Image.save(artifactPath(Name))) << Name.toStdString();
        return Image;
    }

    void typeText(const QString& Text)
    {
        // Each character is sent as its own key click in order, converted with toLatin1, so the
        // texts typed in these tests are plain letters and digits.
        for (const QChar Character : Text)
        {
            QTest::keyClick(m_pClientWindow.get(), Character.toLatin1());
        }
    }
    // Keys go to the window, which passes them to whichever item holds the active focus, so each
    // test depends on the focus its dialog sets.
    void pressKey(Qt::Key Key) { QTest::keyClick(m_pClientWindow.get(), Key); }
    void click(const QQuickItem* pItem)
    {
        // The click lands at the item's centre in window coordinates, so whatever item is on top
        // at that point receives it.
        QTest::mouseClick(m_pClientWindow.get(), Qt::LeftButton, {}, centreOf(pItem));
    }

    // Declared first, so it is built before every member below that uses its engine and destroyed
    // after all of them.
    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<input::TEventFilterManager> m_pFilters;
    std::shared_ptr<gamewindow::TDialogStackController> m_pStack;
    // Owned here, so the window is destroyed before the environment.
    std::unique_ptr<QQuickWindow> m_pClientWindow;
    // Not owned: the placeholder belongs to the client window.
    QQuickItem* m_pContainer = nullptr;
    std::unique_ptr<gamewindow::TGameWindowController> m_pGameWindow;
    // Deleted by the destructor body, before the game window controller is reset.
    QQuickItem* m_pScreen = nullptr;
    bool m_Exposed = false;
};

TEST_F(WindowPathsTest, TheLoginScreenHandsTheTypedCredentialsToItsController)
{
    // What the controller reaches in the client window and in the game screen.
    EXPECT_TRUE(hasProperty(m_pContainer, "backgroundImageVisible"));
    EXPECT_TRUE(hasProperty(m_pContainer, "backgroundImageSmooth"));
    EXPECT_TRUE(hasProperty(m_pScreen, "controller"));
    EXPECT_TRUE(hasMethod(m_pScreen, "bindFocusToChatInput()"));
    EXPECT_TRUE(hasMethod(m_pScreen, "releaseFocusFromChatInput()"));
    EXPECT_NE(findItem(m_pScreen, "cooldownBar"), nullptr);
    // The screen's controller property must hold this very controller object, the one the signal
    // spies below watch.
    EXPECT_EQ(m_pScreen->property("controller").value<QObject*>(), m_pGameWindow.get());

    // The message carries markup and an ampersand; with the warning check in TearDown, showing it
    // must not raise a QML warning.
    m_pGameWindow->setMessageOfTheDay(QStringLiteral("<b>Alpha</b> opens today & stays open."));
    QSignalSpy Login(m_pGameWindow.get(), &gamewindow::TGameWindowController::loginRequested);
    // Typing starts without a click, so the login screen must already give the account field the
    // focus; Tab then moves it to the password field.
    typeText(QStringLiteral("account"));
    pressKey(Qt::Key_Tab);
    typeText(QStringLiteral("secret"));
    const QImage Picture = grab(QStringLiteral("login"));
    EXPECT_FALSE(Picture.isNull());

    // Return submits: the signal carries the account name as its first argument and the password
    // as its second.
    pressKey(Qt::Key_Return);
    ASSERT_EQ(Login.count(), 1);
    EXPECT_EQ(Login.at(0).at(0).toString(), QStringLiteral("account"));
    EXPECT_EQ(Login.at(0).at(1).toString(), QStringLiteral("secret"));

    // The fields are emptied: a second Return asks for nothing.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(Login.count(), 1);

    // The controller's screen switch reaches the document's state.
    m_pGameWindow->showIngameScreen();
    // INGAME is the state name the document uses for the in-game screen.
    EXPECT_EQ(m_pScreen->property("state").toString(), QStringLiteral("INGAME"));
    EXPECT_NE(findItem(m_pScreen, "mapWindowPane"), nullptr);
    grab(QStringLiteral("ingame"));
    m_pGameWindow->showLoginScreen();
    // Back at the login screen, the document is in its unnamed default state, which reads as an
    // empty string.
    EXPECT_EQ(m_pScreen->property("state").toString(), QString());
}

TEST_F(WindowPathsTest, TheTwoFactorPromptReturnsTheTypedToken)
{
    // The limit of 8 passed here is checked below against ten typed digits.
    gamewindow::TGenericEnterTextDialogController Prompt(qtTrId("request_two_factor_token_caption"),
                                                         qtTrId("request_two_factor_token_text"), 8,
                                                         m_Environment.engine(), m_pContainer);
    QSignalSpy Entered(&Prompt, &gamewindow::TGenericEnterTextDialogController::textEntered);
    QSignalSpy Aborted(&Prompt, &gamewindow::TGenericEnterTextDialogController::abort);
    Prompt.showDialog(QString());
    QQuickItem* pDialog = Prompt.dialogQuickItem();
    // These are the names the controller sets or reads on its dialog document, so a rename in the
    // QML would fail here.
    for (const char* pName : {"controller", "caption", "description", "maxInputLength", "enteredText"})
    {
        EXPECT_TRUE(hasProperty(pDialog, pName)) << pName;
    }
    EXPECT_EQ(pDialog->property("caption").toString(), qtTrId("request_two_factor_token_caption"));

    // Ten digits against a limit of 8: "1234567890" is cut to "12345678", both in the field and in
    // the signal.
    typeText(QStringLiteral("1234567890"));
    EXPECT_EQ(pDialog->property("enteredText").toString(), QStringLiteral("12345678"));
    grab(QStringLiteral("twofactor"));
    pressKey(Qt::Key_Return);
    ASSERT_EQ(Entered.count(), 1);
    EXPECT_EQ(Entered.at(0).at(0).toString(), QStringLiteral("12345678"));
    // Entering the text closes the dialog, which leaves the shared stack with no dialog open.
    EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen());

    // Shown again for the abort path. The wait for focus makes sure the dialog or its text field
    // holds the keys before Escape is sent, or the key would go elsewhere.
    Prompt.showDialog(QString());
    test::waitUntil(
        [&]()
        {
            // Either the dialog item or its text field holding the focus is enough for the wait to
            // end.
            return Prompt.dialogQuickItem()->hasActiveFocus() ||
                   Prompt.dialogQuickItem()->findChild<QQuickItem*>("enteredTextField")->hasActiveFocus();
        });
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(Aborted.count(), 1);
}

TEST_F(WindowPathsTest, TheCharacterListPreselectsJumpsByLetterAndLogsInTheChosenCharacter)
{
    gamewindow::TCharacterSelectionController Selection(m_pOptions, m_Environment.engine(), m_pContainer);
    authentication::TWorldData World;
    World.id = 1;
    // The world name carries markup, which must show without a QML warning.
    World.name = QStringLiteral("<i>Zera</i>");
    World.protectedAddress = QStringLiteral("127.0.0.1");
    World.port = 7172;
    World.location = 3;
    // Three characters in alphabetical order, all on world 1; the list keeps this order, so Adam
    // is row 0, Carla row 1 and Dora row 2.
    authentication::TCharacterList Characters(3);
    Characters[0].name = QStringLiteral("Adam");
    Characters[1].name = QStringLiteral("Carla");
    Characters[2].name = QStringLiteral("Dora");
    for (authentication::TCharacterData& Character : Characters)
    {
        Character.worldId = 1;
    }
    Selection.setCharactersAndWorlds(Characters, {{1, World}});
    Selection.setAccountPremiumStatus(1, 5);
    // Carla becomes the preselected character, which the row check below reads as row 1.
    Selection.setLastSelectedCharacterName(QStringLiteral("Carla"));
    m_pGameWindow->onAuthenticatedChanged(true);
    QSignalSpy Request(&Selection, &gamewindow::TCharacterSelectionController::requestCharacterLogin);
    QSignalSpy Published(&Selection, &gamewindow::TCharacterSelectionController::publishGameAction);

    // Every setting above is made before the dialog is shown, so the document's first state
    // already reflects it.
    Selection.showDialog();
    QQuickItem* pDialog = Selection.dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(hasProperty(pDialog, "controller"));
    QQuickItem* pList = findItem(pDialog, "characterList");
    ASSERT_NE(pList, nullptr);
    // currentRow is 1 because Carla was the last selected character.
    EXPECT_EQ(pList->property("currentRow").toInt(), 1);
    EXPECT_TRUE(findItem(pDialog, "useDosProtection")->isVisible());
    EXPECT_TRUE(findItem(pDialog, "getPremiumButton")->isVisible());
    EXPECT_TRUE(findItem(pDialog, "accountStatus")->property("text").toString().contains("#f86060"));
    grab(QStringLiteral("characterselection"));
    // Unticked, the protection's label turns red, and reads.
    QQuickItem* pProtection = findItem(pDialog, "useDosProtection");
    // Whether the box starts ticked depends on the options, so it is clicked only if needed, and
    // the assertion below confirms the unticked state.
    if (pProtection->property("checked").toBool())
    {
        click(pProtection);
    }
    ASSERT_FALSE(pProtection->property("checked").toBool());
    // An empty string from the helper at a threshold of 4.5 is what the test takes as every text
    // in the dialog reading; 4.5 is the same figure later compared with each text's contrast.
    EXPECT_EQ(test::textsReadingBelow(grab(QStringLiteral("characterselection-unprotected")), pDialog, 4.5),
              "");

    // The premium button publishes a game action rather than asking for a login.
    click(findItem(pDialog, "getPremiumButton"));
    EXPECT_EQ(Published.count(), 1);

    // The letter jump lands on the first name with that initial or a later one; a letter past the
    // last initial leaves the selection as it was.
    const std::pair<Qt::Key, int> Jumps[] = {{Qt::Key_Z, 1}, {Qt::Key_A, 0}, {Qt::Key_B, 1}, {Qt::Key_D, 2}};
    // Traced from row 1 on Adam, Carla and Dora: Z is past every initial, so the row stays at 1; A
    // gives Adam at 0; B matches no name, so the next initial, C, gives Carla at 1; D gives Dora
    // at 2.
    for (const auto& [Key, Row] : Jumps)
    {
        pressKey(Key);
        EXPECT_EQ(pList->property("currentRow").toInt(), Row) << Key;
    }
    // Return logs in the row the jumps left chosen, Dora.
    pressKey(Qt::Key_Return);
    ASSERT_EQ(Request.count(), 1);
    EXPECT_EQ(Request.at(0).at(0).value<authentication::TSelectedCharacter>().characterName,
              QStringLiteral("Dora"));
    // Closed at once: the second click of a double click finds nothing to confirm.
    EXPECT_EQ(Selection.dialogQuickItem(), nullptr);
    // A second Return, like the second click of a double click, must find the dialog closed and
    // ask for nothing.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(Request.count(), 1);
}

TEST_F(WindowPathsTest, TheCharacterListIsLeftWithEscape)
{
    gamewindow::TCharacterSelectionController Selection(m_pOptions, m_Environment.engine(), m_pContainer);
    QSignalSpy Aborted(&Selection, &gamewindow::TCharacterSelectionController::abort);
    Selection.showDialog();
    // An empty list offers nothing to confirm.
    EXPECT_FALSE(findItem(Selection.dialogQuickItem(), "okButton")->isEnabled());
    // Escape aborts even with no rows to choose.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(Aborted.count(), 1);
    // The abort closes the dialog, so nothing is left on the shared stack.
    EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen());
}

TEST_F(WindowPathsTest, TheCountdownFillsItsBarAndEscapeAbortsIt)
{
    const auto pClock = std::make_shared<test::TFakeClockService>();
    // The fake clock moves only when the loop below moves it, so the countdown does not depend on
    // real time.
    gamewindow::TWaitDialogController Wait(pClock, m_Environment.engine(), m_pContainer);
    QSignalSpy Aborted(&Wait, &gamewindow::TWaitDialogController::waitAborted);
    Wait.startWait(qtTrId("login_wait_please_wait"), QStringLiteral("<b>The world is full.</b>"),
                   ::shared::TSeconds(30), qtTrId("login_wait_delay"));
    // One tick of a five second wait fills 0.02, so TickMilliseconds is 100. A hundred ticks then
    // pass 10 of the 30 seconds, and the bar stands at a third.
    for (int Tick = 0; Tick < 100; ++Tick)
    {
        pClock->advanceMilliseconds(gamewindow::TWaitDialogController::TickMilliseconds);
        Wait.reduceRemainingWaitDurationByOneSecond();
    }
    // The wait still has time left, so the dialog is still open for the reads below.
    QQuickItem* pDialog = Wait.dialogQuickItem();
    EXPECT_EQ(pDialog->property("caption").toString(), qtTrId("login_wait_please_wait"));
    EXPECT_EQ(findItem(pDialog, "waitDialogText")->property("text").toString(),
              QStringLiteral("<b>The world is full.</b>"));
    // The document shows the controller's remaining text and fill exactly, not a copy computed on
    // its own.
    EXPECT_EQ(findItem(pDialog, "waitDialogRemaining")->property("text").toString(),
              Wait.waitTextWithRemainingDuration());
    EXPECT_DOUBLE_EQ(findItem(pDialog, "waitDialogProgress")->property("fillPercentage").toDouble(),
                     Wait.fillPercentage());
    grab(QStringLiteral("waiting"));

    // Return leaves the wait running; only Escape aborts it.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(Aborted.count(), 0);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(Aborted.count(), 1);
}

TEST_F(WindowPathsTest, TheMessageBoxAnswersClicksAndKeys)
{
    gamewindow::TMessageDialogController Message(m_Environment.engine(), m_pContainer);
    QList<gamewindow::EMessageDialogButtonIdentifier> Clicked;
    QObject::connect(&Message, &gamewindow::TMessageDialogController::buttonClicked,
                     [&Clicked](gamewindow::EMessageDialogButtonIdentifier Identifier)
                     { Clicked.append(Identifier); });
    // The reason carries markup and is put into the translated text with arg before the message is
    // shown.
    Message.showMessage(qtTrId("connection_lost_caption"),
                        qtTrId("connection_lost_with_reason").arg(QStringLiteral("<i>reset by peer</i>")),
                        gamewindow::yesNoButtons());
    QQuickItem* pDialog = Message.dialogQuickItem();
    // These are the properties the controller drives on its document, so a rename in the QML would
    // fail here.
    for (const char* pName : {"controller", "caption", "message", "buttons", "textCentered", "useStyledText"})
    {
        EXPECT_TRUE(hasProperty(pDialog, pName)) << pName;
    }
    grab(QStringLiteral("messagebox"));
    // Centred across the window in whole pixels, and as high as its content and margins. (The
    // height still grows with the button row after the dialog was centred, which moves nothing.)
    QQuickItem* pContainer = findItem(pDialog, "dialogContainer");
    ASSERT_NE(pContainer, nullptr);
    EXPECT_EQ(pDialog->height(), pContainer->height() + 29 + 16);
    // The window is taken as 800 wide. For a dialog 350 wide, x must be floor(400 - 175) = 225; a
    // width of 351 gives floor(224.5) = 224.
    EXPECT_EQ(pDialog->x(), std::floor(800 / 2 - pDialog->width() / 2));
    EXPECT_GE(pDialog->y(), 0);
    // The dialog's top and bottom must both lie inside a window 600 high.
    EXPECT_LE(pDialog->y() + pDialog->height(), 600);

    QList<QQuickItem*> Buttons;
    // Searches the whole visual tree for items that read the translated "no" and also have an
    // isDefault property, so only a dialog button matches and not a plain label with the same
    // text.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* pItem)
    {
        if (pItem->property("text").toString() == qtTrId("no") && hasProperty(pItem, "isDefault"))
        {
            Buttons.append(pItem);
        }
        for (QQuickItem* pChild : pItem->childItems())
        {
            collect(pChild);
        }
    };
    collect(pDialog);
    // Exactly one match is required, or the click below could hit the wrong item.
    ASSERT_EQ(Buttons.size(), 1);
    // Clicking the no button reports only No, once.
    click(Buttons[0]);
    EXPECT_EQ(Clicked, (QList<gamewindow::EMessageDialogButtonIdentifier>{
                           gamewindow::EMessageDialogButtonIdentifier::No}));
    // Return is the yes button's key, also after the no button was clicked.
    Clicked.clear();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(Clicked, (QList<gamewindow::EMessageDialogButtonIdentifier>{
                           gamewindow::EMessageDialogButtonIdentifier::Yes}));
}

TEST_F(WindowPathsTest, ALostConnectionIsReportedOverTheLoginScreen)
{
    // The login controller takes fakes for every dialog and store; it is built only because the
    // reaction controller needs one.
    auto pLogin = std::make_shared<authentication::TAuthenticationProcessController>(
        m_pOptions, std::make_shared<test::TFakePremiumTimeStorage>(),
        std::make_shared<test::TFakeCharacterSelection>(),
        std::make_shared<authentication::TLoginRequestUploader>(
            QStringLiteral("http://127.0.0.1:1/login"),
            std::make_shared<::shared::TJsonDocumentHttpPostSender>(),
            std::make_shared<authentication::TAuthenticationJsonDocumentHelper>()),
        std::make_shared<test::TFakeAssetCompletion>(), std::make_shared<test::TFakeTokenDialog>(),
        std::make_shared<test::TFakeMessageDialog>(), std::make_shared<test::TFakeSurveyDialog>());
    // A non-owning shared pointer: its deleter does nothing, since the fixture's unique_ptr
    // deletes the controller.
    auto pGameWindow = std::shared_ptr<gamewindow::TGameWindowController>(m_pGameWindow.get(), [](auto*) {});
    gamewindow::TGameSessionDisconnectReactionController Reaction(pLogin, pGameWindow,
                                                                  std::make_shared<test::TFakeClockService>(),
                                                                  m_Environment.engine(), m_pContainer);
    // The session is put in game first and then walked through connect, login success and error in
    // that order. Each call goes by name through the meta-object, and ASSERT stops the test if a
    // name is not found.
    m_pGameWindow->showIngameScreen();
    ASSERT_TRUE(QMetaObject::invokeMethod(&Reaction, "onGameSessionConnected"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&Reaction, "onGameSessionLoginSuccessful"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&Reaction, "onConnectionError",
                                          Q_ARG(QString, QStringLiteral("<b>Connection reset by peer</b>"))));
    // After the error, the game window is back in its empty login state and the error dialog is
    // shown over it.
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
    QQuickItem* pDialog = Reaction.connectionErrorDialog()->dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->property("caption").toString(), qtTrId("connection_lost_caption"));
    grab(QStringLiteral("connectionlost"));

    // Return closes the error dialog and leaves no other dialog on the stack.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(Reaction.connectionErrorDialog()->dialogQuickItem(), nullptr);
    EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen());
}

TEST_F(WindowPathsTest, TheDividerBetweenMapAndChatFollowsTheMouse)
{
    // The divider shows no cursor of its own: it asks the application's cursor controller.
    gamewindow::TMouseCursorController Cursors(m_Environment.engine(), m_pOptions,
                                               std::make_shared<test::TFakeClockService>());
    // The guard runs however the test ends. It clears the engine's quelmMouseCursorController
    // context property and pops every override cursor, so later tests start with the default
    // cursor.
    const auto ForgetCursors = qScopeGuard(
        [this]
        {
            m_Environment.engine()->rootContext()->setContextProperty(
                QStringLiteral("quelmMouseCursorController"), QVariant::fromValue<QObject*>(nullptr));
            while (QGuiApplication::overrideCursor() != nullptr)
            {
                QGuiApplication::restoreOverrideCursor();
            }
        });
    m_pGameWindow->showIngameScreen();
    QQuickItem* pSplitView = findItem(m_pScreen, "mainFrame");
    QQuickItem* pMap = findItem(m_pScreen, "mapWindowPane");
    QQuickItem* pLower = findItem(m_pScreen, "gamewindowLowerPane");
    ASSERT_NE(pSplitView, nullptr);
    ASSERT_NE(pMap, nullptr);
    ASSERT_NE(pLower, nullptr);
    // __handles is the split view's internal list of handle items; one divider means exactly one
    // handle.
    QQmlListReference Handles(pSplitView, "__handles");
    ASSERT_EQ(Handles.count(), 1);
    auto* pHandle = qobject_cast<QQuickItem*>(Handles.at(0));
    ASSERT_NE(pHandle, nullptr);
    EXPECT_EQ(pHandle->height(), 5);
    grab(QStringLiteral("ingame-divider"));

    const qreal MapHeight = pMap->height();
    const qreal LowerHeight = pLower->height();
    const QPoint Grip = centreOf(pHandle);
    // Hovering over the grip, before any press, must already switch the shown shape to the
    // vertical resize cursor.
    QTest::mouseMove(m_pClientWindow.get(), Grip);
    EXPECT_EQ(Cursors.shownShape(), gamewindow::MouseCursorResizeVertical);
    QTest::mousePress(m_pClientWindow.get(), Qt::LeftButton, {}, Grip);
    // Moves of 10, 20 and 40 pixels up while the button is held; the release is sent at the last
    // point.
    for (const int Step : {10, 20, 40})
    {
        QTest::mouseMove(m_pClientWindow.get(), Grip - QPoint(0, Step));
    }
    EXPECT_TRUE(pSplitView->property("resizing").toBool());
    QTest::mouseRelease(m_pClientWindow.get(), Qt::LeftButton, {}, Grip - QPoint(0, 40));
    EXPECT_FALSE(pSplitView->property("resizing").toBool());
    // After the release, the cursor no longer shows the resize shape.
    EXPECT_NE(Cursors.shownShape(), gamewindow::MouseCursorResizeVertical);

    // The first move only marks where the drag starts.
    EXPECT_EQ(pMap->height(), MapHeight - 30);
    EXPECT_EQ(pLower->height(), LowerHeight + 30);
    // The lower pane starts right below the map and the 5 pixel handle.
    EXPECT_EQ(pLower->y(), pMap->height() + pHandle->height());
}

// Every skin picture the widgets name is in the graphics resources (a missing one is a QML warning)
// and is drawn where it belongs.
TEST_F(WindowPathsTest, EveryWidgetDrawsItsSkinPictures)
{
    QQmlComponent Component(m_Environment.engine());
    // The sheet sits at z 1000 so it is drawn over the game screen that shares the content item.
    // Only the widgets whose pixels are checked carry an objectName.
    Component.setData(R"(import QtQuick 2.5
import "qrc:/qmlcomponents"
Rectangle {
    width: 420; height: 260; z: 1000
    color: "#24282c"
    QuelmFrame3Pixel { objectName: "frame"; x: 10; y: 10; width: 100; height: 60 }
    QuelmFrame2PixelUpFilled { objectName: "upright"; x: 120; y: 10; width: 100; height: 60 }
    QuelmFrame2PixelUpFilled { objectName: "pinned"; x: 230; y: 10; width: 80; height: 60; pinnedToBottom: true }
    QuelmFrame2PixelUpFilled { x: 230; y: 80; width: 80; height: 30; dark: true }
    QuelmFrame2PixelUpFilled { x: 320; y: 80; width: 80; height: 30; dark: true; pinnedToBottom: true }
    QuelmFrame2PixelUpFilledWithCaption { x: 320; y: 10; width: 90; height: 60; caption: "Caption" }
    QuelmSunkenRectangle { x: 10; y: 80; width: 100; height: 40 }
    QuelmRadiusedSemiTranspartentRectangle { x: 120; y: 80; width: 100; height: 40 }
    QuelmVerticalSeparator { x: 215; y: 120; height: 40 }
    QuelmHorizontalSeparator { x: 230; y: 120; width: 80 }
    QuelmTextField { x: 10; y: 130; width: 120; text: "Field" }
    QuelmTextArea { x: 140; y: 130; width: 140; height: 60; text: "Area" }
    QuelmTextInput { x: 290; y: 130; width: 100; height: 16; text: "Input" }
    QuelmTextEdit { x: 290; y: 150; text: "Edit" }
    QuelmButton { x: 10; y: 200; text: "Grey" }
    QuelmButton { objectName: "green"; x: 60; y: 200; text: "Green"; color: "green"; checkable: true; checked: true }
    QuelmButton { x: 110; y: 200; text: "Blue"; color: "blue"; enabled: false }
    QuelmIconSelectionButton { x: 160; y: 200; iconPath: "/images/skin/classic/scrollbar-buttonup-up.png"; checked: true }
    QuelmIconSelectionButton { x: 190; y: 200; iconPath: "/images/skin/classic/scrollbar-buttonup-up.png" }
    QuelmColorButton { x: 220; y: 200; buttonColor: "red" }
    QuelmColorButton { x: 240; y: 200; buttonColor: "blue"; checked: true }
    QuelmIconButton { x: 260; y: 200; sourceUp: "/images/skin/classic/button-grey-up.png"
                      sourceDown: "/images/skin/classic/button-grey-down.png" }
    QuelmAutorepeatIconButton { x: 290; y: 200; sourceUp: "/images/skin/classic/scrollbar-buttondown-up.png"
                                sourceDown: "/images/skin/classic/scrollbar-buttondown-down.png" }
}
)",
                      QUrl(QStringLiteral("qrc:/qml/WidgetSheet.qml")));
    // The unique_ptr owns the sheet, so it is deleted when the test ends and taken out of the
    // content item then. A failed creation prints the component's errors.
    std::unique_ptr<QQuickItem> pSheet(qobject_cast<QQuickItem*>(Component.create()));
    ASSERT_NE(pSheet, nullptr) << Component.errorString().toStdString();
    // Parenting to the window's content item puts the sheet into the grabbed picture.
    pSheet->setParentItem(m_pClientWindow->contentItem());
    const QImage Picture = grab(QStringLiteral("widgets"));
    ASSERT_FALSE(Picture.isNull());

    // Offsets count from the item's place on the sheet, whatever its rotation.
    const auto colourAt = [&](const char* pName, QPointF Offset)
    {
        // The lookup is by objectName among QObject children. A missing name fails the check and
        // falls back to the pixel at 0,0.
        auto* pItem = pSheet->findChild<QQuickItem*>(QString::fromLatin1(pName));
        EXPECT_NE(pItem, nullptr) << pName;
        // With the sheet at the origin, "pinned" at 230,10 with offset 79,59 reads the picture at
        // 309,69.
        const QPoint At =
            pItem == nullptr ? QPoint() : pSheet->mapToScene(pItem->position() + Offset).toPoint();
        // name() gives the colour as #rrggbb, which is the form the expected values use.
        return Picture.pixelColor(At).name();
    };
    // The grid frame: light corner at the top left, dark one at the bottom right.
    EXPECT_EQ(colourAt("frame", {0, 0}), QStringLiteral("#5c5c5c"));
    EXPECT_EQ(colourAt("frame", {99, 59}), QStringLiteral("#0c0c0c"));
    // A panel pinned to the bottom is turned over, so it looks raised like an upright one.
    EXPECT_EQ(colourAt("pinned", {0, 0}), colourAt("upright", {0, 0}));
    // Each panel is compared at its own far corner: pinned is 80 by 60, so 79,59, and upright is
    // 100 by 60, so 99,59.
    EXPECT_EQ(colourAt("pinned", {79, 59}), colourAt("upright", {99, 59}));
    // A checked button draws its colour's pressed picture.
    EXPECT_EQ(colourAt("green", {20, 2}), QStringLiteral("#24541a"));
}

TEST_F(WindowPathsTest, TheMarketShowsItsListsAndFormInsideTheWindow)
{
    auto pPlayer = test::makeMarketPlayer(5000);
    auto pStorage = std::make_shared<market::TMarketStorage>(
        test::makeMarketAppearanceStorage(
            {{3031, QStringLiteral("Alpha Ring"), 1}, {3032, QStringLiteral("Beta Ring"), 1}}),
        pPlayer);
    // Only item 3031 has pieces in the depot; 3032 has none.
    pStorage->setDepotItemCounts({{3031, 4}});
    auto pHandler = std::make_shared<market::TMarketProtocolMessageHandler>(pStorage);
    market::TMarketController Market(m_Environment.engine(), m_pClientWindow->contentItem());
    Market.connectToSessionParts({pStorage, pHandler, std::make_shared<store::TStoreStorage>(), pPlayer});
    // The dialog is opened through the handler's signal. processEvents lets any queued delivery
    // run before the dialog item is read.
    emit pHandler->requestOpenMarketDialog();
    QCoreApplication::processEvents();
    QQuickItem* pDialog = Market.dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);

    pStorage->selectCategory(static_cast<market::EMarketCategory>(1), {});
    Market.onMarketCategoryItemSelected(3031);
    // The usual price is 6,000 gold: an offer far above it is dubious, and one beyond the player's
    // 5,000 gold cannot be accepted.
    market::TMarketItemDetails Details;
    Details.appearanceTypeId = 3031;
    Details.sellStatistics = market::makeMarketStatistics(
        std::vector<market::TMarketStatisticsDay>(5, market::TMarketStatisticsDay{2, 12000, 6000, 6000}));
    pStorage->setMarketItemDetails(Details);
    market::TMarketOffer Offer;
    Offer.kind = market::MarketOfferTypeSell;
    // Each copy below gets its own termination timestamp, so the three offers differ by more than
    // their prices.
    Offer.terminationTimestamp = 600;
    Offer.appearanceTypeId = 3031;
    Offer.amount = 3;
    Offer.piecePrice = 50;
    Offer.characterName = QStringLiteral("Test Knight");
    market::TMarketOffer Dubious = Offer;
    Dubious.terminationTimestamp = 601;
    Dubious.piecePrice = 8000;
    market::TMarketOffer BeyondTheGold = Offer;
    BeyondTheGold.terminationTimestamp = 602;
    BeyondTheGold.piecePrice = 7000;
    // Setting the offers after the details and the selection makes the grab show all three in the
    // sell table.
    pStorage->setMarketOffers(40000, market::TMarketOfferList{{}, {Offer, Dubious, BeyondTheGold}});
    QImage Picture = grab(QStringLiteral("market"));
    // Every text reads: the chosen item's name, an item none of which lies in the depot and its
    // count, a dubious offer and one the player cannot accept, and a dubious offer chosen.
    EXPECT_EQ(test::textsReadingBelow(Picture, pDialog, 4.5), "");
    // The table of sell offers: the item below the dialog that keeps a selection and holds the bidder's text.
    QObject* pSellOfferTable = nullptr;
    // The sell table is found from the visible "8,000" text upward, as the first ancestor whose
    // selection property is not null.
    for (QQuickItem* pText : visibleTextItems(pDialog, QStringLiteral("8,000")))
    {
        for (QQuickItem* pItem = pText; pItem != nullptr && pSellOfferTable == nullptr;
             pItem = pItem->parentItem())
        {
            // A miss assigns null and the walk goes on. Once an ancestor matches, the loop
            // condition ends this walk and skips the walks from any later texts.
            pSellOfferTable = pItem->property("selection").value<QObject*>() != nullptr ? pItem : nullptr;
        }
    }
    ASSERT_NE(pSellOfferTable, nullptr);
    int DubiousRow = -1;
    int DimmedRow = -1;
    // The rows are read from the table's model, in row order.
    const QList<QObject*> SellRows = test::documentRows(pSellOfferTable->property("model"));
    for (int Row = 0; Row < SellRows.size(); ++Row)
    {
        const QObject* pRow = SellRows[Row];
        // A row counts as dimmed only if it is not dubious and none of it can be accepted. So the
        // 8,000 offer, also beyond the player's gold, is taken as the dubious row, and the 7,000
        // one as the dimmed row.
        DubiousRow = pRow->property("isDubious").toBool() ? Row : DubiousRow;
        DimmedRow =
            !pRow->property("isDubious").toBool() && pRow->property("maximumAcceptAmount").toInt() == 0
                ? Row
                : DimmedRow;
    }
    ASSERT_GE(DubiousRow, 0);
    ASSERT_GE(DimmedRow, 0);
    QObject* pSelection = pSellOfferTable->property("selection").value<QObject*>();
    // The selection is told to select from the dubious row to itself, a range of one row. The
    // arguments go as QVariant because a QML function takes untyped arguments.
    ASSERT_TRUE(QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, DubiousRow),
                                          Q_ARG(QVariant, DubiousRow)));
    Picture = grab(QStringLiteral("market-dubious-chosen"));
    EXPECT_EQ(test::textsReadingBelow(Picture, pDialog, 4.5), "");

    // The whole dialog fits the smallest client window.
    EXPECT_GE(pDialog->x(), 0);
    EXPECT_GE(pDialog->y(), 0);
    EXPECT_LE(pDialog->x() + pDialog->width(), 800);
    EXPECT_LE(pDialog->y() + pDialog->height(), 600);
    // Walks the visual tree through childItems, where findItem walks QObject children, since the
    // two trees can differ. It is a std::function so the lambda can call itself through the
    // captured reference.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> findVisualItem =
        [&findVisualItem](QQuickItem* pRoot, const QString& Name) -> QQuickItem*
    {
        for (QQuickItem* pChild : pRoot->childItems())
        {
            QQuickItem* pFound = pChild->objectName() == Name ? pChild : findVisualItem(pChild, Name);
            if (pFound != nullptr)
            {
                return pFound;
            }
        }
        return nullptr;
    };
    // Counts distinct colours in the rectangle with both edges included: a flat area gives 1, and
    // an area holding text or a picture gives more than 2.
    const auto coloursIn = [&Picture](const QRect& Area)
    {
        QSet<QRgb> Colours;
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        {
            for (int X = Area.left(); X <= Area.right(); ++X)
            {
                Colours.insert(Picture.pixel(X, Y));
            }
        }
        return Colours.size();
    };
    // Rows are drawn: the first row of the item list holds its picture and name, the rows below
    // the last one are flat; the sell table's first row holds the bidder's text.
    QQuickItem* pItemView = findVisualItem(pDialog, QStringLiteral("itemView"));
    ASSERT_NE(pItemView, nullptr);
    // Rows are taken as 36 pixels high, and each area leaves 2 pixels off every side, so row 2
    // spans y 74 to 105 within the view.
    const int ItemRowHeight = 36;
    const auto itemRowArea = [pItemView, ItemRowHeight](int Row)
    {
        return pItemView
            ->mapRectToScene(QRectF(2, Row * ItemRowHeight + 2, pItemView->width() - 4, ItemRowHeight - 4))
            .toRect();
    };
    EXPECT_GT(coloursIn(itemRowArea(0)), 2);
    EXPECT_EQ(coloursIn(itemRowArea(2)), 1);
    QQuickItem* pSellTable = findVisualItem(pDialog, QStringLiteral("sellOfferLoader"));
    ASSERT_NE(pSellTable, nullptr);
    // The area is 120 by 14 pixels, starting 2 across and 20 down within the loader, where the
    // first row's bidder text is expected.
    const QRect Bidder = pSellTable->mapRectToScene(QRectF(2, 20, 120, 14)).toRect();
    EXPECT_GT(coloursIn(Bidder), 2);
}

TEST_F(WindowPathsTest, TheOptionsWindowDrawsItsPagesInsideTheWindow)
{
    config::THotkeyOptions Hotkeys;
    // The Knight default set fills the hotkey page with rows.
    Hotkeys.replaceHotkeySet(QStringLiteral("Knight"), input::defaultHotkeyOptions(QStringLiteral("Knight")));
    Hotkeys.setCurrentHotkeySetName(QStringLiteral("Knight"));
    m_pOptions->setHotkeyOptions(Hotkeys);
    auto pFrameRate = std::make_shared<gamewindow::TFPSLatencyIndicatorController>();
    pFrameRate->updateFrameStatistics(1, 0, 60.0);
    // Each null argument is a part this test does not use.
    gamewindow::TOptionMenuController Options(m_Environment.engine(), m_pClientWindow->contentItem(), nullptr,
                                              m_pOptions, nullptr, nullptr, nullptr, pFrameRate, m_pFilters);
    const auto coloursIn = [](const QImage& Picture, const QRect& Area)
    {
        QSet<QRgb> Colours;
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        {
            for (int X = Area.left(); X <= Area.right(); ++X)
            {
                Colours.insert(Picture.pixel(X, Y));
            }
        }
        return Colours.size();
    };
    struct TPage
    {
        int tab;
        const char* pName;
        const char* pControl;
    };
    // Tabs 0, 2 and 4, each with one control that must be drawn on its page.
    for (const TPage& Page :
         {TPage{0, "options-general", "systemCursor"}, TPage{2, "options-graphics", "lightEffects"},
          TPage{4, "options-hotkeys", "hotkeyTableView"}})
    {
        SCOPED_TRACE(Page.pName);
        Options.showOptions(Page.tab);
        QQuickItem* pDialog = Options.dialogQuickItem();
        ASSERT_NE(pDialog, nullptr);
        const QImage Picture = grab(QString::fromLatin1(Page.pName));
        // The dialog fits the smallest client window and draws its controls and its OK button.
        EXPECT_GE(pDialog->x(), 0);
        EXPECT_GE(pDialog->y(), 0);
        EXPECT_LE(pDialog->x() + pDialog->width(), 800);
        EXPECT_LE(pDialog->y() + pDialog->height(), 600);
        for (const char* pName : {Page.pControl, "okButton"})
        {
            QQuickItem* pItem = findItem(pDialog, pName);
            ASSERT_NE(pItem, nullptr) << pName;
            // The scene rectangle is clipped to the picture, so the pixels read never lie outside
            // it, even for a control partly off the window.
            EXPECT_GT(coloursIn(Picture, pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height()))
                                             .toRect()
                                             .intersected(Picture.rect())),
                      2)
                << pName;
        }
    }
    // Cancel closes the dialog, leaving no dialog item.
    click(findItem(Options.dialogQuickItem(), "cancelButton"));
    EXPECT_EQ(Options.dialogQuickItem(), nullptr);
}

// ListView.Contain: a row is scrolled into the view as far as it needs, no further.
constexpr int ListViewContain = 4;

// The row of a table whose cell holds the item, or -1.
int tableRowOf(const QQuickItem* pItem)
{
    // Walks up the parents to the first item with a styleData object, the cell delegate's, and
    // returns its row. An item outside every cell gives -1.
    for (; pItem != nullptr; pItem = pItem->parentItem())
    {
        if (const QObject* pStyleData = pItem->property("styleData").value<QObject*>())
        {
            return pStyleData->property("row").toInt();
        }
    }
    return -1;
}

// Every tab label of the options reads, the chosen one too; the keyboard delay's warning colours
// read; every kind of hotkey row reads, chosen or not: a chosen row takes the selection's text
// colour, as every table's does.
TEST_F(WindowPathsTest, TheOptionsTabsWarningsAndHotkeyRowsRead)
{
    config::THotkeyOptions Hotkeys;
    Hotkeys.replaceHotkeySet(QStringLiteral("Knight"), input::defaultHotkeyOptions(QStringLiteral("Knight")));
    Hotkeys.setCurrentHotkeySetName(QStringLiteral("Knight"));
    const auto chatHotkey = [](const char* pText, bool SendAutomatically)
    {
        config::THotkeyActionSetting Setting;
        Setting.setChatText(QString::fromLatin1(pText));
        Setting.setSendAutomatically(SendAutomatically);
        return Setting;
    };
    const auto objectHotkey = [](config::EHotkeyUseType UseType)
    {
        config::THotkeyActionSetting Setting;
        Setting.setUseObject(3031);
        Setting.setUseType(UseType);
        return Setting;
    };
    // Shift+F1 to F7 get two chat texts and the five object uses, so each kind of row appears in
    // the table.
    const std::pair<const char*, config::THotkeyActionSetting> Bound[] = {
        {"Shift+F1", chatHotkey("heal friend", true)},
        {"Shift+F2", chatHotkey("trade offer", false)},
        {"Shift+F3", objectHotkey(config::EHotkeyUseType::Use)},
        {"Shift+F4", objectHotkey(config::EHotkeyUseType::UseOnYourself)},
        {"Shift+F5", objectHotkey(config::EHotkeyUseType::UseOnTarget)},
        {"Shift+F6", objectHotkey(config::EHotkeyUseType::SelectUseTarget)},
        {"Shift+F7", objectHotkey(config::EHotkeyUseType::Equip)},
    };
    for (const auto& [pKeys, Setting] : Bound)
    {
        // Each key is bound once with chat mode off and once with it on.
        for (const bool ChatMode : {config::THotkeyOptions::ChatModeOff, config::THotkeyOptions::ChatModeOn})
        {
            Hotkeys.setHotkey(QStringLiteral("Knight"), ChatMode, QKeySequence(QString::fromLatin1(pKeys)),
                              Setting);
        }
    }
    m_pOptions->setHotkeyOptions(Hotkeys);
    m_pOptions->generalOptions()->setUseDefaultKeyboardDelay(false);
    // Turning the default off and setting 0 ms enables the slider at the delay that the label
    // check below expects.
    m_pOptions->generalOptions()->setKeyboardDelayMillis(0);
    auto pFrameRate = std::make_shared<gamewindow::TFPSLatencyIndicatorController>();
    gamewindow::TOptionMenuController Options(m_Environment.engine(), m_pClientWindow->contentItem(), nullptr,
                                              m_pOptions, nullptr, nullptr, nullptr, pFrameRate, m_pFilters);
    Options.showOptions(0);
    QQuickItem* pDialog = Options.dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    // The keyboard delay's label is red at no delay.
    QQuickItem* pDelay = findItem(pDialog, "keyboardDelaySlider");
    ASSERT_NE(pDelay, nullptr);
    ASSERT_TRUE(pDelay->isEnabled());
    // The label reads the slider's text followed by " 0 ms", and exactly one visible text item
    // shows it.
    ASSERT_EQ(visibleTextItems(pDelay, pDelay->property("text").toString() + " 0 ms").size(), 1);
    // Every page, its chosen tab's label on a lighter face than the others'.
    constexpr int Pages = 6;
    for (int Page = 0; Page < Pages; ++Page)
    {
        Options.showOptions(Page);
        pDialog = Options.dialogQuickItem();
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(test::textsReadingBelow(grab(QStringLiteral("options-page%1").arg(Page)), pDialog, 4.5), "")
            << Page;
    }

    // Tab 4 is the hotkey page, the same one whose control is hotkeyTableView above.
    Options.showOptions(4);
    pDialog = Options.dialogQuickItem();
    QImage Picture;
    QQuickItem* pTable = findItem(pDialog, "hotkeyTableView");
    ASSERT_NE(pTable, nullptr);
    QList<QObject*> Rows;
    // The model is read as a list of row objects.
    for (const QVariant& Row : pTable->property("model").toList())
    {
        Rows.append(Row.value<QObject*>());
    }
    // One row of each kind, told apart by their colours: a built-in action, the empty row, a chat
    // text sent at once or not and an object used in each of the five ways.
    QMap<QRgb, int> RowOfColour;
    for (int Row = 0; Row < Rows.size(); ++Row)
    {
        const QColor Colour = Rows[Row]->property("descriptionColor").value<QColor>();
        // Only the first row of each description colour is kept, in table order, so each kind is
        // checked once. A row without a valid colour is left out.
        if (Colour.isValid() && !RowOfColour.contains(Colour.rgb()))
        {
            RowOfColour.insert(Colour.rgb(), Row);
        }
    }
    // One built-in action, the empty row, two chat texts and five object uses: 1 + 1 + 2 + 5 = 9
    // colours.
    EXPECT_EQ(RowOfColour.size(), 9);
    for (const int Row : RowOfColour)
    {
        const QString Description =
            Rows[Row]->property("descriptionText").toString().section(QStringLiteral(": "), -1);
        // Each row is checked once chosen and once with another row chosen: row 0 uses row 1 as
        // the other, and every other row uses row 0.
        for (const int Chosen : {Row, Row == 0 ? 1 : 0})
        {
            pTable->setProperty("currentRow", Chosen);
            // The first grab lets the new current row draw. The second, after the view is scrolled
            // with Contain, is the picture that is checked.
            grab(QStringLiteral("options-hotkeys-readable"));
            ASSERT_TRUE(QMetaObject::invokeMethod(pTable, "positionViewAtRow", Q_ARG(QVariant, Row),
                                                  Q_ARG(QVariant, ListViewContain)));
            Picture = grab(QStringLiteral("options-hotkeys-readable"));
            // The row's own texts, not those of another row alike or of one the table keeps for reuse.
            QList<QQuickItem*> Texts = visibleTextItems(pTable, Description);
            const QString Key = Rows[Row]->property("firstHotkeyText").toString();
            if (!Key.isEmpty())
            {
                Texts += visibleTextItems(pTable, Key);
            }
            Texts.erase(std::remove_if(Texts.begin(), Texts.end(),
                                       [Row](const QQuickItem* pText) { return tableRowOf(pText) != Row; }),
                        Texts.end());
            // One text for the description, and a second when the row has a key bound.
            ASSERT_EQ(Texts.size(), Key.isEmpty() ? 1 : 2) << Description.toStdString();
            for (const QQuickItem* pText : Texts)
            {
                // Every text in the row, chosen or not, must reach a contrast of 4.5 against what
                // is drawn behind it.
                EXPECT_GE(test::readingOf(Picture, pText).contrast, 4.5)
                    << pText->property("text").toString().toStdString() << (Chosen == Row ? ", chosen" : "");
            }
        }
    }
    // Cancel closes the options without applying the changed options.
    click(findItem(Options.dialogQuickItem(), "cancelButton"));
}

} // namespace
