#pragma once

#include "authentication/logincredentials.h"
#include "authentication/selectedcharacter.h"

#include <QtCore/QStateMachine>
#include <QtCore/QString>

#include <memory>

class QFinalState;
class QState;

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::authentication
{

class IAssetCompletion;
class ICharacterSelectionController;
class IEnteredTextDialogController;
class IMessageDialogController;
class IPremiumTimeStorage;
class ISurveyInvitationDialogController;
class TLoginRequestUploader;

// Drives the player's login from the submitted credentials to the moment the game client may start
// the game session of the chosen character: the waiting dialog of the web login, the error
// dialog, the two-factor token prompt, the survey invitation, the character selection and the
// wait for complete asset files. The password stays only while the account is logged in: every
// game-server login takes it to arm the chat's warning against typing it (kept there as a digest
// only). A failed, cancelled or reset login forgets it. Neither it nor the session key is logged.
class TAuthenticationProcessController : public QStateMachine
{
    Q_OBJECT

public:
    TAuthenticationProcessController(
        std::shared_ptr<config::TClientOptions> pClientOptions,
        std::shared_ptr<IPremiumTimeStorage> pPremiumTimeStorage,
        std::shared_ptr<ICharacterSelectionController> pCharacterSelection,
        std::shared_ptr<TLoginRequestUploader> Uploader, std::shared_ptr<IAssetCompletion> pAssetCompletion,
        std::shared_ptr<IEnteredTextDialogController> pTwoFactorTokenDialog,
        std::shared_ptr<IMessageDialogController> pMessageDialog,
        std::shared_ptr<ISurveyInvitationDialogController> pSurveyInvitationDialog);
    ~TAuthenticationProcessController() override;

    void loginWithCredentials(const QString& AccountName, const QString& Password);
    void showCharacterSelection(bool ResetCredentialsOnAbort);
    void resetCredentials();
    virtual void stop();

    TLoginCredentials credentials() const { return m_Credentials; }
    TSelectedCharacterList selectedCharacters() const { return m_SelectedCharacters; }
    bool isAuthenticated() const { return m_Authenticated; }

signals:
    void advanceStateMachine();
    void advanceStateMachineToLoginUpload();
    void advanceStateMachineDirectlyToCharacterSelection();
    void advanceStateMachineToWaitForAssetCompletion();
    void abort();
    void requestCharacterGameserverLogin();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void authenticatedChanged(bool IsAuthenticated);

private slots:
    void onLoginStateMachineStartedShortcutToCharacterSelection();
    void onLoginStateMachineStarted();
    void onShowLoginWaitingDialogStateEntered();
    void onShowLoginWaitingDialogStateLeft();
    void onLoginFailedStateEntered();
    void onLoginFailedStateLeft();
    void onShowTwoFactorTokenInputStateEntered();
    void onShowTwoFactorTokenInputStateLeft();
    void onShowCharacterSelectionStateEntered();
    void onShowCharacterSelectionStateLeft();
    void onStartGameServerLoginStateEntered();
    void onWaitForAssetsCompletionEntered();
    void onWaitForAssetsCompletionLeft();
    void onLoginFinishedSuccessfullyEntered();
    void onLoginAbortedStateEntered();
    void onShowSurveyInvitationStateEntered();

public slots:
    // On the finished-tutorial action the character no longer counts as needing the tutorial;
    // every other action is ignored. Called by Qt from the game client's router; never throws.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void onTutorialFinished(const QString& CharacterName);
    void buildStates();
    void startMachineThen(void (TAuthenticationProcessController::*StartedSlot)());
    void closeDialogs();

    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<IPremiumTimeStorage> m_pPremiumTimeStorage;
    std::shared_ptr<ICharacterSelectionController> m_pCharacterSelection;
    std::shared_ptr<TLoginRequestUploader> m_pUploader;
    std::shared_ptr<IAssetCompletion> m_pAssetCompletion;
    std::shared_ptr<IEnteredTextDialogController> m_pTwoFactorTokenDialog;
    std::shared_ptr<IMessageDialogController> m_pMessageDialog;
    std::shared_ptr<ISurveyInvitationDialogController> m_pSurveyInvitationDialog;
    TLoginCredentials m_Credentials;
    TSelectedCharacterList m_SelectedCharacters;
    bool m_Authenticated = false;
    bool m_ResetCredentialsOnAbort = true;
    bool m_StartPending = false;

    QState* m_pStartState = nullptr;
    QState* m_pLoginUploadState = nullptr;
    QState* m_pLoginFailedState = nullptr;
    QState* m_pTwoFactorTokenInputState = nullptr;
    QState* m_pCharacterSelectionState = nullptr;
    QState* m_pSurveyInvitationState = nullptr;
    QState* m_pStartGameServerLoginState = nullptr;
    QState* m_pWaitForAssetsState = nullptr;
    QFinalState* m_pLoginFinishedState = nullptr;
    QFinalState* m_pLoginAbortedState = nullptr;
};

} // namespace quelm::authentication
