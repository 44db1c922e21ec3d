/*
 * Drives TAuthenticationProcessController end to end against a local TTestLoginService, through a
 * real TLoginRequestUploader that posts JSON to the service's URL. The fakes from
 * fakelogindialogs.h stand in for the dialogs, the premium storage and the asset check. Each test
 * starts with loginWithCredentials or showCharacterSelection and polls the fakes' public fields
 * with waitUntil until the controller has reacted over HTTP. It then plays the user by calling the
 * fakes' click, enter, choose or cancel methods, which emit the signals the controller listens to.
 * The service counts requests and keeps the session key it issued last, so tests compare
 * credentials against loginRequestCount and lastSessionKey.
 */
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/authenticationprocesscontroller.h"
#include "authentication/loginrequestuploader.h"
#include "config/clientoptions.h"
#include "config/surveyoptions.h"
#include "fakelogindialogs.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionfinishedtutorialforcharacter.h"
#include "gamemodel/gameactiontutorialprogress.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/testhelpers.h"
#include "support/testloginservice.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <memory>

using quelm::authentication::TAuthenticationJsonDocumentHelper;
using quelm::authentication::TAuthenticationProcessController;
using quelm::authentication::TLoginRequestUploader;
using quelm::test::waitUntil;

namespace
{

// Builds one service account with two characters on a single world and one controller wired to it;
// a test that needs another service replaces both the uploader and the controller.
class AuthenticationProcessControllerTest : public ::testing::Test
{
protected:
    AuthenticationProcessControllerTest()
    {
        // Every test logs in as account/secret unless it overrides the account, as the two-factor
        // tests do with a third token argument.
        m_Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
        m_Service.addWorld(
            {1, QStringLiteral("Testworld"), QStringLiteral("127.0.0.1"), 7172, QStringLiteral("EUR"), 0});
        m_Service.addCharacter({QStringLiteral("Knight"), 1, false, true});
        m_Service.addCharacter({QStringLiteral("Sorceress"), 1, true, false});
        // The end lies 10 * 86400 = 864000 seconds after the fake storage's Now, so the fake
        // yields premium state 1 and 864000 / 86400 = 10 remaining days, the values the first test
        // expects on the character list.
        m_Service.setPremium(true, quelm::test::TFakePremiumTimeStorage::Now + 10 * 86400);

        // The options keep their files below the temporary directory m_Base, which is declared
        // first, so it exists here and is removed only after every other member.
        m_pClientOptions = std::make_shared<quelm::config::TClientOptions>(
            nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                         QDir(m_Base.path()), std::make_shared<shared::TFileSystemHelper>()));
        // With status 0 the survey invitation is shown; the survey test switches to 2 so the
        // controller skips it.
        quelm::config::TSurveyOptions Survey;
        Survey.status = 0;
        m_pClientOptions->setSurveyOptions(Survey);
        // The uploader is kept as a member so tests can query isLoginPending and characterList and
        // spy on loginFailed.
        m_pUploader = std::make_shared<TLoginRequestUploader>(
            m_Service.url().toString(), std::make_shared<shared::TJsonDocumentHttpPostSender>(),
            std::make_shared<TAuthenticationJsonDocumentHelper>());
        // The fakes come from default member initializers, which run before this body, so the
        // controller receives live objects.
        m_pController = std::make_unique<TAuthenticationProcessController>(
            m_pClientOptions, m_pPremium, m_pCharacterSelection, m_pUploader, m_pAssets, m_pTokenDialog,
            m_pMessageDialog, m_pSurveyDialog);
    }

    // The destructor body runs before any member is destroyed, so the controller never outlives
    // the service, the uploader or the fakes it calls.
    ~AuthenticationProcessControllerTest() override { m_pController.reset(); }

    // Logs in and waits until the character list is on screen.
    void loginToCharacterSelection()
    {
        m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
        ASSERT_TRUE(waitUntil([this]() { return m_pCharacterSelection->visible; }));
    }

    // Returns whether isRunning turned false before waitUntil gave up.
    bool waitUntilStopped()
    {
        return waitUntil([this]() { return !m_pController->isRunning(); });
    }

