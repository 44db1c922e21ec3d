/*
 * Adapts TSurveyInvitationDialogController to the authentication interface. The controller's
 * publishGameAction and dialogClosed signals are forwarded as the interface's own, and each
 * interface call is passed on to the shared controller.
 */
#include "gamewindow/surveyinvitationloginbinding.h"

#include "gamewindow/surveyinvitationdialogcontroller.h"

namespace quelm::gamewindow
{

TSurveyInvitationLoginBinding::TSurveyInvitationLoginBinding(
    std::shared_ptr<TSurveyInvitationDialogController> pController)
    : m_pController(std::move(pController))
{
    connect(m_pController.get(), &TSurveyInvitationDialogController::publishGameAction, this,
            &ISurveyInvitationDialogController::publishGameAction);
    connect(m_pController.get(), &TSurveyInvitationDialogController::dialogClosed, this,
            &ISurveyInvitationDialogController::dialogClosed);
}

void TSurveyInvitationLoginBinding::setSurveyInformation(const TSurveyInformation& SurveyInformation)
{
    m_pController->setSurvey(SurveyInformation);
}

void TSurveyInvitationLoginBinding::showDialog()
{
    // Stored before showing, so a player who leaves without answering has already used the first
    // of the two showings.
    m_pController->setSurveyStatus(TSurveyInvitationDialogController::SurveyAskedLater);
    m_pController->loadDialogQuickItem();
    m_pController->show();
}

void TSurveyInvitationLoginBinding::closeDialog()
{
    m_pController->closeDialog();
}

} // namespace quelm::gamewindow
