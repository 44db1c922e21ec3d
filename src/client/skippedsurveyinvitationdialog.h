#pragma once

#include "authentication/isurveyinvitationdialogcontroller.h"

namespace quelm::client
{

// The login's survey invitation while the client has no survey dialog: an invitation is
// answered at once as closed, so that the login goes on to the character list.
class TSkippedSurveyInvitationDialog : public authentication::ISurveyInvitationDialogController
{
    Q_OBJECT

public:
    using ISurveyInvitationDialogController::ISurveyInvitationDialogController;

    void setSurveyInformation(const gamewindow::TSurveyInformation& SurveyInformation) override;
    void showDialog() override;
    void closeDialog() override;
};

} // namespace quelm::client