    QTemporaryDir m_Base;
    // Local login endpoint; it records request bodies, request errors, the request count and the
    // last issued session key.
    quelm::test::TTestLoginService m_Service;
    std::shared_ptr<quelm::config::TClientOptions> m_pClientOptions;
    std::shared_ptr<quelm::test::TFakePremiumTimeStorage> m_pPremium =
        std::make_shared<quelm::test::TFakePremiumTimeStorage>();
    std::shared_ptr<quelm::test::TFakeCharacterSelection> m_pCharacterSelection =
        std::make_shared<quelm::test::TFakeCharacterSelection>();
    std::shared_ptr<TLoginRequestUploader> m_pUploader;
    std::shared_ptr<quelm::test::TFakeAssetCompletion> m_pAssets =
        std::make_shared<quelm::test::TFakeAssetCompletion>();
    std::shared_ptr<quelm::test::TFakeTokenDialog> m_pTokenDialog =
        std::make_shared<quelm::test::TFakeTokenDialog>();
    std::shared_ptr<quelm::test::TFakeMessageDialog> m_pMessageDialog =
        std::make_shared<quelm::test::TFakeMessageDialog>();
    std::shared_ptr<quelm::test::TFakeSurveyDialog> m_pSurveyDialog =
        std::make_shared<quelm::test::TFakeSurveyDialog>();
    // Declared last so every collaborator above is initialized before the constructor builds it.
    std::unique_ptr<TAuthenticationProcessController> m_pController;
};

} // namespace

TEST_F(AuthenticationProcessControllerTest, LoginWaitsForTheServiceThenShowsTheCharacterList)
{
    // The spy is attached before the login so it sees the single authenticatedChanged emission.
    QSignalSpy Authenticated(m_pController.get(), &TAuthenticationProcessController::authenticatedChanged);
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    // The wait dialog is the first thing shown, while the HTTP request is still out; its only
    // button is cancel.
    ASSERT_TRUE(waitUntil([this]() { return !m_pMessageDialog->shown.empty(); }));
    EXPECT_EQ(m_pMessageDialog->shown[0].caption, QStringLiteral("loginwait_caption"));
    EXPECT_EQ(m_pMessageDialog->shown[0].message, QStringLiteral("loginwait_text"));
    EXPECT_EQ(m_pMessageDialog->shown[0].buttons, QStringList{QStringLiteral("cancel")});

    // The list appears only after the service answered, and by then the wait dialog has been
    // closed.
    ASSERT_TRUE(waitUntil([this]() { return m_pCharacterSelection->visible; }));
    EXPECT_FALSE(m_pMessageDialog->visible);
    ASSERT_EQ(Authenticated.count(), 1);
    EXPECT_TRUE(Authenticated.at(0).at(0).toBool());
    EXPECT_TRUE(m_pController->isAuthenticated());

    // Two characters and one world as the fixture registered them; premium state 1 and 10 days
    // come from the fake storage's arithmetic on the fixture's end time.
    EXPECT_EQ(m_pCharacterSelection->characters.size(), 2u);
    EXPECT_EQ(m_pCharacterSelection->worlds.size(), 1u);
    EXPECT_EQ(m_pCharacterSelection->premiumState, 1);
    EXPECT_EQ(m_pCharacterSelection->remainingPremiumDays, 10);
    EXPECT_EQ(m_pCharacterSelection->accountStatus, 0);
    EXPECT_TRUE(m_pPremium->premium);

    // The controller keeps the account name and the key the service issued for this very login.
    const auto Credentials = m_pController->credentials();
    EXPECT_EQ(Credentials.accountName, QStringLiteral("account"));
    EXPECT_EQ(Credentials.sessionKey, m_Service.lastSessionKey());
    EXPECT_TRUE(Credentials.stayLoggedIn);
    // Kept for the game-server logins of this account, which warn the chat against it.
    EXPECT_EQ(Credentials.password, QStringLiteral("secret"));
    // The service collects problems it found in the request bodies; they are joined into the
    // failure output.
    EXPECT_TRUE(m_Service.requestErrors().isEmpty()) << m_Service.requestErrors().join("; ").toStdString();
}

