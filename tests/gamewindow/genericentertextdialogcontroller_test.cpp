// The one-line text prompt with its real document.
#include "gamewindow/genericentertextdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace
{

using quelm::gamewindow::TGenericEnterTextDialogController;

class GenericEnterTextDialogControllerTest : public ::testing::Test
{
protected:
    // Caption, description and a maximum input length of 29 are passed here and read back from the
    // document's properties in the first test.
    GenericEnterTextDialogControllerTest()
        : m_Dialog("Name the set", "Enter a name:", 29, m_Environment.engine(), m_Environment.dialogParent())
    {
    }

    // Declared before m_Dialog so it is built first and destroyed last; the dialog's constructor
    // needs its engine and dialog parent.
    quelm::test::TQmlDocumentEnvironment m_Environment;
    TGenericEnterTextDialogController m_Dialog;
};

TEST_F(GenericEnterTextDialogControllerTest, FillsTheDocumentWhenItIsCreated)
{
    // The document exists only after showDialog, and the initial text is placed in its enteredText
    // property.
    m_Dialog.showDialog("Alpha");
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->property("caption").toString(), "Name the set");
    EXPECT_EQ(pDocument->property("description").toString(), "Enter a name:");
    EXPECT_EQ(pDocument->property("maxInputLength").toInt(), 29);
    EXPECT_EQ(pDocument->property("enteredText").toString(), "Alpha");
    // Any warning the environment collected while building the document fails the test, and all
    // warnings are printed one per line.
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(GenericEnterTextDialogControllerTest, ShowingAgainKeepsTheOpenDocumentAndItsField)
{
    m_Dialog.showDialog("Alpha");
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    // Stands in for the player editing the field, so the next showDialog must keep the same item
    // and must not overwrite the edit with "Gamma".
    pDocument->setProperty("enteredText", "Beta");
    m_Dialog.showDialog("Gamma");
    EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(pDocument->property("enteredText").toString(), "Beta");
}

TEST_F(GenericEnterTextDialogControllerTest, ConfirmingReportsTheTextAndAnEmptyTextCancels)
{
    QSignalSpy Entered(&m_Dialog, &TGenericEnterTextDialogController::textEntered);
    QSignalSpy Aborted(&m_Dialog, &TGenericEnterTextDialogController::abort);
    QSignalSpy Closed(&m_Dialog, &TGenericEnterTextDialogController::closedDialog);

    // A null initial text still opens the document.
    m_Dialog.showDialog(QString());
    // The leading and trailing spaces come back unchanged in both the signal and enteredText, so
    // Ok reports the text without trimming it; the document is gone afterwards.
    m_Dialog.onOkClicked("  Test Knight ");
    ASSERT_EQ(Entered.count(), 1);
    EXPECT_EQ(Entered.at(0).at(0).toString(), "  Test Knight ");
    EXPECT_EQ(m_Dialog.enteredText(), "  Test Knight ");
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);

    m_Dialog.showDialog("Alpha");
    // An empty text on Ok emits abort instead of textEntered and leaves enteredText empty.
    m_Dialog.onOkClicked(QString());
    EXPECT_EQ(Entered.count(), 1);
    EXPECT_EQ(Aborted.count(), 1);
    EXPECT_TRUE(m_Dialog.enteredText().isEmpty());

    m_Dialog.showDialog("Alpha");
    m_Dialog.onCancelClicked();
    EXPECT_EQ(Aborted.count(), 2);
    // closedDialog fires once for each close: the Ok with text, the empty Ok and the Cancel give
    // 3.
    EXPECT_EQ(Closed.count(), 3);
}

