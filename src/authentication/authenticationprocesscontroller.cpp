#include "authentication/authenticationprocesscontroller.h"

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
    TGuardedSignalTransition(const QObject* Sender, const char* Signal, std::function<bool()> Condition,
                             QState* Source)
        : QSignalTransition(Sender, Signal, Source), m_Condition(std::move(Condition))
    {
    }

protected:
    bool eventTest(QEvent* Event) override { return QSignalTransition::eventTest(Event) && m_Condition(); }

private:
    std::function<bool()> m_Condition;
};

// The survey status that means the player has already answered or declined.
constexpr int SurveyAlreadyHandledStatus = 2;

} // namespace

TAuthenticationProcessController::TAuthenticationProcessController(
    std::shared_ptr<config::TClientOptions> ClientOptions,
    std::shared_ptr<IPremiumTimeStorage> PremiumTimeStorage,
    std::shared_ptr<ICharacterSelectionController> CharacterSelection,
    std::shared_ptr<TLoginRequestUploader> Uploader, std::shared_ptr<IAssetCompletion> AssetCompletion,
    std::shared_ptr<IEnteredTextDialogController> TwoFactorTokenDialog,
    std::shared_ptr<IMessageDialogController> MessageDialog,
    std::shared_ptr<ISurveyInvitationDialogController> SurveyInvitationDialog)
    : QStateMachine(nullptr), m_ClientOptions(std::move(ClientOptions)),
      m_PremiumTimeStorage(std::move(PremiumTimeStorage)),
      m_CharacterSelection(std::move(CharacterSelection)), m_Uploader(std::move(Uploader)),
      m_AssetCompletion(std::move(AssetCompletion)), m_TwoFactorTokenDialog(std::move(TwoFactorTokenDialog)),
      m_MessageDialog(std::move(MessageDialog)), m_SurveyInvitationDialog(std::move(SurveyInvitationDialog))
{
    connect(m_CharacterSelection.get(), &ICharacterSelectionController::publishGameAction, this,
            &TAuthenticationProcessController::publishGameAction);
    connect(m_SurveyInvitationDialog.get(), &ISurveyInvitationDialogController::publishGameAction, this,
            &TAuthenticationProcessController::publishGameAction);
    buildStates();
}

TAuthenticationProcessController::~TAuthenticationProcessController()
{
    if (m_Uploader)
    {
        m_Uploader->abortLogin();
    }
}

