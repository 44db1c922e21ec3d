#pragma once

#include "authentication/surveyinformation.h"
#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QString>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// Invites the player to the operator's web survey after a login; the answer is kept per survey,
// so that a survey is offered at most twice and never again once answered.
class TSurveyInvitationDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString invitationText READ invitationText NOTIFY contentChanged)
    Q_PROPERTY(QString dateString READ dateString NOTIFY contentChanged)
    Q_PROPERTY(bool showAskLater READ showAskLater NOTIFY contentChanged)

public:
    // The stored answers of a survey.
    static constexpr int SurveyNotAnswered = 0;
    static constexpr int SurveyAskedLater = 1;
    static constexpr int SurveyAnswered = 2;

    TSurveyInvitationDialogController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                      QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TSurveyInvitationDialogController() override;

    void loadDialogQuickItem() override;
    void setSurvey(const TSurveyInformation& Survey);
    void setSurveyStatus(int Status);
    int surveyStatus() const;

    QString invitationText() const { return m_Survey.invitationText; }
    QString dateString() const;
    bool showAskLater() const { return m_ShowAskLater; }

signals:
    void contentChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void dialogClosed();

public slots:
    void onYesClicked();
    void onNoClicked();
    void onAskLaterClicked();

private:
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    TSurveyInformation m_Survey;
    bool m_ShowAskLater = true;
};

} // namespace quelm::gamewindow
