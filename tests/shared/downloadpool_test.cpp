/*
 * Tests the download pool, which caps how many GETs run at once, queues the rest and reports one
 * success or failed signal per requested URL. DownloadPoolTest swaps in a fake access manager
 * whose replies the test finishes by hand, so it can check request order, which pending URL takes
 * a freed slot, and how duplicates are handled, right after each call. DownloadPoolServerTest runs
 * the pool over a real QNetworkAccessManager against a local scripted HTTP server and waits for
 * results, covering status codes, transfer timeouts, the size cap and redirect chains. Both
 * fixtures record every signal, and each test compares those records with what it expects.
 */
#include "shared/downloadpool.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "shared/networkreplywrapper.h"

#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using quelm::test::TScriptedHttpResponse;
using quelm::test::TTestHttpServer;
using quelm::test::waitUntil;

// A reply the test finishes by hand.
class TFakeReply : public shared::QNetworkReplyWrapper
{
public:
    // The stored URL is what url() reports, and what replyFor matches on to find this reply again.
    explicit TFakeReply(const QUrl& Url) : m_Url(Url) {}

    // These overrides only report what succeed, redirect or fail stored; until one of them runs,
    // the reply reads as status 200 with no body, no Location and no error.
    QNetworkReply::NetworkError networkError() const override { return m_Error; }
    QString errorString() const override { return m_ErrorString; }
    QByteArray readAll() override { return m_Body; }
    QUrl url() const override { return m_Url; }
    int httpStatusCode() const override { return m_Status; }
    QUrl redirectTarget() const override { return m_Location; }

    // The status stays at its default 200. finished is emitted inside this call, so the pool's
    // handler, and any next download it starts, has run by the time succeed returns; that is why
    // the tests can check requestedUrls right afterwards.
    void succeed(const QByteArray& Body)
    {
        m_Body = Body;
        emit finished();
    }
    // The body stays empty; only the status and Location change, and the pool alone decides
    // whether to follow the target.
    void redirect(int Status, const QUrl& Location)
    {
        m_Status = Status;
        m_Location = Location;
        emit finished();
    }
    // Like a real reply: the error first, then the end.
    void fail(QNetworkReply::NetworkError Error, const QString& Text)
    {
        m_Error = Error;
        m_ErrorString = Text;
        // Emitting both signals lets the tests check that one reply still gives only one result.
        emit error(Error);
        emit finished();
    }

private:
    QUrl m_Url;
    // Defaults to 200 so that succeed needs to set only the body.
    int m_Status = 200;
    QUrl m_Location;
    QNetworkReply::NetworkError m_Error = QNetworkReply::NoError;
    QString m_ErrorString;
    QByteArray m_Body;
};

// Records every URL it is asked for, in order, and hands back fake replies instead of sending
// anything.
class TFakeAccessManager : public shared::QNetworkAccessManagerWrapper
{
public:
    // The base class is given a real QNetworkAccessManager, but get() below never uses it.
    TFakeAccessManager() : QNetworkAccessManagerWrapper(std::make_shared<QNetworkAccessManager>()) {}

    // The pool deletes finished replies (deleteLater); the manager deletes the rest.
    shared::QNetworkReplyWrapper* get(const QNetworkRequest& Request) override
    {
        auto* Reply = new TFakeReply(Request.url());
        // Parenting to the manager frees any reply the pool has not deleted when the manager goes
        // away.
        Reply->setParent(this);
        m_Replies.push_back(Reply);
        m_RequestedUrls.push_back(Request.url());
        return Reply;
    }

    // Linear search that returns the first reply still alive with that URL, or nullptr if none
    // matches or every match has already been deleted by the pool.
    TFakeReply* replyFor(const QUrl& Url) const
    {
        for (const auto& Reply : m_Replies)
        {
            if (Reply && Reply->url() == Url)
            {
                return Reply.data();
            }
        }
        return nullptr;
    }

