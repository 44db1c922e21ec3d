/*
 * Tests the tutorial's outward-facing handlers. TTutorialSessiondumpGameActionHandler turns
 * progress steps into uploads through TTutorialProgressUploader, announces the finished tutorial,
 * and turns tutorial mode changes into option and context-menu actions. The uploader posts JSON to
 * a local test server and reports failures through onTutorialProgressError.
 * TTutorialProtocolMessageHandler turns server hint messages into hint actions. Published actions
 * are collected by a recording handler, and upload outcomes are awaited with waitUntil because
 * they arrive after the triggering call returns.
 */
#include "tutorial/tutorialprogressuploader.h"
#include "tutorial/tutorialprotocolmessagehandler.h"
#include "tutorial/tutorialsessiondumpgameactionhandler.h"

#include "gamemodel/gameactionchangecontextmenuenabled.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactionfinishedtutorialforcharacter.h"
#include "gamemodel/gameactionshowtutorialhint.h"
#include "gamemodel/gameactionswitchclientoptions.h"
#include "gamemodel/gameactiontutorialprogress.h"
#include "gamemodel/gameactiontype.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/logcollector.h"
#include "support/queueharness.h"
#include "support/recordinggameactionhandler.h"
#include "support/testhelpers.h"
#include "support/testhttpserver.h"
#include "tutorialtestsupport.h"

#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace quelm::input;
using quelm::test::as;
using quelm::test::TScriptedHttpResponse;
using quelm::test::TTestHttpServer;
using quelm::testsupport::TRecordingGameActionHandler;
using quelm::tutorial::TTutorialProgressUploader;
using quelm::tutorial::TTutorialProtocolMessageHandler;
using quelm::tutorial::TTutorialSessiondumpGameActionHandler;

namespace
{

// A distinctive value, so the log check can search for it verbatim.
const QString SessionKey = QStringLiteral("secret-session-key-1234");

class TutorialProgressTest : public ::testing::Test
{
protected:
    // The uploader targets the test server's /progress path, and handler and uploader get the same
    // character name, which appears both in the upload body and in the finished action. Only the
    // handler's published actions are recorded.
    TutorialProgressTest()
    {
        m_pUploader = std::make_shared<TTutorialProgressUploader>(
            m_Server.url("/progress").toString(), SessionKey, "Test Knight", nullptr,
            std::make_shared<shared::TJsonDocumentHttpPostSender>());
        m_pHandler = std::make_unique<TTutorialSessiondumpGameActionHandler>(m_pUploader, "Test Knight");
        QObject::connect(m_pHandler.get(), &TTutorialSessiondumpGameActionHandler::publishGameAction,
                         &m_Published, &TRecordingGameActionHandler::handleGameAction);
    }

    // Parses the body of the request at the given index, in the order the server received them.
    QJsonObject requestBody(int Index) const
    {
        return QJsonDocument::fromJson(m_Server.requests().at(Index).body).object();
    }

    TTestHttpServer m_Server;
    std::shared_ptr<TTutorialProgressUploader> m_pUploader;
    std::unique_ptr<TTutorialSessiondumpGameActionHandler> m_pHandler;
    TRecordingGameActionHandler m_Published;
};

} // namespace

// "tutorialend" differs from "TutorialEnd" only in case: both steps are uploaded, but only the
// exact spelling publishes the finished action naming the character. finished fires once per
// upload, so a count of two means both requests completed.
TEST_F(TutorialProgressTest, UploadsEachStepAndAnnouncesTheEnd)
{
    m_Server.setResponse("/progress", TScriptedHttpResponse::json(QByteArray(R"({"errorCode": 0})")));
    QSignalSpy errors(m_pUploader.get(), &TTutorialProgressUploader::onTutorialProgressError);
    QSignalSpy finished(m_pUploader.get(), &TTutorialProgressUploader::finished);

    m_pHandler->handleGameAction(std::make_shared<TGameActionTutorialProgress>("tutorialend"));
    EXPECT_TRUE(m_Published.received.empty()) << "only the exact final step finishes the tutorial";
    m_pHandler->handleGameAction(std::make_shared<TGameActionTutorialProgress>("TutorialEnd"));

    ASSERT_EQ(m_Published.received.size(), 1u);
    auto pFinished = as<TGameActionFinishedTutorialForCharacter>(m_Published.received[0]);
    ASSERT_TRUE(pFinished);
    EXPECT_EQ(pFinished->getCharacterName(), "Test Knight");

    ASSERT_TRUE(m_Server.waitForRequests(2));
    ASSERT_TRUE(quelm::test::waitUntil([&] { return finished.count() == 2; }));
    // The two uploads run side by side, so the server may see them in either order.
    const int first = requestBody(0).value("progress") == "tutorialend" ? 0 : 1;
    EXPECT_EQ(m_Server.requests()[first].method, "POST");
    // The body carries exactly the session key, the character name and the step, with no other
    // fields.
    EXPECT_EQ(requestBody(first), QJsonObject({{"clientsessionid", SessionKey},
                                               {"charactername", "Test Knight"},
                                               {"progress", "tutorialend"}}));
    EXPECT_EQ(requestBody(1 - first).value("progress"), "TutorialEnd");
    EXPECT_EQ(errors.count(), 0) << "errorCode 0 is a success";
}

