// The survey invitation in its real document, driven the way the login drives it: offered at most
// twice per survey, the ask-later button only the first time, and each answer kept.
#include "config/clientoptions.h"
#include "config/surveyoptions.h"
#include "gamemodel/gameactionopensurveyurl.h"
#include "gamewindow/surveyinvitationdialogcontroller.h"
#include "gamewindow/surveyinvitationloginbinding.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace quelm::gamewindow
{
namespace
{

// Builds the invitation the binding receives; the token is made from the ID, so survey 7 carries
// "token-7", which the yes test later finds in the published action.
TSurveyInformation survey(std::uint32_t ID)
{
    TSurveyInformation information;
    information.id = ID;
    information.invitationText = QStringLiteral("Tell us <b>what</b> you think.");
    information.invitationToken = QStringLiteral("token-%1").arg(ID);
    // 15 March 2027, noon UTC: the same date in every time zone of the test machines.
    information.endTimestamp = 1805112000;
    return information;
}

class SurveyInvitationDialogControllerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: m_pOptions is declared before m_pDialog, so the
    // options exist when the controller is given them, and the binding wraps an already made
    // controller. Reordering the fields would hand the controller an empty pointer.
    SurveyInvitationDialogControllerTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pDialog(std::make_shared<TSurveyInvitationDialogController>(m_pOptions, m_Environment.engine(),
                                                                        m_Environment.dialogParent())),
          m_Binding(m_pDialog)
    {
    }

    // What the login does when its answer carries a survey.
    bool offer(std::uint32_t ID)
    {
        // The survey goes to the binding before the status is read, as at login; a survey already
        // answered is then not shown at all, and offer reports false.
        m_Binding.setSurveyInformation(survey(ID));
        if (m_pOptions->surveyOptions().status == TSurveyInvitationDialogController::SurveyAnswered)
        {
            return false;
        }
        m_Binding.showDialog();
        // A dialog document exists only while the invitation is shown, so a null root means
        // nothing was offered.
        return root() != nullptr;
    }
    QQuickItem* root() const { return m_pDialog->dialogQuickItem(); }
    QQuickItem* item(const char* pName) const
    {
        // Children are found by objectName under the shown dialog; with no dialog this gives null.
        return root() ? root()->findChild<QQuickItem*>(pName) : nullptr;
    }
    void expectNoWarnings() const
    {
        // The collected QML warnings are joined into the failure message, so a failing run shows
        // which ones appeared.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    // Declared before the options and the controller, so it is destroyed after them.
    test::TInstalledDialogStack m_DialogStack;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<TSurveyInvitationDialogController> m_pDialog;
    TSurveyInvitationLoginBinding m_Binding;
};

TEST_F(SurveyInvitationDialogControllerTest, ASurveyIsOfferedTwiceAtMostAndYesOpensItOnce)
{
    // Both spies listen on the binding through the login's interface, the way the login sees the
    // dialog.
    QSignalSpy closed(&m_Binding, &authentication::ISurveyInvitationDialogController::dialogClosed);
    QSignalSpy published(&m_Binding, &authentication::ISurveyInvitationDialogController::publishGameAction);
    ASSERT_TRUE(offer(7));
    EXPECT_EQ(item("invitationText")->property("text").toString(),
              QStringLiteral("Tell us <b>what</b> you think."));
    EXPECT_EQ(item("dateText")->property("dateString").toString(), QStringLiteral("March 15, 2027"));
    EXPECT_TRUE(item("askLaterButton")->property("visible").toBool());
    // Escape is asking later.
    test::pressKey(root(), Qt::Key_Escape);
    EXPECT_EQ(root(), nullptr);
    EXPECT_EQ(closed.count(), 1);
    // The first Escape, with ask-later offered, keeps the survey for a later login instead of
    // answering it.
    EXPECT_EQ(m_pOptions->surveyOptions().status, TSurveyInvitationDialogController::SurveyAskedLater);

    ASSERT_TRUE(offer(7));
    // The same survey offered a second time hides ask-later.
    EXPECT_FALSE(item("askLaterButton")->property("visible").toBool());
    // Return says yes.
    test::pressKey(root(), Qt::Key_Return);
    EXPECT_EQ(root(), nullptr);
    EXPECT_EQ(closed.count(), 2);
    ASSERT_EQ(published.count(), 1);
    // The published argument is unpacked as the shared game action; a null cast result would mean
    // some other action was published.
    const auto pAction = published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>();
    const auto* pOpen = dynamic_cast<const input::TGameActionOpenSurveyUrl*>(pAction.get());
    ASSERT_NE(pOpen, nullptr);
    EXPECT_EQ(pOpen->getSurveyID(), 7);
    EXPECT_EQ(pOpen->getToken(), QStringLiteral("token-7"));

    // After yes the status is answered, so offer stops before showing anything.
    EXPECT_FALSE(offer(7));

    // A new survey starts again, with the ask-later button.
    ASSERT_TRUE(offer(8));
    EXPECT_TRUE(item("askLaterButton")->property("visible").toBool());
    expectNoWarnings();
}

TEST_F(SurveyInvitationDialogControllerTest, NoAndAskLaterAnswerWithoutOpeningTheSurvey)
{
    QSignalSpy published(&m_Binding, &authentication::ISurveyInvitationDialogController::publishGameAction);
    // No closes through the controller's abort signal, so it is spied on the controller rather
    // than the binding.
    QSignalSpy aborted(m_pDialog.get(), &TDialogControllerBase::abort);
    ASSERT_TRUE(offer(3));
    // Invoking the button's clicked signal stands in for a click without any mouse input.
    ASSERT_TRUE(QMetaObject::invokeMethod(item("askLaterButton"), "clicked"));
    EXPECT_EQ(m_pOptions->surveyOptions().status, TSurveyInvitationDialogController::SurveyAskedLater);
    ASSERT_TRUE(offer(3));
    ASSERT_TRUE(QMetaObject::invokeMethod(item("noButton"), "clicked"));
    EXPECT_EQ(root(), nullptr);
    EXPECT_EQ(aborted.count(), 1);
    EXPECT_EQ(m_pOptions->surveyOptions().status, TSurveyInvitationDialogController::SurveyAnswered);
    EXPECT_EQ(published.count(), 0);
    EXPECT_FALSE(offer(3));

    // Once ask-later is no longer offered, Escape declines: asking later again would bring the
    // invitation back at every login.
    ASSERT_TRUE(offer(5));
    // Survey 5's first Escape is asking later, as for survey 7; the second, without the button,
    // answers it.
    test::pressKey(root(), Qt::Key_Escape);
    ASSERT_TRUE(offer(5));
    EXPECT_FALSE(item("askLaterButton")->property("visible").toBool());
    test::pressKey(root(), Qt::Key_Escape);
    EXPECT_EQ(root(), nullptr);
    EXPECT_EQ(m_pOptions->surveyOptions().status, TSurveyInvitationDialogController::SurveyAnswered);
    EXPECT_FALSE(offer(5));
    EXPECT_EQ(published.count(), 0);

    // The login may close the invitation itself.
    ASSERT_TRUE(offer(4));
    // Closed from the login's side, with no key or button involved.
    m_Binding.closeDialog();
    EXPECT_EQ(root(), nullptr);
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
