// The hotkey tab of the options dialog: its table, the key recorder and the presets, with the
// real documents.
#include "assetgenerator/generatedassets.h"
#include "chat/chatmodemanager.h"
#include "config/clientoptions.h"
#include "config/defaulthotkeyoptions.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/hotkeyactionrows.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/quelmhotkeyactionsettingqmlwrapper.h"
#include "gamewindow/recordkeyboardshortcutdialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "input/recordkeyboardshortcuthandler.h"
#include "qmldocumentenvironment.h"
#include "session/sessionservices.h"
#include "support/documentinput.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace
{

using quelm::config::THotkeyActionSetting;
using quelm::config::THotkeyBindings;
using quelm::config::THotkeyOptions;
using quelm::gamewindow::TOptionMenuController;
using quelm::gamewindow::TQuelmHotkeyActionSettingQmlWrapper;
using quelm::gamewindow::TRecordKeyboardShortcutDialogController;

// Builds a setting with only the action name set, used as the expected value when stored bindings
// are compared.
THotkeyActionSetting actionSetting(const QString& Action)
{
    THotkeyActionSetting setting;
    setting.setAction(Action);
    return setting;
}

// Builds a setting with only the chat text set, compared against stored chat hotkeys.
THotkeyActionSetting chatSetting(const QString& Text)
{
    THotkeyActionSetting setting;
    setting.setChatText(Text);
    return setting;
}

// Every test starts on the hotkey page, with two presets from the defaults, Druid and Knight, and
// Druid current. The controller gets no appearances, factory or frame rate indicator.
class OptionMenuHotkeysTest : public ::testing::Test
{
protected:
    OptionMenuHotkeysTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_Controller(m_Environment.engine(), m_Environment.dialogParent(), nullptr, m_pOptions,
                       std::make_shared<quelm::chat::TChatModeManager>(), nullptr, nullptr, {}, nullptr)
    {
        // The options are replaced before showOptions, so the page is built from these two
        // presets.
        THotkeyOptions hotkeys;
        hotkeys.replaceHotkeySet("Druid", quelm::input::defaultHotkeyOptions("Druid"));
        hotkeys.replaceHotkeySet("Knight", quelm::input::defaultHotkeyOptions("Knight"));
        hotkeys.setCurrentHotkeySetName("Druid");
        m_pOptions->setHotkeyOptions(hotkeys);
        m_Controller.showOptions(4);
    }

    // Uses findChild over object children, not a visual tree walk. It dereferences the dialog, so
    // it may only be called while the dialog is open.
    QQuickItem* page() const
    {
        return m_Controller.dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("optionsHotkey"));
    }

    // A linear search by action name; -1 when no row has it. Tests call it again after an edit
    // instead of keeping an index, since edits refill the rows.
    int rowOfAction(const QString& Action) const
    {
        const QList<QObject*>& rows = m_Controller.hotkeyActionRows();
        for (int index = 0; index < rows.size(); ++index)
        {
            // Every row object is taken to be the wrapper type.
            if (static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(rows.at(index))->setting().action() ==
                Action)
            {
                return index;
            }
        }
        return -1;
    }

    // No bounds check: the index must come from the current rows.
    TQuelmHotkeyActionSettingQmlWrapper* row(int Index) const
    {
        return static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(m_Controller.hotkeyActionRows().at(Index));
    }

    // Null when no sub dialog is open or a different kind is, so callers assert before use.
    TRecordKeyboardShortcutDialogController* recorder() const
    {
        return qobject_cast<TRecordKeyboardShortcutDialogController*>(m_Controller.subDialog());
    }

    // A key cell click, a key press in the recorder and its OK.
    void recordKey(int Row, int Column, const QKeySequence& KeySequence)
    {
        // Opens the recorder for a cell, enters the key and accepts. The ASSERT inside a void
        // helper returns only from the helper, so the calling test goes on after a failure.
        m_Controller.onEnterNewHotkeyForAction(Row, Column);
        ASSERT_NE(recorder(), nullptr);
        recorder()->onKeySequenceEntered(KeySequence);
        recorder()->onOkButtonClicked();
    }

    void nameThePreset(const QString& Name)
    {
        auto* pDialog =
            qobject_cast<quelm::gamewindow::TGenericEnterTextDialogController*>(m_Controller.subDialog());
        ASSERT_NE(pDialog, nullptr);
        // A blank or taken name is refused, as the preset tests show.
        pDialog->onOkClicked(Name);
    }

    void confirm()
    {
        auto* pDialog = qobject_cast<quelm::gamewindow::TMessageDialogController*>(m_Controller.subDialog());
        ASSERT_NE(pDialog, nullptr);
        // Presses the dialog's first button, which the preset tests treat as the confirming one.
        pDialog->onDialogButtonClicked(0);
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    TOptionMenuController m_Controller;
};

// The recorder takes every key pressed on the window while it is open, Return, Escape and Tab
// included, and none of them closes it; the shown key is the last one pressed.
TEST(RecordKeyboardShortcutDialogKeys, EveryKeyIsRecordedAndNoneClosesTheDialog)
{
    // A test of its own with its own environment. The event filter manager holds a record handler,
    // so keys pressed on the window reach the recorder. F5 is passed in the recorder's list of
    // keys, which the final check reports as occupied.
    quelm::test::TQmlDocumentEnvironment environment;
    quelm::test::TInstalledDialogStack stack;
    ASSERT_TRUE(environment.showWindow(600, 400));
    QQuickWindow* pWindow = environment.window();
    auto pFilters = std::make_shared<quelm::input::TEventFilterManager>(
        nullptr, nullptr, std::make_shared<quelm::input::TRecordKeyboardShortcutHandler>());
    TRecordKeyboardShortcutDialogController recorder(false, false, QKeySequence(), QStringLiteral("Attack"),
                                                     {QKeySequence(QStringLiteral("F5"))}, pFilters,
                                                     environment.engine(), environment.dialogParent());
    recorder.showDialog();
    ASSERT_NE(recorder.dialogQuickItem(), nullptr);
    // The recorder must hold the keys as soon as it shows, or window presses would go elsewhere.
    EXPECT_TRUE(quelm::test::holdsKeys(recorder.dialogQuickItem())) << quelm::test::keyHolder(pWindow);
    struct TCase
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
        bool hardcoded;
    };
    // Return, Escape and Tab, which would otherwise accept, cancel or move focus, must all be
    // recorded. Shift with Backtab shows as "Shift+Tab", and only Left is reported as hardcoded.
    const TCase Cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "Return", false},
        {Qt::Key_Escape, Qt::NoModifier, "Esc", false},
        {Qt::Key_Tab, Qt::NoModifier, "Tab", false},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", false},
        {Qt::Key_Left, Qt::NoModifier, "Left", true},
        {Qt::Key_F5, Qt::NoModifier, "F5", false},
    };
    for (const TCase& Case : Cases)
    {
        quelm::test::pressKey(pWindow, Case.key, Case.modifiers);
        // The dialog must still be open after every key, Return and Escape included.
        ASSERT_NE(recorder.dialogQuickItem(), nullptr) << Case.shown;
        EXPECT_EQ(recorder.keySequenceText(), QString::fromLatin1(Case.shown));
        EXPECT_EQ(recorder.keySequenceHardcoded(), Case.hardcoded) << Case.shown;
    }
    // The last key, F5, is one of the keys passed in at construction, so it counts as occupied.
    EXPECT_TRUE(recorder.keySequenceOccupied());
    recorder.onCancelButtonClicked();
    EXPECT_EQ(recorder.dialogQuickItem(), nullptr);
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
}

