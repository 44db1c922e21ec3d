// The one-line text prompt with its real document.
#include "gamewindow/genericentertextdialogcontroller.h"
#include "qmldocumentenvironment.h"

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
    GenericEnterTextDialogControllerTest()
        : m_Dialog("Name the set", "Enter a name:", 29, m_Environment.engine(), m_Environment.dialogParent())
    {
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    TGenericEnterTextDialogController m_Dialog;
};

TEST_F(GenericEnterTextDialogControllerTest, FillsTheDocumentWhenItIsCreated)
{
    m_Dialog.showDialog("Alpha");
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->property("caption").toString(), "Name the set");
    EXPECT_EQ(pDocument->property("description").toString(), "Enter a name:");
    EXPECT_EQ(pDocument->property("maxInputLength").toInt(), 29);
    EXPECT_EQ(pDocument->property("enteredText").toString(), "Alpha");
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(GenericEnterTextDialogControllerTest, ShowingAgainKeepsTheOpenDocumentAndItsField)
{
    m_Dialog.showDialog("Alpha");
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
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

    m_Dialog.showDialog(QString());
    m_Dialog.onOkClicked("  Test Knight ");
    ASSERT_EQ(Entered.count(), 1);
    EXPECT_EQ(Entered.at(0).at(0).toString(), "  Test Knight ");
    EXPECT_EQ(m_Dialog.enteredText(), "  Test Knight ");
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);

    m_Dialog.showDialog("Alpha");
    m_Dialog.onOkClicked(QString());
    EXPECT_EQ(Entered.count(), 1);
    EXPECT_EQ(Aborted.count(), 1);
    EXPECT_TRUE(m_Dialog.enteredText().isEmpty());

    m_Dialog.showDialog("Alpha");
    m_Dialog.onCancelClicked();
    EXPECT_EQ(Aborted.count(), 2);
    EXPECT_EQ(Closed.count(), 3);
}

// The player pastes 4,000 characters above U+00FF into the prompt's field: they become as many "?"
// in one change, and Ok reports them.
TEST_F(GenericEnterTextDialogControllerTest, APasteOfWideCharactersBecomesQuestionMarksInOneChange)
{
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
    EXPECT_EQ(changes.count(), 2) << "the paste's own change and the filter's one";
    const QString pasted(4000, QLatin1Char('?'));
    EXPECT_EQ(pField->property("text").toString(), pasted);
    EXPECT_EQ(pField->property("cursorPosition").toInt(), 4000);
    QQuickItem* pOk = dialog.dialogQuickItem()->findChild<QQuickItem*>("okButton");
    ASSERT_NE(pOk, nullptr);
    QMetaObject::invokeMethod(pOk, "clicked");
    ASSERT_EQ(Entered.count(), 1);
    EXPECT_EQ(Entered.at(0).at(0).toString(), pasted);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
