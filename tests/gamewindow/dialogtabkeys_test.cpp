// Tab and Shift+Tab in every dialog the game shows over its window, pressed as the player presses
// them: the keys stay with an item of the dialog that the player sees, the dialog's own key still
// closes it, and the chat's input line takes the letters typed afterwards.
#include "gamescreenwithchat.h"
#include "servermodaldialogdata.h"

#include "appearances/outfitappearanceinstance.h"
#include "authentication/characterdata.h"
#include "authentication/surveyinformation.h"
#include "authentication/worlddata.h"
#include "chat/whiteblacklist.h"
#include "game/playerdata.h"
#include "game/selectoutfitdialogdata.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionreportcharacter.h"
#include "gamemodel/gameactionshowtutorialhint.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamemodel/vipdata.h"
#include "gamewindow/aboutdialogcontroller.h"
#include "gamewindow/bugreportdialogcontroller.h"
#include "gamewindow/characterselectioncontroller.h"
#include "gamewindow/crashreportdialogcontroller.h"
#include "gamewindow/deathdialogcontroller.h"
#include "gamewindow/editminimapmarkerdialogcontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "gamewindow/editvipdialogcontroller.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/inspectobjectdialogcontroller.h"
#include "gamewindow/inspectplayerdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/openchatchanneldialogcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/preydialogcontroller.h"
#include "gamewindow/questlogcontroller.h"
#include "gamewindow/recordkeyboardshortcutdialogcontroller.h"
#include "gamewindow/reportviolationcontroller.h"
#include "gamewindow/selectoutfitdialogcontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "gamewindow/splitstackdialogcontroller.h"
#include "gamewindow/storedialogcontroller.h"
#include "gamewindow/storepurchaseconfirmationdialogcontroller.h"
#include "gamewindow/storepurchasesuccessdialogcontroller.h"
#include "gamewindow/surveyinvitationdialogcontroller.h"
#include "gamewindow/surveyinvitationloginbinding.h"
#include "gamewindow/transfercreditsdialogcontroller.h"
#include "gamewindow/tutorialhintdialogcontroller.h"
#include "gamewindow/waitdialogcontroller.h"
#include "gamewindow/whiteblacklistdialogcontroller.h"
#include "minimap/minimapmarkerstorage.h"
#include "prey/preystorage.h"
#include "questlog/questlogstorage.h"
#include "reporting/bugreportprotocolmessagehandler.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "shared/crashreportdata.h"
#include "shared/downloadpool.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "store/storeprotocolmessagehandler.h"
#include "store/storerecords.h"
#include "support/fakeclockservice.h"
#include "support/storemessages.h"

#include <gtest/gtest.h>

#include <QtNetwork/QNetworkAccessManager>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

// Runs every dialog the game can show over its window through the player's keys, and checks that
// the keyboard focus never leaves the dialog on top. Each table row opens its dialog through a
// controller made with make, which keeps the controller alive in m_Controllers until
// forgetControllers closes and drops it. Each test follows the same order: the game is shown with
// the keys in the chat, the dialog is opened, goToThePage moves it to its page, Tabs or covering
// dialogs follow, then closeAsThePlayerDoes, closed, and a check of the chat's text. A second
// fixture stacks several kinds of dialog in a seeded random order and checks after every step that
// a typed letter reaches only the item that holds the keys.
class DialogTabKeysTest;

// One row of the parameter table, filled in by position in cases(). The defaults give a plain
// case: Escape closes the dialog, no keys come first, and no page is checked.
struct TDialogCase
{
    // Used as the test name suffix and by PrintTo, so it must be unique in the table and a valid
    // gtest name.
    const char* name;
    // Opens the dialog over the game as the game opens it; the controller that shows it.
    std::function<TDialogControllerBase*(DialogTabKeysTest&)> open;
    // The keys that close it, in order; those before the last leave it open (a page goes back).
    std::vector<Qt::Key> closingKeys = {Qt::Key_Escape};
    // A dialog that takes every key as its own closes only by this button's click.
    const char* closingButton = nullptr;
    // Keys that first take the dialog to the page the case is about, and that page's state.
    std::vector<Qt::Key> firstKeys = {};
    // Compared with the document's "state" property. Null means the case checks no page.
    const char* page = nullptr;
    // A dialog that records the keys pressed shows the last one in the text of this item.
    const char* recordedKeyShownBy = nullptr;
    // The world replaces a question of its own instead of asking another over it.
    bool worldAsksOverIt = true;
};

// gtest finds this PrintTo for the parameter type and uses it in failure messages, so only the
// name is printed and not the std::function members.
void PrintTo(const TDialogCase& Case, std::ostream* pStream)
{
    *pStream << Case.name;
}

