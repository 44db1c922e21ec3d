/*
 * Tests the upload URL policy, and TJsonDocumentUploaderBase with a TJsonDocumentHttpPostSender
 * against a local scripted HTTP server. Each fixture test scripts the server's reply for a path
 * and calls uploadAndWait. It then reads the request the server recorded, the outcome of the
 * finished signal, and the uploader's last error code and message. Further cases cover a refused
 * URL, a timeout, an oversized answer, a closed connection, a sender destroyed right after
 * sending, and an uploader with no sender.
 */
#include "shared/jsondocumenthttppostsender.h"
#include "shared/jsondocumentuploaderbase.h"
#include "shared/uploadurlpolicy.h"

#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtNetwork/QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{

using quelm::test::TScriptedHttpResponse;
using quelm::test::TTestHttpServer;
using quelm::test::waitUntil;

struct TUrlCase
{
    const char* url;
    bool allowed;
};

class UploadUrlPolicyTest : public ::testing::TestWithParam<TUrlCase>
{
};

TEST_P(UploadUrlPolicyTest, AllowsOnlyHttpsOrLoopback)
{
    // HTTPS passes for any host, in any letter case. Plain HTTP passes only for loopback hosts:
    // 127.x addresses, ::1, and localhost in any case. Host names that merely begin with those,
    // other schemes, relative URLs and empty URLs all fail.
    EXPECT_EQ(shared::isUploadUrlAllowed(QUrl(QString::fromLatin1(GetParam().url))), GetParam().allowed)
        << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadUrlPolicyTest,
    ::testing::Values(TUrlCase{"https://receiver.example.com/services/x.php", true},
                      TUrlCase{"HTTPS://receiver.example.com/", true},
                      TUrlCase{"http://receiver.example.com/services/x.php", false},
                      TUrlCase{"http://127.0.0.1:8080/x", true}, TUrlCase{"http://127.45.6.7/x", true},
                      TUrlCase{"http://[::1]:9000/x", true}, TUrlCase{"http://localhost/x", true},
                      TUrlCase{"http://LocalHost:81/x", true}, TUrlCase{"http://128.0.0.1/x", false},
                      TUrlCase{"http://127.0.0.1.example.com/x", false},
                      TUrlCase{"http://localhost.example.com/x", false}, TUrlCase{"ftp://127.0.0.1/x", false},
                      TUrlCase{"file:///etc/passwd", false}, TUrlCase{"/relative/path", false},
                      TUrlCase{"", false}));

// One uploader against the test server, with the outcome of the last upload.
class JsonUploaderTest : public ::testing::Test
{
protected:
    // m_pSender is declared before m_Uploader, so it is already built when it is handed to the
    // uploader. m_Server is declared first, so it is destroyed last.
    JsonUploaderTest()
        : m_pSender(std::make_shared<shared::TJsonDocumentHttpPostSender>()), m_Uploader(m_pSender)
    {
        // The handler stores the last outcome, which uploadAndWait polls for.
        QObject::connect(&m_Uploader, &shared::TJsonDocumentUploaderBase::finished,
                         [this](bool Successful, QJsonDocument Reply) {
                             m_Outcome = TOutcome{Successful, Reply};
                         });
    }

    bool uploadAndWait(const QUrl& Url, int TimeoutMilliseconds = 5000)
    {
        // The outcome is cleared first so that the result of an earlier upload cannot end the wait
        // at once. The return is false if no outcome arrives within the timeout.
        m_Outcome.reset();
        m_Uploader.upload(Url, QJsonDocument(QJsonObject{{"samples", 3}, {"name", "a b"}}));
        return waitUntil([this]() { return m_Outcome.has_value(); }, TimeoutMilliseconds);
    }

    struct TOutcome
    {
        bool successful;
        QJsonDocument reply;
    };

    TTestHttpServer m_Server;
    std::shared_ptr<shared::TJsonDocumentHttpPostSender> m_pSender;
    shared::TJsonDocumentUploaderBase m_Uploader;
    std::optional<TOutcome> m_Outcome;
};

TEST_F(JsonUploaderTest, PostsCompactJsonAsOnePlainBody)
{
    m_Server.setResponse("/receiver", TScriptedHttpResponse::json(QByteArray(R"({"errorCode":0})")));
    ASSERT_TRUE(uploadAndWait(m_Server.url("/receiver")));
    ASSERT_EQ(m_Server.requests().size(), 1);
    const auto& Request = m_Server.requests()[0];
    EXPECT_EQ(Request.method, "POST");
    EXPECT_EQ(Request.header("Content-Type"), "application/json");
    EXPECT_EQ(Request.header("Content-Disposition"), "form-data; name=\"metadata\"");
    // The keys come out sorted and without spaces, the compact form QJsonDocument writes. The body
    // is the JSON alone, with no multipart parts.
    EXPECT_EQ(Request.body, QByteArray(R"({"name":"a b","samples":3})"));
    EXPECT_TRUE(Request.parts.isEmpty());
}

