/*
 * Drives the test HTTP server over a raw TCP socket to check four things: requests arriving in
 * small pieces are assembled, multipart bodies with binary parts are parsed, several requests sent
 * on one connection are answered in order, and a held answer waits for release. RawClient connects
 * in its constructor and appends every byte it reads to one answer buffer. It sends pieces one at
 * a time and checks after each that the server has not recorded a request too early. Each test
 * scripts its responses first, then sends, then waits on the server or on the answer text.
 */
#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

namespace
{

using quelm::test::TScriptedHttpResponse;
using quelm::test::TTestHttpServer;
using quelm::test::waitUntil;

// Writes raw bytes in the given pieces, letting the server read between them, and collects the
// answer text.
class RawClient
{
public:
    explicit RawClient(const TTestHttpServer& Server)
    {
        m_Socket.connectToHost(QHostAddress::LocalHost, Server.port());
        // A failed connect leaves m_Connected false, and each test stops at its ASSERT_TRUE on
        // connected().
        m_Connected = m_Socket.waitForConnected(5000);
        // Answers may arrive over several reads, so the slot appends rather than replaces.
        QObject::connect(&m_Socket, &QTcpSocket::readyRead, [this]() { m_Answer += m_Socket.readAll(); });
    }

    bool connected() const { return m_Connected; }

    void sendInPieces(const QByteArray& Bytes, int PieceSize, const TTestHttpServer& Server,
                      int RequestsBefore)
    {
        for (int Offset = 0; Offset < Bytes.size(); Offset += PieceSize)
        {
            m_Socket.write(Bytes.mid(Offset, PieceSize));
            m_Socket.flush();
            // Let the server see each piece on its own before the next one.
            waitUntil([&]() { return m_Socket.bytesToWrite() == 0; }, 1000);
            // A condition that never holds makes waitUntil wait out its full 5 ms, giving the
            // server time to read this piece alone.
            waitUntil([]() { return false; }, 5);
            // The last piece completes the request, so the early-completion check is skipped for
            // it; with 7-byte pieces of a 300-byte request, the check runs after every piece but
            // the one at offset 294.
            if (Offset + PieceSize < Bytes.size())
            {
                EXPECT_EQ(Server.requests().size(), RequestsBefore)
                    << "request complete too early at " << Offset;
            }
        }
    }

    bool waitForAnswerContaining(const QByteArray& Text) const
    {
        return waitUntil([&]() { return m_Answer.contains(Text); }, 5000);
    }

    const QByteArray& answer() const { return m_Answer; }

private:
    QTcpSocket m_Socket;
    bool m_Connected = false;
    QByteArray m_Answer;
};

TEST(TestHttpServer, AssemblesRequestSplitOverManyReadsAndParsesMultipart)
{
    TTestHttpServer Server;
    Server.setResponse("/upload", TScriptedHttpResponse::json(QByteArray(R"({"errorCode":0})")));
    const QByteArray DumpBytes("\x00\x01\r\n--\x02", 7); // binary, with a NUL and a false delimiter
    const QByteArray BodyWithNul =
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"a.dmp\"; filename=\"minidump.dmp\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n" +
        DumpBytes +
        "\r\n--XyZ\r\n"
        "Content-Disposition: form-data; name=\"Version\"\r\n"
        "Content-Type: text/plain; charset=utf-8\r\n\r\n"
        "11.10\r\n--XyZ--\r\n";
    // Content-Length is taken from the body's own size, so it counts the NUL and the binary bytes
    // the server must read past.
    const QByteArray Request = "POST /upload?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Content-Type: multipart/form-data; boundary=XyZ\r\n"
                               "Content-Length: " +
                               QByteArray::number(BodyWithNul.size()) + "\r\n\r\n" + BodyWithNul;

    RawClient Client(Server);
    ASSERT_TRUE(Client.connected());
    // Seven-byte pieces split the request line, the headers and the part delimiters across reads;
    // passing 0 requires that no request be recorded before the last piece.
    Client.sendInPieces(Request, 7, Server, 0);
    ASSERT_TRUE(Server.waitForRequests(1));
    ASSERT_TRUE(Client.waitForAnswerContaining("errorCode"));
    EXPECT_TRUE(Client.answer().startsWith("HTTP/1.1 200 OK\r\n"));

    // The query is split from the path at '?', and the header written as "Content-Type" is found
    // under its lowercase name.
    const auto& Recorded = Server.requests()[0];
    EXPECT_EQ(Recorded.method, "POST");
    EXPECT_EQ(Recorded.path, "/upload");
    EXPECT_EQ(Recorded.query, "x=1");
    EXPECT_EQ(Recorded.header("content-type"), "multipart/form-data; boundary=XyZ");
    EXPECT_EQ(Recorded.body, BodyWithNul);
    ASSERT_EQ(Recorded.parts.size(), 2);
    EXPECT_EQ(Recorded.parts[0].name, "a.dmp");
    EXPECT_EQ(Recorded.parts[0].fileName, "minidump.dmp");
    EXPECT_EQ(Recorded.parts[0].contentType, "application/octet-stream");
    EXPECT_EQ(Recorded.parts[0].body, DumpBytes);
    ASSERT_NE(Recorded.part("Version"), nullptr);
    EXPECT_EQ(Recorded.part("Version")->body, "11.10");
    // A part without a filename attribute gets an empty fileName.
    EXPECT_TRUE(Recorded.part("Version")->fileName.isEmpty());
}

TEST(TestHttpServer, AnswersKeptAliveRequestsInOrderWithQueuedThenStandingResponses)
{
    TTestHttpServer Server;
    // The queued response serves the first /a with 201 "first", and the standing one serves the
    // second; /missing has nothing set and gets 404.
    Server.queueResponse("/a", TScriptedHttpResponse::bytes("first", "text/plain", 201));
    Server.setResponse("/a", TScriptedHttpResponse::bytes("standing", "text/plain"));
    RawClient Client(Server);
    ASSERT_TRUE(Client.connected());
    const QByteArray Get = "GET /a HTTP/1.1\r\nHost: x\r\n\r\n";
    // Three requests in one write: the server must split them itself.
    Client.sendInPieces(Get + Get + "GET /missing HTTP/1.1\r\nHost: x\r\n\r\n", 1000, Server, 0);
    // The 404 answers the last of the three requests, so it is awaited before the order of the
    // earlier answers is checked.
    ASSERT_TRUE(Client.waitForAnswerContaining("404 Not Found"));
    const QByteArray Answer = Client.answer();
    EXPECT_LT(Answer.indexOf("201 Created"), Answer.indexOf("standing"));
    EXPECT_EQ(Server.requestCount("/a"), 2);
    EXPECT_EQ(Server.requestCount("/missing"), 1);
}

TEST(TestHttpServer, HeldAnswerGoesOutOnlyWhenReleased)
{
    TTestHttpServer Server;
    TScriptedHttpResponse Held = TScriptedHttpResponse::bytes("late", "text/plain");
    Held.holdUntilReleased = true;
    Server.setResponse("/slow", Held);
    RawClient Client(Server);
    ASSERT_TRUE(Client.connected());
    Client.sendInPieces("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n", 1000, Server, 0);
    // The held count reaches 1 once the request is parsed; until the release, nothing reaches the
    // client.
    ASSERT_TRUE(waitUntil([&]() { return Server.heldResponseCount() == 1; }));
    EXPECT_TRUE(Client.answer().isEmpty());
    EXPECT_EQ(Server.releaseHeldResponses(), 1);
    EXPECT_TRUE(Client.waitForAnswerContaining("late"));
}

} // namespace
