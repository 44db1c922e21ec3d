// The message box with its real document.
#include "gamewindow/messagedialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <functional>

namespace
{

using quelm::gamewindow::EMessageDialogButtonIdentifier;
using quelm::gamewindow::okButton;
using quelm::gamewindow::okCancelButtons;
using quelm::gamewindow::TMessageDialogButton;
using quelm::gamewindow::TMessageDialogButtons;
using quelm::gamewindow::TMessageDialogController;
using quelm::gamewindow::yesNoButtons;

struct TButtonListCase
{
    const char* name;
    std::function<TMessageDialogButtons()> make;
    // Per button: identifier and its key sequences as text.
    std::vector<std::pair<int, QStringList>> expected;
};

// Each ready-made list is checked in order for its size, its identifiers compared as plain ints,
// and the text of each key sequence. A list with one button binds Return, Enter and Esc to that
// button, so any of them answers it. A list with two buttons gives Return and Enter to the first
// and Esc to the second.
TEST(MessageDialogButtons, ReadyMadeListsBindTheirKeys)
{
    // Identifiers 0 to 3 are the values the ready-made lists produce: 0 for OK, 1 for Cancel, 2
    // for Yes and 3 for No.
    const std::vector<TButtonListCase> Cases = {
        {"ok", quelm::gamewindow::okButton, {{0, {"Return", "Enter", "Esc"}}}},
        {"cancel", quelm::gamewindow::cancelButton, {{1, {"Return", "Enter", "Esc"}}}},
        {"ok and cancel", quelm::gamewindow::okCancelButtons, {{0, {"Return", "Enter"}}, {1, {"Esc"}}}},
        {"yes and no", quelm::gamewindow::yesNoButtons, {{2, {"Return", "Enter"}}, {3, {"Esc"}}}},
    };
    for (const TButtonListCase& Case : Cases)
    {
        const TMessageDialogButtons Buttons = Case.make();
        // ASSERT rather than EXPECT: if the sizes differ, the loop below would read past the end
        // of the expected list.
        ASSERT_EQ(Buttons.size(), Case.expected.size()) << Case.name;
        for (std::size_t Index = 0; Index < Buttons.size(); ++Index)
        {
            EXPECT_EQ(static_cast<int>(Buttons[Index].identifier()), Case.expected[Index].first) << Case.name;
            QStringList Keys;
            // QKeySequence::toString gives the portable text form, so Qt::Key_Escape reads "Esc"
            // and Qt::Key_Return reads "Return".
            for (const QKeySequence& Sequence : Buttons[Index].keySequences())
            {
                Keys.append(Sequence.toString());
            }
            EXPECT_EQ(Keys, Case.expected[Index].second) << Case.name;
        }
    }
}

// The fixture gives each test a controller over the real dialog document. m_Environment is
// declared before m_Dialog, so it is built first and its engine and dialog parent exist when the
// controller is built.
class MessageDialogControllerTest : public ::testing::Test
{
protected:
    MessageDialogControllerTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent()) {}