// Parameterised by TDialogCase. DialogsOverEachOtherKeysTest derives from it to reuse its helpers
// under TEST_F.
class DialogTabKeysTest : public test::TGameScreenWithChatTest,
                          public ::testing::WithParamInterface<TDialogCase>
{
public:
    // Static, so INSTANTIATE_TEST_SUITE_P can build the table when tests are registered, before
    // any fixture exists.
    static std::vector<TDialogCase> cases();

protected:
    // The openers are static and take the fixture, so they fit the TDialogCase::open signature.
    // One opener can serve several table rows and the stacking test's kinds.
    static TDialogControllerBase* openQuestLog(DialogTabKeysTest& Test);
    static TDialogControllerBase* openReport(DialogTabKeysTest& Test);
    static TDialogControllerBase* openBugReport(DialogTabKeysTest& Test);
    static TDialogControllerBase* openEditText(DialogTabKeysTest& Test);
    static TDialogControllerBase* openRecorder(DialogTabKeysTest& Test);

    // The derived destructor body runs before the base fixture's members are destroyed. Dialogs
    // left open therefore close while the window and the dialog stack still exist.
    ~DialogTabKeysTest() override { forgetControllers(); }

    // A case that stopped half-way leaves its dialog open: it closes before its controller goes.
    void forgetControllers()
    {
        // Entries that qobject_cast cannot turn into a dialog controller are only released, never
        // closed.
        for (const std::shared_ptr<QObject>& pController : m_Controllers)
        {
            if (auto* pDialog = qobject_cast<TDialogControllerBase*>(pController.get()))
            {
                pDialog->closeDialog();
            }
        }
        // Drops this vector's ownership. A controller that another entry still holds, such as the
        // survey controller held by its binding, lives until that entry is released too.
        m_Controllers.clear();
        // Runs the deletions scheduled with deleteLater by the closes above, so the old documents
        // are gone before the next round opens a new dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The controller is owned by m_Controllers. The returned reference stays valid until
    // forgetControllers or the fixture's end. The type must derive from QObject, because its
    // shared_ptr has to convert to shared_ptr<QObject>.
    template <typename TController, typename... TArguments> TController& make(TArguments&&... Arguments)
    {
        auto pController = std::make_shared<TController>(std::forward<TArguments>(Arguments)...);
        m_Controllers.push_back(pController);
        return *pController;
    }
    QQmlEngine* engine() { return m_Environment.engine(); }
    // Dereferences the replay's session, so a session must already exist.
    game::TSessiondumpGameSession& session() { return *m_Replay.session(); }
    // Each call builds a new image manager with its own download pool, so the two store cases
    // share nothing.
    std::shared_ptr<store::TDynamicallyLoadedImageManager> storeImages()
    {
        return std::make_shared<store::TDynamicallyLoadedImageManager>(
            std::make_shared<::shared::TDownloadPool>(
                1, std::make_shared<::shared::QNetworkAccessManagerWrapper>(
                       std::make_shared<QNetworkAccessManager>())),
            std::make_shared<sprites::TSpritesheetDecompressorSynchronous>());
    }
    // The server's question, as its session hands it to the dialog.
    static std::function<TDialogControllerBase*(DialogTabKeysTest&)> serverQuestion(int Choices)
    {
        // Choices is captured by value, so the same factory can serve the table rows and the cover
        // list. The controller gets the session first, and only then does the session's handler
        // emit the question. With Choices = 0 the question has no choices; the other uses pass 3.
        return [Choices](DialogTabKeysTest& Test) -> TDialogControllerBase*
        {
            auto& dialog = Test.make<TServerModalDialogController>(Test.engine(), Test.dialogParent());
            dialog.setGameSession(Test.m_Replay.session());
            emit Test.session().getServerModalDialogProtocolMessageHandler()->openModalDialog(
                test::serverModalDialogData(Choices, 2));
            return &dialog;
        };
    }
    // The game's question with a yes and a no, which an answer closes.
    static TDialogControllerBase* showMessage(DialogTabKeysTest& Test)
    {
        // Set before the message is shown, so the first answer, Return for yes or Escape for no,
        // closes the dialog. The cover checks rely on this, because they expect the cover's
        // document to be gone after its answer.
        auto& dialog = Test.make<TMessageDialogController>(Test.engine(), Test.dialogParent());
        dialog.setCloseOnButtonClick(true);
        dialog.showMessage(QStringLiteral("Hotkey"), QStringLiteral("Replace it?"), yesNoButtons());
        return &dialog;
    }

    // Whether the item that has the window's keys is one the player sees inside the dialog.
    bool closed(const TDialogControllerBase& Dialog) const
    {
        // True only when this dialog has no document and the stack holds no dialog at all. Any
        // other dialog still open makes it false.
        return Dialog.dialogQuickItem() == nullptr && m_pStack->dialogs().empty();
    }
    void closeAsThePlayerDoes(const TDialogCase& Case, TDialogControllerBase& Dialog);
    void goToThePage(const TDialogCase& Case, TDialogControllerBase& Dialog);
    // nullopt means the focused item takes no text, so there is nothing typed to compare.
    std::optional<QString> typingShown(const TDialogCase& Case, const TDialogControllerBase& Dialog) const;

    std::vector<std::shared_ptr<QObject>> m_Controllers;
};

// A case closes either by one click on closingButton or by its closingKeys pressed in order, never
// by both.
void DialogTabKeysTest::closeAsThePlayerDoes(const TDialogCase& Case, TDialogControllerBase& Dialog)
{
    QQuickWindow* pWindow = m_pClientWindow.get();
    // The click path returns at once and ignores closingKeys. RecordKeyboardShortcut lists none.
    if (Case.closingButton != nullptr)
    {
        QQuickItem* pButton = Dialog.dialogQuickItem()->findChild<QQuickItem*>(Case.closingButton);
        // A fatal assertion here only leaves this helper, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE(pButton, nullptr) << Case.closingButton;
        test::clickCentre(pButton);
        return;
    }
    // For QuestLogMissions the keys are {Escape, Escape}. After key 0 (0 + 1 < 2) the dialog must
    // still hold the keys and its state must no longer be "QUESTLINE"; key 1 closes it. A single
    // closing key gets no check in between.
    for (std::size_t key = 0; key < Case.closingKeys.size(); ++key)
    {
        test::pressKey(pWindow, Case.closingKeys[key]);
        if (key + 1 < Case.closingKeys.size())
        {
            ASSERT_TRUE(keysInside(Dialog))
                << "after closing key " << key << ", " << test::keyHolder(pWindow);
            EXPECT_TRUE(Case.page == nullptr ||
                        Dialog.dialogQuickItem()->property("state").toString() != QLatin1String(Case.page))
                << "the page went back";
        }
    }
}

// Presses firstKeys in order. In ReportViolationComment, for example, Down picks a reason and
// Return moves on to the "STEP2" page.
void DialogTabKeysTest::goToThePage(const TDialogCase& Case, TDialogControllerBase& Dialog)
{
    for (const Qt::Key Key : Case.firstKeys)
    {
        test::pressKey(m_pClientWindow.get(), Key);
    }
    // A page may turn only once a timer of its document has run.
    const auto OnPage = [&]
    { return Dialog.dialogQuickItem()->property("state").toString() == QLatin1String(Case.page); };
    // A null page skips the wait. Otherwise waitUntil polls until the state matches, or fails with
    // the page's name.
    ASSERT_TRUE(Case.page == nullptr || test::waitUntil(OnPage)) << Case.page;
}

// What the player sees of the keys typed into the dialog: the text of the field that holds them,
// or of the item that shows a recorded key; nothing for an item that takes no text.
std::optional<QString> DialogTabKeysTest::typingShown(const TDialogCase& Case,
                                                      const TDialogControllerBase& Dialog) const
{
    // By default the text is read from the window's focused item.
    QQuickItem* pShown = m_pClientWindow->activeFocusItem();
    // A recorder shows the recorded key in a named item whatever holds the focus, so that item is
    // read instead.
    if (Case.recordedKeyShownBy != nullptr)
    {
        pShown = Dialog.dialogQuickItem()->findChild<QQuickItem*>(Case.recordedKeyShownBy);
    }
    else if (pShown == nullptr || pShown->property("readOnly").toBool() ||
             !(pShown->inherits("QQuickTextInput") || pShown->inherits("QQuickTextEdit")))
    {
        // An empty focus, a read-only field, or an item that is neither a text input nor a text
        // edit gives nullopt.
        return std::nullopt;
    }
    // "(no item)" appears only when recordedKeyShownBy names no item in the document, so the
    // comparison fails and shows that text.
    return pShown != nullptr ? pShown->property("text").toString() : QStringLiteral("(no item)");
}

// The dialog is opened through the game action, and only then does the quest storage receive one
// line (id 5), which Down and Return can later select in QuestLogMissions.
TDialogControllerBase* DialogTabKeysTest::openQuestLog(DialogTabKeysTest& Test)
{
    auto& dialog = Test.make<TQuestLogController>(Test.engine(), Test.dialogParent());
    dialog.connectToGameSession(Test.m_Replay.session());
    dialog.handleGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenQuestLog));
    questlog::TQuestLine Line;
    Line.id = 5;
    Line.name = QStringLiteral("The Lost Ring");
    Test.session().getQuestLogStorage()->setQuestLines({Line});
    // The list shows the lines once the loop turns.
    QCoreApplication::processEvents();
    return &dialog;
}

