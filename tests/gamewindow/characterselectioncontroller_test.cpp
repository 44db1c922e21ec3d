// The character list: premium texts, the login record, the auto close and its real document.
#include "config/clientoptions.h"
#include "gamemodel/gameactionopengetpremiumurl.h"
#include "gamewindow/characterselectioncontroller.h"
#include "gamewindow/characterselectionloginbinding.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/preventautocloseeventfilter.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace
{

using quelm::authentication::TCharacterData;
using quelm::authentication::TSelectedCharacter;
using quelm::authentication::TWorldData;
using quelm::authentication::TWorldList;
using quelm::gamewindow::TCharacterSelectionController;

// Tests the character selection controller. A fixture builds four characters on three worlds, and
// one of those characters points at a world that has no entry. The tests check the premium status
// text and its button, the list entries and their change signals, preselection by name, which
// address a login uses, and the order of closing and login. They also drive the real QML document
// with keys, check that input restarts the auto close, and drive the login binding. The fixture's
// destructor fails any test that left QML warnings behind.
TCharacterData character(const QString& Name, int WorldId, bool Tutorial = false)
{
    TCharacterData Character;
    Character.name = Name;
    Character.worldId = WorldId;
    Character.tutorial = Tutorial;
    return Character;
}

// Each field is derived from the id so a test can predict it. For id 3 this gives name "World3",
// addresses "protected3.example.org" and "unprotected3.example.org", and port 7003. A nonzero
// PreviewState marks the world as a preview.
TWorldData world(int Id, int Location, int PreviewState = 0)
{
    TWorldData World;
    World.id = Id;
    World.name = QStringLiteral("World%1").arg(Id);
    World.protectedAddress = QStringLiteral("protected%1.example.org").arg(Id);
    World.unprotectedAddress = QStringLiteral("unprotected%1.example.org").arg(Id);
    // For world 1 the port is 7001, which the route test expects for Adam.
    World.port = 7000 + Id;
    World.location = Location;
    World.previewState = PreviewState;
    return World;
}

class CharacterSelectionControllerTest : public ::testing::Test
{
protected:
    // The members are built in declaration order, so the environment exists before it makes the
    // options, and the options exist before the controller that receives them.
    CharacterSelectionControllerTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_Controller(m_pOptions, m_Environment.engine(), m_Environment.dialogParent())
    {
        // The rows are Adam (0, world 1), Carla (1, world 3, tutorial), Dora (2, world 2, preview
        // state 1) and Lost (3, world 9). World 9 is not in the list, so Lost has no world.
        m_Controller.setCharactersAndWorlds(
            {character("Adam", 1), character("Carla", 3, true), character("Dora", 2), character("Lost", 9)},
            TWorldList{{1, world(1, 1)}, {2, world(2, 2, 1)}, {3, world(3, 3)}});
    }

    ~CharacterSelectionControllerTest() override
    {
        // Runs after every test body, so a QML warning from any step fails that test and its text
        // is printed.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    TCharacterSelectionController m_Controller;
};

// The state values 0, 1 and 2 show free, premium and free premium, and an account status of 1 or 2
// overrides them with frozen or suspended. At 14 days the premium text is plain. From 13 days down
// it turns red and the button returns.
TEST_F(CharacterSelectionControllerTest, StatusTextAndPremiumButtonFollowStateDaysAndAccountStatus)
{
    const QString Red = QStringLiteral("<font color=#f86060>");
    // Builds the premium text as the premium label followed by " (", the optional colour tag, the
    // days text, the closing tag and ")".
    const auto premium = [](const QString& Days, const QString& Open, const QString& Close)
    { return qtTrId("characterselection_status_premium") + " (" + Open + Days + Close + ")"; };
    struct TCase
    {
        const char* name;
        int state;
        std::uint16_t days;
        int accountStatus;
        QString text;
        bool button;
    };
    const TCase Cases[] = {
        {"free", 0, 0, 0, qtTrId("characterselection_status_free"), true},
        {"free premium", 2, 30, 0, qtTrId("characterselection_status_free_premium"), false},
        {"fourteen days", 1, 14, 0,
         premium(qtTrId("characterselection_status_premiumtime_plural").arg(14), "", ""), false},
        {"thirteen days", 1, 13, 0,
         premium(qtTrId("characterselection_status_premiumtime_plural").arg(13), Red, "</font>"), true},
        {"one day", 1, 1, 0, premium(qtTrId("characterselection_status_premiumtime").arg(1), Red, "</font>"),
         true},
        {"no day", 1, 0, 0,
         premium(qtTrId("characterselection_status_premiumtime_plural").arg(0), Red, "</font>"), true},
        {"frozen", 1, 5, 1, qtTrId("characterselection_status_frozen"), true},
        {"suspended", 2, 5, 2, qtTrId("characterselection_status_suspended"), false},
    };
    // The same controller runs through every case. Each case sets both statuses, so no case
    // depends on the one before it.
    for (const TCase& Case : Cases)
    {
        m_Controller.setAccountStatus(Case.accountStatus);
        m_Controller.setAccountPremiumStatus(Case.state, Case.days);
        EXPECT_EQ(m_Controller.accountPremiumStatus(), Case.text) << Case.name;
        EXPECT_EQ(m_Controller.showGetPremiumButton(), Case.button) << Case.name;
    }
}

TEST_F(CharacterSelectionControllerTest, ListsTheCharactersWithTheirWorldsOnce)
{
    const QList<QObject*> List = m_Controller.characterList();
    ASSERT_EQ(List.size(), 4);
    EXPECT_EQ(List[0]->property("world").toString(), "World1");
    // Dora's world 2 has preview state 1, so its name is wrapped in the preview text.
    EXPECT_EQ(List[2]->property("world").toString(),
              qtTrId("characterselection_preview_world").arg("World2"));
    // Lost's world 9 is missing, so the world text is empty rather than a failure.
    EXPECT_EQ(List[3]->property("world").toString(), "");
    // Adam on world 1 does not offer the route choice, while Carla on world 3 does. The route test
    // below shows what this changes.
    EXPECT_FALSE(List[0]->property("enableDosProtection").toBool());
    EXPECT_TRUE(List[1]->property("enableDosProtection").toBool());

    // The first call differs from the fixture's list, so it emits. The identical second call must
    // not emit again, which gives a count of 1.
    QSignalSpy Changed(&m_Controller, &TCharacterSelectionController::characterListChanged);
    m_Controller.setCharactersAndWorlds({character("Adam", 1)}, TWorldList{{1, world(1, 1)}});
    m_Controller.setCharactersAndWorlds({character("Adam", 1)}, TWorldList{{1, world(1, 1)}});
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(m_Controller.characterList().size(), 1);

    // Setting the same state and days twice emits the change only once.
    QSignalSpy Premium(&m_Controller, &TCharacterSelectionController::accountPremiumStatusChanged);
    m_Controller.setAccountPremiumStatus(1, 20);
    m_Controller.setAccountPremiumStatus(1, 20);
    EXPECT_EQ(Premium.count(), 1);
}

TEST_F(CharacterSelectionControllerTest, PreselectsTheLastCharacterOrTheFirstRow)
{
    // With no last name set, the first row is preselected.
    EXPECT_EQ(m_Controller.lastSelectedIndex(), 0);
    m_Controller.setLastSelectedCharacterName("Dora");
    EXPECT_EQ(m_Controller.lastSelectedIndex(), 2);
    // The name match is case sensitive: "dora" finds nothing and falls back to row 0.
    m_Controller.setLastSelectedCharacterName("dora");
    EXPECT_EQ(m_Controller.lastSelectedIndex(), 0);
}

TEST_F(CharacterSelectionControllerTest, TheRouteChoiceAppliesOnlyToWorldsThatOfferIt)
{
    QSignalSpy Request(&m_Controller, &TCharacterSelectionController::requestCharacterLogin);
    struct TCase
    {
        int row;
        bool protectedRoute;
        QString address;
    };
    // Row 1 (Carla, world 3) takes the unprotected or protected address as the flag says. Row 0
    // (Adam, world 1) gets the protected address either way.
    const TCase Cases[] = {
        {1, false, "unprotected3.example.org"},
        {1, true, "protected3.example.org"},
        {0, false, "protected1.example.org"},
        {0, true, "protected1.example.org"},
    };
    for (const TCase& Case : Cases)
    {
        m_Controller.onUseDosProtectionChanged(Case.protectedRoute);
        // Each confirmation replaces the earlier selection, which is why the size is 1 every time.
        m_Controller.onCharacterSelectionConfirmed({Case.row});
        ASSERT_EQ(m_Controller.selectedCharacters().size(), 1u);
        EXPECT_EQ(m_Controller.selectedCharacters()[0].address, Case.address) << Case.row;
        // The flag is reported back as it was set, even for a world that ignores it.
        EXPECT_EQ(m_Controller.useDosProtection(), Case.protectedRoute);
    }
    // There is one request per confirmation, and the last one is Adam's row 0 with port 7001 from
    // world 1.
    EXPECT_EQ(Request.count(), 4);
    const TSelectedCharacter Last = Request.last().at(0).value<TSelectedCharacter>();
    EXPECT_EQ(Last.characterName, "Adam");
    EXPECT_EQ(Last.port, 7001);
    EXPECT_EQ(Last.worldName, "World1");
}

TEST_F(CharacterSelectionControllerTest, InvalidRowsAreSkippedAndAMissingWorldGivesAnEmptyRecord)
{
    QSignalSpy Request(&m_Controller, &TCharacterSelectionController::requestCharacterLogin);
    // There are only four rows (0 to 3), so both -1 and 4 are skipped. Nothing is left, and no
    // request is emitted.
    m_Controller.onCharacterSelectionConfirmed({-1, 4});
    EXPECT_EQ(Request.count(), 0);
    EXPECT_TRUE(m_Controller.selectedCharacters().empty());

    // Row 7 is skipped while rows 3 and 0 are kept. The first argument of the last request is row
    // 3's record, and since Lost's world is missing it has an empty address and port 0.
    m_Controller.onCharacterSelectionConfirmed({7, 3, 0});
    ASSERT_EQ(m_Controller.selectedCharacters().size(), 2u);
    const TSelectedCharacter First = Request.last().at(0).value<TSelectedCharacter>();
    EXPECT_EQ(First.characterName, "Lost");
    EXPECT_TRUE(First.address.isEmpty());
    EXPECT_EQ(First.port, 0);
}

TEST_F(CharacterSelectionControllerTest, ConfirmingClosesTheDialogBeforeTheLoginStarts)
{
    auto pStack = std::make_shared<quelm::gamewindow::TDialogStackController>(nullptr);
    quelm::gamewindow::TDialogControllerBase::setDialogStack(pStack);
    m_Controller.showDialog();
    ASSERT_EQ(pStack->dialogs().size(), 1u);
    bool DialogGoneAtRequest = false;
    // The lambda runs while the request is being emitted, so it can only see an empty stack and no
    // dialog item if the dialog was closed before the login request.
    QObject::connect(&m_Controller, &TCharacterSelectionController::requestCharacterLogin,
                     [&]() {
                         DialogGoneAtRequest =
                             m_Controller.dialogQuickItem() == nullptr && pStack->dialogs().empty();
                     });
    m_Controller.onCharacterSelectionConfirmed({0});
    EXPECT_TRUE(DialogGoneAtRequest);
    // Confirming also stops the auto close timer, so it cannot abort a login that has already
    // started.
    EXPECT_FALSE(m_Controller.isAutoCloseTimerActive());
    quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
}

// The list as the player meets it at login: it has the keys with the last character chosen; the
// arrows and a first letter move the choice, Tab stays in the list, Return logs the chosen
// character in and Escape gives up.
TEST_F(CharacterSelectionControllerTest, KeysChooseACharacterAndReturnLogsItInWhileEscapeAborts)
{
    ASSERT_TRUE(m_Environment.showWindow(600, 500));
    QQuickWindow* pWindow = m_Environment.window();
    quelm::test::TInstalledDialogStack Stack;
    struct TCase
    {
        const char* name;
        std::vector<Qt::Key> keys;
        Qt::Key answer;
        const char* loggedIn; // null: aborted
    };
    // Each round starts with Dora on row 2. One Up reaches Carla on row 1, and Up, Up, Down goes
    // 2→1→0→1. The key A jumps to the first name beginning with it, Enter acts like Return, and
    // Escape aborts instead of logging in.
    const TCase Cases[] = {
        {"Return at once", {}, Qt::Key_Return, "Dora"},
        {"Up", {Qt::Key_Up}, Qt::Key_Return, "Carla"},
        {"Up, Up, Down", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}, Qt::Key_Enter, "Carla"},
        {"a first letter", {Qt::Key_A}, Qt::Key_Return, "Adam"},
        {"Tab, then Up", {Qt::Key_Tab, Qt::Key_Up}, Qt::Key_Return, "Carla"},
        {"Escape", {Qt::Key_Up}, Qt::Key_Escape, nullptr},
    };
    for (const TCase& Case : Cases)
    {
        QSignalSpy Request(&m_Controller, &TCharacterSelectionController::requestCharacterLogin);
        QSignalSpy Aborted(&m_Controller, &TCharacterSelectionController::abort);
        // The last name is set again each round so that every case starts from row 2.
        m_Controller.setLastSelectedCharacterName("Dora");
        m_Controller.showDialog();
        QQuickItem* pDocument = m_Controller.dialogQuickItem();
        ASSERT_NE(pDocument, nullptr) << Case.name;
        // Checks that the list holds the keys as soon as the dialog opens. On failure it prints
        // whatever holds them instead.
        EXPECT_TRUE(quelm::test::holdsKeys(quelm::test::itemWithId(pDocument, "characterList")))
            << Case.name << ": " << quelm::test::keyHolder(pWindow);
        for (const Qt::Key Key : Case.keys)
        {
            quelm::test::pressKey(pWindow, Key);
        }
        quelm::test::pressKey(pWindow, Case.answer);
        if (Case.loggedIn != nullptr)
        {
            ASSERT_EQ(Request.count(), 1) << Case.name;
            EXPECT_EQ(Request.at(0).at(0).value<TSelectedCharacter>().characterName, Case.loggedIn)
                << Case.name;
        }
        else
        {
            EXPECT_EQ(Request.count(), 0) << Case.name;
            EXPECT_EQ(Aborted.count(), 1) << Case.name;
        }
        // Every answer closes the dialog, so the next round's showDialog builds a new document.
        EXPECT_EQ(m_Controller.dialogQuickItem(), nullptr) << Case.name;
    }
}

TEST_F(CharacterSelectionControllerTest, InputAnywhereRestartsTheAutoCloseAndItsEndAborts)
{
    QSignalSpy Aborted(&m_Controller, &TCharacterSelectionController::abort);
    m_Controller.showDialog();
    // Opening the dialog starts the auto close timer.
    ASSERT_TRUE(m_Controller.isAutoCloseTimerActive());

    QObject Elsewhere;
    QKeyEvent Key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // A key press counts as input, while this Enter event does not, which is why only one
    // prevention signal is expected.
    QEvent Unrelated(QEvent::Enter);
    // The filter sits on the application object: an event sent to any object counts.
    QSignalSpy Prevent(m_Controller.findChild<quelm::gamewindow::TPreventAutoCloseEventFilter*>(),
                       &quelm::gamewindow::TPreventAutoCloseEventFilter::preventAutoClose);
    QCoreApplication::sendEvent(&Elsewhere, &Key);
    QCoreApplication::sendEvent(&Elsewhere, &Unrelated);
    EXPECT_EQ(Prevent.count(), 1);
    EXPECT_TRUE(m_Controller.isAutoCloseTimerActive());

    // Calls the timer's slot by name, as if the time had run out. The assert catches a name that
    // the meta-object cannot find.
    ASSERT_TRUE(QMetaObject::invokeMethod(&m_Controller, "onAutocloseTimer"));
    EXPECT_EQ(Aborted.count(), 1);
    EXPECT_EQ(m_Controller.dialogQuickItem(), nullptr);
    // Closed: further input is not watched any more.
    QCoreApplication::sendEvent(&Elsewhere, &Key);
    // The count stays at 1, so closing the dialog stopped the filter from reporting.
    EXPECT_EQ(Prevent.count(), 1);
}

TEST_F(CharacterSelectionControllerTest, GetPremiumPublishesItsAction)
{
    QSignalSpy Published(&m_Controller, &TCharacterSelectionController::publishGameAction);
    m_Controller.onGetPremiumClicked();
    // One click publishes exactly one action, and the test checks that it is the open-premium-URL
    // action.
    ASSERT_EQ(Published.count(), 1);
    const auto pAction = Published.at(0).at(0).value<std::shared_ptr<quelm::input::IGameAction>>();
    const auto* pPremium = dynamic_cast<const quelm::input::TGameActionOpenGetPremiumUrl*>(pAction.get());
    ASSERT_NE(pPremium, nullptr);
    // These are the type and reason values that the action reports for this click.
    EXPECT_EQ(pPremium->getType(), 144);
    EXPECT_EQ(pPremium->getReason(), 0);
}

TEST_F(CharacterSelectionControllerTest, TheLoginDrivesTheDialogThroughItsBinding)
{
    // A controller of its own, held by a shared pointer because the binding receives it as a
    // shared pointer.
    auto pController = std::make_shared<TCharacterSelectionController>(m_pOptions, m_Environment.engine(),
                                                                       m_Environment.dialogParent());
    quelm::gamewindow::TCharacterSelectionLoginBinding Binding(pController);
    // The spies listen on the binding through the login interface's signals, so the controller's
    // requests have to reach them through the binding.
    QSignalSpy Request(&Binding,
                       &quelm::authentication::ICharacterSelectionController::requestCharacterLogin);
    QSignalSpy Aborted(&Binding, &quelm::authentication::ICharacterSelectionController::abort);
    Binding.setCharacterListAndWorlds({character("Solo", 1, true)}, TWorldList{{1, world(1, 1)}});
    // Logs in by name without opening the dialog, and the record carries the character's tutorial
    // flag.
    Binding.loginCharacterDirectly("Solo");
    EXPECT_EQ(Request.count(), 1);
    EXPECT_EQ(pController->dialogQuickItem(), nullptr);
    ASSERT_EQ(Binding.selectedCharacters().size(), 1u);
    EXPECT_TRUE(Binding.selectedCharacters()[0].tutorial);

    // After the flag is cleared, the next direct login of the same name carries it as false.
    Binding.clearTutorialFlag("Solo");
    Binding.loginCharacterDirectly("Solo");
    EXPECT_FALSE(Binding.selectedCharacters()[0].tutorial);

    // Showing the dialog through the binding opens the controller's document, and the controller's
    // cancel reaches the binding as an abort.
    Binding.showDialog();
    EXPECT_NE(pController->dialogQuickItem(), nullptr);
    pController->onCancelClicked();
    EXPECT_EQ(Aborted.count(), 1);
}

} // namespace