    // Dereferences dialogQuickItem() without a check, so it may only be called while a dialog is
    // shown.
    QVariant documentProperty(const char* pName) const { return m_Dialog.dialogQuickItem()->property(pName); }
    QString shownText() const
    {
        // Returns an empty string when no dialog exists, so a test can check the text after a
        // close without crashing.
        return m_Dialog.dialogQuickItem() ? documentProperty("message").toString() : QString();
    }
    // The labels of the buttons the document was given.
    QStringList shownLabels() const
    {
        QStringList labels;
        for (const QObject* pButton : quelm::test::documentObjectList(m_Dialog.dialogQuickItem(), "buttons"))
        {
            labels.append(pButton->property("label").toString());
        }
        return labels;
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    TMessageDialogController m_Dialog;
};

// A fourth button, with an identifier that no ready-made list uses, is added after Yes and No.
// Each click must report its own identifier through buttonClicked. Only Yes adds to acceptClicked
// and only No adds to discardClicked.
TEST_F(MessageDialogControllerTest, ReportsEachButtonWithItsMeaning)
{
    TMessageDialogButtons Buttons = quelm::gamewindow::yesNoButtons();
    // The identifier is cast from the int 4, and 0 is passed as the keys argument.
    Buttons.emplace_back(static_cast<EMessageDialogButtonIdentifier>(4), QStringLiteral("Logout"), 0);
    m_Dialog.showMessage("Question", "Really?", Buttons);

    // The spies are attached after showMessage, so they count only the clicks made below.
    QSignalSpy Clicked(&m_Dialog, &TMessageDialogController::buttonClicked);
    QSignalSpy Accepted(&m_Dialog, &TMessageDialogController::acceptClicked);
    QSignalSpy Discarded(&m_Dialog, &TMessageDialogController::discardClicked);
    struct TClick
    {
        int identifier;
        int accepted;
        int discarded;
    };
    // accepted and discarded are running totals, because the spies are never cleared. Yes raises
    // accepted to 1, No raises discarded to 1, and identifier 4 leaves both at 1.
    const TClick Clicks[] = {{2, 1, 0}, {3, 1, 1}, {4, 1, 1}};
    for (const TClick& Click : Clicks)
    {
        // The slot is called directly, so this test needs no shown window and no key press.
        m_Dialog.onDialogButtonClicked(Click.identifier);
        // takeLast removes the newest emission, and at(0) is its identifier argument.
        EXPECT_EQ(Clicked.takeLast().at(0).value<EMessageDialogButtonIdentifier>(),
                  static_cast<EMessageDialogButtonIdentifier>(Click.identifier));
        EXPECT_EQ(Accepted.count(), Click.accepted) << Click.identifier;
        EXPECT_EQ(Discarded.count(), Click.discarded) << Click.identifier;
    }
    // Without closeOnButtonClick the dialog stays.
    EXPECT_NE(m_Dialog.dialogQuickItem(), nullptr);
}

// With closeOnButtonClick set, one Return on an OK-only dialog must emit buttonClicked, then
// acceptClicked, then closedDialog, in that order. The dialog item must be gone afterwards.
TEST_F(MessageDialogControllerTest, ClosesAfterTheSignalsWhenAskedTo)
{
    // The setting is made before showMessage, so the dialog is already shown with it.
    m_Dialog.setCloseOnButtonClick(true);
    m_Dialog.showMessage("Caption", "Text", quelm::gamewindow::okButton());
    QStringList Order;
    QObject::connect(&m_Dialog, &TMessageDialogController::buttonClicked, [&]() { Order << "clicked"; });
    QObject::connect(&m_Dialog, &TMessageDialogController::acceptClicked, [&]() { Order << "accept"; });
    QObject::connect(&m_Dialog, &TMessageDialogController::closedDialog, [&]() { Order << "closed"; });
    // Key presses reach the dialog only through a shown window.
    ASSERT_TRUE(m_Environment.showWindow(500, 400));
    quelm::test::pressKey(m_Environment.window(), Qt::Key_Return);
    EXPECT_EQ(Order, (QStringList{"clicked", "accept", "closed"}));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
}

// One key may be bound to several buttons, and every button it is bound to is pressed. A key with
// a modifier fires only when the modifier is held. The first button is built without an identifier
// and is reported as Ok.
TEST_F(MessageDialogControllerTest, KeysPressEveryButtonBoundToThem)
{
    TMessageDialogButtons Buttons;
    Buttons.emplace_back(QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S), nullptr);
    Buttons.emplace_back(EMessageDialogButtonIdentifier::Cancel, QStringLiteral("Cancel"),
                         TMessageDialogButton::EscapeKey);
    Buttons.emplace_back(EMessageDialogButtonIdentifier::No, QStringLiteral("No"),
                         TMessageDialogButton::EscapeKey);
    // Here the window is shown before the dialog, unlike in the test above.
    ASSERT_TRUE(m_Environment.showWindow(500, 400));
    QQuickWindow* pWindow = m_Environment.window();
    m_Dialog.showMessage("Caption", "Text", Buttons);
    QSignalSpy Clicked(&m_Dialog, &TMessageDialogController::buttonClicked);

    // S without Control must not match the Ctrl+S binding.
    quelm::test::pressKey(pWindow, Qt::Key_S);
    EXPECT_EQ(Clicked.count(), 0);
    quelm::test::pressKey(pWindow, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Clicked.count(), 1);
    // takeFirst empties the spy, so the Escape press below starts again from index 0.
    EXPECT_EQ(Clicked.takeFirst().at(0).value<EMessageDialogButtonIdentifier>(),
              EMessageDialogButtonIdentifier::Ok);

    // One key bound to two buttons presses both, in button order.
    quelm::test::pressKey(pWindow, Qt::Key_Escape);
    // Cancel and No both bind Escape, so one press adds two emissions.
    ASSERT_EQ(Clicked.count(), 2);
    EXPECT_EQ(Clicked.at(0).at(0).value<EMessageDialogButtonIdentifier>(),
              EMessageDialogButtonIdentifier::Cancel);
    EXPECT_EQ(Clicked.at(1).at(0).value<EMessageDialogButtonIdentifier>(),
              EMessageDialogButtonIdentifier::No);
}