// Opened by the report-name game action for "Someone", with the fixture's clock.
TDialogControllerBase* DialogTabKeysTest::openReport(DialogTabKeysTest& Test)
{
    auto& dialog =
        Test.make<TReportViolationController>(Test.m_Services.clock, Test.engine(), Test.dialogParent());
    dialog.setGameSession(Test.m_Replay.session());
    dialog.handleReportGameAction(std::make_shared<input::TGameActionReportCharacter>(
        input::GameActionReportName, QStringLiteral("Someone")));
    return &dialog;
}

// The session's handler announces that bugs may be reported after the controller has the session,
// and only then is the report dialog shown.
TDialogControllerBase* DialogTabKeysTest::openBugReport(DialogTabKeysTest& Test)
{
    auto& dialog = Test.make<TBugReportDialogController>(Test.engine(), Test.dialogParent());
    dialog.setGameSession(Test.m_Replay.session());
    emit Test.session().getGameProtocolMessageHandler()->canReportBugsSettingReceived(true);
    dialog.showReportOtherDialog();
    return &dialog;
}

TDialogControllerBase* DialogTabKeysTest::openEditText(DialogTabKeysTest& Test)
{
    auto& dialog = Test.make<TEditTextController>(Test.engine(), Test.dialogParent());
    dialog.showEditGuildMessageDialog(QStringLiteral("Meet at the depot"));
    return &dialog;
}

// Uses the fixture's filter manager. The recorder takes every key as its own, so its table row
// closes by cancelButton and reads its last key from "keySequenceText".
TDialogControllerBase* DialogTabKeysTest::openRecorder(DialogTabKeysTest& Test)
{
    auto& dialog = Test.make<TRecordKeyboardShortcutDialogController>(
        true, false, QKeySequence(), QStringLiteral("Attack"), QList<QKeySequence>{}, Test.m_pFilters,
        Test.engine(), Test.dialogParent());
    dialog.showDialog();
    return &dialog;
}

