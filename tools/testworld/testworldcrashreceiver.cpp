/*
 * Accepts crash reports posted to the test web server and turns each into lines of the world's
 * log. The constructor sets a standing "OK" answer for Path and subscribes to every request the
 * server records. onRequest takes the newest recorded request and asks refusalOf whether it is a
 * crash report. A refused request gets a 400 queued ahead of the standing answer; an accepted one
 * has its dump and fields logged. All client text passes through shown, so each log entry stays on
 * one line and within a bounded length.
 */
#include "testworld/testworldcrashreceiver.h"

#include "shared/crashdumpformat.h"
#include "support/testhttpserver.h"

#include <QtCore/QUrl>

#include <algorithm>
#include <cstring>

namespace quelm::testworld
{

namespace
{

// What the client sent, on one line of the world's log and of a bounded length.
QString shown(const QString& Text)
{
    QString line;
    for (const QChar character : Text.left(TTestWorldCrashReceiver::MaximumShownCharacters))
    {
        // Control characters and the two Unicode line and paragraph separators become U+FFFD, so a
        // name or value sent by the client can never start a new log line.
        line += character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
                        character == QChar::ParagraphSeparator
                    ? QChar(0xfffd)
                    : character;
    }
    // Only text longer than the limit gets the ellipsis: 250 characters show as the first 200
    // followed by "...".
    if (Text.size() > TTestWorldCrashReceiver::MaximumShownCharacters)
    {
        line += QStringLiteral("...");
    }
    return line;
}

// Part names arrive percent-encoded and are decoded before they are shown.
QString shownName(const QByteArray& PercentEncodedName)
{
    return shown(QUrl::fromPercentEncoding(PercentEncodedName));
}

} // namespace

TTestWorldCrashReceiver::TTestWorldCrashReceiver(TReport Report, test::TTestHttpServer& Server)
    : m_Report(std::move(Report)), m_Server(Server)
{
    m_Server.setResponse(Path, test::TScriptedHttpResponse::bytes("OK", "text/plain"));
    // The connection is kept so the destructor can drop it; without that, a signal after
    // destruction would reach a dead object.
    m_Connection = QObject::connect(&m_Server, &test::TTestHttpServer::requestReceived, &m_Server,
                                    [this](const QByteArray& RequestPath) { onRequest(RequestPath); });
}

TTestWorldCrashReceiver::~TTestWorldCrashReceiver()
{
    QObject::disconnect(m_Connection);
}

void TTestWorldCrashReceiver::onRequest(const QByteArray& RequestPath)
{
    // Requests to other paths are ignored, and the newest recorded request is taken as the one
    // that raised the signal.
    if (RequestPath != Path || m_Server.requests().isEmpty())
    {
        return;
    }
    const test::TRecordedHttpRequest& request = m_Server.requests().constLast();
    const QString refusal = refusalOf(request);
    if (!refusal.isEmpty())
    {
        // The server takes the answer to this request only after this signal: a queued one goes
        // before the standing 200.
        m_Server.queueResponse(Path, test::TScriptedHttpResponse::statusOnly(400));
        m_Report(QStringLiteral("crash report refused: %1").arg(refusal));
        return;
    }
    const test::TRecordedMultipartPart& dump = request.parts.constFirst();
    m_Report(QStringLiteral("crash report %1 %2 bytes").arg(shownName(dump.name)).arg(dump.body.size()));
    // The first part is the dump, so a request with 70 parts has 69 fields: 64 are logged and a
    // final line reports 5 not shown.
    const int fields = static_cast<int>(request.parts.size()) - 1;
    for (int index = 1; index <= std::min(fields, MaximumShownFields); ++index)
    {
        const test::TRecordedMultipartPart& field = request.parts.at(index);
        m_Report(QStringLiteral("crash report field %1: %2")
                     .arg(shownName(field.name), shown(QString::fromUtf8(field.body))));
    }
    if (fields > MaximumShownFields)
    {
        m_Report(QStringLiteral("crash report fields not shown: %1").arg(fields - MaximumShownFields));
    }
}

QString TTestWorldCrashReceiver::refusalOf(const test::TRecordedHttpRequest& Request)
{
    // The checks run in order and the first failure gives the reason; an empty string means every
    // check passed.
    if (Request.method != "POST")
    {
        return QStringLiteral("not a POST but %1").arg(shown(QString::fromLatin1(Request.method)));
    }
    if (!Request.header("content-type").toLower().startsWith("multipart/form-data") ||
        Request.parts.isEmpty())
    {
        return QStringLiteral("not multipart/form-data");
    }
    const test::TRecordedMultipartPart& dump = Request.parts.constFirst();
    if (dump.fileName.isEmpty() || !dump.name.endsWith(".dmp"))
    {
        return QStringLiteral("the first part is not a dump file");
    }
    // The body must be at least one whole header long before memcmp reads the magic, so a short
    // body is refused without reading past its end.
    if (dump.body.size() < static_cast<int>(sizeof(::shared::TCrashDumpHeader)) ||
        std::memcmp(dump.body.constData(), ::shared::CrashDumpMagic, sizeof(::shared::CrashDumpMagic)) != 0)
    {
        return QStringLiteral("the dump file does not start with a dump header");
    }
    // Every part after the dump is a report field and must be a plain text part without a file
    // name.
    for (int index = 1; index < Request.parts.size(); ++index)
    {
        if (!Request.parts.at(index).fileName.isEmpty())
        {
            return QStringLiteral("a second file");
        }
    }
    return QString();
}

} // namespace quelm::testworld
