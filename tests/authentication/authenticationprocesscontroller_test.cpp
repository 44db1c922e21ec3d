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

class AuthenticationProcessControllerTest : public ::testing::Test
{
protected:
    AuthenticationProcessControllerTest()
    {
        Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
        Service.addWorld(
            {1, QStringLiteral("Testworld"), QStringLiteral("127.0.0.1"), 7172, QStringLiteral("EUR"), 0});
        Service.addCharacter({QStringLiteral("Knight"), 1, false, true});
        Service.addCharacter({QStringLiteral("Sorceress"), 1, true, false});
        Service.setPremium(true, quelm::test::TFakePremiumTimeStorage::Now + 10 * 86400);

        ClientOptions = std::make_shared<quelm::config::TClientOptions>(
            nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                         QDir(Base.path()), std::make_shared<shared::TFileSystemHelper>()));
        quelm::config::TSurveyOptions Survey;
        Survey.status = 0;
        ClientOptions->setSurveyOptions(Survey);
        Uploader = std::make_shared<TLoginRequestUploader>(
            Service.url().toString(), std::make_shared<shared::TJsonDocumentHttpPostSender>(),
            std::make_shared<TAuthenticationJsonDocumentHelper>());
        Controller = std::make_unique<TAuthenticationProcessController>(
            ClientOptions, Premium, CharacterSelection, Uploader, Assets, TokenDialog, MessageDialog,
            SurveyDialog);
    }

    ~AuthenticationProcessControllerTest() override { Controller.reset(); }

    // Logs in and waits until the character list is on screen.
    void loginToCharacterSelection()
    {
        Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
        ASSERT_TRUE(waitUntil([this]() { return CharacterSelection->visible; }));
    }

    bool waitUntilStopped()
    {
        return waitUntil([this]() { return !Controller->isRunning(); });
    }

    QTemporaryDir Base;
    quelm::test::TTestLoginService Service;
    std::shared_ptr<quelm::config::TClientOptions> ClientOptions;
    std::shared_ptr<quelm::test::TFakePremiumTimeStorage> Premium =
        std::make_shared<quelm::test::TFakePremiumTimeStorage>();
    std::shared_ptr<quelm::test::TFakeCharacterSelection> CharacterSelection =
        std::make_shared<quelm::test::TFakeCharacterSelection>();
    std::shared_ptr<TLoginRequestUploader> Uploader;
    std::shared_ptr<quelm::test::TFakeAssetCompletion> Assets =
        std::make_shared<quelm::test::TFakeAssetCompletion>();
    std::shared_ptr<quelm::test::TFakeTokenDialog> TokenDialog =
        std::make_shared<quelm::test::TFakeTokenDialog>();
    std::shared_ptr<quelm::test::TFakeMessageDialog> MessageDialog =
        std::make_shared<quelm::test::TFakeMessageDialog>();
    std::shared_ptr<quelm::test::TFakeSurveyDialog> SurveyDialog =
        std::make_shared<quelm::test::TFakeSurveyDialog>();
    std::unique_ptr<TAuthenticationProcessController> Controller;
};

} // namespace

TEST_F(AuthenticationProcessControllerTest, LoginWaitsForTheServiceThenShowsTheCharacterList)
{
    QSignalSpy Authenticated(Controller.get(), &TAuthenticationProcessController::authenticatedChanged);
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return !MessageDialog->shown.empty(); }));
    EXPECT_EQ(MessageDialog->shown[0].caption, QStringLiteral("loginwait_caption"));
    EXPECT_EQ(MessageDialog->shown[0].message, QStringLiteral("loginwait_text"));
    EXPECT_EQ(MessageDialog->shown[0].buttons, QStringList{QStringLiteral("cancel")});

    ASSERT_TRUE(waitUntil([this]() { return CharacterSelection->visible; }));
    EXPECT_FALSE(MessageDialog->visible);
    ASSERT_EQ(Authenticated.count(), 1);
    EXPECT_TRUE(Authenticated.at(0).at(0).toBool());
    EXPECT_TRUE(Controller->isAuthenticated());

    EXPECT_EQ(CharacterSelection->characters.size(), 2u);
    EXPECT_EQ(CharacterSelection->worlds.size(), 1u);
    EXPECT_EQ(CharacterSelection->premiumState, 1);
    EXPECT_EQ(CharacterSelection->remainingPremiumDays, 10);
    EXPECT_EQ(CharacterSelection->accountStatus, 0);
    EXPECT_TRUE(Premium->premium);

    const auto Credentials = Controller->credentials();
    EXPECT_EQ(Credentials.accountName, QStringLiteral("account"));
    EXPECT_EQ(Credentials.sessionKey, Service.lastSessionKey());
    EXPECT_TRUE(Credentials.stayLoggedIn);
    // Kept for the game-server logins of this account, which warn the chat against it.
    EXPECT_EQ(Credentials.password, QStringLiteral("secret"));
    EXPECT_TRUE(Service.requestErrors().isEmpty()) << Service.requestErrors().join("; ").toStdString();
}

