// The reactions to failed, refused, queued, silent and ended game sessions, with the real login
// process (logged in against the test login service) and the real dialogs.
#include "../authentication/fakelogindialogs.h"
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/authenticationprocesscontroller.h"
#include "authentication/loginrequestuploader.h"
#include "config/clientoptions.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamewindow/gamesessiondisconnectreactioncontroller.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/waitdialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmldocumentenvironment.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/testhelpers.h"
#include "support/testloginservice.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

namespace
{

using namespace quelm;
using gamewindow::TGameSessionDisconnectReactionController;

class GameSessionDisconnectReactionTest : public ::testing::Test
{
protected:
    GameSessionDisconnectReactionTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pFilters(std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)),
          m_pCharacterSelection(std::make_shared<test::TFakeCharacterSelection>())
    {
        m_Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
        m_Service.addWorld(
            {1, QStringLiteral("Zera"), QStringLiteral("127.0.0.1"), 7172, QStringLiteral("EUR"), 0});
        m_Service.addCharacter({QStringLiteral("Anna"), 1, false, false});
        m_Service.addCharacter({QStringLiteral("Bert"), 1, false, true});
        m_pLogin = std::make_shared<authentication::TAuthenticationProcessController>(
            m_pOptions, std::make_shared<test::TFakePremiumTimeStorage>(), m_pCharacterSelection,
            std::make_shared<authentication::TLoginRequestUploader>(
                m_Service.url().toString(), std::make_shared<::shared::TJsonDocumentHttpPostSender>(),
                std::make_shared<authentication::TAuthenticationJsonDocumentHelper>()),
            std::make_shared<test::TFakeAssetCompletion>(), std::make_shared<test::TFakeTokenDialog>(),
            std::make_shared<test::TFakeMessageDialog>(), std::make_shared<test::TFakeSurveyDialog>());

        m_pClientWindow = m_Environment.createClientWindow();
        QQuickItem* pContainer = test::TQmlDocumentEnvironment::placeholderOf(m_pClientWindow.get());
        m_pGameWindow = std::make_shared<gamewindow::TGameWindowController>(
            nullptr, m_Environment.engine(), m_pOptions, pContainer, m_pFilters, QUrl());
        m_pGameWindow->createGameWindow();
        m_pReaction = std::make_unique<TGameSessionDisconnectReactionController>(
            m_pLogin, m_pGameWindow, m_Environment.engine(), pContainer);
    }

    ~GameSessionDisconnectReactionTest() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
        m_pReaction.reset();
        // The game screen goes before the window that holds it.
        delete m_pGameWindow->gameWindowItem();
    }

    // Logs in and picks a character, as before every game.
    void logIn()
    {
        m_pLogin->loginWithCredentials(QStringLiteral("account"), QStringLiteral("secret"));
        ASSERT_TRUE(test::waitUntil([this]() { return m_pCharacterSelection->visible; }));
        ASSERT_TRUE(m_pCharacterSelection->choose(QStringLiteral("Bert")));
        ASSERT_TRUE(test::waitUntil([this]() { return !m_pLogin->isRunning(); }));
        m_pGameWindow->showIngameScreen();
    }

    void call(const char* pSlot) { ASSERT_TRUE(QMetaObject::invokeMethod(m_pReaction.get(), pSlot)); }
    void connectionError(const QString& Description)
    {
        ASSERT_TRUE(
            QMetaObject::invokeMethod(m_pReaction.get(), "onConnectionError", Q_ARG(QString, Description)));
    }
    static void runOut(gamewindow::TWaitDialogController& Wait)
    {
        while (Wait.isCountingDown())
        {
            Wait.reduceRemainingWaitDurationByOneSecond();
        }
    }
    static QString captionOf(const gamewindow::TMessageDialogController& Dialog)
    {
        return Dialog.dialogQuickItem() == nullptr ? QString()
                                                   : Dialog.dialogQuickItem()->property("caption").toString();
    }
    static QString messageOf(const gamewindow::TMessageDialogController& Dialog)
    {
        return Dialog.dialogQuickItem() == nullptr ? QString()
                                                   : Dialog.dialogQuickItem()->property("message").toString();
    }

    test::TTestLoginService m_Service;
    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<input::TEventFilterManager> m_pFilters;
    std::shared_ptr<test::TFakeCharacterSelection> m_pCharacterSelection;
    std::shared_ptr<authentication::TAuthenticationProcessController> m_pLogin;
    std::unique_ptr<QQuickWindow> m_pClientWindow;
    std::shared_ptr<gamewindow::TGameWindowController> m_pGameWindow;
    std::unique_ptr<TGameSessionDisconnectReactionController> m_pReaction;
};

