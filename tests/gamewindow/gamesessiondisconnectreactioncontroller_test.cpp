// The reactions to failed, refused, queued, silent and ended game sessions, with the real login
// process (logged in against the test login service) and the real dialogs; a silent server and a
// busy client also with a live session against the test game server.
#include "support/testgameserver.h"

#include "../authentication/fakelogindialogs.h"
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/authenticationprocesscontroller.h"
#include "authentication/loginrequestuploader.h"
#include "config/clientoptions.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamewindow/gamesessiondisconnectreactioncontroller.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/numbertexts.h"
#include "gamewindow/waitdialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "network/gameserverencryptedconnection.h"
#include "network/networkqualityprotocolmessagehandler.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolmessagequeueconfiguration.h"
#include "qmldocumentenvironment.h"
#include "session/gameservergamesession.h"
#include "session/gameservergamesessionmetainfo.h"
#include "session/sessionservices.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/documentinput.h"
#include "support/fakeclockservice.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"
#include "support/testloginservice.h"
#include "testworld/testworld.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QTcpSocket>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <poll.h>

#include <deque>
#include <functional>
#include <numeric>
#include <vector>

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
            m_pLogin, m_pGameWindow, m_pClock, m_Environment.engine(), pContainer);
    }

    // A key pressed in the client window that holds the game screen and its dialogs.
    void pressKey(Qt::Key Key)
    {
        if (!m_pClientWindow->isVisible())
        {
            m_pClientWindow->resize(800, 600);
            m_pClientWindow->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pClientWindow.get()));
        }
        test::pressKey(m_pClientWindow.get(), Key);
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
    // The countdown's ticks, each on time, until it has run out.
    void runOut(gamewindow::TWaitDialogController& Wait)
    {
        while (Wait.isCountingDown())
        {
            m_pClock->advanceMilliseconds(gamewindow::TWaitDialogController::TickMilliseconds);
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

    // A live session against the test game server, logged in, its first ping sent and left
    // unanswered; the session is the one the reaction controller watches. Its queue holds the
    // server's messages back for the given lag of its clock.
    void startSilentLiveSession(std::int64_t IncomingLag = 0)
    {
        m_pServer = std::make_unique<test::TTestGameServer>(test::TSessionServices::wireObjectKinds());
        m_pServer->setAnswerPings(false);
        test::TTestPlayer player;
        player.creature.position = {100, 100, 7};
        m_pServer->setFramesAfterLogin({test::makeLoginAnswer(player)});
        startLiveSession(test::TTestGameServer::publicKeyModulusHex(), m_pServer->port(),
                         {QStringLiteral("account"), QStringLiteral("session-key-1"), QStringLiteral("Bert"),
                          QStringLiteral("Zera"), QStringLiteral("secret")},
                         IncomingLag);
        ASSERT_TRUE(test::waitUntil(
            [this]
            {
                frame();
                // Sent in the first frame after the login, so that the time the client's clock
                // moved while waiting for the server counts for nothing.
                return m_pSession->getNetworkQualityProtocolMessageHandler()->unansweredPings() >= 1;
            }));
    }
    struct TLogin
    {
        QString account;
        QString sessionKey;
        QString character;
        QString world;
        QString password;
    };
    // A live session that logs in to the game server at the port; the reaction controller watches it.
    void startLiveSession(const QString& RsaModulus, quint16 Port, const TLogin& Login,
                          std::int64_t IncomingLag = 0)
    {
        m_pServices = std::make_unique<test::TSessionServices>(RsaModulus);
        // The session and the countdowns run on the one clock, as in the game client.
        m_pServices->clock = m_pClock;
        m_pSession = m_pServices->make<game::TGameserverGameSession>();
        auto metaInfo = std::make_shared<game::TGameserverGameSessionMetaInfo>();
        metaInfo->maximumNumberOfEffects = 100;
        metaInfo->maximumChatBacklogLength = 100;
        metaInfo->accountName = Login.account;
        metaInfo->sessionKey = Login.sessionKey;
        metaInfo->character.characterName = Login.character;
        metaInfo->character.address = QStringLiteral("127.0.0.1");
        metaInfo->character.port = Port;
        metaInfo->character.worldName = Login.world;
        metaInfo->loginValue = 1;
        metaInfo->queueConfiguration = std::make_shared<protocol::TProtocolMessageQueueConfiguration>();
        metaInfo->queueConfiguration->incomingInterval = IncomingLag;
        m_pSession->initialize(metaInfo);
        m_pSession->setLoginPasswordSource([Password = Login.password] { return Password; });
        m_pReaction->setGameSession(m_pSession);
        m_pSession->startGameserverLogin();
    }
    // The session's next frame, 20 ms of its clock later.
    void frame()
    {
        m_pServices->clock->advanceMilliseconds(20);
        m_pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
    }
    // The server's messages, in the system for the client's socket but not taken in by it: the
    // client has had no event loop since.
    void serverSendsWhileTheClientIsBusy(const test::TServerMessages& Messages)
    {
        m_pServer->sendMessages(Messages);
        pollfd readable{static_cast<int>(m_pSession->getConnection()->socket()->socketDescriptor()), POLLIN,
                        0};
        ASSERT_EQ(::poll(&readable, 1, 10000), 1);
        ASSERT_TRUE(m_pSession->hasUnhandledServerData());
    }
    // The server's messages, taken in by the client while its clock stands still: its lagged queue
    // holds them.
    void serverSendsIntoTheLaggedQueue(const test::TServerMessages& Messages)
    {
        m_pServer->sendMessages(Messages);
        ASSERT_TRUE(test::waitUntil(
            [this] { return m_pSession->getProtocolMessageQueue()->hasIncomingMessagesWaiting(); }));
        ASSERT_TRUE(m_pSession->hasUnhandledServerData());
    }
    // A minute of the client's own work, then its next frame, with no event loop in between.
    void aMinuteBusyThenAFrame()
    {
        m_pServices->clock->advanceMilliseconds(60000);
        m_pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
    }
    // A frame of the session after Milliseconds of its clock.
    void frameAfter(std::int64_t Milliseconds)
    {
        m_pClock->advanceMilliseconds(Milliseconds);
        m_pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
    }
    // Frames until the session has handled what the server sent and its next ping lies ahead, then
    // a few seconds more of them: time enough for a warning the answer did not hold back to come.
    void framesUntilTheAnswerIsHandledAndAFewSecondsMore()
    {
        const auto quality = m_pSession->getNetworkQualityProtocolMessageHandler();
        ASSERT_TRUE(test::waitUntil(
            [&]
            {
                frame();
                return !m_pSession->hasUnhandledServerData() &&
                       quality->nextPingDue() > m_pServices->clock->getElapsedMilliseconds();
            }));
        for (int step = 0; step < 250; ++step)
        {
            frame();
        }
    }
    // What the player saw of the not-responding warning while the session played on.
    struct TSeen
    {
        // The client's pings between two of the server's messages, from the first on.
        std::vector<int> pingsBetweenMessages;
        // How long the warning was shown in all.
        std::int64_t warned = 0;
        // The countdown's seconds at each showing.
        std::vector<std::int64_t> shownFrom;
        // Showings that did not go on from what had been shown since the server last answered.
        QStringList restarts;
        int timeouts = 0;
        // The countdown ran out.
        bool ranOut = false;
    };
    // Plays the session on the clock for at most Limit: a frame and a tick of the countdown every
    // 100 ms. The server sends a message at once and every Spacing after it (0: none), and answers
    // each of the client's pings AnswerDelay after it was sent (negative: never).
    TSeen playSession(std::int64_t Spacing, std::int64_t AnswerDelay, std::int64_t Limit,
                      const std::function<void()>& SendMessage = {})
    {
        TSeen seen;
        gamewindow::TWaitDialogController& Wait = *m_pReaction->pingTimeoutWaitDialog();
        const auto quality = m_pSession->getNetworkQualityProtocolMessageHandler();
        QObject context;
        std::deque<std::int64_t> answersDue;
        int pingsSinceMessage = 0;
        QObject::connect(quality.get(), &network::TNetworkQualityProtocolMessageHandler::sendPingMessage,
                         &context,
                         [&]
                         {
                             ++pingsSinceMessage;
                             if (AnswerDelay >= 0)
                             {
                                 answersDue.push_back(m_pClock->getElapsedMilliseconds() + AnswerDelay);
                             }
                         });
        QObject::connect(m_pSession.get(), &game::IGameSession::pingTimeout, &context,
                         [&] { ++seen.timeouts; });
        QObject::connect(&Wait, &gamewindow::TWaitDialogController::waitTimeElapsed, &context,
                         [&] { seen.ranOut = true; });
        int handled = 0;
        QObject::connect(m_pSession->getProtocolMessageQueue().get(),
                         &protocol::TProtocolMessageQueue::receivedMessage, &context,
                         [&handled] { ++handled; });
        bool shown = false;
        std::int64_t shownSince = 0;
        std::int64_t warnedSinceAnswer = 0;
        for (std::int64_t passed = 0; passed <= Limit && !seen.ranOut; passed += 100)
        {
            if (passed > 0)
            {
                frameAfter(100);
            }
            const std::int64_t now = m_pClock->getElapsedMilliseconds();
            test::TServerMessages messages;
            while (!answersDue.empty() && answersDue.front() <= now)
            {
                messages.push_back(test::makePingBack());
                answersDue.pop_front();
            }
            const int handledBefore = handled;
            const bool speaks = Spacing > 0 && passed % Spacing == 0;
            if (speaks)
            {
                if (passed > 0)
                {
                    seen.pingsBetweenMessages.push_back(pingsSinceMessage);
                }
                pingsSinceMessage = 0;
                if (SendMessage)
                {
                    SendMessage();
                }
                else
                {
                    messages.push_back(test::makeAmbientLight(200, 215));
                }
            }
            if (!messages.empty())
            {
                m_pServer->sendMessages(messages);
            }
            const int expected =
                handledBefore + static_cast<int>(messages.size()) + (speaks && SendMessage ? 1 : 0);
            if (!test::waitUntil([&] { return handled >= expected; }))
            {
                ADD_FAILURE() << "the server's messages did not arrive at " << passed;
                break;
            }
            if (Wait.isCountingDown())
            {
                Wait.reduceRemainingWaitDurationByOneSecond();
            }
            const bool showing = notRespondingShown();
            if (showing && !shown)
            {
                shownSince = now;
                seen.shownFrom.push_back(Wait.remainingMilliseconds());
                if (Wait.remainingMilliseconds() != 60000 - warnedSinceAnswer)
                {
                    seen.restarts.append(
                        QStringLiteral("at %1 from %2 ms, %3 ms warned since the last answer")
                            .arg(passed)
                            .arg(Wait.remainingMilliseconds())
                            .arg(warnedSinceAnswer));
                }
            }
            if (!showing && shown)
            {
                seen.warned += now - shownSince;
                warnedSinceAnswer += now - shownSince;
            }
            if (messages.size() > (speaks && !SendMessage ? 1u : 0u))
            {
                warnedSinceAnswer = 0;
            }
            shown = showing;
        }
        return seen;
    }
    // Each message after the first ended a warning, and pings followed it before the next message:
    // the server could have answered.
    static void expectPingsAfterEachMessageThatEndedAWarning(const TSeen& Seen)
    {
        for (std::size_t gap = 1; gap < Seen.pingsBetweenMessages.size(); ++gap)
        {
            EXPECT_GE(Seen.pingsBetweenMessages[gap], 1) << "after message " << gap;
        }
    }
    // The session was given up: the character list is shown and the connection is closed.
    void expectTheSessionGivenUp(int ShownBefore)
    {
        EXPECT_TRUE(test::waitUntil([&] { return m_pCharacterSelection->showCount > ShownBefore; }));
        EXPECT_NE(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
        EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
    }
    // A session key of the test world's login service for its account, as the login dialog gets it.
    QString worldSessionKey(const testworld::TTestWorld& World)
    {
        QJsonObject request;
        request.insert(QStringLiteral("type"), QStringLiteral("login"));
        request.insert(QStringLiteral("accountname"),
                       QString::fromLatin1(testworld::TTestWorld::AccountName));
        request.insert(QStringLiteral("password"), QString::fromLatin1(testworld::TTestWorld::Password));
        QNetworkRequest post(World.loginUrl());
        post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.post(post, QJsonDocument(request).toJson()));
        if (!test::waitUntil([&] { return reply->isFinished(); }))
        {
            return {};
        }
        return QJsonDocument::fromJson(reply->readAll())
            .object()
            .value(QStringLiteral("session"))
            .toObject()
            .value(QStringLiteral("sessionkey"))
            .toString();
    }
    bool notRespondingShown() const
    {
        const gamewindow::TWaitDialogController& Wait = *m_pReaction->pingTimeoutWaitDialog();
        return Wait.dialogQuickItem() != nullptr && Wait.dialogText() == qtTrId("game_server_not_responding");
    }

    static constexpr std::uint8_t PingOpcode = 29;
    // How long a lagged queue holds the server's messages back, on the session's clock.
    static constexpr std::int64_t Lag = 200;

    test::TTestLoginService m_Service;
    std::shared_ptr<test::TFakeClockService> m_pClock = std::make_shared<test::TFakeClockService>();
    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<input::TEventFilterManager> m_pFilters;
    std::shared_ptr<test::TFakeCharacterSelection> m_pCharacterSelection;
    std::shared_ptr<authentication::TAuthenticationProcessController> m_pLogin;
    std::unique_ptr<QQuickWindow> m_pClientWindow;
    std::shared_ptr<gamewindow::TGameWindowController> m_pGameWindow;
    std::unique_ptr<TGameSessionDisconnectReactionController> m_pReaction;
    std::unique_ptr<test::TSessionServices> m_pServices;
    std::unique_ptr<test::TTestGameServer> m_pServer;
    std::shared_ptr<game::TGameserverGameSession> m_pSession;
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

    pressKey(Qt::Key_Return);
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
    pressKey(Qt::Key_Return);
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
    pressKey(Qt::Key_Escape);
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

TEST_F(GameSessionDisconnectReactionTest, NoNotRespondingWarningWhileTheServersAnswerWaitsInTheClient)
{
    logIn();
    startSilentLiveSession();
    serverSendsWhileTheClientIsBusy({test::makePingBack()});

    aMinuteBusyThenAFrame();

    EXPECT_FALSE(notRespondingShown());
    EXPECT_FALSE(m_pReaction->pingTimeoutWaitDialog()->isCountingDown());
    // The answer is handled; a few seconds of frames later the warning has still not come.
    ASSERT_NO_FATAL_FAILURE(framesUntilTheAnswerIsHandledAndAFewSecondsMore());
    EXPECT_FALSE(notRespondingShown());
    EXPECT_TRUE(m_pSession->getConnection()->socket()->state() == QAbstractSocket::ConnectedState);
}

// The client has taken the server's answer in, and its lagged queue holds it while the ping's deadline
// passes: the answer has arrived, and the server is not called silent.
TEST_F(GameSessionDisconnectReactionTest, NoNotRespondingWarningWhileTheServersAnswerWaitsInALaggedQueue)
{
    logIn();
    startSilentLiveSession(Lag);
    serverSendsIntoTheLaggedQueue({test::makePingBack()});

    aMinuteBusyThenAFrame();

    EXPECT_FALSE(notRespondingShown());
    // Once the lag has passed, the answer is handled; a few seconds of frames later the warning has
    // still not come.
    ASSERT_NO_FATAL_FAILURE(framesUntilTheAnswerIsHandledAndAFewSecondsMore());
    EXPECT_FALSE(notRespondingShown());
    EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
}

// The warning is shown, and a message the client has taken in waits in its lagged queue as the
// countdown runs out: the session is kept, and the message, once handled, ends the warning.
TEST_F(GameSessionDisconnectReactionTest,
       TheNotRespondingCountdownKeepsASessionWhoseMessagesWaitInALaggedQueue)
{
    logIn();
    startSilentLiveSession(Lag);
    aMinuteBusyThenAFrame();
    ASSERT_TRUE(notRespondingShown());
    serverSendsIntoTheLaggedQueue({test::makeAmbientLight(200, 215)});

    runOut(*m_pReaction->pingTimeoutWaitDialog());

    EXPECT_TRUE(m_pReaction->isPingTimeoutGiveUpDeferred());
    EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
    m_pServices->clock->advanceMilliseconds(Lag);
    ASSERT_TRUE(test::waitUntil([&] { return !m_pReaction->isPingTimeoutGiveUpDeferred(); }));
    EXPECT_FALSE(notRespondingShown());
    EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
}

TEST_F(GameSessionDisconnectReactionTest, TheNotRespondingCountdownEndsOnlyASessionWithNothingWaiting)
{
    logIn();
    startSilentLiveSession();
    const int ShownBefore = m_pCharacterSelection->showCount;

    // Nothing arrives: the warning comes at the first frame past the deadline.
    aMinuteBusyThenAFrame();
    ASSERT_TRUE(notRespondingShown());
    gamewindow::TWaitDialogController& Wait = *m_pReaction->pingTimeoutWaitDialog();
    EXPECT_EQ(Wait.remainingMilliseconds(), 60000);

    // Something arrives while the countdown runs, and the client is too busy to handle it before
    // the countdown ends: the session is kept.
    serverSendsWhileTheClientIsBusy({test::makeAmbientLight(200, 215)});
    runOut(Wait);
    EXPECT_TRUE(m_pReaction->isPingTimeoutGiveUpDeferred());
    EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
    // Once handled, the message ends the timeout: no give-up is left pending.
    ASSERT_TRUE(test::waitUntil([&] { return !m_pReaction->isPingTimeoutGiveUpDeferred(); }));
    EXPECT_FALSE(notRespondingShown());
    EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);

    // The server still answers no ping: the warning comes back, and with nothing waiting its
    // countdown ends the session as before. The client's clock moves a quarter of a second a frame,
    // so that a slow machine reaches the timeout in a few hundred frames, not thousands.
    ASSERT_TRUE(test::waitUntil(
        [&]
        {
            frameAfter(250);
            return notRespondingShown();
        }));
    runOut(Wait);
    EXPECT_FALSE(m_pReaction->isPingTimeoutGiveUpDeferred());
    ASSERT_TRUE(test::waitUntil([&] { return m_pCharacterSelection->showCount > ShownBefore; }));
    EXPECT_NE(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
}

TEST_F(GameSessionDisconnectReactionTest, ThePlayersAbortOfTheNotRespondingCountdownGivesUpAtOnce)
{
    logIn();
    startSilentLiveSession();
    const int ShownBefore = m_pCharacterSelection->showCount;
    aMinuteBusyThenAFrame();
    ASSERT_TRUE(notRespondingShown());
    serverSendsWhileTheClientIsBusy({test::makeAmbientLight(200, 215)});

    ASSERT_TRUE(QMetaObject::invokeMethod(m_pReaction->pingTimeoutWaitDialog().get(), "abortWait"));

    // Only the countdown waits for what has arrived; the player's choice does not.
    EXPECT_FALSE(m_pReaction->isPingTimeoutGiveUpDeferred());
    ASSERT_TRUE(test::waitUntil([&] { return m_pCharacterSelection->showCount > ShownBefore; }));
    EXPECT_NE(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
}

// The server answers none of the client's pings, but sends a message every second, or every 14 s:
// it is never silent for the timeout, so the player is never told it does not respond, and the
// session goes on. The client pings as it always does: three times, then it waits for an answer or
// a quiet connection.
TEST_F(GameSessionDisconnectReactionTest, AServerThatKeepsSendingButAnswersNoPingIsNeverCalledSilent)
{
    logIn();
    for (const std::int64_t spacing : {1000, 14000})
    {
        SCOPED_TRACE(spacing);
        startSilentLiveSession();
        ASSERT_FALSE(notRespondingShown());
        // Five minutes: past the timeout many times over and past the length of the countdown.
        const TSeen seen = playSession(spacing, -1, 300000);
        EXPECT_EQ(seen.timeouts, 0);
        EXPECT_TRUE(seen.shownFrom.empty());
        EXPECT_FALSE(m_pReaction->pingTimeoutWaitDialog()->isCountingDown());
        EXPECT_EQ(m_pServer->countClientMessages(PingOpcode), 3);
        EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
        m_pSession->stop();
    }
}

// A server that answers no ping but sends a message now and then: each message ends the warning,
// but the next warning goes on from the seconds the last one showed, and the client pings again
// after each message; the session ends once the warning has been shown for 60 s in all, however the
// messages are spaced.
TEST_F(GameSessionDisconnectReactionTest, AServerThatNeverAnswersEndsAfterSixtySecondsOfWarningsInAll)
{
    for (const std::int64_t spacing : {16000, 20000, 50000})
    {
        SCOPED_TRACE(spacing);
        // The character list of the last row's end is answered as the player does.
        logIn();
        startSilentLiveSession();
        ASSERT_FALSE(notRespondingShown());
        const int ShownBefore = m_pCharacterSelection->showCount;

        const TSeen seen = playSession(spacing, -1, 1500000);

        EXPECT_TRUE(seen.ranOut);
        EXPECT_EQ(seen.warned, 60000);
        EXPECT_TRUE(seen.restarts.isEmpty()) << seen.restarts.join('\n').toStdString();
        ASSERT_GE(seen.shownFrom.size(), 2u);
        EXPECT_EQ(seen.shownFrom.front(), 60000);
        EXPECT_LT(seen.shownFrom.back(), 60000);
        expectPingsAfterEachMessageThatEndedAWarning(seen);
        expectTheSessionGivenUp(ShownBefore);
    }
}

// The server answers every ping, but 30 s late and with nothing in between: the warning comes while
// the answers are on their way, and each answer ends it; the next warning starts at 60 s again, and
// the session is kept.
TEST_F(GameSessionDisconnectReactionTest, PingsAnsweredThirtySecondsLateKeepTheSession)
{
    logIn();
    startSilentLiveSession();

    const TSeen seen = playSession(0, 30000, 400000);

    EXPECT_FALSE(seen.ranOut);
    EXPECT_GE(seen.shownFrom.size(), 3u);
    EXPECT_TRUE(seen.restarts.isEmpty()) << seen.restarts.join('\n').toStdString();
    for (const std::int64_t from : seen.shownFrom)
    {
        EXPECT_EQ(from, 60000);
    }
    EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
}

// The countdown alone: a message that ends the warning keeps the time it showed for the next
// timeout, an answer to a ping gives the full time back.
TEST_F(GameSessionDisconnectReactionTest, AWarningGoesOnFromTheSecondsItShowedUntilAPingIsAnswered)
{
    gamewindow::TWaitDialogController& Wait = *m_pReaction->pingTimeoutWaitDialog();
    const auto warnFor = [&](std::int64_t Milliseconds)
    {
        call("onGameSessionPingTimeout");
        m_pClock->advanceMilliseconds(Milliseconds);
        Wait.reduceRemainingWaitDurationByOneSecond();
        call("onGameSessionPingTimeoutRecovered");
        // Quiet time in between counts for nothing.
        m_pClock->advanceMilliseconds(15000);
    };
    warnFor(5050);
    call("onGameSessionPingTimeout");
    EXPECT_EQ(Wait.remainingMilliseconds(), 54950);
    EXPECT_EQ(Wait.waitTextWithRemainingDuration(),
              qtTrId("game_server_not_responding_delay").arg(gamewindow::formatWaitDuration(54950)));
    EXPECT_DOUBLE_EQ(Wait.fillPercentage(), 5050.0 / 60000.0);
    call("onGameSessionPingTimeoutRecovered");
    warnFor(20000);
    call("onGameSessionPingTimeout");
    EXPECT_EQ(Wait.remainingMilliseconds(), 34950);

    call("onGameSessionPingTimeoutRecovered");
    call("onGameSessionPingAnswered");
    call("onGameSessionPingTimeout");
    EXPECT_EQ(Wait.remainingMilliseconds(), 60000);
}

// Against the test world's taciturn character, who answers no ping and has the Dummy say a line
// every 20 s: the session ends after 60 s of warnings, on the session's clock.
TEST_F(GameSessionDisconnectReactionTest, ATaciturnCharactersWorldEndsTheSessionAfterSixtySecondsOfWarnings)
{
    testworld::TTestWorld::TOptions options;
    // Nothing happens in the world on its own: the test says when the Dummy speaks.
    for (int* pInterval : {&options.wanderIntervalMilliseconds, &options.pingIntervalMilliseconds,
                           &options.vitalsIntervalMilliseconds, &options.pathStepIntervalMilliseconds,
                           &options.mutterIntervalMilliseconds, &options.taciturnIntervalMilliseconds})
    {
        *pInterval = 3600 * 1000;
    }
    testworld::TTestWorld world(options);
    QStringList worldLines;
    QObject::connect(&world, &testworld::TTestWorld::eventReported,
                     [&worldLines](const QString& Line) { worldLines.append(Line); });
    logIn();
    const int ShownBefore = m_pCharacterSelection->showCount;
    const QString character = QString::fromLatin1(testworld::TTestWorld::TaciturnName);
    const QString key = worldSessionKey(world);
    ASSERT_FALSE(key.isEmpty());
    startLiveSession(world.publicKeyModulusHex(), world.gameServerPort(),
                     {QString::fromLatin1(testworld::TTestWorld::AccountName), key, character,
                      QString::fromLatin1(testworld::TTestWorld::WorldName),
                      QString::fromLatin1(testworld::TTestWorld::Password)});
    // Frames with the clock standing still: however long the world takes to let the character in and
    // the client to handle what the world sent on entering (a slow build handles it over many
    // frames, and a session with messages waiting is never called silent), the session's silence is
    // measured from when the test lets the Dummy speak.
    const auto queue = m_pSession->getProtocolMessageQueue();
    int framesWithNothingWaiting = 0;
    ASSERT_TRUE(test::waitUntil(
        [&]
        {
            frameAfter(0);
            const bool entered = worldLines.contains(QStringLiteral("taciturn towards %1").arg(character));
            framesWithNothingWaiting =
                entered && !queue->hasIncomingMessagesWaiting() ? framesWithNothingWaiting + 1 : 0;
            return framesWithNothingWaiting >= 10;
        }));
    const auto lines = [&] { return static_cast<int>(worldLines.count(QStringLiteral("taciturn line"))); };

    const TSeen seen = playSession(20000, -1, 600000, [&] { world.sayTheTaciturnLine(); });

    EXPECT_TRUE(seen.ranOut);
    EXPECT_EQ(seen.warned, 60000);
    EXPECT_TRUE(seen.restarts.isEmpty()) << seen.restarts.join('\n').toStdString();
    EXPECT_GE(lines(), 3);
    expectPingsAfterEachMessageThatEndedAWarning(seen);
    expectTheSessionGivenUp(ShownBefore);
}

// A server that falls silent: the warning comes, and its countdown, though its ticks come late and
// unevenly, shows the seconds left by the clock and ends the session 60 s of the clock after the
// warning came, not a tick's worth later per late tick; the character list follows.
TEST_F(GameSessionDisconnectReactionTest, ASilentServersCountdownEndsTheSessionSixtySecondsAfterTheWarning)
{
    logIn();
    startSilentLiveSession();
    const int ShownBefore = m_pCharacterSelection->showCount;
    const std::int64_t LoggedIn = m_pClock->getElapsedMilliseconds();
    while (!notRespondingShown() && m_pClock->getElapsedMilliseconds() < LoggedIn + 30000)
    {
        frameAfter(100);
    }
    ASSERT_TRUE(notRespondingShown());
    gamewindow::TWaitDialogController& Wait = *m_pReaction->pingTimeoutWaitDialog();
    EXPECT_EQ(Wait.remainingMilliseconds(), 60000);

    const std::int64_t Gaps[] = {100, 900, 2500, 350, 7000, 1, 4150};
    std::int64_t passed = 0;
    const auto lateTick = [&](std::int64_t Gap)
    {
        frameAfter(Gap);
        Wait.reduceRemainingWaitDurationByOneSecond();
        passed += Gap;
    };
    const std::int64_t Round = std::accumulate(std::begin(Gaps), std::end(Gaps), std::int64_t(0));
    while (passed + Round < 60000)
    {
        for (const std::int64_t Gap : Gaps)
        {
            lateTick(Gap);
            ASSERT_TRUE(notRespondingShown()) << passed;
            EXPECT_EQ(Wait.remainingMilliseconds(), 60000 - passed);
            EXPECT_EQ(Wait.waitTextWithRemainingDuration(),
                      qtTrId("game_server_not_responding_delay")
                          .arg(gamewindow::formatWaitDuration(60000 - passed)));
        }
    }
    lateTick(60000 - passed - 1);
    EXPECT_TRUE(notRespondingShown());
    EXPECT_EQ(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);

    lateTick(1);
    EXPECT_FALSE(Wait.isCountingDown());
    ASSERT_TRUE(test::waitUntil([&] { return m_pCharacterSelection->showCount > ShownBefore; }));
    EXPECT_NE(m_pSession->getConnection()->socket()->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(m_pGameWindow->gameWindowState().isEmpty());
}

} // namespace