TEST_F(AuthenticationProcessControllerTest, ChosenCharacterWithCompleteAssetsRequestsTheGameserverLogin)
{
    loginToCharacterSelection();
    QSignalSpy Request(Controller.get(), &TAuthenticationProcessController::requestCharacterGameserverLogin);
    ASSERT_TRUE(CharacterSelection->choose(QStringLiteral("Knight")));
    ASSERT_EQ(Request.count(), 1);
    ASSERT_TRUE(waitUntilStopped());

    const auto Selected = Controller->selectedCharacters();
    ASSERT_EQ(Selected.size(), 1u);
    EXPECT_EQ(Selected[0].characterName, QStringLiteral("Knight"));
    EXPECT_EQ(Selected[0].address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Selected[0].port, 7172);
    EXPECT_EQ(Selected[0].worldName, QStringLiteral("Testworld"));
    EXPECT_EQ(CharacterSelection->lastSelected, QStringLiteral("Knight"));
    EXPECT_FALSE(CharacterSelection->visible);
    EXPECT_FALSE(MessageDialog->visible);
    EXPECT_EQ(Controller->credentials().sessionKey, Service.lastSessionKey());
}

TEST_F(AuthenticationProcessControllerTest, IncompleteAssetsAreAwaitedAndCancellingReturnsToTheSameList)
{
    Assets->complete = false;
    loginToCharacterSelection();
    QSignalSpy Request(Controller.get(), &TAuthenticationProcessController::requestCharacterGameserverLogin);

    ASSERT_TRUE(CharacterSelection->choose(QStringLiteral("Knight")));
    ASSERT_TRUE(waitUntil([this]() { return MessageDialog->visible; }));
    EXPECT_EQ(MessageDialog->last().caption, QStringLiteral("login_wait_please_wait"));
    EXPECT_EQ(MessageDialog->last().message, QStringLiteral("gamefiles_wait_text"));
    EXPECT_EQ(Request.count(), 0);

    MessageDialog->clickDiscard();
    EXPECT_TRUE(CharacterSelection->visible);
    EXPECT_EQ(CharacterSelection->characters.size(), 2u);
    EXPECT_EQ(Service.loginRequestCount(), 1);

    ASSERT_TRUE(CharacterSelection->choose(QStringLiteral("Sorceress")));
    EXPECT_EQ(Request.count(), 0);
    Assets->completeNow();
    EXPECT_EQ(Request.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(Controller->selectedCharacters().at(0).characterName, QStringLiteral("Sorceress"));
}

TEST_F(AuthenticationProcessControllerTest, WrongPasswordShowsTheErrorAndAbortsWithCredentialsReset)
{
    QSignalSpy Aborted(Controller.get(), &TAuthenticationProcessController::abort);
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("wrong"));
    ASSERT_TRUE(waitUntil([this]() { return MessageDialog->shown.size() == 2; }));
    EXPECT_EQ(MessageDialog->last().caption, QStringLiteral("loginerror_caption"));
    EXPECT_EQ(MessageDialog->last().message, QStringLiteral("Account name or password is not correct."));
    EXPECT_EQ(MessageDialog->last().buttons, QStringList{QStringLiteral("ok")});

    MessageDialog->clickAccept();
    EXPECT_EQ(Aborted.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_FALSE(MessageDialog->visible);
    EXPECT_TRUE(Controller->credentials().accountName.isEmpty());
    EXPECT_TRUE(Controller->credentials().password.isEmpty());
    EXPECT_FALSE(Controller->isAuthenticated());
}

TEST_F(AuthenticationProcessControllerTest, TwoFactorTokenIsAskedAgainWhenEmptyAndSentWhenEntered)
{
    Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"), QStringLiteral("777111"));
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return TokenDialog->visible; }));
    EXPECT_EQ(TokenDialog->showCount, 1);
    EXPECT_TRUE(TokenDialog->text.isEmpty());

    TokenDialog->enter(QString());
    EXPECT_TRUE(TokenDialog->visible);
    EXPECT_EQ(TokenDialog->showCount, 2);
    EXPECT_FALSE(Uploader->isLoginPending());
    EXPECT_EQ(Service.loginRequestCount(), 1);

    TokenDialog->enter(QStringLiteral("777111"));
    ASSERT_TRUE(waitUntil([this]() { return CharacterSelection->visible; }));
    ASSERT_EQ(Service.loginRequestCount(), 2);
    EXPECT_EQ(Service.requestBodies()[1].value("token").toString(), QStringLiteral("777111"));
    EXPECT_EQ(Controller->credentials().token, QStringLiteral("777111"));
}

