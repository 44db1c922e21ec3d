/*
 * Decides what the player sees when a game session fails to connect, is refused or queued at
 * login, stops answering pings, or ends. The constructor builds three message dialogs and three
 * countdown dialogs and wires their answers; setGameSession then binds one session's signals and
 * resets the per-session flags. Before the server's challenge arrives, connection errors are
 * retried with growing pauses; after it, or once the retries run out, an error message or the
 * login screen and character list follow. A ping timeout shows a countdown that ends the session,
 * deferring the end while server data waits to be handled.
 */
#include "gamewindow/gamesessiondisconnectreactioncontroller.h"

#include "authentication/authenticationprocesscontroller.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/waitdialogcontroller.h"
#include "session/igamesession.h"

namespace quelm::gamewindow
{

TGameSessionDisconnectReactionController::TGameSessionDisconnectReactionController(
    std::shared_ptr<authentication::TAuthenticationProcessController> pLoginProcess,
    std::shared_ptr<TGameWindowController> pGameWindow, std::shared_ptr<::shared::IClockService> pClock,
    QQmlEngine* pEngine, QQuickItem* pParentItem)
    : m_pLoginErrorDialog(std::make_shared<TMessageDialogController>(pEngine, pParentItem)),
      m_pConnectionErrorDialog(std::make_shared<TMessageDialogController>(pEngine, pParentItem)),
      m_pClientTooOldDialog(std::make_shared<TMessageDialogController>(pEngine, pParentItem)),
      m_pLoginWaitDialog(std::make_shared<TWaitDialogController>(pClock, pEngine, pParentItem)),
      m_pPingTimeoutWaitDialog(std::make_shared<TWaitDialogController>(pClock, pEngine, pParentItem)),
      m_pReconnectionWaitDialog(std::make_shared<TWaitDialogController>(pClock, pEngine, pParentItem)),
      m_pLoginProcess(std::move(pLoginProcess)), m_pGameWindow(std::move(pGameWindow))
{
    using Self = TGameSessionDisconnectReactionController;
    // The two error dialogs close themselves; the outdated-client dialog is closed in
    // onClientTooOldAnswered after its answer is handled.
    m_pLoginErrorDialog->setCloseOnButtonClick(true);
    m_pConnectionErrorDialog->setCloseOnButtonClick(true);
    connect(m_pLoginErrorDialog.get(), &TMessageDialogController::buttonClicked, this,
            &Self::onDialogResponseShowCharacterSelection);
    connect(m_pConnectionErrorDialog.get(), &TMessageDialogController::buttonClicked, this,
            &Self::onDialogResponseShowCharacterSelection);
    connect(m_pClientTooOldDialog.get(), &TMessageDialogController::buttonClicked, this,
            &Self::onClientTooOldAnswered);
    // A login-queue countdown that runs out is passed on as loginAgainAfterLoginWaitElapsed, as
    // the reconnection countdown below is.
    connect(m_pLoginWaitDialog.get(), &TWaitDialogController::waitTimeElapsed, this,
            &Self::loginAgainAfterLoginWaitElapsed);
    connect(m_pLoginWaitDialog.get(), &TWaitDialogController::waitAborted, this,
            &Self::onWaitAbortedShowCharacterSelection);
    connect(m_pPingTimeoutWaitDialog.get(), &TWaitDialogController::waitTimeElapsed, this,
            &Self::onPingTimeoutWaitTimeElapsed);
    // The player's own abort gives up at once; only the countdown waits for what has arrived.
    connect(m_pPingTimeoutWaitDialog.get(), &TWaitDialogController::waitAborted, this,
            [this] { giveUpAfterPingTimeout(); });
    // One shot per tick: while server data waits, onPingTimeoutWaitTimeElapsed reschedules itself
    // through this timer instead of ending the session.
    m_PingTimeoutGiveUpRetry.setSingleShot(true);
    m_PingTimeoutGiveUpRetry.setInterval(TWaitDialogController::TickMilliseconds);
    connect(&m_PingTimeoutGiveUpRetry, &QTimer::timeout, this, &Self::onPingTimeoutWaitTimeElapsed);
    connect(m_pReconnectionWaitDialog.get(), &TWaitDialogController::waitTimeElapsed, this,
            &Self::loginAgainAfterLoginWaitElapsed);
    connect(m_pReconnectionWaitDialog.get(), &TWaitDialogController::waitAborted, this,
            &Self::onFailedConnectionWaitAborted);
}

TGameSessionDisconnectReactionController::~TGameSessionDisconnectReactionController() = default;

void TGameSessionDisconnectReactionController::setGameSession(
    std::shared_ptr<game::IGameSession> pGameSession)
{
    using Self = TGameSessionDisconnectReactionController;
    // The old session's signals are cut off, and any pending give-up or carried warning time is
    // dropped, before the new session is stored, even when it is null.
    m_Connections.disconnectAll();
    m_PingTimeoutGiveUpRetry.stop();
    m_PingTimeoutWarnedMilliseconds = 0;
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        return;
    }
    // The session flags start fresh, but the reconnection attempt count and the
    // character-selection choice carry over from the previous session.
    m_Greeted = false;
    m_LoginSuccessful = false;
    m_DisconnectExpected = false;
    game::IGameSession* pSession = m_pGameSession.get();
    m_Connections.add(
        connect(pSession, &game::IGameSession::connectionError, this, &Self::onConnectionError));
    m_Connections.add(
        connect(pSession, &game::IGameSession::gameLoginErrorMessage, this, &Self::onGameLoginErrorMessage));
    m_Connections.add(
        connect(pSession, &game::IGameSession::gameLoginWaitMessage, this, &Self::onGameLoginWaitMessage));
    m_Connections.add(connect(pSession, &game::IGameSession::gameLoginChallengeMessage, this,
                              &Self::onGameLoginChallengeMessage));
    m_Connections.add(connect(pSession, &game::IGameSession::gameLoginSuccessful, this,
                              &Self::onGameSessionLoginSuccessful));
    m_Connections.add(
        connect(pSession, &game::IGameSession::disconnected, this, &Self::onGameSessionDisconnected));
    m_Connections.add(
        connect(pSession, &game::IGameSession::pingTimeout, this, &Self::onGameSessionPingTimeout));
    m_Connections.add(connect(pSession, &game::IGameSession::pingTimeoutRecovered, this,
                              &Self::onGameSessionPingTimeoutRecovered));
    m_Connections.add(
        connect(pSession, &game::IGameSession::pingAnswered, this, &Self::onGameSessionPingAnswered));
}