// The keys of the ready-made OK and Cancel row: the dialog holds them as it shows and after Tab,
// Return and keypad Enter press OK, Escape presses Cancel.
TEST_F(MessageDialogControllerTest, PressedKeysReachTheButtonsBoundToThem)
{
    // The window is shown once. Each case then shows a new dialog, presses its keys in order and
    // expects exactly the listed identifiers.
    ASSERT_TRUE(m_Environment.showWindow(500, 400));
    QQuickWindow* pWindow = m_Environment.window();
    const TMessageDialogButtons Buttons = okCancelButtons();
    struct TCase
    {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        std::vector<EMessageDialogButtonIdentifier> pressed;
    };
    const TCase Cases[] = {
        {"Return", {{Qt::Key_Return, Qt::NoModifier}}, {EMessageDialogButtonIdentifier::Ok}},
        {"keypad Enter", {{Qt::Key_Enter, Qt::KeypadModifier}}, {EMessageDialogButtonIdentifier::Ok}},
        {"Escape", {{Qt::Key_Escape, Qt::NoModifier}}, {EMessageDialogButtonIdentifier::Cancel}},
        {"Tab, then Escape",
         {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}},
         {EMessageDialogButtonIdentifier::Cancel}},
    };
    for (const TCase& Case : Cases)
    {
        m_Dialog.showMessage("Caption", "Text", Buttons);
        // Lets the new document take key focus before holdsKeys checks it.
        QCoreApplication::processEvents();
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        // On failure, keyHolder names the item that holds the keys instead.
        EXPECT_TRUE(quelm::test::holdsKeys(m_Dialog.dialogQuickItem()))
            << Case.name << ": " << quelm::test::keyHolder(pWindow);
        // A new spy for each case, so presses from earlier cases are not counted.
        QSignalSpy Clicked(&m_Dialog, &TMessageDialogController::buttonClicked);
        for (const auto& Key : Case.keys)
        {
            quelm::test::pressKey(pWindow, Key.first, Key.second);
        }
        ASSERT_EQ(static_cast<std::size_t>(Clicked.count()), Case.pressed.size()) << Case.name;
        for (int Index = 0; Index < Clicked.count(); ++Index)
        {
            EXPECT_EQ(Clicked.at(Index).at(0).value<EMessageDialogButtonIdentifier>(), Case.pressed[Index])
                << Case.name;
        }
        // Without a close, the next showMessage would refill this document instead of making a new
        // one.
        m_Dialog.closeDialog();
    }
    // The environment collects the warnings raised while the document runs, and this test accepts
    // none.
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// A second showMessage on an open dialog keeps the same item and rewrites its caption, message and
// buttons. textCentered set on the controller still holds, and useStyledText stays false. The
// "buttons" property holds the controller's own button objects.
TEST_F(MessageDialogControllerTest, RefillsAShownDialogInPlace)
{
    m_Dialog.setTextCentered(true);
    m_Dialog.showMessage("First", "one", quelm::gamewindow::okCancelButtons());
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    m_Dialog.showMessage("Second", "two", quelm::gamewindow::okButton());
    EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(documentProperty("caption").toString(), "Second");
    EXPECT_EQ(documentProperty("message").toString(), "two");
    EXPECT_TRUE(documentProperty("textCentered").toBool());
    EXPECT_FALSE(documentProperty("useStyledText").toBool());
    // The QML list comes back as a QJSValue and is turned into a QVariantList to count and compare
    // its entries.
    const QVariantList Shown = documentProperty("buttons").value<QJSValue>().toVariant().toList();
    ASSERT_EQ(Shown.size(), 1);
    // The document's entry is the same QObject as the controller's first button, not a copy of it.
    EXPECT_EQ(Shown[0].value<QObject*>(), m_Dialog.buttons()[0]);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Text from the server keeps its tags and entities as shown characters and is never turned into
// formatting or links.
TEST_F(MessageDialogControllerTest, ShowsServerTextWithoutInterpretingMarkup)
{
    m_Dialog.showMessage("Error", "<b>bold</b> & <a href='x'>link</a>", quelm::gamewindow::okButton());
    // The message text item is found by its objectName.
    auto* pText = m_Dialog.dialogQuickItem()->findChild<QQuickItem*>("messageText");
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->property("textFormat").toInt(), 0); // Text.PlainText
    EXPECT_EQ(pText->property("text").toString(), "<b>bold</b> & <a href='x'>link</a>");
}