TEST_F(AuthenticationProcessControllerTest, DismissingTheTokenDialogAbortsTheLogin)
{
    Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"), QStringLiteral("777111"));
    QSignalSpy Aborted(Controller.get(), &TAuthenticationProcessController::abort);
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return TokenDialog->visible; }));
    TokenDialog->dismiss();
    EXPECT_EQ(Aborted.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(Service.loginRequestCount(), 1);
}

TEST_F(AuthenticationProcessControllerTest, CancellingTheWaitAbortsTheRequestInFlight)
{
    Service.queueNoAnswer();
    QSignalSpy Aborted(Controller.get(), &TAuthenticationProcessController::abort);
    QSignalSpy Failed(Uploader.get(), &TLoginRequestUploader::loginFailed);
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return Service.httpServer().heldResponseCount() == 1; }));
    ASSERT_TRUE(MessageDialog->visible);

    MessageDialog->clickDiscard();
    EXPECT_EQ(Aborted.count(), 1);
    EXPECT_FALSE(Uploader->isLoginPending());
    EXPECT_TRUE(waitUntil([this]() { return Service.httpServer().heldResponseCount() == 0; }));
    EXPECT_TRUE(waitUntilStopped());
    EXPECT_EQ(Failed.count(), 0);
    EXPECT_TRUE(Controller->credentials().password.isEmpty());

    // The next login runs normally.
    loginToCharacterSelection();
    EXPECT_EQ(Service.loginRequestCount(), 2);
}

TEST_F(AuthenticationProcessControllerTest, NewLoginAtTheCharacterListGetsItsOwnSessionKey)
{
    loginToCharacterSelection();
    const QString FirstKey = Controller->credentials().sessionKey;
    ASSERT_FALSE(FirstKey.isEmpty());
    QSignalSpy Request(Controller.get(), &TAuthenticationProcessController::requestCharacterGameserverLogin);

    // A mistyped password at the character list must not enter the game with the old session.
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("wrong"));
    EXPECT_TRUE(Controller->credentials().sessionKey.isEmpty());
    EXPECT_FALSE(CharacterSelection->visible);
    ASSERT_TRUE(waitUntil(
        [this]()
        { return MessageDialog->visible && MessageDialog->last().caption == "loginerror_caption"; }));
    EXPECT_EQ(Request.count(), 0);
    EXPECT_EQ(Service.loginRequestCount(), 2);
    MessageDialog->clickAccept();
    ASSERT_TRUE(waitUntilStopped());

    loginToCharacterSelection();
    const QString SecondKey = Controller->credentials().sessionKey;
    EXPECT_NE(SecondKey, FirstKey);
    EXPECT_EQ(SecondKey, Service.lastSessionKey());

    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(
        waitUntil([this]() { return CharacterSelection->visible && Service.loginRequestCount() == 4; }));
    ASSERT_TRUE(CharacterSelection->choose(QStringLiteral("Knight")));
    ASSERT_EQ(Request.count(), 1);
    EXPECT_EQ(Controller->credentials().sessionKey, Service.lastSessionKey());
    EXPECT_NE(Controller->credentials().sessionKey, SecondKey);
}

TEST_F(AuthenticationProcessControllerTest, SingleCharacterThatNeedsTheTutorialIsLoggedInDirectly)
{
    quelm::test::TTestLoginService TutorialService;
    TutorialService.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
    TutorialService.addWorld(
        {1, QStringLiteral("Testworld"), QStringLiteral("127.0.0.1"), 7172, QStringLiteral("EUR"), 0});
    TutorialService.addCharacter({QStringLiteral("Rookie"), 1, true, true});
    Uploader = std::make_shared<TLoginRequestUploader>(
        TutorialService.url().toString(), std::make_shared<shared::TJsonDocumentHttpPostSender>(),
        std::make_shared<TAuthenticationJsonDocumentHelper>());
    Controller = std::make_unique<TAuthenticationProcessController>(ClientOptions, Premium,
                                                                    CharacterSelection, Uploader, Assets,
                                                                    TokenDialog, MessageDialog, SurveyDialog);
    QSignalSpy Request(Controller.get(), &TAuthenticationProcessController::requestCharacterGameserverLogin);
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([&Request]() { return Request.count() == 1; }));
    EXPECT_EQ(CharacterSelection->directLogins, QStringList{QStringLiteral("Rookie")});
    EXPECT_EQ(CharacterSelection->showCount, 0);
    EXPECT_TRUE(Controller->selectedCharacters().at(0).tutorial);

    quelm::game::TGameActionRouter Router;
    Router.connectHandler(Controller.get());
    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionTutorialProgress>(QStringLiteral("Rookie")));
    EXPECT_TRUE(CharacterSelection->clearedTutorials.isEmpty());
    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionFinishedTutorialForCharacter>(QStringLiteral("Rookie")));
    EXPECT_EQ(CharacterSelection->clearedTutorials, QStringList{QStringLiteral("Rookie")});
    EXPECT_FALSE(Uploader->characterList().at(0).tutorial);
}