    const std::vector<QUrl>& requestedUrls() const { return m_RequestedUrls; }

private:
    // QPointer turns null once a reply is deleted, so replyFor skips deleted replies instead of
    // touching freed memory.
    std::vector<QPointer<TFakeReply>> m_Replies;
    // Kept apart from m_Replies and never shrunk, so it lists every get() in call order, even for
    // replies that are gone.
    std::vector<QUrl> m_RequestedUrls;
};

// Each number gives its own http URL ending in that number and ".png", so the tests can tell
// downloads apart by number.
QUrl urlOf(int Number)
{
    return QUrl(QStringLiteral("http://images.example.com/%1.png").arg(Number));
}

class DownloadPoolTest : public ::testing::Test
{
protected:
    // Maximum is the pool's concurrency limit and may be 0. The signals are connected before any
    // download, so m_Results holds every result in the order the signals fired.
    void createPool(int Maximum)
    {
        m_pPool = std::make_unique<shared::TDownloadPool>(Maximum, m_pManager);
        QObject::connect(m_pPool.get(), &shared::TDownloadPool::success,
                         [this](QUrl Url, QByteArray Data) {
                             m_Results.push_back({Url, true, Data});
                         });
        QObject::connect(m_pPool.get(), &shared::TDownloadPool::failed,
                         [this](QUrl Url, QNetworkReply::NetworkError, QString Text) {
                             // A failure stores its error text in the same field a success uses
                             // for the body, so both kinds fit in one result list.
                             m_Results.push_back({Url, false, Text.toUtf8()});
                         });
    }

    struct TResult
    {
        QUrl url;
        bool successful;
        QByteArray dataOrError;
    };

    // Each test gets a new manager; the pool keeps its own shared reference to it.
    std::shared_ptr<TFakeAccessManager> m_pManager = std::make_shared<TFakeAccessManager>();
    std::unique_ptr<shared::TDownloadPool> m_pPool;
    std::vector<TResult> m_Results;
};

TEST_F(DownloadPoolTest, EachResultStartsNextPendingInRequestOrder)
{
    createPool(2);
    for (int Number = 1; Number <= 5; ++Number)
    {
        m_pPool->download(urlOf(Number));
    }
    // With a limit of 2, only the first two of five downloads are sent; the other three wait.
    EXPECT_EQ(m_pManager->requestedUrls(), (std::vector<QUrl>{urlOf(1), urlOf(2)}));
    EXPECT_EQ(m_pPool->numberOfRunningDownloads(), 2);
    // Open counts running plus pending: 2 running and 3 waiting give 5.
    EXPECT_EQ(m_pPool->numberOfOpenDownloads(), 5);

    // Finishing 2 before 1 still hands the slot to 3, the oldest pending URL, so the order
    // downloads finish in does not change the order pending ones start.
    m_pManager->replyFor(urlOf(2))->succeed("two");
    EXPECT_EQ(m_pManager->requestedUrls().back(), urlOf(3));
    m_pManager->replyFor(urlOf(1))->fail(QNetworkReply::ContentNotFoundError, "gone");
    EXPECT_EQ(m_pManager->requestedUrls().back(), urlOf(4));
    m_pManager->replyFor(urlOf(3))->succeed("three");
    EXPECT_EQ(m_pManager->requestedUrls(),
              (std::vector<QUrl>{urlOf(1), urlOf(2), urlOf(3), urlOf(4), urlOf(5)}));
    // Three of the five have finished, leaving 4 and 5 running: 5 - 3 = 2.
    EXPECT_EQ(m_pPool->numberOfOpenDownloads(), 2);

    // Results come in the order downloads finish, not the order they were asked for.
    ASSERT_EQ(m_Results.size(), 3u);
    EXPECT_EQ(m_Results[0].url, urlOf(2));
    EXPECT_EQ(m_Results[0].dataOrError, "two");
    // The error and the end of the same reply give one result.
    EXPECT_EQ(m_Results[1].url, urlOf(1));
    EXPECT_FALSE(m_Results[1].successful);
    EXPECT_EQ(m_Results[1].dataOrError, "gone");
}

