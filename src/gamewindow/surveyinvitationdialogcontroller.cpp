/*
 * Drives the survey invitation dialog and records the player's answer in the client options, keyed
 * by survey ID. setSurvey stores the survey and starts a fresh SurveyNotAnswered status whenever
 * the stored options belong to another survey. The Yes, No and Ask-later handlers close the
 * dialog, write the new status and emit dialogClosed. Without client options nothing is stored,
 * and the status always reads as not answered.
 */
#include "gamewindow/surveyinvitationdialogcontroller.h"

#include "config/clientoptions.h"
#include "config/surveyoptions.h"
#include "gamemodel/gameactionopensurveyurl.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

namespace quelm::gamewindow
{

namespace
{

const QUrl SurveyInvitationDialogUrl(QStringLiteral("qrc:/qml/SurveyInvitatioDialog.qml"));

} // namespace

TSurveyInvitationDialogController::TSurveyInvitationDialogController(
    std::shared_ptr<config::TClientOptions> pClientOptions, QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem), m_pClientOptions(std::move(pClientOptions))
{
}

TSurveyInvitationDialogController::~TSurveyInvitationDialogController() = default;

void TSurveyInvitationDialogController::loadDialogQuickItem()
{
    createDialogDocument(SurveyInvitationDialogUrl);
}

void TSurveyInvitationDialogController::setSurvey(const TSurveyInformation& Survey)
{
    m_Survey = Survey;
    // A different ID means a new survey, so the old answer is dropped; the same ID keeps its
    // stored status.
    if (m_pClientOptions && m_pClientOptions->surveyOptions().id != Survey.id)
    {
        config::TSurveyOptions options;
        options.id = Survey.id;
        options.status = SurveyNotAnswered;
        m_pClientOptions->setSurveyOptions(options);
        emit contentChanged();
    }
    // Ask-later is offered only while the survey has no answer; a survey already asked later is
    // shown without that choice.
    m_ShowAskLater = surveyStatus() == SurveyNotAnswered;
    emit contentChanged();
}

void TSurveyInvitationDialogController::setSurveyStatus(int Status)
{
    if (m_pClientOptions)
    {
        config::TSurveyOptions options = m_pClientOptions->surveyOptions();
        options.status = Status;
        m_pClientOptions->setSurveyOptions(options);
    }
    emit contentChanged();
}

int TSurveyInvitationDialogController::surveyStatus() const
{
    return m_pClientOptions ? m_pClientOptions->surveyOptions().status : SurveyNotAnswered;
}

QString TSurveyInvitationDialogController::dateString() const
{
    // The end time is seconds since the epoch in UTC, shown in local time as a US English month
    // name, the day and a four-digit year.
    const QDateTime date = QDateTime::fromSecsSinceEpoch(m_Survey.endTimestamp, Qt::UTC).toLocalTime();
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMMM d, yyyy"));
}

void TSurveyInvitationDialogController::onYesClicked()
{
    closeDialog();
    // The survey ID is narrowed to 32 bits for the action, and the invitation token goes along
    // with it.
    emit publishGameAction(std::make_shared<input::TGameActionOpenSurveyUrl>(
        static_cast<std::int32_t>(m_Survey.id), m_Survey.invitationToken));
    setSurveyStatus(SurveyAnswered);
    emit dialogClosed();
}

void TSurveyInvitationDialogController::onNoClicked()
{
    closeDialog();
    setSurveyStatus(SurveyAnswered);
    emit dialogClosed();
    // Only No also emits abort, and it does so after dialogClosed.
    emit abort();
}

void TSurveyInvitationDialogController::onAskLaterClicked()
{
    closeDialog();
    setSurveyStatus(SurveyAskedLater);
    emit dialogClosed();
}

} // namespace quelm::gamewindow