TEST_F(AuthenticationProcessControllerTest, ShowCharacterSelectionNeedsAnEarlierLoginAndReusesItsList)
{
    Controller->showCharacterSelection(true);
    EXPECT_FALSE(waitUntil([this]() { return Controller->isRunning(); }, 100));
    EXPECT_EQ(CharacterSelection->showCount, 0);

    loginToCharacterSelection();
    ASSERT_TRUE(CharacterSelection->choose(QStringLiteral("Knight")));
    ASSERT_TRUE(waitUntilStopped());
    const QString Key = Controller->credentials().sessionKey;

    Controller->showCharacterSelection(false);
    ASSERT_TRUE(waitUntil([this]() { return CharacterSelection->visible; }));
    EXPECT_EQ(Service.loginRequestCount(), 1);
    EXPECT_EQ(CharacterSelection->characters.size(), 2u);

    // Closing the list now keeps the account logged in.
    QSignalSpy Aborted(Controller.get(), &TAuthenticationProcessController::abort);
    CharacterSelection->cancel();
    EXPECT_EQ(Aborted.count(), 1);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_TRUE(Controller->isAuthenticated());
    EXPECT_EQ(Controller->credentials().sessionKey, Key);
}

TEST_F(AuthenticationProcessControllerTest, SurveyInvitationIsShownUnlessAlreadyHandled)
{
    Service.setSurvey(QJsonObject{
        {"id", 3}, {"invitationtext", "Tell us"}, {"invitationtoken", "tok"}, {"endtimestamp", 99}});
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return SurveyDialog->visible; }));
    EXPECT_EQ(SurveyDialog->information.id, 3u);
    EXPECT_FALSE(CharacterSelection->visible);
    SurveyDialog->answer();
    EXPECT_TRUE(CharacterSelection->visible);
    Controller->stop();
    EXPECT_FALSE(CharacterSelection->visible);
    ASSERT_TRUE(waitUntilStopped());

    quelm::config::TSurveyOptions Handled;
    Handled.status = 2;
    ClientOptions->setSurveyOptions(Handled);
    SurveyDialog->visible = false;
    loginToCharacterSelection();
    EXPECT_FALSE(SurveyDialog->visible);
}

TEST_F(AuthenticationProcessControllerTest, ResetCredentialsForgetsTheAccountAndTheList)
{
    loginToCharacterSelection();
    QSignalSpy Authenticated(Controller.get(), &TAuthenticationProcessController::authenticatedChanged);
    Controller->resetCredentials();
    EXPECT_TRUE(Controller->credentials().accountName.isEmpty());
    EXPECT_TRUE(Controller->credentials().sessionKey.isEmpty());
    EXPECT_TRUE(Controller->credentials().password.isEmpty());
    EXPECT_TRUE(CharacterSelection->characters.empty());
    EXPECT_TRUE(CharacterSelection->lastSelected.isEmpty());
    ASSERT_EQ(Authenticated.count(), 1);
    EXPECT_FALSE(Authenticated.at(0).at(0).toBool());
}

TEST_F(AuthenticationProcessControllerTest, NewLoginWhileAnotherIsUnderWayReplacesIt)
{
    Service.queueNoAnswer();
    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([this]() { return Service.httpServer().heldResponseCount() == 1; }));

    Controller->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
    ASSERT_TRUE(waitUntil([this]() { return CharacterSelection->visible; }));
    ASSERT_EQ(Service.loginRequestCount(), 2);
    EXPECT_EQ(Service.requestBodies()[1].value("password").toString(), QStringLiteral("secret"));
    EXPECT_EQ(Service.httpServer().heldResponseCount(), 0);
    EXPECT_EQ(Controller->credentials().sessionKey, Service.lastSessionKey());
    EXPECT_FALSE(Uploader->isLoginPending());
}