TEST_F(DownloadPoolTest, PriorityRequestStartsBeforeWaitingOnes)
{
    // With one slot, 1 runs while 2, 3 and 4 wait; the priority request goes ahead of them, so the
    // freed slot goes to 9 instead of 2.
    createPool(1);
    m_pPool->download(urlOf(1));
    m_pPool->download(urlOf(2));
    m_pPool->download(urlOf(3));
    m_pPool->download(urlOf(4));
    m_pPool->downloadWithPriority(urlOf(9));
    m_pManager->replyFor(urlOf(1))->succeed("a");
    EXPECT_EQ(m_pManager->requestedUrls().back(), urlOf(9));
}

TEST_F(DownloadPoolTest, RepeatedRequestMovesPendingAndIgnoresRunning)
{
    createPool(1);
    m_pPool->download(urlOf(1));
    m_pPool->download(urlOf(2));
    m_pPool->download(urlOf(3));
    m_pPool->download(urlOf(2)); // pending: moves behind 3
    m_pPool->download(urlOf(1)); // running: nothing happens
    // Neither repeat adds an entry: 1 running plus 2 and 3 pending still make 3.
    EXPECT_EQ(m_pPool->numberOfOpenDownloads(), 3);

    m_pManager->replyFor(urlOf(1))->succeed("a");
    m_pManager->replyFor(urlOf(3))->succeed("c");
    m_pPool->downloadWithPriority(urlOf(2)); // running now: still nothing
    m_pManager->replyFor(urlOf(2))->succeed("b");

    // URL 2 is sent only once, after 3, because its repeat moved it behind 3.
    EXPECT_EQ(m_pManager->requestedUrls(), (std::vector<QUrl>{urlOf(1), urlOf(3), urlOf(2)}));
    ASSERT_EQ(m_Results.size(), 3u);
    EXPECT_EQ(m_Results[0].url, urlOf(1));
}

TEST_F(DownloadPoolTest, PendingUrlRequestedWithPriorityMovesToFront)
{
    createPool(1);
    m_pPool->download(urlOf(1));
    m_pPool->download(urlOf(2));
    m_pPool->download(urlOf(3));
    // Asking with priority for a URL already pending moves it to the front rather than adding a
    // second entry.
    m_pPool->downloadWithPriority(urlOf(3));
    m_pManager->replyFor(urlOf(1))->succeed("a");
    EXPECT_EQ(m_pManager->requestedUrls().back(), urlOf(3));
    // After 1 finishes, 3 runs and 2 still waits.
    EXPECT_EQ(m_pPool->numberOfOpenDownloads(), 2);
}

TEST_F(DownloadPoolTest, RaisingMaximumFromZeroStartsWaitingDownloads)
{
    // A limit of 0 queues every download but starts none.
    createPool(0);
    for (int Number = 1; Number <= 5; ++Number)
    {
        m_pPool->download(urlOf(Number));
    }
    EXPECT_TRUE(m_pManager->requestedUrls().empty());
    // Raising the limit starts pending downloads at once, in request order, until the new limit is
    // reached.
    m_pPool->setMaxConcurrentDownloads(3);
    EXPECT_EQ(m_pManager->requestedUrls(), (std::vector<QUrl>{urlOf(1), urlOf(2), urlOf(3)}));
    EXPECT_EQ(m_pPool->maxConcurrentDownloads(), 3);

    // Lowering the maximum lets running downloads finish but starts nothing new.
    m_pPool->setMaxConcurrentDownloads(1);
    m_pManager->replyFor(urlOf(1))->succeed("a");
    // After the limit is lowered to 1, two downloads are still running, so finishing 1 leaves one
    // running and starts nothing.
    EXPECT_EQ(m_pManager->requestedUrls().size(), 3u);
    m_pManager->replyFor(urlOf(2))->succeed("b");
    m_pManager->replyFor(urlOf(3))->succeed("c");
    // Only when 3 finishes does the running count fall below 1, and 4 starts.
    EXPECT_EQ(m_pManager->requestedUrls().back(), urlOf(4));
}