// Three kinds of failure are tried: a nonzero errorCode, a body that is not JSON, and an HTTP 500.
// Each must emit exactly one error, and a fresh spy per case keeps the counts apart. The log
// collector spans all three cases, so the key must be absent from every message any of them
// logged.
TEST_F(TutorialProgressTest, FailedUploadReportsAnErrorAndNeverLogsTheSessionKey)
{
    const struct
    {
        const char* name;
        TScriptedHttpResponse response;
    } cases[] = {
        {"error code", TScriptedHttpResponse::json(QByteArray(R"({"errorCode": 3, "errorMessage": "No"})"))},
        {"not JSON", TScriptedHttpResponse::bytes("<html>")},
        {"server error", TScriptedHttpResponse::statusOnly(500)},
    };
    quelm::test::TLogCollector log;
    for (const auto& testCase : cases)
    {
        m_Server.queueResponse("/progress", testCase.response);
        QSignalSpy errors(m_pUploader.get(), &TTutorialProgressUploader::onTutorialProgressError);
        m_pUploader->uploadProgress("Step");
        EXPECT_TRUE(quelm::test::waitUntil([&] { return errors.count() == 1; })) << testCase.name;
    }
    EXPECT_FALSE(log.messages().join("\n").contains(SessionKey));
}

// Plain http to a host other than the local test server is refused, and the refusal is reported
// through the same error signal as a failed upload.
TEST(TutorialProgressUploader, RefusesPlainHttpToAnotherHost)
{
    TTutorialProgressUploader uploader("http://example.invalid/progress", SessionKey, "Test Knight", nullptr,
                                       std::make_shared<shared::TJsonDocumentHttpPostSender>());
    QSignalSpy errors(&uploader, &TTutorialProgressUploader::onTutorialProgressError);
    uploader.uploadProgress("Step");
    EXPECT_TRUE(quelm::test::waitUntil([&] { return errors.count() == 1; }));
}

// Turning tutorial mode on switches client options to mode 1 and then disables the context menu.
// Turning it off re-enables the menu first and then switches options back to 0. Neither change
// uploads anything.
TEST_F(TutorialProgressTest, SwitchesOptionsAndContextMenuWithTutorialMode)
{
    m_pHandler->handleGameAction(std::make_shared<TGameActionChangeTutorialModeEnabled>(1));
    m_pHandler->handleGameAction(std::make_shared<TGameActionChangeTutorialModeEnabled>(0));

    ASSERT_EQ(m_Published.receivedTypes(),
              (std::vector<std::int32_t>{GameActionSwitchClientOptions, GameActionChangeContextMenuEnabled,
                                         GameActionChangeContextMenuEnabled, GameActionSwitchClientOptions}));
    EXPECT_EQ(as<TGameActionSwitchClientOptions>(m_Published.received[0])->getTargetMode(), 1);
    EXPECT_FALSE(as<TGameActionChangeContextMenuEnabled>(m_Published.received[1])->getEnabled());
    EXPECT_TRUE(as<TGameActionChangeContextMenuEnabled>(m_Published.received[2])->getEnabled());
    EXPECT_EQ(as<TGameActionSwitchClientOptions>(m_Published.received[3])->getTargetMode(), 0);
    EXPECT_EQ(m_Server.requests().size(), 0);
}

// Hint ids 1 to 6 are shown as hint numbers 0 to 5, so id 1 gives 0 and id 6 gives 5. Ids 0 and 7
// and the largest 32-bit value are dropped without any protocol error being recorded.
TEST(TutorialProtocolMessageHandler, ShowsHintsOneToSixFromZero)
{
    quelm::test::TQueueHarness harness;
    TTutorialProtocolMessageHandler handler;
    TRecordingGameActionHandler published;
    QObject::connect(&harness.Queue, &quelm::protocol::TProtocolMessageQueue::receivedTutorialHintMessage,
                     &handler, &TTutorialProtocolMessageHandler::handleTutorialHintMessage);
    QObject::connect(&handler, &TTutorialProtocolMessageHandler::publishGameAction, &published,
                     &TRecordingGameActionHandler::handleGameAction);

    for (quint32 id : {0u, 1u, 6u, 7u, 4294967295u})
    {
        quelm::protobuf::protocol::GameserverMessageTutorialHint message;
        message.set_hint_id(id);
        harness.receive(message);
    }
    ASSERT_EQ(published.received.size(), 2u);
    EXPECT_EQ(as<TGameActionShowTutorialHint>(published.received[0])->getHintNumber(), 0);
    EXPECT_EQ(as<TGameActionShowTutorialHint>(published.received[1])->getHintNumber(), 5);
    EXPECT_TRUE(harness.Errors.isEmpty());
}