// Rows fill TDialogCase by position: name, open, closingKeys, closingButton, firstKeys, page,
// recordedKeyShownBy, worldAsksOverIt. "QuestLogMissions" sets two Escapes and the QUESTLINE page.
// "RecordKeyboardShortcut" leaves the keys empty and names cancelButton. The two server rows set
// worldAsksOverIt to false.
std::vector<TDialogCase> DialogTabKeysTest::cases()
{
    using TTest = DialogTabKeysTest;
    return {
        {"About",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog =
                 Test.make<TAboutDialogController>(Test.m_Services.fileSystem, QStringLiteral("11.10"),
                                                   QStringLiteral("1"), Test.engine(), Test.dialogParent());
             dialog.showDialog();
             return &dialog;
         }},
        {"BugReport", openBugReport},
        {"CharacterSelection",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TCharacterSelectionController>(Test.m_Services.clientOptions,
                                                                     Test.engine(), Test.dialogParent());
             authentication::TCharacterData Character;
             Character.name = QStringLiteral("Knight");
             Character.worldId = 1;
             authentication::TWorldData World;
             World.id = 1;
             World.name = QStringLiteral("Testworld");
             // The character's worldId 1 matches both the map key and World.id, so the list can
             // pair the character with its world.
             dialog.setCharactersAndWorlds({Character}, authentication::TWorldList{{1, World}});
             dialog.showDialog();
             return &dialog;
         }},
        {"CrashReport",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TCrashReportDialogController>(Test.engine(), Test.dialogParent());
             // The crash data is built from a small JSON text naming the server.
             dialog.showDialog(std::make_shared<::shared::TCrashReportData>(R"({"Server":"Testworld"})"));
             return &dialog;
         }},
        {"EditMinimapMarker",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TEditMinimapMarkerDialogController>(
                 std::make_shared<minimap::TMinimapMarkerStorage>(), Test.engine(), Test.dialogParent());
             dialog.showDialog(QStringLiteral("The cave"), 3);
             return &dialog;
         }},
        {"EditTextEditable", openEditText},
        {"EditTextReadOnly",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TEditTextController>(Test.engine(), Test.dialogParent());
             dialog.showReadOnlyText(QStringLiteral("Rules"), QStringLiteral("line\n").repeated(50));
             return &dialog;
         }},
        {"EditVip",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TEditVipDialogController>(Test.engine(), Test.dialogParent());
             creatures::TVipData Vip;
             Vip.id = 7;
             Vip.name = QStringLiteral("Bard");
             creatures::TVipGroupData Group;
             Group.id = 1;
             Group.name = QStringLiteral("Friends");
             Group.editable = true;
             // The one group is keyed 1 in the map, matches its id, and is editable.
             dialog.showDialog(Vip, {{1, Group}});
             return &dialog;
         }},
        {"GenericEnterText",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TGenericEnterTextDialogController>(QStringLiteral("Name"),
                                                                         QStringLiteral("Enter a name"), 30,
                                                                         Test.engine(), Test.dialogParent());
             dialog.showDialog(QStringLiteral("Knight"));
             return &dialog;
         }},
        {"Imbuing",
         [](TTest& Test) -> TDialogControllerBase*
         {
             // The shrine belongs to the base fixture through m_pShrine and is not in
             // m_Controllers, so forgetControllers never closes it. The case's own closing key
             // does.
             Test.openShrine();
             return Test.m_pShrine.get();
         }},
        {"InspectObject",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TInspectObjectDialogController>(Test.m_Services.clientOptions,
                                                                      Test.engine(), Test.dialogParent());
             dialog.setGameSession(Test.m_Replay.session());
             TInspectObjectData Entry;
             Entry.name = QStringLiteral("apple");
             // The controller has the session before the handler emits, so the open request is
             // sent to a bound controller.
             emit Test.session().getGameProtocolMessageHandler()->requestOpenInspectObjectDialog({Entry});
             return &dialog;
         }},
        {"InspectPlayer",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TInspectPlayerDialogController>(Test.m_Services.clientOptions,
                                                                      Test.engine(), Test.dialogParent());
             dialog.setGameSession(Test.m_Replay.session());
             TInspectObjectData Entry;
             Entry.name = QStringLiteral("Tester");
             Entry.category = 99;
             Entry.details = {{QStringLiteral("Level"), QStringLiteral("8")}};
             Entry.pAppearanceInstance = test::TSessionServices::factory()->createOutfitInstanceWithColors(
                 assetgenerator::outfit::Citizen, 2, appearances::TOutfitColors(), 0, 0);
             // The entry gets details and an outfit appearance before the handler emits the
             // request.
             emit Test.session().getGameProtocolMessageHandler()->requestOpenInspectPlayerDialog({Entry});
             return &dialog;
         }},
        {"OpenChatChannel",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TOpenChatChannelDialogController>(Test.engine(), Test.dialogParent());
             dialog.showDialog(
                 {std::make_shared<chat::TChannelIDChatChannelIdentifier>(3, QStringLiteral("World Chat"))});
             return &dialog;
         }},
        {"OptionMenu",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TOptionMenuController>(
                 Test.engine(), Test.dialogParent(), nullptr, Test.m_Services.clientOptions,
                 Test.m_pChatModeManager, nullptr, nullptr,
                 std::make_shared<TFPSLatencyIndicatorController>(), Test.m_pFilters);
             // The options dialog is shown only after the controller is built with the fixture's
             // options, chat mode manager and filter manager.
             dialog.showOptions(0);
             return &dialog;
         }},
        {"Prey",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TPreyDialogController>(Test.m_Services.clientOptions, Test.engine(),
                                                             Test.dialogParent());
             Test.session().getPlayerData()->setHasReachedMain(1);
             prey::TPreyStorage& Slots = *Test.session().getPreyStorage();
             // Every slot from 0 to SlotCount - 1 is made inactive and marked received before the
             // controller connects to the session and shows the dialog.
             for (quint8 Slot = 0; Slot < prey::TPreyStorage::SlotCount; ++Slot)
             {
                 Slots.setSlotInactive(Slot);
                 Slots.markSlotReceived(Slot);
             }
             dialog.connectToGameSession(Test.m_Replay.session());
             dialog.showDialog();
             return &dialog;
         }},
        {"QuestLog", openQuestLog},
        // Escape goes back to the list of quest lines first.
        {"QuestLogMissions",
         openQuestLog,
         {Qt::Key_Escape, Qt::Key_Escape},
         nullptr,
         {Qt::Key_Down, Qt::Key_Return},
         "QUESTLINE"},
        {"RecordKeyboardShortcut", openRecorder, {}, "cancelButton", {}, nullptr, "keySequenceText"},
        {"ReportViolation", openReport},
        // A reason chosen, Return goes on to the comment.
        {"ReportViolationComment",
         openReport,
         {Qt::Key_Escape},
         nullptr,
         {Qt::Key_Down, Qt::Key_Return},
         "STEP2"},
        {"SelectOutfit",
         [](TTest& Test) -> TDialogControllerBase*
         {
             // The message names one outfit both as the current outfit and as the only one
             // available, so the dialog opens with a choice that exists.
             auto& dialog = Test.make<TSelectOutfitDialogController>(test::TSessionServices::factory(),
                                                                     Test.m_Services.clientOptions,
                                                                     Test.engine(), Test.dialogParent());
             dialog.connectToGameSession(Test.m_Replay.session());
             protobuf::protocol::GameserverMessageOutfit Message;
             Message.mutable_outfit()->set_outfit_id(assetgenerator::outfit::Citizen);
             auto* pAvailable = Message.add_available_outfits();
             pAvailable->set_outfit_id(assetgenerator::outfit::Citizen);
             pAvailable->set_name("Citizen");
             emit Test.session().getPlayerProtocolMessageHandler()->showSelectOutfitDialog(
                 std::make_shared<game::TSelectOutfitDialogData>(Message));
             return &dialog;
         }},
        {"ServerModalWithChoices", serverQuestion(3), {Qt::Key_Escape}, nullptr, {}, nullptr, nullptr, false},
        {"ServerModalWithoutChoices",
         serverQuestion(0),
         {Qt::Key_Escape},
         nullptr,
         {},
         nullptr,
         nullptr,
         false},
        {"SplitStack",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TSplitStackDialogController>(Test.engine(), Test.dialogParent());
             dialog.setGameSession(Test.m_Replay.session());
             auto pMove = std::make_shared<input::TGameActionMoveObject>(
                 std::make_shared<input::TLocationContainerWithSlotGameActionContext>(0, 2),
                 std::make_shared<input::TObjectApperanceTypeGameActionContext>(
                     assetgenerator::object::Coins),
                 37);
             // The move gets its destination context before the dialog receives it.
             pMove->setDestinationLocationContext(
                 std::make_shared<input::TLocationInventoryGameActionContext>(10));
             dialog.onShowSplitStackDialog(pMove);
             return &dialog;
         }},
        {"Store",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TStoreDialogController>(
                 Test.storeImages(), Test.m_Services.clientOptions, Test.engine(), Test.dialogParent());
             dialog.connectToGameSession(Test.m_Replay.session());
             // The controller connects to the session first; the session's store handler then
             // receives the shop message with one category.
             Test.session().getStoreProtocolMessageHandler()->handleIngameShopMessage(
                 test::makeIngameShop(1250, 500, {{"Home", "What is new", "", 1, {}}})
                     .GetExtension(protobuf::protocol::GameserverMessageIngameShop::extension));
             return &dialog;
         }},
        {"StorePurchaseConfirmation",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TStorePurchaseConfirmationDialogController>(
                 Test.storeImages(), Test.engine(), Test.dialogParent());
             store::TStoreOffer Offer;
             Offer.offerID = 7;
             Offer.name = QStringLiteral("Cape");
             Offer.price = 250;
             Offer.canBeBought = true;
             dialog.showDialog(Offer);
             return &dialog;
         }},
        {"StorePurchaseSuccess",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog =
                 Test.make<TStorePurchaseSuccessDialogController>(Test.engine(), Test.dialogParent());
             dialog.showDialog(QStringLiteral("You bought a cape."));
             return &dialog;
         }},
        {"SurveyInvitation",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TSurveyInvitationDialogController>(Test.m_Services.clientOptions,
                                                                         Test.engine(), Test.dialogParent());
             TSurveyInformation Survey;
             Survey.id = 1;
             Survey.invitationText = QStringLiteral("Tell us what you think.");
             Survey.invitationToken = QStringLiteral("token");
             Survey.endTimestamp = 1805112000;
             // m_Controllers.back() is the survey controller made just above, so no other make may
             // come between them. The binding, not the controller, shows the dialog.
             auto& binding = Test.make<TSurveyInvitationLoginBinding>(
                 std::static_pointer_cast<TSurveyInvitationDialogController>(Test.m_Controllers.back()));
             binding.setSurveyInformation(Survey);
             binding.showDialog();
             return &dialog;
         }},
        {"TransferCredits",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TTransferCreditsDialogController>(Test.engine(), Test.dialogParent());
             dialog.showDialog(123456, 25);
             return &dialog;
         }},
        {"TutorialHint",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TTutorialHintDialogController>(Test.engine(), Test.dialogParent());
             dialog.onGameActionPublished(std::make_shared<input::TGameActionShowTutorialHint>(1));
             return &dialog;
         }},
        {"Wait",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog =
                 Test.make<TWaitDialogController>(Test.m_Services.clock, Test.engine(), Test.dialogParent());
             // The countdown runs on the fixture's clock.
             dialog.startWait(QStringLiteral("Please wait"), QStringLiteral("Trying again"),
                              ::shared::TSeconds(30), QStringLiteral("%1"));
             return &dialog;
         }},
        {"WhiteBlacklist",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TWhiteBlacklistDialogController>(
                 Test.engine(), Test.dialogParent(),
                 std::make_shared<chat::TWhiteBlacklist>(Test.m_Services.clientOptions));
             dialog.handleGameAction(
                 std::make_shared<input::TGameActionSimple>(input::GameActionOpenWhiteBlacklist));
             return &dialog;
         }},
        {"Market",
         [](TTest& Test) -> TDialogControllerBase*
         {
             // Like the shrine, the market belongs to the base fixture, not to m_Controllers.
             Test.openMarket();
             return Test.m_pMarket.get();
         }},
        {"Message", showMessage},
        {"Death",
         [](TTest& Test) -> TDialogControllerBase*
         {
             auto& dialog = Test.make<TDeathDialogController>(Test.engine(), Test.dialogParent());
             dialog.showDeadMessage(1, 100);
             return &dialog;
         }},
    };
}