// The prompt as the player meets it: the field has the keys at once and keeps them on Tab, Return
// reports what it holds and Escape gives up.
TEST_F(GenericEnterTextDialogControllerTest, TheFieldTakesTheKeysAndReturnOrEscapeAnswer)
{
    ASSERT_TRUE(m_Environment.showWindow(500, 400));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        const char* name;
        const char* initialText;
        const char* typed;
        Qt::Key answer;
        const char* entered; // null: the prompt was given up
    };
    const TCase Cases[] = {
        {"Return at once", "Alpha", "", Qt::Key_Return, "Alpha"},
        {"typed after the initial text", "Al", "pha", Qt::Key_Return, "Alpha"},
        {"Tab between letters", "", "a\tb", Qt::Key_Enter, "ab"},
        {"Escape after typing", "", "abc", Qt::Key_Escape, nullptr},
        {"Return with nothing", "", "", Qt::Key_Return, nullptr},
    };
    for (const TCase& Case : Cases)
    {
        // The spies are made anew for each case so their counts start at zero; the previous case
        // closed its document, so showDialog builds a fresh one.
        QSignalSpy Entered(&m_Dialog, &TGenericEnterTextDialogController::textEntered);
        QSignalSpy Aborted(&m_Dialog, &TGenericEnterTextDialogController::abort);
        m_Dialog.showDialog(QString::fromLatin1(Case.initialText));
        QQuickItem* pDocument = m_Dialog.dialogQuickItem();
        ASSERT_NE(pDocument, nullptr) << Case.name;
        // The field must hold the keys before anything is typed, or the typed letters would go
        // elsewhere; on failure the message adds what keyHolder reports for the window.
        EXPECT_TRUE(quelm::test::holdsKeys(quelm::test::itemWithId(pDocument, "enteredTextField")))
            << Case.name << ": " << quelm::test::keyHolder(pWindow);
        quelm::test::typeText(pWindow, QString::fromLatin1(Case.typed));
        quelm::test::pressKey(pWindow, Case.answer);
        if (Case.entered != nullptr)
        {
            ASSERT_EQ(Entered.count(), 1) << Case.name;
            EXPECT_EQ(Entered.at(0).at(0).toString(), QString::fromLatin1(Case.entered)) << Case.name;
        }
        else
        {
            EXPECT_EQ(Entered.count(), 0) << Case.name;
            EXPECT_EQ(Aborted.count(), 1) << Case.name;
        }
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The player pastes 4,000 characters above U+00FF into the prompt's field: they become as many "?"
// in one change, and Ok reports them.
TEST_F(GenericEnterTextDialogControllerTest, APasteOfWideCharactersBecomesQuestionMarksInOneChange)
{
    // A local dialog with a limit of 4000, so the whole paste fits; the fixture's limit of 29
    // would cut it.
    TGenericEnterTextDialogController dialog("Name the set", "Enter a name:", 4000, m_Environment.engine(),
                                             m_Environment.dialogParent());
    QSignalSpy Entered(&dialog, &TGenericEnterTextDialogController::textEntered);
    dialog.showDialog(QString());
    ASSERT_NE(dialog.dialogQuickItem(), nullptr);
    QQuickItem* pField = dialog.dialogQuickItem()->findChild<QQuickItem*>("enteredTextField");
    ASSERT_NE(pField, nullptr);
    QSignalSpy changes(pField, SIGNAL(textChanged()));
    QGuiApplication::clipboard()->setText(QString(4000, QChar(0x4E00)));
    ASSERT_TRUE(QMetaObject::invokeMethod(pField, "paste"));
    // Exactly two changes: the paste puts in 4000 wide characters, then the filter replaces all of
    // them with '?' in one change instead of one change per character.
    EXPECT_EQ(changes.count(), 2) << "the paste's own change and the filter's one";
    const QString pasted(4000, QLatin1Char('?'));
    EXPECT_EQ(pField->property("text").toString(), pasted);
    // After the replacement the cursor sits after the last of the 4000 question marks.
    EXPECT_EQ(pField->property("cursorPosition").toInt(), 4000);
    QQuickItem* pOk = dialog.dialogQuickItem()->findChild<QQuickItem*>("okButton");
    ASSERT_NE(pOk, nullptr);
    // Invoking the button's clicked signal runs the document's own handler as a real click would,
    // so the reported text is the filtered one.
    QMetaObject::invokeMethod(pOk, "clicked");
    ASSERT_EQ(Entered.count(), 1);
    EXPECT_EQ(Entered.at(0).at(0).toString(), pasted);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
