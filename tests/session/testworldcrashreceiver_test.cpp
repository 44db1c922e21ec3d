// The test world's crash report receiver: the client's own sender delivers a report to it and the
// world's log shows it, and what is no crash report is refused.
#include "testworld/testworldcrashreceiver.h"

#include "shared/crashdumpformat.h"
#include "shared/crashreportdata.h"
#include "shared/crashreportsender.h"
#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{

using quelm::test::TTestHttpServer;
using quelm::testworld::TTestWorldCrashReceiver;

// A zeroed dump header with magic, format version and its own size filled in, followed by 16 zero
// bytes; the byte counts the logs expect are the size of this whole array.
QByteArray dumpBytes()
{
    ::shared::TCrashDumpHeader header{};
    std::memcpy(header.magic, ::shared::CrashDumpMagic, sizeof(header.magic));
    header.version = ::shared::CrashDumpFormatVersion;
    header.headerSize = sizeof(header);
    header.signal = 11;
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof(header)) + QByteArray(16, '\0');
}

class TestWorldCrashReceiverTest : public ::testing::Test
{
protected:
    // The receiver's path on the test server's address, so the requests here and the client's
    // sender reach the same receiver.
    QUrl url() const { return m_Server.url(QString::fromLatin1(TTestWorldCrashReceiver::Path)); }

    // The status the receiver answers the request with.
    int answerTo(const QByteArray& Method, QHttpMultiPart* pBody, const QByteArray& PlainBody = {})
    {
        QNetworkRequest request(url());
        request.setTransferTimeout(5000);
        QNetworkReply* pReply = nullptr;
        // A multipart body is posted as it is; without one the request goes out with the given
        // method and PlainBody as text/plain, which is how the GET and plain-POST refusals are
        // built.
        if (pBody != nullptr)
        {
            pReply = m_Network.post(request, pBody);
            // Parenting the multipart to the reply hands it over, so it is deleted with the reply
            // that the unique_ptr below owns.
            pBody->setParent(pReply);
        }
        else
        {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
            pReply = m_Network.sendCustomRequest(request, Method, PlainBody);
        }
        const std::unique_ptr<QNetworkReply> reply(pReply);
        // A reply that has not finished in waitUntil's time gives -1, which no case expects, so a
        // hang shows up as a wrong status.
        if (!quelm::test::waitUntil([&]() { return reply->isFinished(); }))
        {
            return -1;
        }
        // A reply that carries no HTTP status, as after a connection error, converts to 0.
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    static QHttpPart part(const QByteArray& Disposition, const QByteArray& Body)
    {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QString::fromLatin1(Disposition));
        part.setBody(Body);
        return part;
    }

    TTestHttpServer m_Server;
    QStringList m_Lines;
    // Declared after m_Server and m_Lines because it is built with both and members initialise in
    // declaration order; every line the receiver logs lands in m_Lines.
    TTestWorldCrashReceiver m_Receiver{[this](const QString& Line) { m_Lines.append(Line); }, m_Server};
    QNetworkAccessManager m_Network;
};

TEST_F(TestWorldCrashReceiverTest, LogsWhatTheClientsSenderDeliversAndTakesIt)
{
    QTemporaryDir folder;
    // The file name chosen here is the one the first log line must name.
    const QString dumpPath = QDir(folder.path()).filePath(QStringLiteral("0f1e2d3c.dmp"));
    QFile dump(dumpPath);
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write(dumpBytes());
    dump.close();
    auto pReport =
        std::make_shared<::shared::TCrashReportData>(R"({"Version":"11.10","Timestamp":"1765708649"})");
    // A comment is the player's text: its line breaks must not start lines of their own.
    pReport->setField(QStringLiteral("Comment"), QStringLiteral("opened the map\nthen it closed"));
    ::shared::TCrashReportSender sender(dumpPath, pReport);
    QSignalSpy finished(&sender, &::shared::TCrashReportSender::sendingFinished);
    // The bytes sent are those of dumpBytes(); the path names the file in the log and is the file
    // the final check expects to be gone once the delivery succeeded.
    sender.send(dumpBytes(), url());
    ASSERT_TRUE(quelm::test::waitUntil([&]() { return finished.count() == 1; }));
    // The signal's first argument is the sender's success flag.
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    // The file line comes first, then one line per field ordered by name (Comment, Timestamp,
    // Version), whatever order the fields were set in; the comment's line break is logged as
    // another character, so the entry stays on one line.
    EXPECT_EQ(m_Lines,
              (QStringList{
                  QStringLiteral("crash report 0f1e2d3c.dmp 104 bytes"),
                  QString::fromUtf8("crash report field Comment: opened the map\xef\xbf\xbdthen it closed"),
                  QStringLiteral("crash report field Timestamp: 1765708649"),
                  QStringLiteral("crash report field Version: 11.10")}));
    // A delivery the receiver took leaves no dump behind on the client's side.
    EXPECT_FALSE(QFile::exists(dumpPath));
}

TEST_F(TestWorldCrashReceiverTest, RefusesWhatIsNoCrashReport)
{
    struct TCase
    {
        const char* name;
        QByteArray method;
        std::function<QHttpMultiPart*()> body;
        const char* line;
    };
    const auto multipart = [](std::initializer_list<QHttpPart> Parts)
    {
        auto* pBody = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const QHttpPart& part : Parts)
        {
            pBody->append(part);
        }
        return pBody;
    };
    const QByteArray dumpDisposition = R"(form-data; name="a.dmp"; filename="minidump.dmp")";
    const TCase cases[] = {
        {"a GET", "GET", nullptr, "crash report refused: not a POST but GET"},
        {"a plain POST", "POST", nullptr, "crash report refused: not multipart/form-data"},
        {"fields only", "POST", [&]() { return multipart({part(R"(form-data; name="Version")", "11")}); },
         "crash report refused: the first part is not a dump file"},
        {"a dump of other bytes", "POST",
         [&]() { return multipart({part(dumpDisposition, QByteArray(200, 'x'))}); },
         "crash report refused: the dump file does not start with a dump header"},
        {"a second file", "POST",
         [&]()
         {
             return multipart({part(dumpDisposition, dumpBytes()),
                               part(R"(form-data; name="b.dmp"; filename="b.dmp")", dumpBytes())});
         },
         "crash report refused: a second file"}};
    for (const TCase& c : cases)
    {
        m_Lines.clear();
        // A case without a body factory goes out as a plain request with the body "text"; each
        // factory call makes a new multipart, because answerTo gives it away to its reply.
        EXPECT_EQ(answerTo(c.method, c.body ? c.body() : nullptr, "text"), 400) << c.name;
        // Each refusal answers 400 and logs exactly one line naming its reason.
        EXPECT_EQ(m_Lines, QStringList{QString::fromLatin1(c.line)}) << c.name;
    }
    // The refusals leave the receiver taking the next report.
    m_Lines.clear();
    // The log names the dump by the part's name parameter, a.dmp, not by its filename parameter.
    EXPECT_EQ(answerTo("POST", multipart({part(dumpDisposition, dumpBytes())})), 200);
    EXPECT_EQ(m_Lines, QStringList{QStringLiteral("crash report a.dmp 104 bytes")});
}

} // namespace