TEST_F(AuthenticationProcessControllerTest, ChosenCharacterWithCompleteAssetsRequestsTheGameserverLogin)
{
    loginToCharacterSelection();
    QSignalSpy Request(m_pController.get(),
                       &TAuthenticationProcessController::requestCharacterGameserverLogin);
    // choose emits requestCharacterLogin synchronously, and with complete assets the controller
    // answers within that call, so the count is already 1 on the next line.
    ASSERT_TRUE(m_pCharacterSelection->choose(QStringLiteral("Knight")));
    ASSERT_EQ(Request.count(), 1);
    // After requesting the gameserver login the controller stops on its own.
    ASSERT_TRUE(waitUntilStopped());

    // The fake built this entry from world 1's record, so address, port and world name are the
    // fixture's.
    const auto Selected = m_pController->selectedCharacters();
    ASSERT_EQ(Selected.size(), 1u);
    EXPECT_EQ(Selected[0].characterName, QStringLiteral("Knight"));
    EXPECT_EQ(Selected[0].address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Selected[0].port, 7172);
    EXPECT_EQ(Selected[0].worldName, QStringLiteral("Testworld"));
    // The controller stores the chosen name on the list and closes both dialogs; the session key
    // stays the one from the login.
    EXPECT_EQ(m_pCharacterSelection->lastSelected, QStringLiteral("Knight"));
    EXPECT_FALSE(m_pCharacterSelection->visible);
    EXPECT_FALSE(m_pMessageDialog->visible);
    EXPECT_EQ(m_pController->credentials().sessionKey, m_Service.lastSessionKey());
}

TEST_F(AuthenticationProcessControllerTest, IncompleteAssetsAreAwaitedAndCancellingReturnsToTheSameList)
{
    // With incomplete assets a chosen character has to wait for assetsComplete.
    m_pAssets->complete = false;
    loginToCharacterSelection();
    QSignalSpy Request(m_pController.get(),
                       &TAuthenticationProcessController::requestCharacterGameserverLogin);

    ASSERT_TRUE(m_pCharacterSelection->choose(QStringLiteral("Knight")));
    // The wait dialog replaces the list and no gameserver login is requested yet.
    ASSERT_TRUE(waitUntil([this]() { return m_pMessageDialog->visible; }));
    EXPECT_EQ(m_pMessageDialog->last().caption, QStringLiteral("login_wait_please_wait"));
    EXPECT_EQ(m_pMessageDialog->last().message, QStringLiteral("gamefiles_wait_text"));
    EXPECT_EQ(Request.count(), 0);

    // Discarding the wait shows the kept list again: still two characters and still only the one
    // login request.
    m_pMessageDialog->clickDiscard();
    EXPECT_TRUE(m_pCharacterSelection->visible);
    EXPECT_EQ(m_pCharacterSelection->characters.size(), 2u);
    EXPECT_EQ(m_Service.loginRequestCount(), 1);

    // A second choice while assets are still incomplete again requests nothing; completeNow emits
    // assetsComplete and the pending choice is sent within that call.
    ASSERT_TRUE(m_pCharacterSelection->choose(QStringLiteral("Sorceress")));
    EXPECT_EQ(Request.count(), 0);
    m_pAssets->completeNow();
    EXPECT_EQ(Request.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    // choose cleared the earlier selection, so the only entry is the second choice.
    EXPECT_EQ(m_pController->selectedCharacters().at(0).characterName, QStringLiteral("Sorceress"));
}

TEST_F(AuthenticationProcessControllerTest, WrongPasswordShowsTheErrorAndAbortsWithCredentialsReset)
{
    QSignalSpy Aborted(m_pController.get(), &TAuthenticationProcessController::abort);
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("wrong"));
    // Two messages: the wait dialog first, then the error carrying the text the service answered
    // with.
    ASSERT_TRUE(waitUntil([this]() { return m_pMessageDialog->shown.size() == 2; }));
    EXPECT_EQ(m_pMessageDialog->last().caption, QStringLiteral("loginerror_caption"));
    EXPECT_EQ(m_pMessageDialog->last().message, QStringLiteral("Account name or password is not correct."));
    EXPECT_EQ(m_pMessageDialog->last().buttons, QStringList{QStringLiteral("ok")});

    // Only acknowledging the error aborts; afterwards account name and password are cleared and
    // the controller reports not authenticated.
    m_pMessageDialog->clickAccept();
    EXPECT_EQ(Aborted.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_FALSE(m_pMessageDialog->visible);
    EXPECT_TRUE(m_pController->credentials().accountName.isEmpty());
    EXPECT_TRUE(m_pController->credentials().password.isEmpty());
    EXPECT_FALSE(m_pController->isAuthenticated());
}

TEST_F(AuthenticationProcessControllerTest, TwoFactorTokenIsAskedAgainWhenEmptyAndSentWhenEntered)
{
    // The third argument makes the service require this token, so the first request is answered
    // with a token prompt instead of a session.
    m_Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"), QStringLiteral("777111"));
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return m_pTokenDialog->visible; }));
    EXPECT_EQ(m_pTokenDialog->showCount, 1);
    EXPECT_TRUE(m_pTokenDialog->text.isEmpty());

    // Empty text sends nothing: the prompt opens again (showCount 2), no request is pending and
    // the service still counted one.
    m_pTokenDialog->enter(QString());
    EXPECT_TRUE(m_pTokenDialog->visible);
    EXPECT_EQ(m_pTokenDialog->showCount, 2);
    EXPECT_FALSE(m_pUploader->isLoginPending());
    EXPECT_EQ(m_Service.loginRequestCount(), 1);

    // The token goes out in a second request as its token field, the list follows and the token
    // stays in the credentials.
    m_pTokenDialog->enter(QStringLiteral("777111"));
    ASSERT_TRUE(waitUntil([this]() { return m_pCharacterSelection->visible; }));
    ASSERT_EQ(m_Service.loginRequestCount(), 2);
    EXPECT_EQ(m_Service.requestBodies()[1].value("token").toString(), QStringLiteral("777111"));
    EXPECT_EQ(m_pController->credentials().token, QStringLiteral("777111"));
}