TEST_F(GameSessionDisconnectReactionTest, ARefusedConnectionIsTriedTenTimesWithGrowingPauses)
{
    QSignalSpy Again(m_pReaction.get(),
                     &TGameSessionDisconnectReactionController::loginAgainAfterLoginWaitElapsed);
    const std::int64_t Pauses[] = {1000, 1000, 1000, 2000, 4000, 5000, 5000, 5000, 5000};
    gamewindow::TWaitDialogController& Wait = *m_pReaction->reconnectionWaitDialog();
    for (int Attempt = 1; Attempt <= 9; ++Attempt)
    {
        connectionError(QStringLiteral("refused"));
        EXPECT_EQ(Wait.remainingMilliseconds(), Pauses[Attempt - 1]) << Attempt;
        EXPECT_EQ(Wait.dialogText(), qtTrId("gameserver_reconnection_attempt").arg(Attempt));
        runOut(Wait);
        EXPECT_EQ(Again.count(), Attempt);
    }
    EXPECT_EQ(m_pReaction->connectionErrorDialog()->dialogQuickItem(), nullptr);
    connectionError(QStringLiteral("refused"));
    EXPECT_EQ(captionOf(*m_pReaction->connectionErrorDialog()), qtTrId("connection_failed_caption"));
    EXPECT_EQ(messageOf(*m_pReaction->connectionErrorDialog()),
              qtTrId("connection_failed_with_reason").arg(QStringLiteral("refused")));
    EXPECT_EQ(m_pReaction->reconnectionAttempts(), 0);
    EXPECT_FALSE(Wait.isCountingDown());
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
}

TEST_F(GameSessionDisconnectReactionTest, AbortingARetryCountdownForgetsTheCredentialsQuietly)
{
    logIn();
    connectionError(QStringLiteral("refused"));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_pReaction->reconnectionWaitDialog().get(), "abortWait"));
    EXPECT_TRUE(m_pLogin->credentials().accountName.isEmpty());
    EXPECT_EQ(m_pReaction->connectionErrorDialog()->dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
    EXPECT_EQ(m_pReaction->reconnectionAttempts(), 0);
}

TEST_F(GameSessionDisconnectReactionTest, AConnectionLostInGameIsReportedAndLeadsToTheCharacterList)
{
    logIn();
    const int ShownBefore = m_pCharacterSelection->showCount;
    call("onGameSessionConnected");
    call("onGameSessionLoginSuccessful");
    connectionError(QStringLiteral("reset by peer"));
    EXPECT_FALSE(m_pReaction->reconnectionWaitDialog()->isCountingDown());
    EXPECT_EQ(captionOf(*m_pReaction->connectionErrorDialog()), qtTrId("connection_lost_caption"));
    EXPECT_EQ(messageOf(*m_pReaction->connectionErrorDialog()),
              qtTrId("connection_lost_with_reason").arg(QStringLiteral("reset by peer")));
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());

    m_pReaction->connectionErrorDialog()->onDialogReturnKeyPressed();
    EXPECT_EQ(m_pReaction->connectionErrorDialog()->dialogQuickItem(), nullptr);
    EXPECT_TRUE(test::waitUntil([&]() { return m_pCharacterSelection->showCount > ShownBefore; }));
}

