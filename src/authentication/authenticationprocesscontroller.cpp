/*
 * Drives the login from the credentials to the game-server login as a Qt state machine: web login
 * upload, optional two-factor prompt, optional survey, character selection and a wait for assets.
 * The entered and exited slots of each state open and close its dialog. Transitions fire on
 * signals from the uploader, the dialogs and this object's own advance signals. Credentials, the
 * authenticated flag and the selected characters outlive each run. A run ends in a final state,
 * which stops the machine, and loginWithCredentials or showCharacterSelection start it again.
 */
#include "authentication/authenticationprocesscontroller.h"
#include "shared/exceptiontext.h"

#include "authentication/iassetcompletion.h"
#include "authentication/icharacterselectioncontroller.h"
#include "authentication/ienteredtextdialogcontroller.h"
#include "authentication/imessagedialogcontroller.h"
#include "authentication/ipremiumtimestorage.h"
#include "authentication/isurveyinvitationdialogcontroller.h"
#include "authentication/loginrequestuploader.h"
#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "config/surveyoptions.h"
#include "gamemodel/gameactionfinishedtutorialforcharacter.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QDebug>
#include <QtCore/QFinalState>
#include <QtCore/QSignalTransition>
#include <QtCore/QState>

#include <exception>
#include <functional>