// Ctrl+B starts on ToggleBattlelist. Recording it into the skills row's second column takes it
// from there. The refilled skills row then lists Ctrl+B before Alt+S, in key order rather than
// column order.
TEST_F(OptionMenuHotkeysTest, ARecordedKeyMovesFromItsOldActionAndIsStoredOnOk)
{
    ASSERT_NE(page(), nullptr);
    const int battleList = rowOfAction("ToggleBattlelist");
    const int skills = rowOfAction("ToggleSkillsWidget");
    ASSERT_GE(battleList, 0);
    ASSERT_EQ(row(battleList)->firstHotkeyText(), "Ctrl+B");

    m_Controller.onEnterNewHotkeyForAction(skills, 1);
    // Opening the recorder also moves the table's current row to the cell's row.
    EXPECT_EQ(page()->property("hotkeyTableViewCurrentRow").toInt(), skills);
    ASSERT_NE(recorder(), nullptr);
    recorder()->onKeySequenceEntered(QKeySequence("Ctrl+B"));
    recorder()->onOkButtonClicked();
    EXPECT_EQ(m_Controller.subDialog(), nullptr);
    // The refilled row lists its keys in key order.
    const TQuelmHotkeyActionSettingQmlWrapper* pSkills = row(rowOfAction("ToggleSkillsWidget"));
    EXPECT_EQ(QStringList({pSkills->firstHotkeyText(), pSkills->secondHotkeyText()}),
              QStringList({"Ctrl+B", "Alt+S"}));
    EXPECT_TRUE(row(rowOfAction("ToggleBattlelist"))->firstHotkeyText().isEmpty());

    m_Controller.onOkClicked();
    // The false entry of the Druid preset holds the chat-off bindings, which the page shows here.
    // After OK, Ctrl+B must map to the skills widget there.
    const THotkeyBindings& stored = m_pOptions->hotkeyOptions().hotkeySets().at("Druid").at(false);
    EXPECT_EQ(stored.at(QKeySequence("Ctrl+B")), actionSetting("ToggleSkillsWidget"));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(OptionMenuHotkeysTest, TheRecorderKnowsTakenReservedAndSingleKeys)
{
    // GoNorth's row records single keys only. Modifiers are dropped, so Ctrl+Shift+F9 is kept as
    // F9. A lone modifier records nothing. Num+Up is kept and flagged hardcoded. Ctrl+F5 becomes
    // F5, which counts as taken in this preset.
    const int north = rowOfAction("GoNorth");
    m_Controller.onEnterNewHotkeyForAction(north, 1);
    TRecordKeyboardShortcutDialogController* pRecorder = recorder();
    ASSERT_NE(pRecorder, nullptr);
    EXPECT_TRUE(pRecorder->onlySingleKey());
    QQuickItem* pDocument = pRecorder->dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);

    struct TCase
    {
        QKeySequence pressed;
        QKeySequence recorded;
        bool occupied;
        bool hardcoded;
    };
    for (const TCase& key : {TCase{QKeySequence("Ctrl+Shift+F9"), QKeySequence("F9"), false, false},
                             TCase{QKeySequence(Qt::CTRL), QKeySequence(), false, false},
                             TCase{QKeySequence("Num+Up"), QKeySequence("Num+Up"), false, true},
                             TCase{QKeySequence("Ctrl+F5"), QKeySequence("F5"), true, false}})
    {
        pRecorder->onKeySequenceEntered(key.pressed);
        EXPECT_EQ(pRecorder->currentKeySequence(), key.recorded) << key.pressed.toString().toStdString();
        EXPECT_EQ(pRecorder->keySequenceOccupied(), key.occupied);
        EXPECT_EQ(pRecorder->keySequenceHardcoded(), key.hardcoded);
        // The document must mirror the recorder's text and hardcoded flag after each key.
        EXPECT_EQ(pDocument->property("keySequence").toString(), pRecorder->keySequenceText());
        EXPECT_EQ(pDocument->property("keySequenceHardcoded").toBool(), key.hardcoded);
    }
    {
        // The translator lives only in this block. Before retranslate, the document still shows
        // the plain text; after it, the catalogue text.
        const quelm::test::TTestTranslator translator({{"chat_mode_off", "Chatting is off"}});
        EXPECT_EQ(pDocument->property("chatMode").toString(), "Chat Off");
        m_Environment.engine()->retranslate();
        EXPECT_EQ(pDocument->property("chatMode").toString(), "Chatting is off") << "from the catalogue";
    }
    // Retranslates once the translator is gone, so the document's texts are no longer the test
    // ones.
    m_Environment.engine()->retranslate();
    pRecorder->onCancelButtonClicked();
    EXPECT_EQ(m_Controller.subDialog(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(OptionMenuHotkeysTest, ATakenKeyIsFlaggedAndClearUnbindsTheSlot)
{
    // Entering Ctrl+B in the skills row's first column flags it taken. Clear then unbinds only
    // that slot, and the entered key is never applied, so Battlelist keeps Ctrl+B.
    const int skills = rowOfAction("ToggleSkillsWidget");
    m_Controller.onEnterNewHotkeyForAction(skills, 0);
    ASSERT_NE(recorder(), nullptr);
    recorder()->onKeySequenceEntered(QKeySequence("Ctrl+B"));
    EXPECT_TRUE(recorder()->keySequenceOccupied());
    recorder()->onClearButtonClicked();
    EXPECT_TRUE(row(rowOfAction("ToggleSkillsWidget"))->firstHotkeyText().isEmpty());
    EXPECT_EQ(row(rowOfAction("ToggleBattlelist"))->firstHotkeyText(), "Ctrl+B");
}

TEST_F(OptionMenuHotkeysTest, RowIndicesFromTheDocumentAreChecked)
{
    // Indices past the end, and -2, must open no recorder and must not change the shown action.
    // Column 2 is checked the same way, past the two key columns 0 and 1.
    const int rows = m_Controller.hotkeyActionRows().size();
    QObject* const pShown = page()->property("currentHotkeyAction").value<QObject*>();
    for (const int index : {rows, rows + 5, -2})
    {
        m_Controller.onEnterNewHotkeyForAction(index, 0);
        EXPECT_EQ(m_Controller.subDialog(), nullptr);
        m_Controller.onHotkeyActionSelected(index);
    }
    EXPECT_EQ(page()->property("currentHotkeyAction").value<QObject*>(), pShown);
    // Clearing the object must not fail when the call comes from the document with no object row
    // selected.
    m_Controller.onClearObjectClicked();
    m_Controller.onEnterNewHotkeyForAction(0, 2);
    EXPECT_EQ(m_Controller.subDialog(), nullptr);

    // A valid index still selects, so the checks above are not passing only because selection
    // never works.
    m_Controller.onHotkeyActionSelected(1);
    EXPECT_EQ(page()->property("currentHotkeyAction").value<QObject*>(), row(1));
}

TEST_F(OptionMenuHotkeysTest, TypingIntoTheEmptyRowMakesAChatHotkey)
{
    const QList<QObject*>& rows = m_Controller.hotkeyActionRows();
    int empty = -1;
    // Keeps the last empty row, since each empty index overwrites the previous one.
    for (int index = 0; index < rows.size(); ++index)
    {
        empty = row(index)->isEmpty() ? index : empty;
    }
    ASSERT_GE(empty, 0);
    m_Controller.onHotkeyActionSelected(empty);
    QQuickItem* pField = m_Controller.dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("hotkeyText"));
    ASSERT_NE(pField, nullptr);
    EXPECT_TRUE(pField->isEnabled());
    // Writing the field's text must reach the selected row as its chat text. Grey 175 is the
    // colour of chat text that is not sent automatically.
    pField->setProperty("text", "lumen sana");
    EXPECT_EQ(row(empty)->chatText(), "lumen sana");
    EXPECT_EQ(row(empty)->descriptionColor(), QColor(175, 175, 175));

    // The new chat row then gets Shift+F9, and OK must store that binding in the Druid chat-off
    // set.
    recordKey(empty, 0, QKeySequence("Shift+F9"));
    m_Controller.onOkClicked();
    const THotkeyBindings& stored = m_pOptions->hotkeyOptions().hotkeySets().at("Druid").at(false);
    EXPECT_EQ(stored.at(QKeySequence("Shift+F9")), chatSetting("lumen sana"));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The hotkey page driven by keys alone: the arrows walk the table, the text field takes the keys on
// the empty row and keeps them on Tab while the arrows still walk the table, typed letters become
// the row's chat text, and Return in the field is the menu's OK.
TEST_F(OptionMenuHotkeysTest, ArrowsWalkTheTableTypingFillsTheEmptyRowAndReturnIsOk)
{
    ASSERT_TRUE(m_Environment.showWindow(1024, 768));
    QQuickWindow* pWindow = m_Environment.window();
    QSignalSpy Finished(&m_Controller, &TOptionMenuController::finished);
    QQuickItem* pTable = quelm::test::itemWithId(page(), "hotkeyTableView");
    QQuickItem* pField = quelm::test::itemWithId(page(), "hotkeyText");
    ASSERT_NE(pTable, nullptr);
    ASSERT_NE(pField, nullptr);
    EXPECT_TRUE(quelm::test::holdsKeys(pTable) || quelm::test::holdsKeys(pField))
        << quelm::test::keyHolder(pWindow);
    int empty = -1;
    // Walking backwards keeps the first empty row, the lowest index. It must be above 0, so the
    // Down presses have somewhere to go.
    for (int index = m_Controller.hotkeyActionRows().size() - 1; index >= 0; --index)
    {
        empty = row(index)->isEmpty() ? index : empty;
    }
    ASSERT_GT(empty, 0);
    // The walk starts from row 0, so exactly `empty` presses of Down reach the empty row.
    ASSERT_EQ(pTable->property("currentRow").toInt(), 0);
    for (int step = 0; step < empty; ++step)
    {
        quelm::test::pressKey(pWindow, Qt::Key_Down);
    }
    EXPECT_EQ(pTable->property("currentRow").toInt(), empty);
    // On an empty row the text field must take the keys.
    EXPECT_TRUE(quelm::test::holdsKeys(pField)) << "on the empty row: " << quelm::test::keyHolder(pWindow);
    // The Tab in the typed text is not inserted and keeps the field's focus, so the row reads
    // "hiho".
    quelm::test::typeText(pWindow, QStringLiteral("hi\tho"));
    EXPECT_EQ(row(empty)->chatText(), QStringLiteral("hiho"));
    EXPECT_TRUE(quelm::test::holdsKeys(pField)) << "after Tab: " << quelm::test::keyHolder(pWindow);

    // Up and Down still walk the table while the field has the keys, and coming back gives the
    // field the keys again.
    quelm::test::pressKey(pWindow, Qt::Key_Up);
    EXPECT_EQ(pTable->property("currentRow").toInt(), empty - 1);
    quelm::test::pressKey(pWindow, Qt::Key_Down);
    EXPECT_EQ(pTable->property("currentRow").toInt(), empty);
    EXPECT_TRUE(quelm::test::holdsKeys(pField)) << "back on the row: " << quelm::test::keyHolder(pWindow);
    quelm::test::typeText(pWindow, QStringLiteral("!"));
    EXPECT_EQ(row(empty)->chatText(), QStringLiteral("hiho!"));
    EXPECT_EQ(Finished.count(), 0);

    // Return in the field accepts the whole menu, with true as finished's first argument.
    quelm::test::pressKey(pWindow, Qt::Key_Return);
    ASSERT_EQ(Finished.count(), 1);
    EXPECT_TRUE(Finished.at(0).at(0).toBool());
    EXPECT_EQ(m_Controller.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Page Down and Page Up move the table twelve rows, from the table and from the text field alike,
// and stop at its ends.
TEST_F(OptionMenuHotkeysTest, PageKeysMoveTheTableTwelveRows)
{
    ASSERT_TRUE(m_Environment.showWindow(1024, 768));
    QQuickWindow* pWindow = m_Environment.window();
    QQuickItem* pTable = quelm::test::itemWithId(page(), "hotkeyTableView");
    ASSERT_NE(pTable, nullptr);
    // More than 24 rows are needed, so two Page Downs from row 0 stay inside the table.
    const int Rows = pTable->property("rowCount").toInt();
    ASSERT_GT(Rows, 24);
    struct TStep
    {
        Qt::Key key;
        int row;
    };
    // Twelve rows per press: 0 to 12 to 24, back to 12, then 0, and a further Page Up stays at 0.
    const TStep Steps[] = {
        {Qt::Key_PageDown, 12}, {Qt::Key_PageDown, 24}, {Qt::Key_PageUp, 12},
        {Qt::Key_PageUp, 0},    {Qt::Key_PageUp, 0},
    };
    for (const TStep& Step : Steps)
    {
        quelm::test::pressKey(pWindow, Step.key);
        EXPECT_EQ(pTable->property("currentRow").toInt(), Step.row) << Step.key;
        EXPECT_TRUE(quelm::test::holdsKeys(page()->findChild<QQuickItem*>(QStringLiteral("hotkeyText"))) ||
                    quelm::test::holdsKeys(pTable))
            << Step.key << ": " << quelm::test::keyHolder(pWindow);
    }
    // From row 0, Rows/12 + 1 presses pass the end. With 40 rows that is 4 presses, which would
    // reach row 48, so landing on row 39 shows the stop at the last row.
    for (int turn = 0; turn <= Rows / 12; ++turn)
    {
        quelm::test::pressKey(pWindow, Qt::Key_PageDown);
    }
    EXPECT_EQ(pTable->property("currentRow").toInt(), Rows - 1);
}

// The kind of an empty row chosen with the mouse: the object kind takes the keys from the text
// field, the text kind gives them back to it, and what is typed then becomes the row's chat text.
TEST_F(OptionMenuHotkeysTest, ChoosingTheTextKindGivesTheFieldTheKeys)
{
    ASSERT_TRUE(m_Environment.showWindow(1024, 768));
    QQuickWindow* pWindow = m_Environment.window();
    QQuickItem* pField = quelm::test::itemWithId(page(), "hotkeyText");
    ASSERT_NE(pField, nullptr);
    int empty = -1;
    // Finds the first empty row, as in the keyboard test, and walks to it with Down.
    for (int index = m_Controller.hotkeyActionRows().size() - 1; index >= 0; --index)
    {
        empty = row(index)->isEmpty() ? index : empty;
    }
    ASSERT_GT(empty, 0);
    for (int step = 0; step < empty; ++step)
    {
        quelm::test::pressKey(pWindow, Qt::Key_Down);
    }
    ASSERT_TRUE(quelm::test::holdsKeys(pField)) << quelm::test::keyHolder(pWindow);
    QQuickItem* pObjectKind = page()->findChild<QQuickItem*>(QStringLiteral("hotkeyTypeObject"));
    QQuickItem* pTextKind = page()->findChild<QQuickItem*>(QStringLiteral("hotkeyTypeText"));
    ASSERT_NE(pObjectKind, nullptr);
    ASSERT_NE(pTextKind, nullptr);
    // Choosing the object kind takes the keys from the field, so typing "no" leaves the chat text
    // empty.
    quelm::test::clickCentre(pObjectKind);
    EXPECT_TRUE(pObjectKind->property("checked").toBool());
    quelm::test::typeText(pWindow, QStringLiteral("no"));
    EXPECT_EQ(row(empty)->chatText(), QString());
    quelm::test::clickCentre(pTextKind);
    EXPECT_TRUE(quelm::test::holdsKeys(pField)) << quelm::test::keyHolder(pWindow);
    quelm::test::typeText(pWindow, QStringLiteral("hi"));
    EXPECT_EQ(row(empty)->chatText(), QStringLiteral("hi"));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Escape on the hotkey page cancels the menu, from the table and from the text field alike.
TEST_F(OptionMenuHotkeysTest, EscapeCancelsFromTheTableAndFromTheTextField)
{
    ASSERT_TRUE(m_Environment.showWindow(1024, 768));
    QQuickWindow* pWindow = m_Environment.window();
    // The table pass comes first and closes the menu. The field pass reopens the hotkey page and
    // walks to the empty row first.
    for (const bool InField : {false, true})
    {
        if (m_Controller.dialogQuickItem() == nullptr)
        {
            m_Controller.showOptions(4);
        }
        // A new spy per pass, so each pass expects exactly one finished, with false for Cancel.
        QSignalSpy Finished(&m_Controller, &TOptionMenuController::finished);
        if (InField)
        {
            int empty = -1;
            for (int index = m_Controller.hotkeyActionRows().size() - 1; index >= 0; --index)
            {
                empty = row(index)->isEmpty() ? index : empty;
            }
            for (int step = 0; step < empty; ++step)
            {
                quelm::test::pressKey(pWindow, Qt::Key_Down);
            }
            EXPECT_TRUE(quelm::test::holdsKeys(quelm::test::itemWithId(page(), "hotkeyText")))
                << quelm::test::keyHolder(pWindow);
        }
        quelm::test::pressKey(pWindow, Qt::Key_Escape);
        ASSERT_EQ(Finished.count(), 1) << InField;
        EXPECT_FALSE(Finished.at(0).at(0).toBool()) << InField;
        EXPECT_EQ(m_Controller.dialogQuickItem(), nullptr) << InField;
    }
}

TEST_F(OptionMenuHotkeysTest, AnObjectPickedOnTheMapStaysOnTheRowWhenTheMenuComesBack)
{
    // Keeps the last empty row, which gets the chat text and then the picked object.
    int empty = -1;
    for (int index = 0; index < m_Controller.hotkeyActionRows().size(); ++index)
    {
        empty = row(index)->isEmpty() ? index : empty;
    }
    m_Controller.onHotkeyActionSelected(empty);
    row(empty)->setChatText("lumen sana");
    // Starting target selection hides the dialog without closing it.
    m_Controller.onStartTargetSelection();
    EXPECT_FALSE(m_Controller.dialogQuickItem()->isVisible());

    // A pick without an object type, and the crosshair's end, only while the menu waits for it.
    m_Controller.handleGameAction(
        std::make_shared<quelm::input::TGameActionTargetSelected>(nullptr, nullptr));
    EXPECT_EQ(row(empty)->chatText(), "lumen sana");
    m_Controller.handleGameAction(std::make_shared<quelm::input::TGameActionTargetSelected>(
        nullptr, std::make_shared<quelm::input::TLiquidObjectApperanceTypeGameActionContext>(2874, 7)));
    m_Controller.handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionTargetSelectionFinished));
    // Only the pick with a liquid context and the end of selection change the row. It gets object
    // 2874 and liquid 7, its chat text is cleared, and the dialog shows again on the hotkey tab.
    ASSERT_NE(m_Controller.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Controller.dialogQuickItem()->isVisible());
    EXPECT_EQ(m_Controller.dialogQuickItem()->property("currentTabIndex").toInt(), 4);
    const THotkeyActionSetting& picked = row(empty)->setting();
    EXPECT_EQ(picked.useObject(), 2874);
    EXPECT_TRUE(picked.hasLiquidType());
    EXPECT_EQ(picked.liquidType(), 7);
    EXPECT_TRUE(picked.chatText().isEmpty());

    // A second end of selection arrives with no selection pending.
    m_Controller.handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionTargetSelectionFinished));
    // Clearing the object must leave the row empty again.
    m_Controller.onClearObjectClicked();
    EXPECT_TRUE(row(empty)->isEmpty());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Collects the log's warnings while it lives.
class TWarningLog
{
public:
    // Installs the handler and keeps the previous one, which the destructor puts back. Messages
    // are not passed on to the previous handler while a log lives.
    TWarningLog() { m_Previous = qInstallMessageHandler(&TWarningLog::record); }
    ~TWarningLog() { qInstallMessageHandler(m_Previous); }
    // A function-local static shared by every instance and kept between tests, so a test clears it
    // before starting a log.
    static QStringList& lines()
    {
        static QStringList Lines;
        return Lines;
    }

private:
    // Keeps only warning and critical messages; debug and info are ignored.
    static void record(QtMsgType Type, const QMessageLogContext&, const QString& Message)
    {
        if (Type == QtWarningMsg || Type == QtCriticalMsg)
        {
            lines().append(Message);
        }
    }
    QtMessageHandler m_Previous = nullptr;
};

TEST(OptionMenuHotkeyPictures, AnObjectTheDataLacksShowsNoPictureAndNoWarning)
{
    quelm::test::TQmlDocumentEnvironment environment;
    const auto pOptions = environment.makeClientOptions();
    // F1 uses object 7876 and F2 the Ring object, and both chat modes get the same bindings. The
    // controller gets the session appearances and factory, so the rows can look up pictures.
    THotkeyBindings bindings;
    THotkeyActionSetting unknown;
    unknown.setUseObject(7876);
    bindings[QKeySequence("F1")] = unknown;
    THotkeyActionSetting ring;
    ring.setUseObject(quelm::assetgenerator::object::Ring);
    bindings[QKeySequence("F2")] = ring;
    THotkeyOptions hotkeys;
    hotkeys.replaceHotkeySet("Knight", {{false, bindings}, {true, bindings}});
    hotkeys.setCurrentHotkeySetName("Knight");
    pOptions->setHotkeyOptions(hotkeys);
    TOptionMenuController controller(environment.engine(), environment.dialogParent(), nullptr, pOptions,
                                     std::make_shared<quelm::chat::TChatModeManager>(),
                                     quelm::test::TSessionServices::appearancesManager(),
                                     quelm::test::TSessionServices::factory(), nullptr, nullptr);
    // Cleared before the log starts, since lines() keeps messages from any earlier log.
    TWarningLog::lines().clear();
    const TWarningLog log;
    // The page opens twice, as a player looks at it again.
    for (int opening = 0; opening < 2; ++opening)
    {
        controller.showOptions(4);
        const TQuelmHotkeyActionSettingQmlWrapper* pUnknown = nullptr;
        const TQuelmHotkeyActionSettingQmlWrapper* pRing = nullptr;
        for (QObject* pObject : controller.hotkeyActionRows())
        {
            const auto* pRow = static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(pObject);
            if (pRow->setting().useObject() == 7876)
            {
                pUnknown = pRow;
            }
            else if (pRow->setting().useObject() == quelm::assetgenerator::object::Ring)
            {
                pRing = pRow;
            }
        }
        ASSERT_NE(pUnknown, nullptr);
        ASSERT_NE(pRing, nullptr);
        // 7876 gets no picture while Ring gets one, on both openings, and no warning may be logged
        // either time.
        EXPECT_FALSE(pUnknown->picture());
        EXPECT_TRUE(pRing->picture()) << "an object the data holds still shows";
        controller.onCancelClicked();
    }
    EXPECT_TRUE(TWarningLog::lines().isEmpty()) << TWarningLog::lines().join('\n').toStdString();
}

TEST_F(OptionMenuHotkeysTest, PresetNamesThatAreBlankOrTakenAreRefused)
{
    // A name of blanks is refused, so there are still two presets.
    m_Controller.onCloneCurrentHotkeyPreset();
    nameThePreset("   ");
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().hotkeySets().size(), 2u);

    // A taken name for a new preset keeps Druid current and opens a message dialog. The existing
    // Knight preset must be left as the defaults built it.
    m_Controller.onAddHotkeyPreset();
    nameThePreset("Knight");
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().currentHotkeySetName(), "Druid");
    EXPECT_NE(qobject_cast<quelm::gamewindow::TMessageDialogController*>(m_Controller.subDialog()), nullptr);
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().hotkeySet("Knight"),
              quelm::input::defaultHotkeyOptions("Knight"));

    // Renaming to a taken name must keep Druid.
    m_Controller.onRenameCurrentHotkeyPreset();
    nameThePreset("Knight");
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().hotkeySets().count("Druid"), 1u);
}