TEST_F(AuthenticationProcessControllerTest, DismissingTheTokenDialogAbortsTheLogin)
{
    m_Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"), QStringLiteral("777111"));
    QSignalSpy Aborted(m_pController.get(), &TAuthenticationProcessController::abort);
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return m_pTokenDialog->visible; }));
    // Closing the prompt without text emits abort at once and sends no second request.
    m_pTokenDialog->dismiss();
    EXPECT_EQ(Aborted.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(m_Service.loginRequestCount(), 1);
}

TEST_F(AuthenticationProcessControllerTest, CancellingTheWaitAbortsTheRequestInFlight)
{
    // The service holds back its answer to the next request, so the login stays in flight until
    // cancelled.
    m_Service.queueNoAnswer();
    QSignalSpy Aborted(m_pController.get(), &TAuthenticationProcessController::abort);
    QSignalSpy Failed(m_pUploader.get(), &TLoginRequestUploader::loginFailed);
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return m_Service.httpServer().heldResponseCount() == 1; }));
    ASSERT_TRUE(m_pMessageDialog->visible);

    // Cancel aborts synchronously and the uploader drops the request; the service then holds no
    // response, and loginFailed is never emitted for the cancelled request.
    m_pMessageDialog->clickDiscard();
    EXPECT_EQ(Aborted.count(), 1);
    EXPECT_FALSE(m_pUploader->isLoginPending());
    EXPECT_TRUE(waitUntil([this]() { return m_Service.httpServer().heldResponseCount() == 0; }));
    EXPECT_TRUE(waitUntilStopped());
    EXPECT_EQ(Failed.count(), 0);
    // The password is cleared just as after a failed login.
    EXPECT_TRUE(m_pController->credentials().password.isEmpty());

    // The next login runs normally.
    loginToCharacterSelection();
    // The second request is the only one besides the cancelled one.
    EXPECT_EQ(m_Service.loginRequestCount(), 2);
}

