#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QUrl>
#include <QtCore/QVector>

#include <deque>
#include <map>
#include <memory>

class QJsonDocument;
class QTcpServer;
class QTcpSocket;

namespace quelm::test
{

// One part of a multipart/form-data request body as the server received it.
struct TRecordedMultipartPart
{
    QByteArray name;                      // the "name" parameter of Content-Disposition
    QByteArray fileName;                  // the "filename" parameter, empty when absent
    QByteArray contentType;               // the part's Content-Type header, empty when absent
    QMap<QByteArray, QByteArray> headers; // every part header, names in lower case
    QByteArray body;
};

// One HTTP request as the server received it.
struct TRecordedHttpRequest
{
    QByteArray method;                    // "GET", "POST", ...
    QByteArray path;                      // without the query, e.g. "/services/receiver.php"
    QByteArray query;                     // without the '?', empty when absent
    QMap<QByteArray, QByteArray> headers; // names in lower case; a repeated header keeps the last value
    QByteArray body;
    // Filled when the request's Content-Type is multipart/... with a boundary; in body order.
    QVector<TRecordedMultipartPart> parts;

    // The header's value (name in any case), empty when absent.
    QByteArray header(const QByteArray& Name) const;
    // The first part with that name, or nullptr.
    const TRecordedMultipartPart* part(const QByteArray& Name) const;
};

// What the server answers to one request.
struct TScriptedHttpResponse
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers; // Content-Length and Connection are added by the server
    QByteArray body;
    // The answer goes out this long after the request arrived (real time, driven by a timer).
    int delayMilliseconds = 0;
    // The answer waits until the test calls releaseHeldResponses(); never released, the client
    // sees a server that does not answer (for timeout tests).
    bool holdUntilReleased = false;
    // Closes the connection instead of answering.
    bool closeWithoutAnswer = false;

    static TScriptedHttpResponse json(const QJsonDocument& Document, int Status = 200);
    static TScriptedHttpResponse json(const QByteArray& JsonText, int Status = 200);
    static TScriptedHttpResponse bytes(const QByteArray& Body,
                                       const QByteArray& ContentType = "application/octet-stream",
                                       int Status = 200);
    static TScriptedHttpResponse statusOnly(int Status);
    static TScriptedHttpResponse held();
};

// A small HTTP/1.1 server on 127.0.0.1 (port chosen by the OS) for network tests. It answers
// scripted responses per path and records every request it got. It runs on the thread's event
// loop, so a test drives it with quelm::test::waitUntil.
//
//   TTestHttpServer Server;
//   Server.setResponse("/upload", TScriptedHttpResponse::json(QByteArray(R"({"errorCode":0})")));
//   Sender.send(Server.url("/upload"), Document);
//   ASSERT_TRUE(Server.waitForRequests(1));
//   EXPECT_EQ(Server.requests()[0].method, "POST");
//
// Requests may arrive split over any number of TCP reads; bodies are read by Content-Length
// (chunked request bodies are answered with 411). Connections are kept alive unless the client
// asks to close them. An unscripted path is answered with 404. Header blocks over 64 KiB and
// bodies over 64 MiB are answered with 413 and the connection is closed.
class TTestHttpServer : public QObject
{
    Q_OBJECT

public:
    // Listens at once; throws std::runtime_error when no port can be bound.
    explicit TTestHttpServer(QObject* pParent = nullptr);
    ~TTestHttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port><Path>"; Path starts with '/' and may carry a query.
    QUrl url(const QString& Path) const;

    // The answer to every request on Path (query ignored) once its queued answers are used up.
    void setResponse(const QByteArray& Path, const TScriptedHttpResponse& Response);
    // A one-time answer; queued answers of a path are used in order before the setResponse one.
    void queueResponse(const QByteArray& Path, const TScriptedHttpResponse& Response);

    // Every complete request received so far, in arrival order.
    const QVector<TRecordedHttpRequest>& requests() const { return m_Requests; }
    int requestCount(const QByteArray& Path) const;
    // Runs the event loop until at least Count requests arrived in total; false on timeout.
    bool waitForRequests(int Count, int TimeoutMilliseconds = 5000) const;

    // Sends every answer that waits for release; returns how many were sent.
    int releaseHeldResponses();
    int heldResponseCount() const;

signals:
    void requestReceived(QByteArray Path);

private:
    struct TConnection;

    void onNewConnection();
    void onReadyRead(QTcpSocket* pSocket);
    void processBuffer(QTcpSocket* pSocket);
    TScriptedHttpResponse takeResponse(const QByteArray& Path);
    void sendResponse(QTcpSocket* pSocket, const TScriptedHttpResponse& Response, bool CloseAfter);
    void finishRequest(QTcpSocket* pSocket, const TScriptedHttpResponse& Response, bool CloseAfter);

    std::unique_ptr<QTcpServer> m_pServer;
    std::map<QTcpSocket*, std::unique_ptr<TConnection>> m_Connections;
    QMap<QByteArray, TScriptedHttpResponse> m_Responses;
    QMap<QByteArray, std::deque<TScriptedHttpResponse>> m_QueuedResponses;
    QVector<TRecordedHttpRequest> m_Requests;
};

// Parses a multipart body with the given boundary (without the leading "--"). Parts that cannot be
// parsed are left out.
QVector<TRecordedMultipartPart> parseMultipartBody(const QByteArray& Body, const QByteArray& Boundary);

} // namespace quelm::test