TEST_F(OptionMenuHotkeysTest, CloneRenameAndRemoveChangeTheCurrentPreset)
{
    // The clone copies the unsaved F11 edit, so the new current preset's row shows it.
    recordKey(rowOfAction("ToggleSkillsWidget"), 1, QKeySequence("F11"));
    m_Controller.onCloneCurrentHotkeyPreset();
    nameThePreset("Zealot");
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().currentHotkeySetName(), "Zealot");
    EXPECT_EQ(row(rowOfAction("ToggleSkillsWidget"))->firstHotkeyText(), "F11");

    m_Controller.onRenameCurrentHotkeyPreset();
    nameThePreset("Zorro");
    // Names are listed in order, so Zorro is third and the page's preset index is 2.
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().hotkeySetNames(), (QStringList{"Druid", "Knight", "Zorro"}));
    EXPECT_EQ(page()->property("currentHotkeySetIndex").toInt(), 2);

    // Removing the last name makes the new last one current.
    m_Controller.onRemoveCurrentHotkeyPreset();
    confirm();
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().currentHotkeySetName(), "Knight");
    m_Controller.onRemoveCurrentHotkeyPreset();
    confirm();
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().currentHotkeySetName(), "Druid");
    // With only Druid left, removal opens no confirmation.
    m_Controller.onRemoveCurrentHotkeyPreset();
    EXPECT_EQ(m_Controller.subDialog(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(OptionMenuHotkeysTest, ResetTouchesOnlyTheShownChatMode)
{
    // F12 is bound to chat "hi" in both chat modes of Druid, and then the page is opened again on
    // these options.
    THotkeyOptions hotkeys = m_pOptions->hotkeyOptions();
    hotkeys.setHotkey("Druid", true, QKeySequence("F12"), chatSetting("hi"));
    hotkeys.setHotkey("Druid", false, QKeySequence("F12"), chatSetting("hi"));
    m_pOptions->setHotkeyOptions(hotkeys);
    m_Controller.showOptions(4);

    // After confirming, the chat-off bindings equal the defaults, while the chat-on bindings still
    // hold F12.
    m_Controller.onResetCurrentHotkeyPreset();
    confirm();
    const quelm::config::THotkeySet set = m_Controller.hotkeyOptionsCopy().hotkeySet("Druid");
    EXPECT_EQ(set.at(false), quelm::input::defaultHotkeyOptions("Druid").at(false));
    EXPECT_EQ(set.at(true).count(QKeySequence("F12")), 1u);
}

TEST_F(OptionMenuHotkeysTest, SwitchingTheChatModeStoresTheShownBindingsFirst)
{
    // Records F11 in the chat-off bindings and then shows chat mode on. The switch must store the
    // chat-off set first, since the refilled rows no longer show F11.
    recordKey(rowOfAction("ToggleSkillsWidget"), 1, QKeySequence("F11"));
    page()->setProperty("currentChatModeIsOn", true);
    m_Controller.onHotkeysChatModeChanged(true);
    EXPECT_EQ(m_Controller.hotkeyOptionsCopy().hotkeySet("Druid").at(false).at(QKeySequence("F11")),
              actionSetting("ToggleSkillsWidget"));
    EXPECT_NE(row(rowOfAction("ToggleSkillsWidget"))->firstHotkeyText(), "F11");
}

TEST(HotkeyActionRowsTest, RowsKeepTwoKeysPerActionAndJoinEqualCustomSettings)
{
    // Three keys bind ToggleBattlelist, two bind the same chat text "hi", and F2 binds "bye".
    THotkeyBindings bindings;
    bindings[QKeySequence("F3")] = actionSetting("ToggleBattlelist");
    bindings[QKeySequence("F1")] = actionSetting("ToggleBattlelist");
    bindings[QKeySequence("Ctrl+F1")] = actionSetting("ToggleBattlelist");
    bindings[QKeySequence("F5")] = chatSetting("hi");
    bindings[QKeySequence("F6")] = chatSetting("hi");
    bindings[QKeySequence("F2")] = chatSetting("bye");

    // Keeps the first two keys of each action in key order, so Battlelist gets F1 and F3. Equal
    // chat settings share one row, F5 and F6. The rows are owned by the caller and deleted at the
    // end.
    const QList<TQuelmHotkeyActionSettingQmlWrapper*> rows =
        quelm::gamewindow::buildHotkeyActionRows(bindings, true);
    const auto rowOf = [&rows](const THotkeyActionSetting& Setting)
    {
        for (TQuelmHotkeyActionSettingQmlWrapper* pRow : rows)
        {
            if (pRow->setting() == Setting)
            {
                return pRow;
            }
        }
        return static_cast<TQuelmHotkeyActionSettingQmlWrapper*>(nullptr);
    };
    TQuelmHotkeyActionSettingQmlWrapper* pBattle = rowOf(actionSetting("ToggleBattlelist"));
    ASSERT_NE(pBattle, nullptr);
    EXPECT_EQ(pBattle->firstKeySequence(), QKeySequence("F1"));
    EXPECT_EQ(pBattle->secondKeySequence(), QKeySequence("F3"));
    TQuelmHotkeyActionSettingQmlWrapper* pHi = rowOf(chatSetting("hi"));
    ASSERT_NE(pHi, nullptr);
    EXPECT_EQ(pHi->firstKeySequence(), QKeySequence("F5"));
    EXPECT_EQ(pHi->secondKeySequence(), QKeySequence("F6"));

    // Static rows first, then the custom ones by key, the empty row last.
    const int firstCustom = rows.indexOf(rowOf(chatSetting("bye")));
    for (int index = 0; index < firstCustom; ++index)
    {
        EXPECT_TRUE(rows.at(index)->isStaticAction());
    }
    // Custom rows follow the static ones in key order: bye on F2 comes first and hi on F5 right
    // after.
    EXPECT_EQ(rows.at(firstCustom + 1), pHi);
    EXPECT_TRUE(rows.last()->isEmpty());

    // The third key of an action is gone once the rows are stored again.
    const THotkeyBindings stored = quelm::gamewindow::hotkeyBindingsOfRows(rows);
    EXPECT_EQ(stored.count(QKeySequence("Ctrl+F1")), 0u);
    // Saving the rows drops only Ctrl+F1, so the six bindings become five.
    EXPECT_EQ(stored.size(), bindings.size() - 1);

    // With false, the custom rows come before the static ones.
    const QList<TQuelmHotkeyActionSettingQmlWrapper*> dynamicFirst =
        quelm::gamewindow::buildHotkeyActionRows(bindings, false);
    EXPECT_FALSE(dynamicFirst.first()->isStaticAction());
    qDeleteAll(rows);
    qDeleteAll(dynamicFirst);
}

TEST(HotkeyActionRowsTest, KeySequencesOrderByLengthThenKeys)
{
    using quelm::gamewindow::keySequenceLess;
    // Length decides first, so the one-key Z sorts before the two-key "A, B". Equal sequences are
    // not less, and the empty sequence sorts first.
    EXPECT_TRUE(keySequenceLess(QKeySequence("Z"), QKeySequence("A, B")));
    EXPECT_TRUE(keySequenceLess(QKeySequence("A"), QKeySequence("B")));
    EXPECT_FALSE(keySequenceLess(QKeySequence("B"), QKeySequence("B")));
    EXPECT_TRUE(keySequenceLess(QKeySequence(), QKeySequence("A")));
}

TEST(HotkeyActionSettingRowTest, DescribesAndColoursEachKindOfSetting)
{
    struct TCase
    {
        THotkeyActionSetting setting;
        QString description;
        QColor color;
    };
    THotkeyActionSetting sent = chatSetting("hello");
    sent.setSendAutomatically(true);
    THotkeyActionSetting onTarget;
    onTarget.setUseObject(3031);
    onTarget.setUseType(quelm::config::EHotkeyUseType::UseOnTarget);
    // Each kind of setting gets its own colour. Descriptions that start with "hotkey_" are
    // translation ids, compared through qtTrId, while others are shown as written.
    for (const TCase& test : {TCase{THotkeyActionSetting(), "hotkey_empty", QColor(255, 140, 140)},
                              TCase{sent, "hello", QColor(255, 255, 255)},
                              TCase{chatSetting("hello"), "hello", QColor(175, 175, 175)},
                              TCase{onTarget, "hotkey_use_object_on_target", QColor(255, 176, 176)},
                              TCase{actionSetting("NoSuchAction"), "NoSuchAction", QColor(192, 192, 192)}})
    {
        // A row built with Backtab shows it as "Tab".
        TQuelmHotkeyActionSettingQmlWrapper row{QKeySequence("Backtab")};
        row.setSetting(test.setting);
        EXPECT_EQ(row.descriptionColor(), test.color) << test.description.toStdString();
        if (test.description.startsWith("hotkey_"))
        {
            EXPECT_EQ(row.descriptionText(), qtTrId(test.description.toUtf8().constData()));
        }
        else
        {
            EXPECT_EQ(row.descriptionText(), test.description);
        }
        EXPECT_EQ(row.firstHotkeyText(), "Tab");
    }
    TQuelmHotkeyActionSettingQmlWrapper row{QKeySequence()};
    row.setSetting(onTarget);
    // On a use-on-target setting, setting the use object type to 7 reads back 0.
    row.setUseObjectType(7);
    EXPECT_EQ(row.useObjectType(), 0);
    // Setting chat text turns the row from a use-object row into a chat row.
    row.setChatText("x");
    EXPECT_FALSE(row.isUseObject());
}

} // namespace
