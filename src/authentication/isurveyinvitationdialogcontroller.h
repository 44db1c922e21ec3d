/*
 * Interface the login uses to drive the survey invitation dialog. It passes in the survey
 * information, shows and closes the dialog, and hears about game actions the dialog publishes and
 * about the dialog closing.
 */
#pragma once

#include "authentication/surveyinformation.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::authentication
{

// The survey invitation dialog of the game window.
class ISurveyInvitationDialogController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISurveyInvitationDialogController() override = default;

    virtual void setSurveyInformation(const gamewindow::TSurveyInformation& SurveyInformation) = 0;
    virtual void showDialog() = 0;
    virtual void closeDialog() = 0;

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void dialogClosed();
};

} // namespace quelm::authentication