::shared::TSeconds TGameSessionDisconnectReactionController::reconnectionPause(int Attempt)
{
    // Attempts 1 to 3 wait 1 s, 4 waits 2 s, 5 waits 4 s, and 6 and later wait 5 s; the nine
    // allowed attempts add up to 3 + 2 + 4 + 20 = 29 s. Zero or less also gets 1 s.
    if (Attempt <= 3)
    {
        return ::shared::TSeconds(1);
    }
    if (Attempt == 4)
    {
        return ::shared::TSeconds(2);
    }
    if (Attempt == 5)
    {
        return ::shared::TSeconds(4);
    }
    return ::shared::TSeconds(5);
}

bool TGameSessionDisconnectReactionController::isClientTooOldMessage(const QString& ErrorMessage)
{
    // The check is case-sensitive: "client version too old" matches, while "Client version too
    // old" and a bare "too old" do not.
    return ErrorMessage.contains(QLatin1String("client version")) &&
           (ErrorMessage.contains(QLatin1String("too old")) ||
            ErrorMessage.contains(QLatin1String("outdated")) ||
            ErrorMessage.contains(QLatin1String("invalid")));
}

void TGameSessionDisconnectReactionController::handleGameAction(
    std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction || pGameAction->getType() != input::GameActionQuitGame)
    {
        return;
    }
    // Only a quit action carries the character-selection choice. The next disconnect is then
    // expected, and it returns to the list only when that choice is nonzero.
    const auto* pQuit = dynamic_cast<const input::TGameActionQuitGame*>(pGameAction.get());
    if (pQuit == nullptr)
    {
        return;
    }
    m_DisconnectExpected = true;
    m_ShowCharacterSelectionAfterDisconnect = pQuit->getShowCharacterSelection() != 0;
}

// Reached through the login challenge, which shows the server is there. From here later connection
// errors are reported rather than retried, and a disconnect goes back to the character list unless
// a later flag changes that.
void TGameSessionDisconnectReactionController::onGameSessionConnected()
{
    m_ReconnectionAttempts = 0;
    m_Greeted = true;
    m_ShowCharacterSelectionAfterDisconnect = true;
}

