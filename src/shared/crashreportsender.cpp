/*
 * Uploads a crash dump as a multipart form POST with a dump part and one text part for each report
 * field. It follows 307 and 308 redirects itself, deletes the dump and its ".json" field file
 * after a 2xx answer, and signals the outcome through `sendingFinished`. Each post remembers its
 * dump bytes under the reply pointer so a redirect can post them again. Every finished reply from
 * the network access manager goes to `onCrashReportSendingFinished` and is then released with
 * deleteLater.
 */
#include "shared/crashreportsender.h"

#include "shared/crashreportdata.h"
#include "shared/httpredirect.h"
#include "shared/uploadurlpolicy.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace shared
{

namespace
{

QHttpPart textPart(const QString& Name, const QString& Value)
{
    QHttpPart Part;
    Part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    Part.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"").arg(QString::fromLatin1(QUrl::toPercentEncoding(Name))));
    Part.setBody(Value.toUtf8());
    return Part;
}

} // namespace

TCrashReportSender::TCrashReportSender(const QString& DumpFilePath,
                                       std::shared_ptr<TCrashReportData> pReportData)
    : QObject(nullptr), m_pNetworkAccessManager(std::make_unique<QNetworkAccessManager>()),
      m_DumpFilePath(DumpFilePath), m_pReportData(std::move(pReportData))
{
    connect(m_pNetworkAccessManager.get(), &QNetworkAccessManager::finished, this,
            [this](QNetworkReply* pReply)
            {
                onCrashReportSendingFinished(pReply);
                // deleteLater rather than delete, because the reply is still being used by the
                // signal that delivered it. The multipart body goes with it as its child.
                pReply->deleteLater();
            });
}

TCrashReportSender::~TCrashReportSender()
{
    // Cuts this object off from the manager before the members are destroyed, so no finished
    // signal can reach the lambda afterwards.
    disconnect(m_pNetworkAccessManager.get(), nullptr, this, nullptr);
}

void TCrashReportSender::setTransferTimeout(int Milliseconds)
{
    // Applies to every later request, including reposts after a redirect.
    m_TransferTimeoutMilliseconds = Milliseconds;
}

void TCrashReportSender::send(const QByteArray& Dump, const QUrl& Url)
{
    if (!isUploadUrlAllowed(Url))
    {
        qCritical().noquote() << "Uploading crash report failed:" << refusedUploadUrlMessage(Url);
        // The failure is queued, never emitted inside `send`, so a caller that connects right
        // after calling `send` still gets it.
        QMetaObject::invokeMethod(
            this, [this]() { emit sendingFinished(false); }, Qt::QueuedConnection);
        return;
    }
    // The redirect budget starts at MaximumRedirects and goes down by one with each redirect that
    // is followed.
    post(Dump, Url, MaximumRedirects);
}

void TCrashReportSender::post(const QByteArray& Dump, const QUrl& Url, int RedirectsLeft)
{
    // The body belongs to the reply: a second send must not free a body that is still going out.
    auto* Body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart DumpPart;
    DumpPart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    const QString DumpFileName = QFileInfo(m_DumpFilePath).fileName();
    // The form field is named after the percent-encoded dump file name, while the uploaded file
    // name is always "minidump.dmp".
    DumpPart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"minidump.dmp\"")
                           .arg(QString::fromLatin1(QUrl::toPercentEncoding(DumpFileName))));
    DumpPart.setBody(Dump);
    Body->append(DumpPart);
    // Without report data, only the dump part is sent.
    if (m_pReportData)
    {
        for (const auto& Field : m_pReportData->fields())
        {
            Body->append(textPart(Field.first, Field.second));
        }
    }

    QNetworkRequest Request(Url);
    Request.setTransferTimeout(m_TransferTimeoutMilliseconds);
    // Redirects are followed here rather than by the network access manager: when it follows a 307
    // of an upload, the superseded request can start once more and read the same body, which fails
    // the upload now and then.
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The remaining budget is stored in the request, and `followRedirect` reads it back from the
    // finished reply.
    Request.setMaximumRedirectsAllowed(RedirectsLeft);
    QNetworkReply* Reply = m_pNetworkAccessManager->post(Request, Body);
    // Parenting the body to its reply frees it together with the reply, and not when a later post
    // starts.
    Body->setParent(Reply);
    // Keeps the bytes for a possible repost after a redirect. The entry is erased when the reply
    // finishes.
    m_DumpsInFlight[Reply] = Dump;
}

void TCrashReportSender::onCrashReportSendingFinished(const QNetworkReply* pServerReply)
{
    if (pServerReply == nullptr)
    {
        return;
    }
    const auto InFlight = m_DumpsInFlight.find(pServerReply);
    const QByteArray Dump = InFlight != m_DumpsInFlight.end() ? InFlight->second : QByteArray();
    if (InFlight != m_DumpsInFlight.end())
    {
        // The entry is erased whatever the result, so the map only holds replies that are still
        // open.
        m_DumpsInFlight.erase(InFlight);
    }
    if (pServerReply->error() != QNetworkReply::NoError)
    {
        // The dump stays for another attempt at the next start.
        qCritical().noquote() << "Uploading crash report failed:" << pServerReply->errorString();
        emit sendingFinished(false);
        return;
    }
    // With no status attribute, toInt gives 0, which the range check below treats as a failure.
    const int Status = pServerReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // 307 and 308 keep the method and body, so the same report can be posted to the new target.
    if (Status == 307 || Status == 308)
    {
        followRedirect(pServerReply, Dump);
        return;
    }
    // A 301/302/303 asks for a GET, which would not carry the report.
    if (Status < 200 || Status > 299)
    {
        qCritical().noquote() << "Uploading crash report failed: the receiver answered with HTTP status"
                              << Status;
        emit sendingFinished(false);
        return;
    }
    // The files are deleted before success is signalled, so a receiver of `sendingFinished(true)`
    // no longer finds the dump.
    deleteDumpFiles();
    emit sendingFinished(true);
}

void TCrashReportSender::followRedirect(const QNetworkReply* pServerReply, const QByteArray& Dump)
{
    // This reads the budget the finished request was sent with. For example, a budget of 3 lets
    // this redirect through and gives the next post 2.
    const int RedirectsLeft = pServerReply->request().maximumRedirectsAllowed();
    QString Refusal;
    const QUrl Target = followableRedirectTarget(
        pServerReply->url(), pServerReply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl(),
        RedirectsLeft, Refusal);
    // The redirect target must pass the same upload URL policy as the first URL. A refusal from
    // `followableRedirectTarget` comes first.
    if (Refusal.isEmpty() && !isUploadUrlAllowed(Target))
    {
        Refusal = refusedUploadUrlMessage(Target);
    }
    if (!Refusal.isEmpty())
    {
        qCritical().noquote() << "Uploading crash report failed:" << Refusal;
        emit sendingFinished(false);
        return;
    }
    post(Dump, Target, RedirectsLeft - 1);
}

void TCrashReportSender::deleteDumpFiles() const
{
    // An empty path would point QFile::remove at a file named only ".json", so nothing is removed.
    if (m_DumpFilePath.isEmpty())
    {
        return;
    }
    QFile::remove(m_DumpFilePath);
    // Removes "<dump>.json", which is the "<uuid>.dmp.json" field file the crash handler writes
    // next to the dump.
    QFile::remove(m_DumpFilePath + QStringLiteral(".json"));
}

} // namespace shared