struct TAnswerCase
{
    const char* name;
    int status;
    QByteArray body;
    bool successful;
    qint32 errorCode;
    const char* errorMessage; // nullptr: only "not empty" is checked
    // Whether finished carried a non-null reply document.
    bool documentPassedOn;
};

class JsonUploaderAnswerTest : public JsonUploaderTest, public ::testing::WithParamInterface<TAnswerCase>
{
};

TEST_P(JsonUploaderAnswerTest, TurnsAnswerIntoOutcome)
{
    const TAnswerCase& Case = GetParam();
    m_Server.setResponse("/service", TScriptedHttpResponse::json(Case.body, Case.status));
    ASSERT_TRUE(uploadAndWait(m_Server.url("/service")));
    EXPECT_EQ(m_Outcome->successful, Case.successful);
    EXPECT_EQ(m_Uploader.lastErrorCode(), Case.errorCode);
    if (Case.errorMessage != nullptr)
    {
        EXPECT_EQ(m_Uploader.lastErrorMessage(), QString::fromUtf8(Case.errorMessage));
    }
    else
    {
        EXPECT_FALSE(m_Uploader.lastErrorMessage().isEmpty());
    }
    EXPECT_EQ(!m_Outcome->reply.isNull(), Case.documentPassedOn);
}

// A missing errorCode counts as 0. A non-zero code fails but still passes on the reply, and a code
// that is not a number gives -1. A body that is not JSON, or any HTTP error status, fails with no
// document and code 0, even when the 500 body carries errorCode 0. Each test is named after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonUploaderAnswerTest,
    ::testing::Values(TAnswerCase{"ErrorCodeZero", 200, R"({"errorCode":0,"x":1})", true, 0, "", true},
                      TAnswerCase{"NoErrorCode", 200, R"({"x":1})", true, 0, "", true},
                      TAnswerCase{"ServiceError", 200, R"({"errorCode":7,"errorMessage":"Account locked"})",
                                  false, 7, "Account locked", true},
                      TAnswerCase{"ErrorCodeNotNumber", 200, R"({"errorCode":"7"})", false, -1, nullptr,
                                  true},
                      TAnswerCase{"NotJson", 200, "<html>", false, 0, nullptr, false},
                      TAnswerCase{"HttpServerError", 500, R"({"errorCode":0})", false, 0, nullptr, false},
                      TAnswerCase{"HttpNotFound", 404, "", false, 0, nullptr, false}),
    [](const ::testing::TestParamInfo<TAnswerCase>& Info) { return std::string(Info.param.name); });

TEST_F(JsonUploaderTest, ParseErrorTextIsQtsOwn)
{
    m_Server.setResponse("/service", TScriptedHttpResponse::json(QByteArray("{\"errorCode\":")));
    ASSERT_TRUE(uploadAndWait(m_Server.url("/service")));
    // The expected text comes from QJsonDocument parsing the same truncated bytes.
    QJsonParseError Expected;
    QJsonDocument::fromJson("{\"errorCode\":", &Expected);
    EXPECT_FALSE(m_Outcome->successful);
    EXPECT_EQ(m_Uploader.lastErrorMessage(), Expected.errorString());
}

TEST_F(JsonUploaderTest, SuccessClearsEarlierError)
{
    // Queued replies are served one per request, in order, so the first upload gets code 3 and the
    // second gets success.
    m_Server.queueResponse("/service",
                           TScriptedHttpResponse::json(QByteArray(R"({"errorCode":3,"errorMessage":"no"})")));
    m_Server.queueResponse("/service", TScriptedHttpResponse::json(QByteArray(R"({"errorCode":0})")));
    ASSERT_TRUE(uploadAndWait(m_Server.url("/service")));
    EXPECT_EQ(m_Uploader.lastErrorCode(), 3);
    ASSERT_TRUE(uploadAndWait(m_Server.url("/service")));
    EXPECT_TRUE(m_Outcome->successful);
    // A success resets both the code and the message instead of keeping the earlier failure.
    EXPECT_EQ(m_Uploader.lastErrorCode(), 0);
    EXPECT_TRUE(m_Uploader.lastErrorMessage().isEmpty());
}

TEST_F(JsonUploaderTest, RemotePlainHttpIsRefusedAsFailure)
{
    // Plain HTTP to a remote host is refused, and finished still reports a failure with no reply
    // document.
    ASSERT_TRUE(uploadAndWait(QUrl("http://receiver.example.com/services/hardwarereceiver.php")));
    EXPECT_FALSE(m_Outcome->successful);
    EXPECT_TRUE(m_Outcome->reply.isNull());
    EXPECT_TRUE(m_Uploader.lastErrorMessage().contains("refused"))
        << m_Uploader.lastErrorMessage().toStdString();
}

