/*
 * Answers the login screen's presses: a login press and a quit press are passed on as signals, and
 * every other press only logs that its request is not available yet.
 */
#include "client/loginscreencontroller.h"

#include <QtCore/QDebug>

namespace quelm::client
{

TLoginScreenController::TLoginScreenController(QObject* pParent) : QObject(pParent) {}

void TLoginScreenController::loginPressed(const QString& AccountName, const QString& Password)
{
    // The account name and password go out with the signal alone, never into the log.
    qInfo() << "Login requested; the login service is not part of this client build yet";
    emit loginRequested(AccountName, Password);
}

void TLoginScreenController::manageAccountPressed()
{
    reportNotAvailable("manage account");
}

void TLoginScreenController::mangeClientsPressed()
{
    reportNotAvailable("manage clients");
}

void TLoginScreenController::optionsPressed()
{
    reportNotAvailable("options");
}

void TLoginScreenController::quitPressed()
{
    emit gameExitRequested();
}

void TLoginScreenController::forgotAccountNameOrPasswordPressed()
{
    reportNotAvailable("lost account");
}

void TLoginScreenController::createNewAccountPressed()
{
    reportNotAvailable("create account");
}

void TLoginScreenController::velmoraLogoPressed()
{
    reportNotAvailable("maker web page");
}

void TLoginScreenController::quelmLogoPressed()
{
    reportNotAvailable("product web page");
}

void TLoginScreenController::reportNotAvailable(const char* pRequest)
{
    // Only logs; no signal is emitted, so listeners never learn of these presses.
    qInfo() << "Request" << pRequest << "is not available in this client build yet";
}

} // namespace quelm::client