void TGameSessionDisconnectReactionController::onGameSessionLoginSuccessful()
{
    m_LoginSuccessful = true;
}

void TGameSessionDisconnectReactionController::onGameSessionDisconnected()
{
    // The character list comes first when chosen. The ping countdown and any deferred give-up are
    // cleared, and the login screen is shown in every case.
    if (m_ShowCharacterSelectionAfterDisconnect)
    {
        m_pLoginProcess->showCharacterSelection(true);
    }
    m_pPingTimeoutWaitDialog->closeDialog();
    m_PingTimeoutGiveUpRetry.stop();
    m_pGameWindow->showLoginScreen();
}

void TGameSessionDisconnectReactionController::onConnectionError(QString ErrorDescription)
{
    // Before any challenge, the first error raises the count to 1 and waits reconnectionPause(1) =
    // 1 s; when that wait runs out, loginAgainAfterLoginWaitElapsed asks for the next try. The
    // error after the ninth attempt falls through to the message.
    if (!m_Greeted && m_ReconnectionAttempts < MaximumReconnectionAttempts)
    {
        ++m_ReconnectionAttempts;
        m_pReconnectionWaitDialog->startWait(
            qtTrId("login_wait_please_wait"),
            qtTrId("gameserver_reconnection_attempt").arg(m_ReconnectionAttempts),
            reconnectionPause(m_ReconnectionAttempts), qtTrId("login_wait_delay"));
        return;
    }
    // The login screen first: showing it gives the keyboard to the account name field, which must
    // not take it from the dialog shown next.
    m_pGameWindow->showLoginScreen();
    // An expected disconnect, such as after a login error or a give-up, ends on the login screen
    // with no message.
    if (!m_DisconnectExpected)
    {
        m_ShowCharacterSelectionAfterDisconnect = false;
        m_DisconnectExpected = false;
        m_ReconnectionAttempts = 0;
        // The caption says lost if the login had succeeded and failed otherwise, and the text has
        // the error description filled in.
        const QString Caption =
            m_LoginSuccessful ? qtTrId("connection_lost_caption") : qtTrId("connection_failed_caption");
        const QString Text = m_LoginSuccessful ? qtTrId("connection_lost_with_reason")
                                               : qtTrId("connection_failed_with_reason");
        m_pConnectionErrorDialog->showMessage(Caption, Text.arg(ErrorDescription), okButton());
    }
}

void TGameSessionDisconnectReactionController::onGameLoginErrorMessage(QString ErrorMessage)
{
    // Marking the disconnect expected means a connection error that arrives after this refusal,
    // once retries no longer apply, adds no second message.
    m_ShowCharacterSelectionAfterDisconnect = false;
    m_DisconnectExpected = true;
    // The outdated-client offer is shown without the login screen behind it; Yes restarts to
    // patch, and Cancel goes back.
    if (isClientTooOldMessage(ErrorMessage))
    {
        TMessageDialogButtons Buttons;
        Buttons.emplace_back(EMessageDialogButtonIdentifier::Yes, qtTrId("restart"),
                             TMessageDialogButton::ReturnKeys);
        Buttons.emplace_back(EMessageDialogButtonIdentifier::Cancel, qtTrId("cancel"),
                             TMessageDialogButton::EscapeKey);
        m_pClientTooOldDialog->showMessage(qtTrId("info"), qtTrId("client_too_old"), Buttons);
        return;
    }
    m_pGameWindow->showLoginScreen();
    m_pLoginErrorDialog->showMessage(qtTrId("loginerror_caption"), ErrorMessage, okButton());
}

void TGameSessionDisconnectReactionController::onGameLoginWaitMessage(QString WaitMessage,
                                                                      ::shared::TSeconds WaitSeconds)
{
    // The queue countdown runs over the login screen: when it ends the client logs in again, and
    // aborting it shows the character list.
    m_ShowCharacterSelectionAfterDisconnect = false;
    m_DisconnectExpected = true;
    m_pGameWindow->showLoginScreen();
    m_pLoginWaitDialog->startWait(qtTrId("login_wait_please_wait"), WaitMessage, WaitSeconds,
                                  qtTrId("login_wait_delay"));
}