TEST_F(JsonUploaderTest, ServerThatNeverAnswersFailsAfterTransferTimeout)
{
    // held() keeps the connection open without answering.
    m_Server.setResponse("/slow", TScriptedHttpResponse::held());
    // Long enough for the request to reach the server on a loaded machine; the server drops its
    // held connection once the client gives up, so only the recorded request is checked.
    m_pSender->setTransferTimeout(1000);
    ASSERT_TRUE(uploadAndWait(m_Server.url("/slow"), 10000));
    EXPECT_FALSE(m_Outcome->successful);
    EXPECT_FALSE(m_Uploader.lastErrorMessage().isEmpty());
    // Exactly one request arrives, so the timeout is not followed by a retry.
    EXPECT_EQ(m_Server.requestCount("/slow"), 1);
}

TEST_F(JsonUploaderTest, OversizedAnswerIsCutOffAsFailure)
{
    QByteArray Huge = "{\"errorCode\":0,\"pad\":\"";
    // The padding sits inside a valid JSON string, 1024 bytes beyond MaximumReplySize, so only the
    // size can make this upload fail.
    Huge += QByteArray(static_cast<int>(shared::TJsonDocumentHttpPostSender::MaximumReplySize) + 1024, 'x');
    Huge += "\"}";
    m_Server.setResponse("/huge", TScriptedHttpResponse::json(Huge));
    // The longer wait allows time for the large answer to be sent.
    ASSERT_TRUE(uploadAndWait(m_Server.url("/huge"), 20000));
    EXPECT_FALSE(m_Outcome->successful);
    EXPECT_TRUE(m_Outcome->reply.isNull());
    EXPECT_TRUE(m_Uploader.lastErrorMessage().contains("larger"))
        << m_Uploader.lastErrorMessage().toStdString();
}

TEST_F(JsonUploaderTest, ConnectionClosedWithoutAnswerFails)
{
    TScriptedHttpResponse Close;
    // The server drops the connection with no status line and no body.
    Close.closeWithoutAnswer = true;
    m_Server.setResponse("/gone", Close);
    ASSERT_TRUE(uploadAndWait(m_Server.url("/gone")));
    EXPECT_FALSE(m_Outcome->successful);
    EXPECT_TRUE(m_Outcome->reply.isNull());
}

// A document sent just before its sender goes with what made it, as the tutorial's last step
// goes with the tutorial's session, still reaches the recipient; the sender's network access goes
// once the answer has come.
TEST(JsonSenderGone, ADocumentSentJustBeforeStillArrives)
{
    TTestHttpServer Server;
    Server.setResponse("/progress", TScriptedHttpResponse::json(QByteArray(R"({"errorCode":0})")));
    // Counts the network access managers that are direct children of the application object. The
    // count returning to its starting value shows that the sender's manager was removed.
    const auto managers = []()
    {
        return QCoreApplication::instance()
            ->findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly)
            .size();
    };
    const int managersBefore = managers();
    {
        // The uploader and its sender go out of scope right after upload, before any reply has
        // been read.
        shared::TJsonDocumentUploaderBase Uploader(std::make_shared<shared::TJsonDocumentHttpPostSender>());
        Uploader.upload(Server.url("/progress"), QJsonDocument(QJsonObject{{"progress", "TutorialEnd"}}));
    }
    ASSERT_TRUE(waitUntil([&Server]() { return Server.requestCount("/progress") == 1; }, 30000));
    EXPECT_EQ(Server.requests()[0].body, QByteArray(R"({"progress":"TutorialEnd"})"));
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            // Runs pending deleteLater deletions on each poll, so that a manager queued for
            // deletion is really gone when it is counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return managers() == managersBefore;
        },
        30000));
}

TEST(JsonUploaderWithoutSender, UploadFinishesWithAFailure)
{
    // With no sender, upload still ends in finished with a failure, and it sets an error message.
    shared::TJsonDocumentUploaderBase Uploader(nullptr);
    std::optional<bool> Outcome;
    QObject::connect(&Uploader, &shared::TJsonDocumentUploaderBase::finished,
                     [&Outcome](bool Successful, QJsonDocument) { Outcome = Successful; });
    Uploader.upload(QUrl(QStringLiteral("https://receiver.example.com/x")), QJsonDocument(QJsonObject{}));
    ASSERT_TRUE(waitUntil([&Outcome]() { return Outcome.has_value(); }, 2000));
    EXPECT_FALSE(*Outcome);
    EXPECT_FALSE(Uploader.lastErrorMessage().isEmpty());
}

} // namespace