void TAuthenticationProcessController::buildStates()
{
    m_StartState = new QState(this);
    m_LoginUploadState = new QState(this);
    m_LoginFailedState = new QState(this);
    m_TwoFactorTokenInputState = new QState(this);
    m_CharacterSelectionState = new QState(this);
    m_SurveyInvitationState = new QState(this);
    m_StartGameServerLoginState = new QState(this);
    m_WaitForAssetsState = new QState(this);
    m_LoginFinishedState = new QFinalState(this);
    m_LoginAbortedState = new QFinalState(this);
    setInitialState(m_StartState);

    using Self = TAuthenticationProcessController;
    connect(m_LoginUploadState, &QState::entered, this, &Self::onShowLoginWaitingDialogStateEntered);
    connect(m_LoginUploadState, &QState::exited, this, &Self::onShowLoginWaitingDialogStateLeft);
    connect(m_LoginFailedState, &QState::entered, this, &Self::onLoginFailedStateEntered);
    connect(m_LoginFailedState, &QState::exited, this, &Self::onLoginFailedStateLeft);
    connect(m_TwoFactorTokenInputState, &QState::entered, this, &Self::onShowTwoFactorTokenInputStateEntered);
    connect(m_TwoFactorTokenInputState, &QState::exited, this, &Self::onShowTwoFactorTokenInputStateLeft);
    connect(m_CharacterSelectionState, &QState::entered, this, &Self::onShowCharacterSelectionStateEntered);
    connect(m_CharacterSelectionState, &QState::exited, this, &Self::onShowCharacterSelectionStateLeft);
    connect(m_SurveyInvitationState, &QState::entered, this, &Self::onShowSurveyInvitationStateEntered);
    connect(m_StartGameServerLoginState, &QState::entered, this, &Self::onStartGameServerLoginStateEntered);
    connect(m_WaitForAssetsState, &QState::entered, this, &Self::onWaitForAssetsCompletionEntered);
    connect(m_WaitForAssetsState, &QState::exited, this, &Self::onWaitForAssetsCompletionLeft);
    connect(m_LoginFinishedState, &QState::entered, this, &Self::onLoginFinishedSuccessfullyEntered);
    connect(m_LoginAbortedState, &QState::entered, this, &Self::onLoginAbortedStateEntered);

    m_StartState->addTransition(this, &Self::advanceStateMachineDirectlyToCharacterSelection,
                                m_CharacterSelectionState);
    m_StartState->addTransition(this, &Self::advanceStateMachineToLoginUpload, m_LoginUploadState);

    m_LoginUploadState->addTransition(m_Uploader.get(), &TLoginRequestUploader::loginSuccessful,
                                      m_CharacterSelectionState);
    m_LoginUploadState->addTransition(m_Uploader.get(), &TLoginRequestUploader::loginSuccessfulWithSurvey,
                                      m_SurveyInvitationState);
    m_LoginUploadState->addTransition(m_Uploader.get(), &TLoginRequestUploader::loginFailed,
                                      m_LoginFailedState);
    m_LoginUploadState->addTransition(m_Uploader.get(),
                                      &TLoginRequestUploader::loginFailedDueToMissingTwoFactorToken,
                                      m_TwoFactorTokenInputState);
    // Cancelling the wait also cancels the request: its answer must not arrive in a later login.
    QSignalTransition* CancelUpload = m_LoginUploadState->addTransition(
        m_MessageDialog.get(), &IMessageDialogController::discardClicked, m_LoginAbortedState);
    connect(CancelUpload, &QAbstractTransition::triggered, this, [this]() { m_Uploader->abortLogin(); });

    m_LoginFailedState->addTransition(m_MessageDialog.get(), &IMessageDialogController::acceptClicked,
                                      m_LoginAbortedState);

    // An empty token would only repeat the failed login: ask again instead.
    const auto HasToken = [this]() { return !m_TwoFactorTokenDialog->enteredText().isEmpty(); };
    auto* TokenEntered = new TGuardedSignalTransition(m_TwoFactorTokenDialog.get(), SIGNAL(textEntered()),
                                                      HasToken, m_TwoFactorTokenInputState);
    TokenEntered->setTargetState(m_LoginUploadState);
    auto* EmptyTokenEntered = new TGuardedSignalTransition(
        m_TwoFactorTokenDialog.get(), SIGNAL(textEntered()), [HasToken]() { return !HasToken(); },
        m_TwoFactorTokenInputState);
    EmptyTokenEntered->setTargetState(m_TwoFactorTokenInputState);
    m_TwoFactorTokenInputState->addTransition(m_TwoFactorTokenDialog.get(),
                                              &IEnteredTextDialogController::abort, m_LoginAbortedState);

    m_SurveyInvitationState->addTransition(m_SurveyInvitationDialog.get(),
                                           &ISurveyInvitationDialogController::dialogClosed,
                                           m_CharacterSelectionState);
    m_SurveyInvitationState->addTransition(this, &Self::advanceStateMachineDirectlyToCharacterSelection,
                                           m_CharacterSelectionState);

    m_CharacterSelectionState->addTransition(m_CharacterSelection.get(),
                                             &ICharacterSelectionController::requestCharacterLogin,
                                             m_StartGameServerLoginState);
    m_CharacterSelectionState->addTransition(m_CharacterSelection.get(),
                                             &ICharacterSelectionController::abort, m_LoginAbortedState);
    // Credentials typed at the character selection are a new login: they get their own web login
    // and session key instead of entering the game with the previous account's session.
    m_CharacterSelectionState->addTransition(this, &Self::advanceStateMachineToLoginUpload,
                                             m_LoginUploadState);

    // Credentials submitted while an earlier login is still under way replace it: its request is
    // cancelled, so that its answer cannot pair the new account name with the old session.
    QSignalTransition* RestartUpload =
        m_LoginUploadState->addTransition(this, &Self::advanceStateMachineToLoginUpload, m_LoginUploadState);
    connect(RestartUpload, &QAbstractTransition::triggered, this, [this]() { m_Uploader->abortLogin(); });
    for (QState* State :
         {m_LoginFailedState, m_TwoFactorTokenInputState, m_SurveyInvitationState, m_WaitForAssetsState})
    {
        State->addTransition(this, &Self::advanceStateMachineToLoginUpload, m_LoginUploadState);
    }

    m_StartGameServerLoginState->addTransition(this, &Self::advanceStateMachineToWaitForAssetCompletion,
                                               m_WaitForAssetsState);
    m_StartGameServerLoginState->addTransition(this, &Self::advanceStateMachine, m_LoginFinishedState);

    m_WaitForAssetsState->addTransition(m_AssetCompletion.get(), &IAssetCompletion::assetsComplete,
                                        m_StartGameServerLoginState);
    m_WaitForAssetsState->addTransition(m_MessageDialog.get(), &IMessageDialogController::discardClicked,
                                        m_CharacterSelectionState);
}