TEST_F(GameSessionDisconnectReactionTest, ALogoutEndsWithoutAnErrorAtTheCharacterList)
{
    logIn();
    const int ShownBefore = m_pCharacterSelection->showCount;
    call("onGameSessionConnected");
    m_pReaction->handleGameAction(std::make_shared<input::TGameActionQuitGame>(1));
    connectionError(QStringLiteral("closed"));
    call("onGameSessionDisconnected");
    EXPECT_EQ(m_pReaction->connectionErrorDialog()->dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
    EXPECT_TRUE(test::waitUntil([&]() { return m_pCharacterSelection->showCount > ShownBefore; }));
}

TEST_F(GameSessionDisconnectReactionTest, AnOutdatedClientIsOfferedARestart)
{
    QSignalSpy Patch(m_pReaction.get(), &TGameSessionDisconnectReactionController::quitAndPatchClient);
    for (const char* pMessage :
         {"Your client version is too old.", "This client version is outdated", "client version invalid"})
    {
        EXPECT_TRUE(TGameSessionDisconnectReactionController::isClientTooOldMessage(pMessage)) << pMessage;
    }
    for (const char* pMessage :
         {"Client version is too old.", "Your account is banned.", "client version ok"})
    {
        EXPECT_FALSE(TGameSessionDisconnectReactionController::isClientTooOldMessage(pMessage)) << pMessage;
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(m_pReaction.get(), "onGameLoginErrorMessage",
                                          Q_ARG(QString, QStringLiteral("Your client version is too old."))));
    gamewindow::TMessageDialogController& Dialog = *m_pReaction->clientTooOldDialog();
    EXPECT_EQ(captionOf(Dialog), qtTrId("info"));
    EXPECT_EQ(messageOf(Dialog), qtTrId("client_too_old"));
    Dialog.onDialogReturnKeyPressed();
    EXPECT_EQ(Patch.count(), 1);
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr);
}

TEST_F(GameSessionDisconnectReactionTest, OtherLoginErrorsShowTheServersTextAndLeadToTheCharacterList)
{
    logIn();
    const int ShownBefore = m_pCharacterSelection->showCount;
    m_pGameWindow->showIngameScreen();
    ASSERT_TRUE(QMetaObject::invokeMethod(m_pReaction.get(), "onGameLoginErrorMessage",
                                          Q_ARG(QString, QStringLiteral("<b>Account banned</b>"))));
    EXPECT_EQ(captionOf(*m_pReaction->loginErrorDialog()), qtTrId("loginerror_caption"));
    EXPECT_EQ(messageOf(*m_pReaction->loginErrorDialog()), QStringLiteral("<b>Account banned</b>"));
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
    m_pReaction->loginErrorDialog()->onDialogEscapeKeyPressed();
    EXPECT_TRUE(test::waitUntil([&]() { return m_pCharacterSelection->showCount > ShownBefore; }));
}

TEST_F(GameSessionDisconnectReactionTest, TheLoginQueueCountsDownThenLogsInAgain)
{
    QSignalSpy Again(m_pReaction.get(),
                     &TGameSessionDisconnectReactionController::loginAgainAfterLoginWaitElapsed);
    ASSERT_TRUE(QMetaObject::invokeMethod(m_pReaction.get(), "onGameLoginWaitMessage",
                                          Q_ARG(QString, QStringLiteral("You are place 3 in the queue.")),
                                          Q_ARG(::shared::TSeconds, ::shared::TSeconds(30))));
    gamewindow::TWaitDialogController& Wait = *m_pReaction->loginWaitDialog();
    EXPECT_EQ(Wait.dialogText(), QStringLiteral("You are place 3 in the queue."));
    EXPECT_EQ(Wait.remainingMilliseconds(), 30000);
    runOut(Wait);
    EXPECT_EQ(Again.count(), 1);
}

TEST_F(GameSessionDisconnectReactionTest, APingTimeoutCountsDownAndItsRecoveryClosesIt)
{
    call("onGameSessionPingTimeout");
    gamewindow::TWaitDialogController& Wait = *m_pReaction->pingTimeoutWaitDialog();
    EXPECT_EQ(Wait.dialogCaption(), qtTrId("warning"));
    EXPECT_EQ(Wait.remainingMilliseconds(), 60000);
    call("onGameSessionPingTimeoutRecovered");
    EXPECT_FALSE(Wait.isCountingDown());
    EXPECT_EQ(Wait.dialogQuickItem(), nullptr);
    // Without a session, a countdown that runs out has nothing to stop.
    call("onGameSessionPingTimeout");
    runOut(Wait);
    EXPECT_EQ(Wait.dialogQuickItem(), nullptr);
}

} // namespace