TEST_F(AuthenticationProcessControllerTest, NewLoginAtTheCharacterListGetsItsOwnSessionKey)
{
    loginToCharacterSelection();
    const QString FirstKey = m_pController->credentials().sessionKey;
    ASSERT_FALSE(FirstKey.isEmpty());
    QSignalSpy Request(m_pController.get(),
                       &TAuthenticationProcessController::requestCharacterGameserverLogin);

    // A mistyped password at the character list must not enter the game with the old session.
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("wrong"));
    // The old key is dropped and the list hidden inside loginWithCredentials itself, before the
    // service has answered.
    EXPECT_TRUE(m_pController->credentials().sessionKey.isEmpty());
    EXPECT_FALSE(m_pCharacterSelection->visible);
    ASSERT_TRUE(waitUntil(
        [this]()
        { return m_pMessageDialog->visible && m_pMessageDialog->last().caption == "loginerror_caption"; }));
    // No gameserver login came from the old session, and the failed attempt was the second
    // request.
    EXPECT_EQ(Request.count(), 0);
    EXPECT_EQ(m_Service.loginRequestCount(), 2);
    m_pMessageDialog->clickAccept();
    ASSERT_TRUE(waitUntilStopped());

    // A third login gets a key different from the first.
    loginToCharacterSelection();
    const QString SecondKey = m_pController->credentials().sessionKey;
    EXPECT_NE(SecondKey, FirstKey);
    EXPECT_EQ(SecondKey, m_Service.lastSessionKey());

    // The list is still visible from the third login, so the wait also needs the fourth request to
    // be counted before choosing.
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(
        waitUntil([this]() { return m_pCharacterSelection->visible && m_Service.loginRequestCount() == 4; }));
    ASSERT_TRUE(m_pCharacterSelection->choose(QStringLiteral("Knight")));
    ASSERT_EQ(Request.count(), 1);
    // The gameserver login uses the key of the fourth login, not the third.
    EXPECT_EQ(m_pController->credentials().sessionKey, m_Service.lastSessionKey());
    EXPECT_NE(m_pController->credentials().sessionKey, SecondKey);
}

TEST_F(AuthenticationProcessControllerTest, SingleCharacterThatNeedsTheTutorialIsLoggedInDirectly)
{
    // A separate service whose single character needs the tutorial.
    quelm::test::TTestLoginService TutorialService;
    TutorialService.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
    TutorialService.addWorld(
        {1, QStringLiteral("Testworld"), QStringLiteral("127.0.0.1"), 7172, QStringLiteral("EUR"), 0});
    TutorialService.addCharacter({QStringLiteral("Rookie"), 1, true, true});
    // Reassigning the members releases the fixture's uploader and controller and points new ones
    // at the tutorial service; the fixture destructor then releases this controller.
    m_pUploader = std::make_shared<TLoginRequestUploader>(
        TutorialService.url().toString(), std::make_shared<shared::TJsonDocumentHttpPostSender>(),
        std::make_shared<TAuthenticationJsonDocumentHelper>());
    m_pController = std::make_unique<TAuthenticationProcessController>(
        m_pClientOptions, m_pPremium, m_pCharacterSelection, m_pUploader, m_pAssets, m_pTokenDialog,
        m_pMessageDialog, m_pSurveyDialog);
    QSignalSpy Request(m_pController.get(),
                       &TAuthenticationProcessController::requestCharacterGameserverLogin);
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    // With a single tutorial character the controller calls loginCharacterDirectly instead of
    // showing the list; the fake records the name and chooses it, which triggers the request
    // without any showDialog.
    ASSERT_TRUE(waitUntil([&Request]() { return Request.count() == 1; }));
    EXPECT_EQ(m_pCharacterSelection->directLogins, QStringList{QStringLiteral("Rookie")});
    EXPECT_EQ(m_pCharacterSelection->showCount, 0);
    EXPECT_TRUE(m_pController->selectedCharacters().at(0).tutorial);

    quelm::game::TGameActionRouter Router;
    Router.connectHandler(m_pController.get());
    // Tutorial progress alone clears nothing.
    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionTutorialProgress>(QStringLiteral("Rookie")));
    EXPECT_TRUE(m_pCharacterSelection->clearedTutorials.isEmpty());
    // Finishing the tutorial clears the flag on the selection and in the uploader's stored
    // character list.
    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionFinishedTutorialForCharacter>(QStringLiteral("Rookie")));
    EXPECT_EQ(m_pCharacterSelection->clearedTutorials, QStringList{QStringLiteral("Rookie")});
    EXPECT_FALSE(m_pUploader->characterList().at(0).tutorial);
}

