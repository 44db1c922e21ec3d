#pragma once

#include "gamewindow/messagedialogbutton.h"
#include "shared/durations.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <cstdint>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace shared
{
class IClockService;
}

namespace quelm::authentication
{
class TAuthenticationProcessController;
}
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TGameWindowController;
class TMessageDialogController;
class TWaitDialogController;

// What the player sees when a game session cannot connect, is refused or queued at login, stops
// answering or ends: automatic retries with growing pauses, the login queue's countdown, the
// restart offer for an outdated client, and the way back to the login screen or the character list.
class TGameSessionDisconnectReactionController : public QObject
{
    Q_OBJECT

public:
    // A connection that cannot be made is tried this often again before the error is shown.
    static constexpr int MaximumReconnectionAttempts = 9;
    static constexpr int PingTimeoutWaitSeconds = 60;

    TGameSessionDisconnectReactionController(
        std::shared_ptr<authentication::TAuthenticationProcessController> pLoginProcess,
        std::shared_ptr<TGameWindowController> pGameWindow, std::shared_ptr<::shared::IClockService> pClock,
        QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TGameSessionDisconnectReactionController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // A disconnect the player asked for (quit, logout) shows no connection-lost message.
    void setDisconnectExpected(bool DisconnectExpected) { m_DisconnectExpected = DisconnectExpected; }

    // The pause before reconnection attempt Attempt (1 to 9).
    static ::shared::TSeconds reconnectionPause(int Attempt);
    // Whether a login error names an outdated client.
    static bool isClientTooOldMessage(const QString& ErrorMessage);

    const std::shared_ptr<TMessageDialogController>& loginErrorDialog() const { return m_pLoginErrorDialog; }
    const std::shared_ptr<TMessageDialogController>& connectionErrorDialog() const
    {
        return m_pConnectionErrorDialog;
    }
    const std::shared_ptr<TMessageDialogController>& clientTooOldDialog() const
    {
        return m_pClientTooOldDialog;
    }
    const std::shared_ptr<TWaitDialogController>& loginWaitDialog() const { return m_pLoginWaitDialog; }
    const std::shared_ptr<TWaitDialogController>& pingTimeoutWaitDialog() const
    {
        return m_pPingTimeoutWaitDialog;
    }
    const std::shared_ptr<TWaitDialogController>& reconnectionWaitDialog() const
    {
        return m_pReconnectionWaitDialog;
    }
    int reconnectionAttempts() const { return m_ReconnectionAttempts; }
    // The ping timeout's countdown ran out while what the server sent still waited to be handled:
    // the session is given up only if that leaves the timeout standing.
    bool isPingTimeoutGiveUpDeferred() const { return m_PingTimeoutGiveUpRetry.isActive(); }

signals:
    void loginAgainAfterLoginWaitElapsed();
    void quitAndPatchClient();

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private slots:
    void onGameSessionConnected();
    void onGameSessionLoginSuccessful();
    void onGameSessionDisconnected();
    void onConnectionError(QString ErrorDescription);
    void onGameLoginErrorMessage(QString ErrorMessage);
    void onGameLoginWaitMessage(QString WaitMessage, ::shared::TSeconds WaitSeconds);
    void onGameLoginChallengeMessage();
    void onDialogResponseShowCharacterSelection(
        quelm::gamewindow::EMessageDialogButtonIdentifier ButtonIdentifier);
    void onWaitAbortedShowCharacterSelection();
    void onGameSessionPingTimeout();
    void onGameSessionPingTimeoutRecovered();
    void onPingTimeoutWaitTimeElapsed();
    void onFailedConnectionWaitAborted();
    void onGameSessionPingAnswered();

private:
    void onClientTooOldAnswered(EMessageDialogButtonIdentifier ButtonIdentifier);
    void giveUpAfterPingTimeout();

    std::shared_ptr<TMessageDialogController> m_pLoginErrorDialog;
    std::shared_ptr<TMessageDialogController> m_pConnectionErrorDialog;
    std::shared_ptr<TMessageDialogController> m_pClientTooOldDialog;
    std::shared_ptr<TWaitDialogController> m_pLoginWaitDialog;
    std::shared_ptr<TWaitDialogController> m_pPingTimeoutWaitDialog;
    std::shared_ptr<TWaitDialogController> m_pReconnectionWaitDialog;
    int m_ReconnectionAttempts = 0;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    std::shared_ptr<authentication::TAuthenticationProcessController> m_pLoginProcess;
    std::shared_ptr<TGameWindowController> m_pGameWindow;
    bool m_Greeted = false;
    bool m_LoginSuccessful = false;
    bool m_ShowCharacterSelectionAfterDisconnect = false;
    bool m_DisconnectExpected = false;
    QTimer m_PingTimeoutGiveUpRetry;
    // How much of the not-responding countdown has been shown since the server last answered a ping.
    std::int64_t m_PingTimeoutWarnedMilliseconds = 0;
};

} // namespace quelm::gamewindow
