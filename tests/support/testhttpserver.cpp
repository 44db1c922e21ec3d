/*
 * An HTTP/1.1 test server where each accepted socket gets a TConnection holding its unread bytes
 * and answer state, keyed by socket in m_Connections and erased when the socket disconnects. Each
 * readyRead appends to that buffer, and processBuffer parses at most one complete request, records
 * it, emits requestReceived and picks an answer: queued for the path first, then the fixed one,
 * else 404. The answer is sent at once, after a timer, or parked until releaseHeldResponses.
 * finishRequest sends it and calls processBuffer again, so requests already sent behind it on a
 * kept-alive connection are served in order.
 */
#include "support/testhttpserver.h"

#include "support/testhelpers.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <stdexcept>

namespace quelm::test
{

namespace
{

// Applies only while no blank line ending the header block has been found; a larger unfinished
// block gets 413.
constexpr int MaximumHeaderBytes = 64 * 1024;
constexpr qint64 MaximumBodyBytes = 64LL * 1024 * 1024;

// Codes outside this list still get a status line, with the generic phrase "Status".
QByteArray reasonPhrase(int Status)
{
    switch (Status)
    {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// The value of a parameter such as name="x" in a Content-Disposition or Content-Type header.
QByteArray headerParameter(const QByteArray& HeaderValue, const QByteArray& Parameter)
{
    // For `form-data; name="file"; filename="a.png"` and Parameter "name", the first piece has no
    // '=' and is skipped, "filename" does not match as a whole key, and "file" is returned.
    const QList<QByteArray> Pieces = HeaderValue.split(';');
    for (const QByteArray& Piece : Pieces)
    {
        const QByteArray Trimmed = Piece.trimmed();
        const int Equals = Trimmed.indexOf('=');
        // Equals <= 0 also drops pieces with an empty key such as "=x"; keys compare without
        // regard to case.
        if (Equals <= 0 || Trimmed.left(Equals).trimmed().toLower() != Parameter.toLower())
        {
            continue;
        }
        QByteArray Value = Trimmed.mid(Equals + 1).trimmed();
        // Removes only one enclosing pair of quotes; escapes inside are left as they are.
        if (Value.size() >= 2 && Value.startsWith('"') && Value.endsWith('"'))
        {
            Value = Value.mid(1, Value.size() - 2);
        }
        return Value;
    }
    return QByteArray();
}

QMap<QByteArray, QByteArray> parseHeaderLines(const QList<QByteArray>& Lines)
{
    QMap<QByteArray, QByteArray> Headers;
    for (const QByteArray& Line : Lines)
    {
        // Lines were split on '\n', so the trailing '\r' is removed by trimmed(); a repeated name
        // replaces the earlier value in the map.
        const int Colon = Line.indexOf(':');
        if (Colon > 0)
        {
            Headers.insert(Line.left(Colon).trimmed().toLower(), Line.mid(Colon + 1).trimmed());
        }
    }
    return Headers;
}

} // namespace

// Per-socket state; waitingForAnswer stops processBuffer from reading further requests until the
// current one is answered.
struct TTestHttpServer::TConnection
{
    QByteArray buffer;
    bool waitingForAnswer = false; // one request at a time per connection
    // A held answer is parked here with its close flag until releaseHeldResponses sends it.
    bool held = false;
    TScriptedHttpResponse heldResponse;
    bool closeAfterHeld = false;
};

QByteArray TRecordedHttpRequest::header(const QByteArray& Name) const
{
    return headers.value(Name.toLower());
}

const TRecordedMultipartPart* TRecordedHttpRequest::part(const QByteArray& Name) const
{
    for (const TRecordedMultipartPart& Part : parts)
    {
        if (Part.name == Name)
        {
            return &Part;
        }
    }
    return nullptr;
}

TScriptedHttpResponse TScriptedHttpResponse::json(const QJsonDocument& Document, int Status)
{
    return json(Document.toJson(QJsonDocument::Compact), Status);
}

TScriptedHttpResponse TScriptedHttpResponse::json(const QByteArray& JsonText, int Status)
{
    return bytes(JsonText, "application/json", Status);
}

TScriptedHttpResponse TScriptedHttpResponse::bytes(const QByteArray& Body, const QByteArray& ContentType,
                                                   int Status)
{
    TScriptedHttpResponse Response;
    Response.status = Status;
    Response.headers.append({"Content-Type", ContentType});
    Response.body = Body;
    return Response;
}

TScriptedHttpResponse TScriptedHttpResponse::statusOnly(int Status)
{
    TScriptedHttpResponse Response;
    Response.status = Status;
    return Response;
}

TScriptedHttpResponse TScriptedHttpResponse::held()
{
    TScriptedHttpResponse Response;
    Response.holdUntilReleased = true;
    return Response;
}

QVector<TRecordedMultipartPart> parseMultipartBody(const QByteArray& Body, const QByteArray& Boundary)
{
    QVector<TRecordedMultipartPart> Parts;
    if (Boundary.isEmpty())
    {
        return Parts;
    }
    // With boundary "xyz" a body reads "--xyz\r\n<headers>\r\n\r\n<body>\r\n--xyz--", so each part
    // runs from one delimiter to the CRLF before the next.
    const QByteArray Delimiter = "--" + Boundary;
    int Position = Body.indexOf(Delimiter);
    while (Position >= 0)
    {
        int PartStart = Position + Delimiter.size();
        // "--" right after a delimiter marks the closing one, which has no part after it.
        if (Body.mid(PartStart, 2) == "--")
        {
            break; // closing delimiter
        }
        if (Body.mid(PartStart, 2) == "\r\n")
        {
            PartStart += 2;
        }
        // The CRLF before the next delimiter belongs to that delimiter, so it is not included in
        // the part's body.
        const int Next = Body.indexOf("\r\n" + Delimiter, PartStart);
        if (Next < 0)
        {
            break;
        }
        const QByteArray Raw = Body.mid(PartStart, Next - PartStart);
        // A part without a blank line after its headers is left out.
        const int HeaderEnd = Raw.indexOf("\r\n\r\n");
        if (HeaderEnd >= 0)
        {
            TRecordedMultipartPart Part;
            Part.headers = parseHeaderLines(Raw.left(HeaderEnd).split('\n'));
            const QByteArray Disposition = Part.headers.value("content-disposition");
            Part.name = headerParameter(Disposition, "name");
            Part.fileName = headerParameter(Disposition, "filename");
            Part.contentType = Part.headers.value("content-type");
            Part.body = Raw.mid(HeaderEnd + 4);
            Parts.append(Part);
        }
        // Skipping the CRLF puts Position on the next delimiter, which the loop then examines.
        Position = Next + 2;
    }
    return Parts;
}

TTestHttpServer::TTestHttpServer(QObject* pParent)
    : QObject(pParent), m_pServer(std::make_unique<QTcpServer>())
{
    // Port 0 lets the OS choose a free port, which port() reports.
    if (!m_pServer->listen(QHostAddress::LocalHost, 0))
    {
        throw std::runtime_error("TTestHttpServer cannot listen: " + m_pServer->errorString().toStdString());
    }
    connect(m_pServer.get(), &QTcpServer::newConnection, this, &TTestHttpServer::onNewConnection);
}

TTestHttpServer::~TTestHttpServer()
{
    for (auto& Entry : m_Connections)
    {
        // Detaching first keeps abort() from firing the disconnected lambda, which would erase
        // from m_Connections while this loop walks it.
        disconnect(Entry.first, nullptr, this, nullptr);
        Entry.first->abort();
        Entry.first->deleteLater();
    }
    m_pServer->close();
}

quint16 TTestHttpServer::port() const
{
    return m_pServer->serverPort();
}

QUrl TTestHttpServer::url(const QString& Path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(Path));
}

void TTestHttpServer::setResponse(const QByteArray& Path, const TScriptedHttpResponse& Response)
{
    m_Responses.insert(Path, Response);
}

void TTestHttpServer::queueResponse(const QByteArray& Path, const TScriptedHttpResponse& Response)
{
    m_QueuedResponses[Path].push_back(Response);
}

int TTestHttpServer::requestCount(const QByteArray& Path) const
{
    int Count = 0;
    for (const TRecordedHttpRequest& Request : m_Requests)
    {
        Count += Request.path == Path ? 1 : 0;
    }
    return Count;
}

bool TTestHttpServer::waitForRequests(int Count, int TimeoutMilliseconds) const
{
    return waitUntil([this, Count]() { return m_Requests.size() >= Count; }, TimeoutMilliseconds);
}

int TTestHttpServer::releaseHeldResponses()
{
    int Released = 0;
    // Sockets are gathered first because sending an answer with close can disconnect a socket and
    // erase its entry while the map is being walked.
    std::vector<QTcpSocket*> Sockets;
    for (auto& Entry : m_Connections)
    {
        if (Entry.second->held)
        {
            Sockets.push_back(Entry.first);
        }
    }
    for (QTcpSocket* Socket : Sockets)
    {
        auto Found = m_Connections.find(Socket);
        // Looked up again because an earlier release may already have removed this connection.
        if (Found == m_Connections.end() || !Found->second->held)
        {
            continue;
        }
        Found->second->held = false;
        TScriptedHttpResponse Response = Found->second->heldResponse;
        Response.holdUntilReleased = false;
        finishRequest(Socket, Response, Found->second->closeAfterHeld);
        ++Released;
    }
    return Released;
}

int TTestHttpServer::heldResponseCount() const
{
    int Count = 0;
    for (const auto& Entry : m_Connections)
    {
        Count += Entry.second->held ? 1 : 0;
    }
    return Count;
}

void TTestHttpServer::onNewConnection()
{
    // Takes every pending socket, since one newConnection signal can stand for several.
    while (QTcpSocket* Socket = m_pServer->nextPendingConnection())
    {
        m_Connections.emplace(Socket, std::make_unique<TConnection>());
        connect(Socket, &QTcpSocket::readyRead, this, [this, Socket]() { onReadyRead(Socket); });
        connect(Socket, &QTcpSocket::disconnected, this,
                [this, Socket]()
                {
                    // Destroying the TConnection drops any held answer; delayed timers check the
                    // map before they send.
                    m_Connections.erase(Socket);
                    Socket->deleteLater();
                });
    }
}

void TTestHttpServer::onReadyRead(QTcpSocket* pSocket)
{
    auto Found = m_Connections.find(pSocket);
    if (Found == m_Connections.end())
    {
        return;
    }
    Found->second->buffer.append(pSocket->readAll());
    processBuffer(pSocket);
}

void TTestHttpServer::processBuffer(QTcpSocket* pSocket)
{
    auto Found = m_Connections.find(pSocket);
    if (Found == m_Connections.end())
    {
        return;
    }
    TConnection& Connection = *Found->second;
    // While an answer is delayed or held, incoming bytes only pile up in the buffer.
    if (Connection.waitingForAnswer)
    {
        return;
    }

    const int HeaderEnd = Connection.buffer.indexOf("\r\n\r\n");
    if (HeaderEnd < 0)
    {
        if (Connection.buffer.size() > MaximumHeaderBytes)
        {
            sendResponse(pSocket, TScriptedHttpResponse::statusOnly(413), true);
        }
        return; // the rest of the header block is still on its way
    }
    const QList<QByteArray> Lines = Connection.buffer.left(HeaderEnd).split('\n');
    // "POST /upload?x=1 HTTP/1.1" gives method "POST" and target "/upload?x=1"; the version is not
    // checked.
    const QList<QByteArray> RequestLine = Lines.value(0).trimmed().split(' ');
    const QMap<QByteArray, QByteArray> Headers = parseHeaderLines(Lines.mid(1));

    // Bodies are read only by Content-Length, so chunked bodies are refused and the connection is
    // closed.
    if (Headers.value("transfer-encoding").toLower().contains("chunked"))
    {
        sendResponse(pSocket, TScriptedHttpResponse::statusOnly(411), true);
        return;
    }
    bool LengthValid = true;
    // A missing Content-Length means no body; a non-numeric one fails toLongLong and is answered
    // with 413, as is a request line without a target.
    const qint64 BodyLength =
        Headers.contains("content-length") ? Headers.value("content-length").toLongLong(&LengthValid) : 0;
    if (!LengthValid || BodyLength < 0 || BodyLength > MaximumBodyBytes || RequestLine.size() < 2)
    {
        sendResponse(pSocket, TScriptedHttpResponse::statusOnly(413), true);
        return;
    }
    // HeaderEnd + 4 skips the blank line: with HeaderEnd 100, 150 buffered bytes and
    // Content-Length 60, only 46 body bytes are present, so it waits.
    if (Connection.buffer.size() - (HeaderEnd + 4) < BodyLength)
    {
        return; // body incomplete
    }

    TRecordedHttpRequest Request;
    Request.method = RequestLine.value(0);
    const QByteArray Target = RequestLine.value(1);
    const int QueryStart = Target.indexOf('?');
    Request.path = QueryStart >= 0 ? Target.left(QueryStart) : Target;
    Request.query = QueryStart >= 0 ? Target.mid(QueryStart + 1) : QByteArray();
    Request.headers = Headers;
    Request.body = Connection.buffer.mid(HeaderEnd + 4, static_cast<int>(BodyLength));
    // Whatever follows this request stays at the start of the buffer for the next processBuffer
    // call.
    Connection.buffer.remove(0, HeaderEnd + 4 + static_cast<int>(BodyLength));
    const QByteArray ContentType = Request.header("content-type");
    if (ContentType.toLower().startsWith("multipart/"))
    {
        Request.parts = parseMultipartBody(Request.body, headerParameter(ContentType, "boundary"));
    }
    // Only a Connection value of exactly "close" (any case) closes the connection after the
    // answer.
    const bool CloseAfter = Request.header("connection").toLower() == "close";
    m_Requests.append(Request);
    // Set before the signal and before the answer is chosen, so nothing further is read from this
    // socket until finishRequest clears it.
    Connection.waitingForAnswer = true;
    emit requestReceived(Request.path);

    const TScriptedHttpResponse Response = takeResponse(Request.path);
    if (Response.holdUntilReleased)
    {
        Connection.held = true;
        Connection.heldResponse = Response;
        // waitingForAnswer stays true, so the connection stays silent until the test releases the
        // answer.
        Connection.closeAfterHeld = CloseAfter;
    }
    else if (Response.delayMilliseconds > 0)
    {
        // The socket may disconnect and be deleted before the timer fires; QPointer and the map
        // lookup both guard against that.
        QPointer<QTcpSocket> Guarded(pSocket);
        QTimer::singleShot(Response.delayMilliseconds, this,
                           [this, Guarded, Response, CloseAfter]()
                           {
                               if (Guarded && m_Connections.count(Guarded.data()) != 0)
                               {
                                   finishRequest(Guarded.data(), Response, CloseAfter);
                               }
                           });
    }
    else
    {
        finishRequest(pSocket, Response, CloseAfter);
    }
}

TScriptedHttpResponse TTestHttpServer::takeResponse(const QByteArray& Path)
{
    auto Queued = m_QueuedResponses.find(Path);
    // Queued answers are used first and removed; an empty queue falls through to the fixed answer.
    if (Queued != m_QueuedResponses.end() && !Queued.value().empty())
    {
        TScriptedHttpResponse Response = Queued.value().front();
        Queued.value().pop_front();
        return Response;
    }
    return m_Responses.value(Path, TScriptedHttpResponse::statusOnly(404));
}

void TTestHttpServer::finishRequest(QTcpSocket* pSocket, const TScriptedHttpResponse& Response,
                                    bool CloseAfter)
{
    auto Found = m_Connections.find(pSocket);
    if (Found == m_Connections.end())
    {
        return;
    }
    // Cleared before sending because sendResponse sets it again when it closes the connection.
    Found->second->waitingForAnswer = false;
    sendResponse(pSocket, Response, CloseAfter);
    // sendResponse may have disconnected and erased the socket, so the map is checked before the
    // buffer is read again.
    if (!CloseAfter && !Response.closeWithoutAnswer && m_Connections.count(pSocket) != 0)
    {
        processBuffer(pSocket); // a next request may already be buffered
    }
}

void TTestHttpServer::sendResponse(QTcpSocket* pSocket, const TScriptedHttpResponse& Response,
                                   bool CloseAfter)
{
    if (!Response.closeWithoutAnswer)
    {
        // Status 200 gives "HTTP/1.1 200 OK\r\n", followed by the scripted headers in order.
        QByteArray Out =
            "HTTP/1.1 " + QByteArray::number(Response.status) + ' ' + reasonPhrase(Response.status) + "\r\n";
        for (const auto& Header : Response.headers)
        {
            Out += Header.first + ": " + Header.second + "\r\n";
        }
        // Always sent, even for an empty body, so a kept-alive client knows where this answer
        // ends.
        Out += "Content-Length: " + QByteArray::number(Response.body.size()) + "\r\n";
        Out += CloseAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        Out += "\r\n";
        Out += Response.body;
        pSocket->write(Out);
    }
    if (CloseAfter || Response.closeWithoutAnswer)
    {
        // disconnectFromHost flushes what was written; `disconnected` then removes the connection.
        auto Found = m_Connections.find(pSocket);
        if (Found != m_Connections.end())
        {
            Found->second->waitingForAnswer = true; // nothing more is read from this connection
        }
        pSocket->disconnectFromHost();
    }
}

} // namespace quelm::test