void TAuthenticationProcessController::startMachineThen(
    void (TAuthenticationProcessController::*StartedSlot)())
{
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
    m_Credentials.stayLoggedIn = m_ClientOptions && m_ClientOptions->generalOptions()
                                     ? m_ClientOptions->generalOptions()->stayLoggedInByDefault()
                                     : false;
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
    m_CharacterSelection->setCharacterListAndWorlds(TCharacterList(), TWorldList());
    m_CharacterSelection->setLastSelectedCharacterName(QString());
    if (m_Authenticated)
    {
        m_Authenticated = false;
        emit authenticatedChanged(false);
    }
}

void TAuthenticationProcessController::stop()
{
    m_Uploader->abortLogin();
    QStateMachine::stop();
    closeDialogs();
}

void TAuthenticationProcessController::closeDialogs()
{
    m_CharacterSelection->closeDialog();
    m_TwoFactorTokenDialog->closeDialog();
    m_MessageDialog->closeDialog();
}

void TAuthenticationProcessController::onLoginStateMachineStartedShortcutToCharacterSelection()
{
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
    m_MessageDialog->showMessage(qtTrId("loginwait_caption"), qtTrId("loginwait_text"),
                                 {QStringLiteral("cancel")});
    m_Uploader->requestLogin(m_Credentials);
    m_ResetCredentialsOnAbort = true;
}

void TAuthenticationProcessController::onShowLoginWaitingDialogStateLeft()
{
    m_MessageDialog->closeDialog();
}

void TAuthenticationProcessController::onLoginFailedStateEntered()
{
    // The password is of no further use: a new attempt starts at the login mask.
    m_Credentials.password.clear();
    m_MessageDialog->showMessage(qtTrId("loginerror_caption"), m_Uploader->loginErrorMessage(),
                                 {QStringLiteral("ok")});
}

void TAuthenticationProcessController::onLoginFailedStateLeft()
{
    m_MessageDialog->closeDialog();
}

void TAuthenticationProcessController::onShowTwoFactorTokenInputStateEntered()
{
    m_TwoFactorTokenDialog->showDialog(QString());
}

void TAuthenticationProcessController::onShowTwoFactorTokenInputStateLeft()
{
    const QString Token = m_TwoFactorTokenDialog->enteredText();
    if (!Token.isEmpty())
    {
        m_Credentials.token = Token;
    }
}