TEST_F(DownloadPoolTest, NonHttpSchemeFailsWithoutRequest)
{
    createPool(2);
    // A non-http URL never reaches the manager and takes no slot, so 1 is still sent at once.
    m_pPool->download(QUrl("file:///etc/passwd"));
    m_pPool->download(urlOf(1));
    EXPECT_EQ(m_pManager->requestedUrls(), (std::vector<QUrl>{urlOf(1)}));
    // The failure for that URL is not reported inside download(), so the test has to wait for it.
    ASSERT_TRUE(waitUntil([this]() { return !m_Results.empty(); }));
    EXPECT_EQ(m_Results[0].url, QUrl("file:///etc/passwd"));
    EXPECT_FALSE(m_Results[0].successful);
}

// Against a real HTTP server on the loopback interface.
class DownloadPoolServerTest : public ::testing::Test
{
protected:
    // m_Server is declared before m_Pool, so the server is built first and destroyed after the
    // pool. The pool starts with a limit of 2 over a real network manager.
    DownloadPoolServerTest()
        : m_Pool(2, std::make_shared<shared::QNetworkAccessManagerWrapper>(
                        std::make_shared<QNetworkAccessManager>()))
    {
        QObject::connect(&m_Pool, &shared::TDownloadPool::success,
                         [this](QUrl Url, QByteArray Data)
                         {
                             // The maps are keyed by URL, so a second result for the same URL
                             // would overwrite the first; m_ResultCount counts every signal so
                             // that duplicates can still be caught.
                             m_Successes.insert(Url, Data);
                             ++m_ResultCount;
                         });
        QObject::connect(&m_Pool, &shared::TDownloadPool::failed,
                         [this](QUrl Url, QNetworkReply::NetworkError Code, QString)
                         {
                             m_Failures.insert(Url, Code);
                             ++m_ResultCount;
                         });
    }

    // Waits until at least Count distinct URLs have a result, and returns false if
    // TimeoutMilliseconds passes first.
    bool waitForResults(int Count, int TimeoutMilliseconds = 5000)
    {
        return waitUntil([this, Count]() { return m_Successes.size() + m_Failures.size() >= Count; },
                         TimeoutMilliseconds);
    }

    TTestHttpServer m_Server;
    shared::TDownloadPool m_Pool;
    QMap<QUrl, QByteArray> m_Successes;
    QMap<QUrl, QNetworkReply::NetworkError> m_Failures;
    int m_ResultCount = 0;
};

TEST_F(DownloadPoolServerTest, DeliversBodiesAndHttpErrorsByUrl)
{
    // A large body with a changing byte pattern, so lost, repeated or reordered chunks show up in
    // the comparison; for example, index 40 gives 280, stored as 24.
    QByteArray Image(100000, '\0');
    for (int Index = 0; Index < Image.size(); ++Index)
    {
        Image[Index] = static_cast<char>(Index * 7);
    }
    m_Server.setResponse("/a.png", TScriptedHttpResponse::bytes(Image, "image/png"));
    m_Server.setResponse("/b.png", TScriptedHttpResponse::statusOnly(404));
    m_Server.setResponse("/c.png", TScriptedHttpResponse::statusOnly(500));
    m_Pool.download(m_Server.url("/a.png"));
    m_Pool.download(m_Server.url("/b.png"));
    m_Pool.download(m_Server.url("/c.png"));
    ASSERT_TRUE(waitForResults(3));
    EXPECT_EQ(m_Successes.value(m_Server.url("/a.png")), Image);
    // An HTTP 404 and 500 reach the failed signal as Qt's ContentNotFoundError and
    // InternalServerError codes.
    EXPECT_EQ(m_Failures.value(m_Server.url("/b.png")), QNetworkReply::ContentNotFoundError);
    EXPECT_EQ(m_Failures.value(m_Server.url("/c.png")), QNetworkReply::InternalServerError);
    EXPECT_EQ(m_Pool.numberOfOpenDownloads(), 0);
    EXPECT_EQ(m_Server.requests()[0].method, "GET");
}