void TGameSessionDisconnectReactionController::onGameLoginChallengeMessage()
{
    onGameSessionConnected();
}

void TGameSessionDisconnectReactionController::onDialogResponseShowCharacterSelection(
    quelm::gamewindow::EMessageDialogButtonIdentifier)
{
    onWaitAbortedShowCharacterSelection();
}

void TGameSessionDisconnectReactionController::onWaitAbortedShowCharacterSelection()
{
    m_pLoginProcess->showCharacterSelection(true);
    m_ShowCharacterSelectionAfterDisconnect = true;
}

void TGameSessionDisconnectReactionController::onGameSessionPingTimeout()
{
    // A fresh timeout cancels any pending give-up. The countdown is given the time already warned
    // since the last answered ping, so a server that answers nothing keeps losing time across
    // timeouts.
    m_PingTimeoutGiveUpRetry.stop();
    m_pPingTimeoutWaitDialog->startWait(
        qtTrId("warning"), qtTrId("game_server_not_responding"), ::shared::TSeconds(PingTimeoutWaitSeconds),
        qtTrId("game_server_not_responding_delay"), m_PingTimeoutWarnedMilliseconds);
}

void TGameSessionDisconnectReactionController::onGameSessionPingTimeoutRecovered()
{
    // A message that is no answer shows the server is there, not that it answers: the time warned
    // counts on at the next timeout, so that spaced messages cannot keep an unanswering server.
    if (m_pPingTimeoutWaitDialog->isCountingDown() || m_PingTimeoutGiveUpRetry.isActive())
    {
        // There is time to carry only while a countdown or a deferred give-up is live. If a stray
        // message ends the countdown 25 s in, the next timeout counts on from 25 s.
        m_PingTimeoutWarnedMilliseconds = m_pPingTimeoutWaitDialog->elapsedMilliseconds();
    }
    m_pPingTimeoutWaitDialog->closeDialog();
    m_PingTimeoutGiveUpRetry.stop();
    // After recovery a later connection error shows its message again.
    m_DisconnectExpected = false;
}

void TGameSessionDisconnectReactionController::onGameSessionPingAnswered()
{
    // An answered ping clears the carried time, so the next timeout starts its countdown in full.
    m_PingTimeoutWarnedMilliseconds = 0;
}

void TGameSessionDisconnectReactionController::onPingTimeoutWaitTimeElapsed()
{
    if (!m_pGameSession)
    {
        return;
    }
    // What has arrived may be the answer, and any message handled ends the timeout; a busy
    // client is no silent server. Look again once it had time to handle some.
    if (m_pGameSession->hasUnhandledServerData())
    {
        m_PingTimeoutGiveUpRetry.start();
        return;
    }
    giveUpAfterPingTimeout();
}

void TGameSessionDisconnectReactionController::giveUpAfterPingTimeout()
{
    // Also reached from the player's abort, which stops any deferred retry as well; the flags make
    // the coming disconnect expected and send it to the character list.
    m_PingTimeoutGiveUpRetry.stop();
    if (!m_pGameSession)
    {
        return;
    }
    m_ShowCharacterSelectionAfterDisconnect = true;
    m_DisconnectExpected = true;
    m_pGameSession->stop();
}

void TGameSessionDisconnectReactionController::onFailedConnectionWaitAborted()
{
    // Giving up on reconnecting resets the attempt count and the credentials and leaves the player
    // on the login screen.
    m_ReconnectionAttempts = 0;
    m_pGameWindow->showLoginScreen();
    m_pLoginProcess->resetCredentials();
}

void TGameSessionDisconnectReactionController::onClientTooOldAnswered(
    EMessageDialogButtonIdentifier ButtonIdentifier)
{
    // Any button but Yes, the escape-key Cancel included, goes back to the character list.
    if (ButtonIdentifier == EMessageDialogButtonIdentifier::Yes)
    {
        emit quitAndPatchClient();
    }
    else
    {
        m_pGameWindow->showLoginScreen();
        m_pLoginProcess->showCharacterSelection(true);
        m_ShowCharacterSelectionAfterDisconnect = true;
    }
    // This dialog does not close on click, so it is closed here after either answer.
    m_pClientTooOldDialog->closeDialog();
}

} // namespace quelm::gamewindow