void TAuthenticationProcessController::onShowCharacterSelectionStateEntered()
{
    const TCharacterList Characters = m_Uploader->characterList();
    const TPlaySessionData PlaySession = m_Uploader->playSessionData();
    m_Credentials.sessionKey = PlaySession.sessionKey;

    m_PremiumTimeStorage->setPremiumTime(PlaySession.isPremium,
                                         static_cast<std::uint32_t>(PlaySession.premiumUntil));
    if (!m_Authenticated)
    {
        m_Authenticated = true;
        emit authenticatedChanged(true);
    }

    m_CharacterSelection->setCharacterListAndWorlds(Characters, m_Uploader->worldList());
    m_CharacterSelection->setPremiumState(
        m_PremiumTimeStorage->getPremiumState(),
        static_cast<std::uint16_t>(m_PremiumTimeStorage->getRemainingPremiumDays()));
    m_CharacterSelection->setAccountStatus(PlaySession.status);

    if (Characters.size() == 1 && Characters.front().tutorial)
    {
        m_CharacterSelection->loginCharacterDirectly(Characters.front().name);
    }
    else
    {
        m_CharacterSelection->showDialog();
    }
}

void TAuthenticationProcessController::onShowCharacterSelectionStateLeft()
{
    m_CharacterSelection->closeDialog();
}

void TAuthenticationProcessController::onStartGameServerLoginStateEntered()
{
    m_SelectedCharacters = m_CharacterSelection->selectedCharacters();
    if (!m_SelectedCharacters.empty())
    {
        m_CharacterSelection->setLastSelectedCharacterName(m_SelectedCharacters.front().characterName);
    }
    if (m_AssetCompletion->areAssetsComplete())
    {
        emit requestCharacterGameserverLogin();
        emit advanceStateMachine();
    }
    else
    {
        emit advanceStateMachineToWaitForAssetCompletion();
    }
}

void TAuthenticationProcessController::onWaitForAssetsCompletionEntered()
{
    m_MessageDialog->showMessage(qtTrId("login_wait_please_wait"), qtTrId("gamefiles_wait_text"),
                                 {QStringLiteral("cancel")});
}

void TAuthenticationProcessController::onWaitForAssetsCompletionLeft()
{
    m_MessageDialog->closeDialog();
}

void TAuthenticationProcessController::onLoginFinishedSuccessfullyEntered()
{
    closeDialogs();
}

void TAuthenticationProcessController::onLoginAbortedStateEntered()
{
    closeDialogs();
    if (m_ResetCredentialsOnAbort)
    {
        resetCredentials();
    }
    // Entering a final state of the machine stops it.
    emit abort();
}

void TAuthenticationProcessController::onShowSurveyInvitationStateEntered()
{
    m_SurveyInvitationDialog->setSurveyInformation(m_Uploader->surveyInformation());
    if (!m_ClientOptions || m_ClientOptions->surveyOptions().status != SurveyAlreadyHandledStatus)
    {
        m_SurveyInvitationDialog->showDialog();
    }
    else
    {
        emit advanceStateMachineDirectlyToCharacterSelection();
    }
}

void TAuthenticationProcessController::handleGameAction(
    std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction || pGameAction->getType() != quelm::input::GameActionFinishedTutorialForCharacter)
    {
        return;
    }
    try
    {
        onTutorialFinished(
            static_cast<const quelm::input::TGameActionFinishedTutorialForCharacter&>(*pGameAction)
                .getCharacterName());
    }
    catch (const std::exception& Error)
    {
        qWarning().noquote() << "Clearing the finished tutorial failed:" << Error.what();
    }
}

void TAuthenticationProcessController::onTutorialFinished(const QString& CharacterName)
{
    m_CharacterSelection->clearTutorialFlag(CharacterName);
    m_Uploader->clearTutorialFlag(CharacterName);
}

} // namespace quelm::authentication
