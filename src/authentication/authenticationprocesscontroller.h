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
        std::shared_ptr<config::TClientOptions> ClientOptions,
        std::shared_ptr<IPremiumTimeStorage> PremiumTimeStorage,
        std::shared_ptr<ICharacterSelectionController> CharacterSelection,
        std::shared_ptr<TLoginRequestUploader> Uploader, std::shared_ptr<IAssetCompletion> AssetCompletion,
        std::shared_ptr<IEnteredTextDialogController> TwoFactorTokenDialog,
        std::shared_ptr<IMessageDialogController> MessageDialog,
        std::shared_ptr<ISurveyInvitationDialogController> SurveyInvitationDialog);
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

    std::shared_ptr<config::TClientOptions> m_ClientOptions;
    std::shared_ptr<IPremiumTimeStorage> m_PremiumTimeStorage;
    std::shared_ptr<ICharacterSelectionController> m_CharacterSelection;
    std::shared_ptr<TLoginRequestUploader> m_Uploader;
    std::shared_ptr<IAssetCompletion> m_AssetCompletion;
    std::shared_ptr<IEnteredTextDialogController> m_TwoFactorTokenDialog;
    std::shared_ptr<IMessageDialogController> m_MessageDialog;
    std::shared_ptr<ISurveyInvitationDialogController> m_SurveyInvitationDialog;
    TLoginCredentials m_Credentials;
    TSelectedCharacterList m_SelectedCharacters;
    bool m_Authenticated = false;
    bool m_ResetCredentialsOnAbort = true;
    bool m_StartPending = false;

    QState* m_StartState = nullptr;
    QState* m_LoginUploadState = nullptr;
    QState* m_LoginFailedState = nullptr;
    QState* m_TwoFactorTokenInputState = nullptr;
    QState* m_CharacterSelectionState = nullptr;
    QState* m_SurveyInvitationState = nullptr;
    QState* m_StartGameServerLoginState = nullptr;
    QState* m_WaitForAssetsState = nullptr;
    QFinalState* m_LoginFinishedState = nullptr;
    QFinalState* m_LoginAbortedState = nullptr;
};

} // namespace quelm::authentication