// After each of 0 to 4 Tabs or Shift+Tabs the keys are with an item of the dialog that the player
// sees; the dialog's closing key then closes it and the next letters go to the chat's input line.
TEST_P(DialogTabKeysTest, TabsKeepTheKeysInTheDialogWhoseKeyThenClosesItForTheChat)
{
    const TDialogCase& Case = GetParam();
    QQuickWindow* pWindow = m_pClientWindow.get();
    ASSERT_NO_FATAL_FAILURE(showTheGameWithTheKeysInTheChat());
    // Starts from the chat's current text. Each round adds the "ab" typed after its close.
    std::string expected = typedIntoTheChat();
    for (const bool Backwards : {false, true})
    {
        // Forward runs use 0 to 4 Tabs; backward runs use 1 to 4, because 0 Shift+Tabs would
        // repeat the forward round with none. That makes nine rounds per case and nine "ab" in
        // expected.
        for (int tabs = Backwards ? 1 : 0; tabs <= 4; ++tabs)
        {
            SCOPED_TRACE(std::to_string(tabs) + (Backwards ? " Shift+Tabs" : " Tabs"));
            TDialogControllerBase* pDialog = Case.open(*this);
            ASSERT_NE(pDialog, nullptr);
            // Some dialogs take the keys only after the event loop turns, so the test waits rather
            // than checking once.
            ASSERT_TRUE(test::waitUntil([&] { return keysInside(*pDialog); })) << test::keyHolder(pWindow);
            ASSERT_NO_FATAL_FAILURE(goToThePage(Case, *pDialog));
            for (int tab = 1; tab <= tabs; ++tab)
            {
                if (Backwards)
                {
                    // Shift+Tab is sent as Backtab with the Shift modifier.
                    test::pressKey(pWindow, Qt::Key_Backtab, Qt::ShiftModifier);
                }
                else
                {
                    test::pressKey(pWindow, Qt::Key_Tab);
                }
                ASSERT_TRUE(keysInside(*pDialog)) << "after " << tab << ": " << test::keyHolder(pWindow);
            }
            ASSERT_NO_FATAL_FAILURE(closeAsThePlayerDoes(Case, *pDialog));
            ASSERT_TRUE(closed(*pDialog)) << test::keyHolder(pWindow);
            test::typeText(pWindow, QStringLiteral("ab"));
            expected += "ab";
            ASSERT_EQ(typedIntoTheChat(), expected) << test::keyHolder(pWindow);
            // Each round opens a fresh controller. Fixture-owned ones, such as the shrine and the
            // market, are reopened through their helpers.
            forgetControllers();
        }
    }
}