// Showing the same row of buttons again changes neither the button list nor the row items. A row
// whose identifiers, labels or keys differ replaces the list once for each show. A closed dialog
// loses its buttons.
TEST_F(MessageDialogControllerTest, KeepsARowOfTheSameButtonsAndReplacesOneOfOthers)
{
    m_Dialog.showMessage(QStringLiteral("Caption"), QStringLiteral("One"), okCancelButtons());
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    // Counts changes to this document's button list and the row buttons it makes, starting from
    // here.
    const quelm::test::TMessageDialogChanges changes(m_Dialog.dialogQuickItem());

    m_Dialog.showMessage(QStringLiteral("Caption"), QStringLiteral("Two"), okCancelButtons());
    EXPECT_EQ(shownText(), QStringLiteral("Two"));
    EXPECT_EQ(changes.buttonLists(), 0);
    EXPECT_EQ(changes.rowButtonsMade(), 0);

    // The same labels under other identifiers or keys are other buttons.
    TMessageDialogButtons relabelled = okCancelButtons();
    // The last button keeps Cancel's label and Escape key but takes the identifier No. Only the
    // identifier differs, and that alone must count as a new row.
    relabelled.back() = TMessageDialogButton(EMessageDialogButtonIdentifier::No, relabelled.back().label(),
                                             TMessageDialogButton::EscapeKey);
    // The rows tried are other labels and identifiers, the same labels under another identifier,
    // and a shorter row of one button.
    for (const TMessageDialogButtons& Buttons : {yesNoButtons(), relabelled, okButton()})
    {
        // Taken on each pass, so each show must add exactly one list change.
        const int listsBefore = changes.buttonLists();
        m_Dialog.showMessage(QStringLiteral("Caption"), QStringLiteral("Three"), Buttons);
        EXPECT_EQ(changes.buttonLists(), listsBefore + 1);
        ASSERT_EQ(m_Dialog.buttons().size(), Buttons.size());
        QStringList labels;
        for (std::size_t index = 0; index < Buttons.size(); ++index)
        {
            EXPECT_EQ(m_Dialog.buttons()[index]->identifier(), Buttons[index].identifier());
            labels.append(Buttons[index].label());
        }
        EXPECT_EQ(shownLabels(), labels);
    }

    // A dialog closed and shown again makes a new document, which gets a row of its own.
    m_Dialog.closeDialog();
    // Closing clears the controller's buttons along with the document.
    EXPECT_TRUE(m_Dialog.buttons().empty());
    m_Dialog.showMessage(QStringLiteral("Caption"), QStringLiteral("Four"), okButton());
    // The new document's row holds only OK's label, not any leftover from the rows before.
    EXPECT_EQ(shownLabels(), QStringList{okButton().front().label()});
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// showMessageOncePerTurn shows nothing at once. When the event loop next turns, only the last of
// the calls in that turn is shown. A showMessage in between takes the place of the waiting
// message, and closeDialog drops the waiting message.
TEST_F(MessageDialogControllerTest, OfTheMessagesOfOneTurnOnlyTheLastIsShownWhenTheLoopTurns)
{
    for (const char* pText : {"first", "second", "last"})
    {
        m_Dialog.showMessageOncePerTurn(QStringLiteral("Caption"), QString::fromLatin1(pText), okButton());
    }
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    // The message waits, and no dialog item exists until the loop turns.
    EXPECT_TRUE(m_Dialog.isMessageWaitingForTurn());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownText(), QStringLiteral("last"));
    EXPECT_FALSE(m_Dialog.isMessageWaitingForTurn());

    // A message shown at once (the player's) replaces one that waits; a close drops it.
    m_Dialog.showMessageOncePerTurn(QStringLiteral("Caption"), QStringLiteral("waiting"), okButton());
    m_Dialog.showMessage(QStringLiteral("Caption"), QStringLiteral("at once"), yesNoButtons());
    // Turning the loop here proves the replaced waiting message does not overwrite the one shown
    // at once.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownText(), QStringLiteral("at once"));
    m_Dialog.showMessageOncePerTurn(QStringLiteral("Caption"), QStringLiteral("waiting"), okButton());
    m_Dialog.closeDialog();
    // The loop turn after the close must not show the dropped message.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
}

} // namespace