TEST_F(DownloadPoolServerTest, StalledServerFailsAfterTransferTimeoutAndFreesSlot)
{
    // One slot, so next.png cannot start until the stalled download gives up its slot.
    m_Pool.setMaxConcurrentDownloads(1);
    m_Pool.setTransferTimeout(200);
    // A held response never answers, so only the 200 ms transfer timeout ends that request, which
    // Qt reports as OperationCanceledError.
    m_Server.setResponse("/stalled.png", TScriptedHttpResponse::held());
    m_Server.setResponse("/next.png", TScriptedHttpResponse::bytes("next"));
    // The stalled download's failure comes before the freed slot starts the next one: a longer
    // limit from then on keeps a slow machine's next transfer from timing out as well.
    QObject::connect(&m_Pool, &shared::TDownloadPool::failed,
                     [this](QUrl, QNetworkReply::NetworkError, QString)
                     { m_Pool.setTransferTimeout(10000); });
    m_Pool.download(m_Server.url("/stalled.png"));
    m_Pool.download(m_Server.url("/next.png"));
    // The longer wait leaves room for the 10 s limit that the handler above sets for the second
    // transfer.
    ASSERT_TRUE(waitForResults(2, 15000));
    EXPECT_EQ(m_Failures.value(m_Server.url("/stalled.png")), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(m_Successes.value(m_Server.url("/next.png")), "next");
}

// Only a 2xx answer is a download; redirects are followed unless they lead somewhere less safe.
TEST_F(DownloadPoolServerTest, OnlyTwoHundredsSucceedAndRedirectsAreFollowed)
{
    // This helper writes the Location as an absolute URL on the test server.
    const auto redirect = [this](int Status, const QByteArray& Location)
    {
        TScriptedHttpResponse Response = TScriptedHttpResponse::statusOnly(Status);
        Response.headers.append({"Location", m_Server.url(QString::fromLatin1(Location)).toEncoded()});
        return Response;
    };
    m_Server.setResponse("/target.png", TScriptedHttpResponse::bytes("target"));
    m_Server.setResponse("/moved.png", redirect(301, "/target.png"));
    m_Server.setResponse("/found.png", redirect(302, "/target.png"));
    // A 302 with no Location header has nowhere to go and must fail.
    m_Server.setResponse("/nowhere.png", TScriptedHttpResponse::statusOnly(302));
    // 304 is not a 2xx answer, so it counts as a failure even though it carries no error body.
    m_Server.setResponse("/unmodified.png", TScriptedHttpResponse::statusOnly(304));
    // 204 is a 2xx answer and succeeds with an empty body.
    m_Server.setResponse("/empty.png", TScriptedHttpResponse::statusOnly(204));
    // Six slots for five downloads, so all of them run at once.
    m_Pool.setMaxConcurrentDownloads(6);
    for (const char* Path : {"/moved.png", "/found.png", "/nowhere.png", "/unmodified.png", "/empty.png"})
    {
        m_Pool.download(m_Server.url(QString::fromLatin1(Path)));
    }
    ASSERT_TRUE(waitForResults(5));
    // Redirected bodies are reported under the URL that was asked for, not under the target.
    EXPECT_EQ(m_Successes.value(m_Server.url("/moved.png")), "target");
    EXPECT_EQ(m_Successes.value(m_Server.url("/found.png")), "target");
    EXPECT_TRUE(m_Failures.contains(m_Server.url("/nowhere.png")));
    EXPECT_TRUE(m_Failures.contains(m_Server.url("/unmodified.png")));
    EXPECT_TRUE(m_Successes.contains(m_Server.url("/empty.png")));
    EXPECT_EQ(m_Pool.numberOfOpenDownloads(), 0);
}

TEST_F(DownloadPoolServerTest, BodyLargerThanTheCapFailsAndFreesTheSlot)
{
    m_Pool.setMaxConcurrentDownloads(1);
    // The cap is inclusive: a 1 MiB body fails, while a body of exactly 4096 bytes succeeds.
    m_Pool.setMaximumDownloadSize(4096);
    m_Server.setResponse("/huge.png", TScriptedHttpResponse::bytes(QByteArray(1024 * 1024, 'h')));
    m_Server.setResponse("/exact.png", TScriptedHttpResponse::bytes(QByteArray(4096, 'e')));
    m_Pool.download(m_Server.url("/huge.png"));
    m_Pool.download(m_Server.url("/exact.png"));
    ASSERT_TRUE(waitForResults(2));
    // The oversized download fails and frees its single slot, so exact.png still runs.
    EXPECT_TRUE(m_Failures.contains(m_Server.url("/huge.png")));
    EXPECT_FALSE(m_Successes.contains(m_Server.url("/huge.png")));
    EXPECT_EQ(m_Successes.value(m_Server.url("/exact.png")), QByteArray(4096, 'e'));
    EXPECT_EQ(m_Pool.numberOfOpenDownloads(), 0);
}

// The address comes from the server and may hold "%1A", an encoded control character that stays
// encoded when shown: it is text in the message, not a place for the cap.
TEST_F(DownloadPoolServerTest, TheTooLargeMessageNamesTheAddressAsItIsAndTheCap)
{
    QString Message;
    // This connection is added to the fixture's own and keeps the text of the last failure.
    QObject::connect(&m_Pool, &shared::TDownloadPool::failed,
                     [&Message](QUrl, QNetworkReply::NetworkError, QString Text) { Message = Text; });
    m_Pool.setMaximumDownloadSize(4096);
    m_Server.setResponse("/huge%1A.png", TScriptedHttpResponse::bytes(QByteArray(8192, 'h')));
    const QUrl Url = m_Server.url(QStringLiteral("/huge%1A.png"));
    m_Pool.download(Url);
    ASSERT_TRUE(waitForResults(1));
    // The expected text is built from the same QUrl with user info removed, so the address is
    // compared exactly as the pool prints it.
    EXPECT_EQ(
        Message.toStdString(),
        ("Download of " + Url.toString(QUrl::RemoveUserInfo) + " is larger than 4096 bytes").toStdString());
}

// Every hop of a redirected download goes out once as a GET of its own, and the download ends in
// one result under the URL that was asked for.
struct TPoolRedirectCase
{
    const char* name;
    const char* start;
    // For failing cases, failure holds the expected error code.
    const char* body; // nullptr: the download fails
    QNetworkReply::NetworkError failure;
    // How many requests the server should see for each path; their sum must be the total the
    // server received.
    std::vector<std::pair<const char*, int>> requestsByPath;
};

class DownloadPoolRedirectTest : public DownloadPoolServerTest,
                                 public ::testing::WithParamInterface<TPoolRedirectCase>
{
protected:
    // Runs after the fixture constructor, so the result handlers are already connected. This
    // helper, unlike the one above, copies Location as given, so relative targets must be resolved
    // by the pool against the URL of each hop: "images/chain3.png" from /chain2.png becomes
    // /images/chain3.png, and "../target.png" from /seeother.png becomes /target.png.
    void SetUp() override
    {
        const auto redirect = [](int Status, const QByteArray& Location)
        {
            TScriptedHttpResponse Response = TScriptedHttpResponse::statusOnly(Status);
            Response.headers.append({"Location", Location});
            return Response;
        };
        m_Server.setResponse("/chain1.png", redirect(301, m_Server.url("/chain2.png").toEncoded()));
        m_Server.setResponse("/chain2.png", redirect(307, "images/chain3.png"));
        m_Server.setResponse("/images/chain3.png", redirect(308, "/target.png"));
        m_Server.setResponse("/seeother.png", redirect(303, "../target.png"));
        m_Server.setResponse("/target.png", TScriptedHttpResponse::bytes("target body"));
        // Redirects to itself, so only the pool's redirect limit ends it.
        m_Server.setResponse("/loop.png", redirect(302, "/loop.png"));
        m_Server.setResponse("/nowhere.png", TScriptedHttpResponse::statusOnly(307));
        m_Server.setResponse("/tomissing.png", redirect(302, "/missing.png"));
        // A redirect to a file URL must not be followed.
        m_Server.setResponse("/tofile.png", redirect(302, "file:///etc/passwd"));
    }
};

TEST_P(DownloadPoolRedirectTest, SendsEachHopOnceAndReportsOnceUnderTheRequestedUrl)
{
    const TPoolRedirectCase& Case = GetParam();
    const QUrl Requested = m_Server.url(QString::fromLatin1(Case.start));
    m_Pool.download(Requested);
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(m_Pool.numberOfOpenDownloads(), 0);
    // Exactly one signal, whatever number of hops the download took.
    EXPECT_EQ(m_ResultCount, 1);
    if (Case.body != nullptr)
    {
        EXPECT_EQ(m_Successes.value(Requested), QByteArray(Case.body));
    }
    else
    {
        ASSERT_TRUE(m_Failures.contains(Requested));
        EXPECT_EQ(m_Failures.value(Requested), Case.failure);
    }
    int Total = 0;
    for (const auto& [Path, Count] : Case.requestsByPath)
    {
        EXPECT_EQ(m_Server.requestCount(Path), Count) << Path;
        Total += Count;
    }
    // Equal totals show that no hop was sent again and no extra request went out.
    EXPECT_EQ(m_Server.requests().size(), Total);
    for (const auto& Request : m_Server.requests())
    {
        EXPECT_EQ(Request.method, "GET");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadPoolRedirectTest,
    ::testing::Values(
        // Absolute, relative and host-relative targets.
        TPoolRedirectCase{
            "Chain",
            "/chain1.png",
            "target body",
            QNetworkReply::NoError,
            {{"/chain1.png", 1}, {"/chain2.png", 1}, {"/images/chain3.png", 1}, {"/target.png", 1}}},
        TPoolRedirectCase{"SeeOther",
                          "/seeother.png",
                          "target body",
                          QNetworkReply::NoError,
                          {{"/seeother.png", 1}, {"/target.png", 1}}},
        TPoolRedirectCase{"LoopBeyondTheCap",
                          "/loop.png",
                          nullptr,
                          QNetworkReply::ProtocolUnknownError,
                          {{"/loop.png", 1 + shared::TDownloadPool::MaximumRedirects}}},
        TPoolRedirectCase{"WithoutTarget",
                          "/nowhere.png",
                          nullptr,
                          QNetworkReply::ProtocolUnknownError,
                          {{"/nowhere.png", 1}}},
        TPoolRedirectCase{"ToMissing",
                          "/tomissing.png",
                          nullptr,
                          QNetworkReply::ContentNotFoundError,
                          {{"/tomissing.png", 1}, {"/missing.png", 1}}},
        TPoolRedirectCase{"ToLocalFile",
                          "/tofile.png",
                          nullptr,
                          QNetworkReply::ProtocolUnknownError,
                          {{"/tofile.png", 1}}}),
    [](const ::testing::TestParamInfo<TPoolRedirectCase>& Info) { return std::string(Info.param.name); });

// https is never followed down to plain http; the local server speaks http only, so the replies are fakes.
TEST_F(DownloadPoolTest, RedirectFromHttpsStaysOnHttps)
{
    createPool(1);
    const QUrl Requested("https://images.example.com/a.png");
    const QUrl Secure("https://cdn.example.com/a.png");
    m_pPool->download(Requested);
    // An https to https redirect is followed at once, within the redirect() call.
    m_pManager->replyFor(Requested)->redirect(302, Secure);
    ASSERT_EQ(m_pManager->requestedUrls(), (std::vector<QUrl>{Requested, Secure}));
    m_pManager->replyFor(Secure)->redirect(301, QUrl("http://cdn.example.com/a.png"));
    // The https to http hop is never requested.
    EXPECT_EQ(m_pManager->requestedUrls().size(), 2u);
    // The refusal is reported within the redirect() call, under the requested URL, and the slot is
    // freed.
    ASSERT_EQ(m_Results.size(), 1u);
    EXPECT_EQ(m_Results[0].url, Requested);
    EXPECT_FALSE(m_Results[0].successful);
    EXPECT_EQ(m_pPool->numberOfOpenDownloads(), 0);
}

} // namespace
