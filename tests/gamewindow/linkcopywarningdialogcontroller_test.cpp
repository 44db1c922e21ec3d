// The question before a link goes to the clipboard.
#include "gamemodel/gameactioncopytrustedtexttoclipboard.h"
#include "gamemodel/gameactionrequestconformationforcopyingtexttoclipboard.h"
#include "gamemodel/gameactionsimple.h"
#include "gamewindow/linkcopywarningdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

namespace
{

using quelm::gamewindow::EMessageDialogButtonIdentifier;
using quelm::gamewindow::TLinkCopyWarningDialogController;

// Only a confirmation request opens the dialog. No closes it without publishing anything; Return
// in a shown window publishes one copy action carrying the same text and closes the dialog.
TEST(LinkCopyWarningDialogController, CopiesTheTextOnlyAfterAYes)
{
    quelm::test::TQmlDocumentEnvironment Environment;
    TLinkCopyWarningDialogController Warning(Environment.engine(), Environment.dialogParent());
    QSignalSpy Published(&Warning, &TLinkCopyWarningDialogController::publishGameAction);
    const QString Text = QStringLiteral("see https://example.org/alpha");

    // Other actions, even copies that need no question, are not this controller's.
    Warning.handleGameAction(std::make_shared<quelm::input::TGameActionCopyTrustedTextToClipboard>(Text));
    Warning.handleGameAction(std::make_shared<quelm::input::TGameActionSimple>(122));
    EXPECT_EQ(Warning.messageDialog()->dialogQuickItem(), nullptr);

    Warning.handleGameAction(
        std::make_shared<quelm::input::TGameActionRequestConformationForCopyingTextToClipboard>(Text));
    ASSERT_NE(Warning.messageDialog()->dialogQuickItem(), nullptr);
    // The No button is clicked by calling the dialog's handler directly with the enum's int value.
    Warning.messageDialog()->onDialogButtonClicked(static_cast<int>(EMessageDialogButtonIdentifier::No));
    EXPECT_EQ(Published.count(), 0);
    EXPECT_EQ(Warning.messageDialog()->dialogQuickItem(), nullptr);

    Warning.handleGameAction(
        std::make_shared<quelm::input::TGameActionRequestConformationForCopyingTextToClipboard>(Text));
    // The window is shown only now, after the dialog was opened, because the Return key below is
    // delivered through the window.
    ASSERT_TRUE(Environment.showWindow(500, 400));
    quelm::test::pressKey(Environment.window(), Qt::Key_Return);
    ASSERT_EQ(Published.count(), 1);
    // The signal's first argument arrives in a QVariant holding a shared_ptr to the action
    // interface.
    const auto pAction = Published.at(0).at(0).value<std::shared_ptr<quelm::input::IGameAction>>();
    EXPECT_EQ(pAction->getType(), 121);
    const auto* pCopy =
        dynamic_cast<const quelm::input::TGameActionCopyTrustedTextToClipboard*>(pAction.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->getText(), Text);
    EXPECT_EQ(Warning.messageDialog()->dialogQuickItem(), nullptr);
}

} // namespace
