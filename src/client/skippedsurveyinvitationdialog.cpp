#include "client/skippedsurveyinvitationdialog.h"

#include <QtCore/QTimer>

namespace quelm::client
{

void TSkippedSurveyInvitationDialog::setSurveyInformation(const gamewindow::TSurveyInformation&) {}

void TSkippedSurveyInvitationDialog::showDialog()
{
    // Queued: the login state machine enters the survey state before it listens for the close.
    QTimer::singleShot(0, this, [this]() { emit dialogClosed(); });
}

void TSkippedSurveyInvitationDialog::closeDialog() {}

} // namespace quelm::client