namespace quelm::authentication
{

namespace
{

// A signal transition that is taken only when its condition holds at the time of the signal.
class TGuardedSignalTransition : public QSignalTransition
{
public:
    TGuardedSignalTransition(const QObject* pSender, const char* pSignal, std::function<bool()> Condition,
                             QState* pSource)
        : QSignalTransition(pSender, pSignal, pSource), m_Condition(std::move(Condition))
    {
    }

protected:
    // The signal must match and the condition must hold. The condition is evaluated each time the
    // event is tested, not when the transition is built.
    bool eventTest(QEvent* pEvent) override { return QSignalTransition::eventTest(pEvent) && m_Condition(); }

private:
    std::function<bool()> m_Condition;
};

// The survey status that means the player has already answered or declined.
constexpr int SurveyAlreadyHandledStatus = 2;

} // namespace

TAuthenticationProcessController::TAuthenticationProcessController(
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<IPremiumTimeStorage> pPremiumTimeStorage,
    std::shared_ptr<ICharacterSelectionController> pCharacterSelection,
    std::shared_ptr<TLoginRequestUploader> Uploader, std::shared_ptr<IAssetCompletion> pAssetCompletion,
    std::shared_ptr<IEnteredTextDialogController> pTwoFactorTokenDialog,
    std::shared_ptr<IMessageDialogController> pMessageDialog,
    std::shared_ptr<ISurveyInvitationDialogController> pSurveyInvitationDialog)
    : QStateMachine(nullptr), m_pClientOptions(std::move(pClientOptions)),
      m_pPremiumTimeStorage(std::move(pPremiumTimeStorage)),
      m_pCharacterSelection(std::move(pCharacterSelection)), m_pUploader(std::move(Uploader)),
      m_pAssetCompletion(std::move(pAssetCompletion)),
      m_pTwoFactorTokenDialog(std::move(pTwoFactorTokenDialog)), m_pMessageDialog(std::move(pMessageDialog)),
      m_pSurveyInvitationDialog(std::move(pSurveyInvitationDialog))
{
    // Game actions from both the character selection and the survey dialog are forwarded through
    // this object's own signal.
    connect(m_pCharacterSelection.get(), &ICharacterSelectionController::publishGameAction, this,
            &TAuthenticationProcessController::publishGameAction);
    connect(m_pSurveyInvitationDialog.get(), &ISurveyInvitationDialogController::publishGameAction, this,
            &TAuthenticationProcessController::publishGameAction);
    buildStates();
}

TAuthenticationProcessController::~TAuthenticationProcessController()
{
    // Aborts any login request still under way when the controller is destroyed.
    if (m_pUploader)
    {
        m_pUploader->abortLogin();
    }
}

void TAuthenticationProcessController::buildStates()
{
    // Every state is a child of the machine, which owns and deletes it.
    m_pStartState = new QState(this);
    m_pLoginUploadState = new QState(this);
    m_pLoginFailedState = new QState(this);
    m_pTwoFactorTokenInputState = new QState(this);
    m_pCharacterSelectionState = new QState(this);
    m_pSurveyInvitationState = new QState(this);
    m_pStartGameServerLoginState = new QState(this);
    m_pWaitForAssetsState = new QState(this);
    // There are two final states; entering either one stops the machine, so the next login has to
    // start it again.
    m_pLoginFinishedState = new QFinalState(this);
    m_pLoginAbortedState = new QFinalState(this);
    setInitialState(m_pStartState);

    using Self = TAuthenticationProcessController;
    connect(m_pLoginUploadState, &QState::entered, this, &Self::onShowLoginWaitingDialogStateEntered);
    connect(m_pLoginUploadState, &QState::exited, this, &Self::onShowLoginWaitingDialogStateLeft);
    connect(m_pLoginFailedState, &QState::entered, this, &Self::onLoginFailedStateEntered);
    connect(m_pLoginFailedState, &QState::exited, this, &Self::onLoginFailedStateLeft);
    connect(m_pTwoFactorTokenInputState, &QState::entered, this,
            &Self::onShowTwoFactorTokenInputStateEntered);
    connect(m_pTwoFactorTokenInputState, &QState::exited, this, &Self::onShowTwoFactorTokenInputStateLeft);
    connect(m_pCharacterSelectionState, &QState::entered, this, &Self::onShowCharacterSelectionStateEntered);
    connect(m_pCharacterSelectionState, &QState::exited, this, &Self::onShowCharacterSelectionStateLeft);
    connect(m_pSurveyInvitationState, &QState::entered, this, &Self::onShowSurveyInvitationStateEntered);
    connect(m_pStartGameServerLoginState, &QState::entered, this, &Self::onStartGameServerLoginStateEntered);
    connect(m_pWaitForAssetsState, &QState::entered, this, &Self::onWaitForAssetsCompletionEntered);
    connect(m_pWaitForAssetsState, &QState::exited, this, &Self::onWaitForAssetsCompletionLeft);
    connect(m_pLoginFinishedState, &QState::entered, this, &Self::onLoginFinishedSuccessfullyEntered);
    connect(m_pLoginAbortedState, &QState::entered, this, &Self::onLoginAbortedStateEntered);

    // The start state waits for one of the two advance signals, which the started slots emit once
    // the machine is running.
    m_pStartState->addTransition(this, &Self::advanceStateMachineDirectlyToCharacterSelection,
                                 m_pCharacterSelectionState);
    m_pStartState->addTransition(this, &Self::advanceStateMachineToLoginUpload, m_pLoginUploadState);

    // The uploader's outcome signal picks the next state: success, success with a survey, failure,
    // or a missing two-factor token.
    m_pLoginUploadState->addTransition(m_pUploader.get(), &TLoginRequestUploader::loginSuccessful,
                                       m_pCharacterSelectionState);
    m_pLoginUploadState->addTransition(m_pUploader.get(), &TLoginRequestUploader::loginSuccessfulWithSurvey,
                                       m_pSurveyInvitationState);
    m_pLoginUploadState->addTransition(m_pUploader.get(), &TLoginRequestUploader::loginFailed,
                                       m_pLoginFailedState);
    m_pLoginUploadState->addTransition(m_pUploader.get(),
                                       &TLoginRequestUploader::loginFailedDueToMissingTwoFactorToken,
                                       m_pTwoFactorTokenInputState);
    // Cancelling the wait also cancels the request: its answer must not arrive in a later login.
    QSignalTransition* CancelUpload = m_pLoginUploadState->addTransition(
        m_pMessageDialog.get(), &IMessageDialogController::discardClicked, m_pLoginAbortedState);
    connect(CancelUpload, &QAbstractTransition::triggered, this, [this]() { m_pUploader->abortLogin(); });

    // Accepting the error message ends this run as aborted.
    m_pLoginFailedState->addTransition(m_pMessageDialog.get(), &IMessageDialogController::acceptClicked,
                                       m_pLoginAbortedState);

    // An empty token would only repeat the failed login: ask again instead.
    const auto HasToken = [this]() { return !m_pTwoFactorTokenDialog->enteredText().isEmpty(); };
    // The two guarded transitions share textEntered with opposite conditions, so exactly one of
    // them fires. A token goes back to the upload; an empty one exits and re-enters the token
    // state, which shows the dialog again.
    auto* TokenEntered = new TGuardedSignalTransition(m_pTwoFactorTokenDialog.get(), SIGNAL(textEntered()),
                                                      HasToken, m_pTwoFactorTokenInputState);
    TokenEntered->setTargetState(m_pLoginUploadState);
    auto* EmptyTokenEntered = new TGuardedSignalTransition(
        m_pTwoFactorTokenDialog.get(), SIGNAL(textEntered()), [HasToken]() { return !HasToken(); },
        m_pTwoFactorTokenInputState);
    EmptyTokenEntered->setTargetState(m_pTwoFactorTokenInputState);
    m_pTwoFactorTokenInputState->addTransition(m_pTwoFactorTokenDialog.get(),
                                               &IEnteredTextDialogController::abort, m_pLoginAbortedState);

    // The survey state also listens for the direct advance signal, which its own entered slot
    // emits when the survey was already handled.
    m_pSurveyInvitationState->addTransition(m_pSurveyInvitationDialog.get(),
                                            &ISurveyInvitationDialogController::dialogClosed,
                                            m_pCharacterSelectionState);
    m_pSurveyInvitationState->addTransition(this, &Self::advanceStateMachineDirectlyToCharacterSelection,
                                            m_pCharacterSelectionState);

    m_pCharacterSelectionState->addTransition(m_pCharacterSelection.get(),
                                              &ICharacterSelectionController::requestCharacterLogin,
                                              m_pStartGameServerLoginState);
    m_pCharacterSelectionState->addTransition(m_pCharacterSelection.get(),
                                              &ICharacterSelectionController::abort, m_pLoginAbortedState);
    // Credentials typed at the character selection are a new login: they get their own web login
    // and session key instead of entering the game with the previous account's session.
    m_pCharacterSelectionState->addTransition(this, &Self::advanceStateMachineToLoginUpload,
                                              m_pLoginUploadState);

    // Credentials submitted while an earlier login is still under way replace it: its request is
    // cancelled, so that its answer cannot pair the new account name with the old session.
    QSignalTransition* RestartUpload = m_pLoginUploadState->addTransition(
        this, &Self::advanceStateMachineToLoginUpload, m_pLoginUploadState);
    connect(RestartUpload, &QAbstractTransition::triggered, this, [this]() { m_pUploader->abortLogin(); });
    // New credentials entered in any of these states also lead straight to a fresh upload.
    for (QState* State :
         {m_pLoginFailedState, m_pTwoFactorTokenInputState, m_pSurveyInvitationState, m_pWaitForAssetsState})
    {
        State->addTransition(this, &Self::advanceStateMachineToLoginUpload, m_pLoginUploadState);
    }

    // The game-server login state leaves by whichever signal its entered slot emits: either to the
    // asset wait or to the finished state.
    m_pStartGameServerLoginState->addTransition(this, &Self::advanceStateMachineToWaitForAssetCompletion,
                                                m_pWaitForAssetsState);
    m_pStartGameServerLoginState->addTransition(this, &Self::advanceStateMachine, m_pLoginFinishedState);

    // Completion goes back to the game-server login state, whose entered slot checks the assets
    // again and this time finishes. Cancelling the wait returns to the character selection.
    m_pWaitForAssetsState->addTransition(m_pAssetCompletion.get(), &IAssetCompletion::assetsComplete,
                                         m_pStartGameServerLoginState);
    m_pWaitForAssetsState->addTransition(m_pMessageDialog.get(), &IMessageDialogController::discardClicked,
                                         m_pCharacterSelectionState);
}

void TAuthenticationProcessController::startMachineThen(
    void (TAuthenticationProcessController::*StartedSlot)())
{
    // Qt::UniqueConnection prevents a repeated call before the start from connecting the same slot
    // twice, and m_StartPending prevents start() from being called twice.
    connect(this, &QStateMachine::started, this, StartedSlot, Qt::UniqueConnection);
    if (!m_StartPending)
    {
        m_StartPending = true;
        start();
    }
}

void TAuthenticationProcessController::loginWithCredentials(const QString& AccountName,
                                                            const QString& Password)
{
    m_Credentials.accountName = AccountName;
    m_Credentials.password = Password;
    // Neither the session key nor a one-time token of an earlier login belongs to this one.
    m_Credentials.sessionKey.clear();
    m_Credentials.token.clear();
    // stayLoggedIn falls back to false when the client options or their general options are
    // missing.
    m_Credentials.stayLoggedIn = m_pClientOptions && m_pClientOptions->generalOptions()
                                     ? m_pClientOptions->generalOptions()->stayLoggedInByDefault()
                                     : false;
    // A running machine takes the advance signal at once. Otherwise the signal is emitted from the
    // started slot, because a machine that has not yet started would not react to it.
    if (isRunning())
    {
        emit advanceStateMachineToLoginUpload();
    }
    else
    {
        startMachineThen(&TAuthenticationProcessController::onLoginStateMachineStarted);
    }
}

void TAuthenticationProcessController::showCharacterSelection(bool ResetCredentialsOnAbort)
{
    // Only after a successful web login are there a session and a character list to show.
    if (!m_Authenticated)
    {
        return;
    }
    m_ResetCredentialsOnAbort = ResetCredentialsOnAbort;
    if (isRunning())
    {
        emit advanceStateMachineDirectlyToCharacterSelection();
    }
    else
    {
        startMachineThen(
            &TAuthenticationProcessController::onLoginStateMachineStartedShortcutToCharacterSelection);
    }
}

void TAuthenticationProcessController::resetCredentials()
{
    m_Credentials.accountName.clear();
    m_Credentials.password.clear();
    m_Credentials.token.clear();
    m_Credentials.sessionKey.clear();
    // The shown lists are cleared as well, so no characters of the old account remain visible.
    m_pCharacterSelection->setCharacterListAndWorlds(TCharacterList(), TWorldList());
    m_pCharacterSelection->setLastSelectedCharacterName(QString());
    if (m_Authenticated)
    {
        m_Authenticated = false;
        emit authenticatedChanged(false);
    }
}

void TAuthenticationProcessController::stop()
{
    m_pUploader->abortLogin();
    QStateMachine::stop();
    closeDialogs();
}

void TAuthenticationProcessController::closeDialogs()
{
    m_pCharacterSelection->closeDialog();
    m_pTwoFactorTokenDialog->closeDialog();
    m_pMessageDialog->closeDialog();
}

void TAuthenticationProcessController::onLoginStateMachineStartedShortcutToCharacterSelection()
{
    // The slot disconnects itself so a later start does not replay this shortcut, and clearing
    // m_StartPending lets the next start() happen.
    disconnect(this, &QStateMachine::started, this,
               &TAuthenticationProcessController::onLoginStateMachineStartedShortcutToCharacterSelection);
    m_StartPending = false;
    emit advanceStateMachineDirectlyToCharacterSelection();
}

void TAuthenticationProcessController::onLoginStateMachineStarted()
{
    disconnect(this, &QStateMachine::started, this,
               &TAuthenticationProcessController::onLoginStateMachineStarted);
    m_StartPending = false;
    emit advanceStateMachineToLoginUpload();
}

void TAuthenticationProcessController::onShowLoginWaitingDialogStateEntered()
{
    m_pMessageDialog->showMessage(qtTrId("loginwait_caption"), qtTrId("loginwait_text"),
                                  {QStringLiteral("cancel")});
    // The request is sent on entering the state. The restart self-transition therefore sends the
    // new credentials after the earlier request has been aborted.
    m_pUploader->requestLogin(m_Credentials);
    // From here on, an abort discards the credentials, whatever showCharacterSelection asked for
    // earlier.
    m_ResetCredentialsOnAbort = true;
}

void TAuthenticationProcessController::onShowLoginWaitingDialogStateLeft()
{
    m_pMessageDialog->closeDialog();
}

void TAuthenticationProcessController::onLoginFailedStateEntered()
{
    // The password is of no further use: a new attempt starts at the login mask.
    m_Credentials.password.clear();
    m_pMessageDialog->showMessage(qtTrId("loginerror_caption"), m_pUploader->loginErrorMessage(),
                                  {QStringLiteral("ok")});
}

void TAuthenticationProcessController::onLoginFailedStateLeft()
{
    m_pMessageDialog->closeDialog();
}

void TAuthenticationProcessController::onShowTwoFactorTokenInputStateEntered()
{
    m_pTwoFactorTokenDialog->showDialog(QString());
}

void TAuthenticationProcessController::onShowTwoFactorTokenInputStateLeft()
{
    const QString Token = m_pTwoFactorTokenDialog->enteredText();
    // An empty text leaves any earlier token in place. The guarded transitions only reach the
    // upload with a non-empty token.
    if (!Token.isEmpty())
    {
        m_Credentials.token = Token;
    }
}

void TAuthenticationProcessController::onShowCharacterSelectionStateEntered()
{
    // On the direct path from showCharacterSelection, this reads the uploader's data from the last
    // successful login again.
    const TCharacterList Characters = m_pUploader->characterList();
    const TPlaySessionData PlaySession = m_pUploader->playSessionData();
    m_Credentials.sessionKey = PlaySession.sessionKey;

    m_pPremiumTimeStorage->setPremiumTime(PlaySession.isPremium,
                                          static_cast<std::uint32_t>(PlaySession.premiumUntil));
    if (!m_Authenticated)
    {
        m_Authenticated = true;
        emit authenticatedChanged(true);
    }

    m_pCharacterSelection->setCharacterListAndWorlds(Characters, m_pUploader->worldList());
    m_pCharacterSelection->setPremiumState(
        m_pPremiumTimeStorage->getPremiumState(),
        static_cast<std::uint16_t>(m_pPremiumTimeStorage->getRemainingPremiumDays()));
    m_pCharacterSelection->setAccountStatus(PlaySession.status);

    // A single character that still has its tutorial flag is logged in directly, without showing
    // the list.
    if (Characters.size() == 1 && Characters.front().tutorial)
    {
        m_pCharacterSelection->loginCharacterDirectly(Characters.front().name);
    }
    else
    {
        m_pCharacterSelection->showDialog();
    }
}

void TAuthenticationProcessController::onShowCharacterSelectionStateLeft()
{
    m_pCharacterSelection->closeDialog();
}

void TAuthenticationProcessController::onStartGameServerLoginStateEntered()
{
    m_SelectedCharacters = m_pCharacterSelection->selectedCharacters();
    if (!m_SelectedCharacters.empty())
    {
        m_pCharacterSelection->setLastSelectedCharacterName(m_SelectedCharacters.front().characterName);
    }
    // With the assets ready, the game-server login is requested and the machine finishes.
    // Otherwise it waits, and assetsComplete brings it back to this slot.
    if (m_pAssetCompletion->areAssetsComplete())
    {
        emit requestCharacterGameserverLogin();
        // The request is emitted before the move to the final state, whose entered slot then
        // closes every dialog.
        emit advanceStateMachine();
    }
    else
    {
        emit advanceStateMachineToWaitForAssetCompletion();
    }
}

void TAuthenticationProcessController::onWaitForAssetsCompletionEntered()
{
    m_pMessageDialog->showMessage(qtTrId("login_wait_please_wait"), qtTrId("gamefiles_wait_text"),
                                  {QStringLiteral("cancel")});
}

void TAuthenticationProcessController::onWaitForAssetsCompletionLeft()
{
    m_pMessageDialog->closeDialog();
}

void TAuthenticationProcessController::onLoginFinishedSuccessfullyEntered()
{
    closeDialogs();
}

void TAuthenticationProcessController::onLoginAbortedStateEntered()
{
    closeDialogs();
    // This flag is set by every upload, so an abort after a web login clears the account. Only a
    // direct showCharacterSelection(false) with no upload since keeps it.
    if (m_ResetCredentialsOnAbort)
    {
        resetCredentials();
    }
    // Entering a final state of the machine stops it.
    emit abort();
}

void TAuthenticationProcessController::onShowSurveyInvitationStateEntered()
{
    m_pSurveyInvitationDialog->setSurveyInformation(m_pUploader->surveyInformation());
    // Without client options the invitation is always shown; an already-handled survey skips
    // straight to the character selection.
    if (!m_pClientOptions || m_pClientOptions->surveyOptions().status != SurveyAlreadyHandledStatus)
    {
        m_pSurveyInvitationDialog->showDialog();
    }
    else
    {
        emit advanceStateMachineDirectlyToCharacterSelection();
    }
}

void TAuthenticationProcessController::handleGameAction(
    std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    // A null action, or an action of any other type, is ignored.
    if (!pGameAction || pGameAction->getType() != quelm::input::GameActionFinishedTutorialForCharacter)
    {
        return;
    }
    // Any exception from clearing the flag is logged and swallowed, so handling of the action ends
    // normally.
    try
    {
        // The static_cast relies on the type check above.
        onTutorialFinished(
            static_cast<const quelm::input::TGameActionFinishedTutorialForCharacter&>(*pGameAction)
                .getCharacterName());
    }
    catch (...)
    {
        qWarning().noquote() << "Clearing the finished tutorial failed:"
                             << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TAuthenticationProcessController::onTutorialFinished(const QString& CharacterName)
{
    // Both the dialog's copy and the uploader's are cleared. Otherwise, a later direct return to
    // the selection would read the old flag from the uploader and log the character straight in
    // again.
    m_pCharacterSelection->clearTutorialFlag(CharacterName);
    m_pUploader->clearTutorialFlag(CharacterName);
}

} // namespace quelm::authentication