TEST_F(AuthenticationProcessControllerTest, ShowCharacterSelectionNeedsAnEarlierLoginAndReusesItsList)
{
    // Without an earlier login there is no list to show: the controller does not start within the
    // 100 ms the wait allows, and the list is never shown.
    m_pController->showCharacterSelection(true);
    EXPECT_FALSE(waitUntil([this]() { return m_pController->isRunning(); }, 100));
    EXPECT_EQ(m_pCharacterSelection->showCount, 0);

    loginToCharacterSelection();
    ASSERT_TRUE(m_pCharacterSelection->choose(QStringLiteral("Knight")));
    ASSERT_TRUE(waitUntilStopped());
    const QString Key = m_pController->credentials().sessionKey;

    // After a login the kept list is shown again without a new request to the service.
    m_pController->showCharacterSelection(false);
    ASSERT_TRUE(waitUntil([this]() { return m_pCharacterSelection->visible; }));
    EXPECT_EQ(m_Service.loginRequestCount(), 1);
    EXPECT_EQ(m_pCharacterSelection->characters.size(), 2u);

    // Closing the list now keeps the account logged in.
    QSignalSpy Aborted(m_pController.get(), &TAuthenticationProcessController::abort);
    // cancel emits abort from the list; the controller stops but keeps the account and its session
    // key.
    m_pCharacterSelection->cancel();
    EXPECT_EQ(Aborted.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_TRUE(m_pController->isAuthenticated());
    EXPECT_EQ(m_pController->credentials().sessionKey, Key);
}

TEST_F(AuthenticationProcessControllerTest, SurveyInvitationIsShownUnlessAlreadyHandled)
{
    // A survey in the login answer with status 0 makes the invitation come before the list.
    m_Service.setSurvey(QJsonObject{
        {"id", 3}, {"invitationtext", "Tell us"}, {"invitationtoken", "tok"}, {"endtimestamp", 99}});
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return m_pSurveyDialog->visible; }));
    EXPECT_EQ(m_pSurveyDialog->information.id, 3u);
    EXPECT_FALSE(m_pCharacterSelection->visible);
    // answer hides the invitation and emits dialogClosed, on which the controller shows the list.
    m_pSurveyDialog->answer();
    EXPECT_TRUE(m_pCharacterSelection->visible);
    // stop closes the list.
    m_pController->stop();
    EXPECT_FALSE(m_pCharacterSelection->visible);
    ASSERT_TRUE(waitUntilStopped());

    quelm::config::TSurveyOptions Handled;
    // Status 2 marks the survey as handled, so the next login goes straight to the list.
    Handled.status = 2;
    m_pClientOptions->setSurveyOptions(Handled);
    // The fake sets visible only in showDialog, so after clearing it a true value can only come
    // from a new invitation.
    m_pSurveyDialog->visible = false;
    loginToCharacterSelection();
    EXPECT_FALSE(m_pSurveyDialog->visible);
}

TEST_F(AuthenticationProcessControllerTest, ResetCredentialsForgetsTheAccountAndTheList)
{
    loginToCharacterSelection();
    QSignalSpy Authenticated(m_pController.get(), &TAuthenticationProcessController::authenticatedChanged);
    // Clears account, key and password, empties the list and its last selected name, and emits
    // authenticatedChanged(false) once.
    m_pController->resetCredentials();
    EXPECT_TRUE(m_pController->credentials().accountName.isEmpty());
    EXPECT_TRUE(m_pController->credentials().sessionKey.isEmpty());
    EXPECT_TRUE(m_pController->credentials().password.isEmpty());
    EXPECT_TRUE(m_pCharacterSelection->characters.empty());
    EXPECT_TRUE(m_pCharacterSelection->lastSelected.isEmpty());
    ASSERT_EQ(Authenticated.count(), 1);
    EXPECT_FALSE(Authenticated.at(0).at(0).toBool());
}

TEST_F(AuthenticationProcessControllerTest, NewLoginWhileAnotherIsUnderWayReplacesIt)
{
    // The first login's request is held so it is still open when the second login starts.
    m_Service.queueNoAnswer();
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([this]() { return m_Service.httpServer().heldResponseCount() == 1; }));

    // The second login replaces the first: its request carries the new password, the held response
    // is gone, the key comes from the second answer and nothing stays pending.
    m_pController->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return m_pCharacterSelection->visible; }));
    ASSERT_EQ(m_Service.loginRequestCount(), 2);
    EXPECT_EQ(m_Service.requestBodies()[1].value("password").toString(), QStringLiteral("secret"));
    EXPECT_EQ(m_Service.httpServer().heldResponseCount(), 0);
    EXPECT_EQ(m_pController->credentials().sessionKey, m_Service.lastSessionKey());
    EXPECT_FALSE(m_pUploader->isLoginPending());
}