// A message, then the world's question, shown over the dialog and answered with its key: the keys go
// back to the item of the page that had them, first where the page put them, then where a Tab took
// them. The answer's key stays with the dialog that it answered, a letter typed next shows in that
// item (a recorder records it), and the dialog's own key then closes it for the chat.
TEST_P(DialogTabKeysTest, ADialogAnsweredOverItGivesTheKeysBackToTheItemThatHadThem)
{
    const TDialogCase& Case = GetParam();
    QQuickWindow* pWindow = m_pClientWindow.get();
    ASSERT_NO_FATAL_FAILURE(showTheGameWithTheKeysInTheChat());
    // Only one close happens in this test, so only one "ab" is expected in the chat.
    const std::string Expected = typedIntoTheChat() + "ab";
    TDialogControllerBase* pDialog = Case.open(*this);
    ASSERT_NE(pDialog, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return keysInside(*pDialog); })) << test::keyHolder(pWindow);
    ASSERT_NO_FATAL_FAILURE(goToThePage(Case, *pDialog));
    struct TCover
    {
        const char* name;
        std::function<TDialogControllerBase*(DialogTabKeysTest&)> open;
        Qt::Key answer;
    };
    // Two covers in turn. The first is always a message answered by Return. The second is the
    // world's question answered by Escape, unless worldAsksOverIt is false for the case; then it
    // is a message answered by Escape.
    const TCover Covers[] = {
        {"a message answered by Return", showMessage, Qt::Key_Return},
        Case.worldAsksOverIt
            ? TCover{"the world's question answered by Escape", serverQuestion(3), Qt::Key_Escape}
            : TCover{"a message answered by Escape", showMessage, Qt::Key_Escape},
    };
    for (const TCover& Cover : Covers)
    {
        SCOPED_TRACE(Cover.name);
        // Only before the second cover does a Tab move the keys, so that cover checks a holder
        // chosen by Tab rather than by the page.
        if (&Cover != &Covers[0])
        {
            test::pressKey(pWindow, Qt::Key_Tab);
        }
        // A field puts its cursor in place on the turn after it takes the keys.
        QCoreApplication::processEvents();
        ASSERT_TRUE(keysInside(*pDialog)) << test::keyHolder(pWindow);
        QQuickItem* pHolder = pWindow->activeFocusItem();
        const std::optional<QString> Shown = typingShown(Case, *pDialog);
        // The cursor position is read before the cover opens. For an item without a cursor it
        // becomes 0, and it is used only when Shown holds text.
        const int Cursor = pHolder->property("cursorPosition").toInt();
        TDialogControllerBase* pCover = Cover.open(*this);
        ASSERT_TRUE(test::waitUntil([&] { return keysInside(*pCover); })) << test::keyHolder(pWindow);
        test::pressKey(pWindow, Cover.answer);
        // The answer must remove the cover's document, so that the dialog under test is the top of
        // the stack again.
        ASSERT_EQ(pCover->dialogQuickItem(), nullptr) << test::keyHolder(pWindow);
        ASSERT_EQ(m_pStack->dialogs().back(), pDialog);
        // Not just any item of the dialog: the very item that held the keys before the cover.
        EXPECT_EQ(pWindow->activeFocusItem(), pHolder) << test::keyHolder(pWindow);
        ASSERT_TRUE(keysInside(*pDialog)) << test::keyHolder(pWindow);
        // An unchanged text shows that the key answering the cover was not also typed into the
        // dialog below.
        EXPECT_EQ(typingShown(Case, *pDialog), Shown) << "the answer's key reached the dialog below";
        if (Case.recordedKeyShownBy != nullptr)
        {
            // A recorder records the next key: after F5 its shown item must read "F5".
            test::pressKey(pWindow, Qt::Key_F5);
            EXPECT_EQ(typingShown(Case, *pDialog), std::optional<QString>(QStringLiteral("F5")));
        }
        else if (Shown)
        {
            test::typeText(pWindow, QStringLiteral("x"));
            // The letter lands at the saved cursor. For example, text "abc" with the cursor at 1
            // must become "axbc".
            EXPECT_EQ(typingShown(Case, *pDialog),
                      std::optional<QString>(QString(*Shown).insert(Cursor, QLatin1Char('x'))))
                << test::keyHolder(pWindow);
        }
    }
    ASSERT_NO_FATAL_FAILURE(closeAsThePlayerDoes(Case, *pDialog));
    ASSERT_TRUE(closed(*pDialog)) << test::keyHolder(pWindow);
    test::typeText(pWindow, QStringLiteral("ab"));
    EXPECT_EQ(typedIntoTheChat(), Expected) << test::keyHolder(pWindow);
}

// Test names come from TDialogCase::name, for example
// EveryDialog/DialogTabKeysTest.TabsKeepTheKeysInTheDialogWhoseKeyThenClosesItForTheChat/About.
INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogTabKeysTest, ::testing::ValuesIn(DialogTabKeysTest::cases()),
                         [](const ::testing::TestParamInfo<TDialogCase>& Info)
                         { return std::string(Info.param.name); });

