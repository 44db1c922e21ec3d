#pragma once

#include "authentication/isurveyinvitationdialogcontroller.h"

#include <memory>

namespace quelm::gamewindow
{

class TSurveyInvitationDialogController;

// Lets the login state machine show the survey invitation through the interface the
// authentication library declares (it is built before the dialogs exist).
class TSurveyInvitationLoginBinding : public authentication::ISurveyInvitationDialogController
{
    Q_OBJECT

public:
    explicit TSurveyInvitationLoginBinding(std::shared_ptr<TSurveyInvitationDialogController> pController);

    void setSurveyInformation(const TSurveyInformation& SurveyInformation) override;
    // Showing counts as asking later: a player who quits without an answer is asked once more.
    void showDialog() override;
    void closeDialog() override;

    const std::shared_ptr<TSurveyInvitationDialogController>& controller() const { return m_pController; }

private:
    std::shared_ptr<TSurveyInvitationDialogController> m_pController;
};

} // namespace quelm::gamewindow