class DialogsOverEachOtherKeysTest : public DialogTabKeysTest
{
protected:
    // The items of the dialog's document that take typed text, whether shown or not; a read-only one
    // may only repeat another's.
    static std::vector<QQuickItem*> textItemsOf(const TDialogControllerBase& Dialog)
    {
        // An iterative depth-first walk from the document through childItems. Hidden items are
        // kept, so the test can check that a hidden field gets no letter either.
        std::vector<QQuickItem*> found;
        std::vector<QQuickItem*> pending{Dialog.dialogQuickItem()};
        while (!pending.empty())
        {
            QQuickItem* pItem = pending.back();
            pending.pop_back();
            // A closed dialog has no document, so the walk can start from null and find nothing.
            if (pItem == nullptr)
            {
                continue;
            }
            if ((pItem->inherits("QQuickTextInput") || pItem->inherits("QQuickTextEdit")) &&
                !pItem->property("readOnly").toBool())
            {
                found.push_back(pItem);
            }
            const QList<QQuickItem*> Children = pItem->childItems();
            pending.insert(pending.end(), Children.begin(), Children.end());
        }
        return found;
    }
};

// Dialogs opened over each other in any order and closed again, by the player's keys or by the world,
// on any of their pages: after every step the keys rest on an item the player sees in the dialog on
// top, or on the chat's input line once none is left, and a letter typed then shows only there:
// never in a field of a dialog below or of a page that is hidden, never in the chat while a dialog
// is open.
TEST_F(DialogsOverEachOtherKeysTest, KeysRestOnAShownItemOfTheDialogOnTopWhateverOpensAndCloses)
{
    QQuickWindow* pWindow = m_pClientWindow.get();
    ASSERT_NO_FATAL_FAILURE(showTheGameWithTheKeysInTheChat());
    // The chat's input line, found by object name. With no dialog left it must hold the keys.
    QQuickItem* pChatField = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatInput"));
    // One controller serves every opening of the world's question. Each open emits another
    // openModalDialog to it.
    auto& Question = make<TServerModalDialogController>(engine(), dialogParent());
    Question.setGameSession(m_Replay.session());
    struct TKind
    {
        const char* name;
        std::function<TDialogControllerBase*(DialogTabKeysTest&)> open;
        // The world's close, for a dialog the world opened.
        std::function<void()> worldCloses;
        // The keys that take it to its other page, and that page's state.
        std::vector<Qt::Key> pageKeys;
        const char* page;
        // The player's key that answers it, goes back a page or closes it.
        Qt::Key playersKey = Qt::Key_Escape;
        // A dialog that takes every key as its own closes only by this button's click.
        const char* closingButton = nullptr;
    };
    // Nine kinds. Only the shrine and the market have a world's close; the quest log and the
    // report have a second page. The recorder closes by its cancel button, so its Key_unknown is
    // never pressed.
    const TKind Kinds[] = {
        {"shrine",
         [this](DialogTabKeysTest&) -> TDialogControllerBase*
         {
             openShrine();
             return m_pShrine.get();
         },
         [this] { closeShrine(); },
         {},
         nullptr},
        {"market",
         [this](DialogTabKeysTest&) -> TDialogControllerBase*
         {
             openMarket();
             return m_pMarket.get();
         },
         [this] { closeMarket(); },
         {},
         nullptr},
        {"world's question",
         [this, &Question](DialogTabKeysTest&) -> TDialogControllerBase*
         {
             emit session().getServerModalDialogProtocolMessageHandler()->openModalDialog(
                 test::serverModalDialogData(3, 2));
             return &Question;
         },
         nullptr,
         {},
         nullptr},
        {"message", showMessage, nullptr, {}, nullptr, Qt::Key_Return},
        {"quest log", openQuestLog, nullptr, {Qt::Key_Down, Qt::Key_Return}, "QUESTLINE"},
        {"report", openReport, nullptr, {Qt::Key_Down, Qt::Key_Return}, "STEP2"},
        {"bug report", openBugReport, nullptr, {}, nullptr},
        {"edit text", openEditText, nullptr, {}, nullptr},
        {"recorder", openRecorder, nullptr, {}, nullptr, Qt::Key_unknown, "cancelButton"},
    };
    constexpr int KindCount = static_cast<int>(std::size(Kinds));
    // With an empty stack the chat field must hold the keys and be visible; otherwise the check is
    // keysInside on the dialog at the stack's back.
    const auto KeysRest = [&]
    {
        const std::vector<TDialogControllerBase*>& Stack = m_pStack->dialogs();
        return Stack.empty() ? test::holdsKeys(pChatField) && pChatField->isVisible()
                             : keysInside(*Stack.back());
    };
    // Six fixed seeds make each run repeatable. The steps text records what happened, for the
    // failure message.
    for (const unsigned Seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 random(Seed);
        // The dialog each kind has open, by the controller that shows it.
        std::map<int, TDialogControllerBase*> open;
        const auto isOpen = [&](int Kind)
        { return open.count(Kind) != 0 && open.at(Kind)->dialogQuickItem() != nullptr; };
        // Returns the kind whose controller is at the stack's back and still has a document, or -1
        // when the stack is empty or its top is none of these kinds.
        const auto kindOnTop = [&]() -> int
        {
            for (const auto& [Kind, pDialog] : open)
            {
                if (!m_pStack->dialogs().empty() && m_pStack->dialogs().back() == pDialog && isOpen(Kind))
                {
                    return Kind;
                }
            }
            return -1;
        };
        std::string steps;
        for (int step = 0; step < 60; ++step)
        {
            // Opens are half of the steps, so that dialogs pile up.
            const int Draw = std::uniform_int_distribution<int>(0, 5)(random);
            // Draw 0 to 2 gives Choice 0 (open), 3 gives 1 (world close), 4 gives 2 (page), 5
            // gives 3. Any choice whose condition fails falls through to the player's action on
            // the top dialog. For example, Draw 1 for a kind already open presses the top's key or
            // clicks its button.
            const int Choice = Draw < 3 ? 0 : Draw - 2;
            const int Kind = std::uniform_int_distribution<int>(0, KindCount - 1)(random);
            const int Top = kindOnTop();
            // A kind is opened only while it is not already open, so one controller never shows
            // twice in the stack.
            if (Choice == 0 && !isOpen(Kind))
            {
                steps += std::string(" open ") + Kinds[Kind].name;
                open[Kind] = Kinds[Kind].open(*this);
                // Lets the new dialog take the keys and lay itself out before the check below.
                QCoreApplication::processEvents();
            }
            else if (Choice == 1 && Kinds[Kind].worldCloses)
            {
                steps += std::string(" world closes ") + Kinds[Kind].name;
                Kinds[Kind].worldCloses();
            }
            else if (Choice == 2 && Top >= 0 && Kinds[Top].page != nullptr &&
                     open.at(Top)->dialogQuickItem()->property("state").toString() !=
                         QLatin1String(Kinds[Top].page))
            {
                steps += std::string(" page of ") + Kinds[Top].name;
                for (const Qt::Key Key : Kinds[Top].pageKeys)
                {
                    test::pressKey(pWindow, Key);
                }
                TDialogControllerBase* pDialog = open.at(Top);
                ASSERT_TRUE(test::waitUntil(
                    [&] {
                        return pDialog->dialogQuickItem()->property("state").toString() ==
                               QLatin1String(Kinds[Top].page);
                    }))
                    << steps;
            }
            else if (Top >= 0 && Kinds[Top].closingButton != nullptr)
            {
                steps += std::string(" click on ") + Kinds[Top].name;
                test::clickCentre(
                    open.at(Top)->dialogQuickItem()->findChild<QQuickItem*>(Kinds[Top].closingButton));
            }
            else if (Top >= 0)
            {
                const Qt::Key Key = Kinds[Top].playersKey;
                // Only the message uses Return, to answer it; for every other kind the key is
                // Escape, which answers, goes back a page or closes.
                steps += std::string(Key == Qt::Key_Return ? " Return on " : " Escape on ") + Kinds[Top].name;
                test::pressKey(pWindow, Key);
            }
            else
            {
                // Nothing to do with no dialog on top: the step adds no text and skips the checks.
                continue;
            }
            SCOPED_TRACE("steps:" + steps);
            ASSERT_TRUE(test::waitUntil(KeysRest)) << test::keyHolder(pWindow);
            // A letter typed now shows in the item that holds the keys, and nowhere else.
            QQuickItem* pHolder = pWindow->activeFocusItem();
            // Snapshots the text of every editable item in every stacked dialog before the letter
            // is typed.
            std::vector<std::pair<QQuickItem*, QString>> texts;
            for (TDialogControllerBase* pDialog : m_pStack->dialogs())
            {
                for (QQuickItem* pItem : textItemsOf(*pDialog))
                {
                    texts.emplace_back(pItem, pItem->property("text").toString());
                }
            }
            const std::string Chat = typedIntoTheChat();
            test::typeText(pWindow, QStringLiteral("q"));
            for (const auto& [pItem, Text] : texts)
            {
                if (pItem == pHolder)
                {
                    // Only the length is checked, because the letter goes in at the holder's
                    // cursor, which is not recorded.
                    EXPECT_EQ(pItem->property("text").toString().size(), Text.size() + 1)
                        << "the letter is lost";
                }
                else
                {
                    EXPECT_EQ(pItem->property("text").toString(), Text)
                        << pItem->metaObject()->className() << " in "
                        << pItem->parentItem()->objectName().toStdString();
                }
            }
            // The chat gains the letter only when no dialog is open.
            EXPECT_EQ(typedIntoTheChat(), m_pStack->dialogs().empty() ? Chat + "q" : Chat);
        }
        // The run's dialogs close before the next seed, the world's by the world.
        closeShrine();
        closeMarket();
        for (const auto& [Kind, pDialog] : open)
        {
            if (pDialog->dialogQuickItem() != nullptr)
            {
                pDialog->closeDialog();
            }
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(test::waitUntil(KeysRest)) << test::keyHolder(pWindow);
    }
}

// The quest log turns to a quest line on a timer after the player's Return: a message shown over it
// before the timer runs keeps the keys, its own Return answers it, and the quest log shown again gives
// the keys to the list of the page it turned to.
TEST_F(DialogsOverEachOtherKeysTest, AQuestLogTurningItsPageUnderAMessageLeavesTheKeysWithTheMessage)
{
    QQuickWindow* pWindow = m_pClientWindow.get();
    ASSERT_NO_FATAL_FAILURE(showTheGameWithTheKeysInTheChat());
    const std::string Expected = typedIntoTheChat() + "ab";
    TDialogControllerBase* pQuestLog = openQuestLog(*this);
    ASSERT_TRUE(test::waitUntil([&] { return keysInside(*pQuestLog); })) << test::keyHolder(pWindow);
    test::pressKey(pWindow, Qt::Key_Down);
    // No turn of the loop between the Return and the message: the page turns under the message.
    QTest::keyClick(pWindow, Qt::Key_Return);
    TDialogControllerBase* pMessage = showMessage(*this);
    ASSERT_NE(pQuestLog->dialogQuickItem()->property("state").toString(), QStringLiteral("QUESTLINE"));
    ASSERT_TRUE(keysInside(*pMessage)) << test::keyHolder(pWindow);
    // The quest log's page turns while the message covers it, and the message must keep the keys.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return pQuestLog->dialogQuickItem()->property("state").toString() == QStringLiteral("QUESTLINE");
        }));
    EXPECT_TRUE(keysInside(*pMessage)) << test::keyHolder(pWindow);

    test::pressKey(pWindow, Qt::Key_Return);
    ASSERT_EQ(pMessage->dialogQuickItem(), nullptr) << test::keyHolder(pWindow);
    // The list of the quest-line page takes the keys, not an item of the page that was showing
    // when the message opened.
    EXPECT_TRUE(test::holdsKeys(
        pQuestLog->dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("questFlagsTable"))))
        << test::keyHolder(pWindow);
    // The first Escape goes back to the list of quest lines, and the second closes the quest log.
    test::pressKey(pWindow, Qt::Key_Escape);
    test::pressKey(pWindow, Qt::Key_Escape);
    ASSERT_TRUE(closed(*pQuestLog)) << test::keyHolder(pWindow);
    test::typeText(pWindow, QStringLiteral("ab"));
    EXPECT_EQ(typedIntoTheChat(), Expected) << test::keyHolder(pWindow);
}

} // namespace
} // namespace quelm::gamewindow
