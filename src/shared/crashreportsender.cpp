#include "shared/crashreportsender.h"

#include "shared/crashreportdata.h"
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
                pReply->deleteLater();
            });
}

TCrashReportSender::~TCrashReportSender()
{
    disconnect(m_pNetworkAccessManager.get(), nullptr, this, nullptr);
}

void TCrashReportSender::setTransferTimeout(int Milliseconds)
{
    m_TransferTimeoutMilliseconds = Milliseconds;
}

void TCrashReportSender::send(const QByteArray& Dump, const QUrl& Url)
{
    if (!isUploadUrlAllowed(Url))
    {
        qCritical().noquote() << "Uploading crash report failed:" << refusedUploadUrlMessage(Url);
        QMetaObject::invokeMethod(
            this, [this]() { emit sendingFinished(false); }, Qt::QueuedConnection);
        return;
    }

    // The body belongs to the reply: a second send must not free a body that is still going out.
    auto* Body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart DumpPart;
    DumpPart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    const QString DumpFileName = QFileInfo(m_DumpFilePath).fileName();
    DumpPart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"minidump.dmp\"")
                           .arg(QString::fromLatin1(QUrl::toPercentEncoding(DumpFileName))));
    DumpPart.setBody(Dump);
    Body->append(DumpPart);
    if (m_pReportData)
    {
        for (const auto& Field : m_pReportData->fields())
        {
            Body->append(textPart(Field.first, Field.second));
        }
    }

    QNetworkRequest Request(Url);
    Request.setTransferTimeout(m_TransferTimeoutMilliseconds);
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* Reply = m_pNetworkAccessManager->post(Request, Body);
    Body->setParent(Reply);
}

void TCrashReportSender::onCrashReportSendingFinished(const QNetworkReply* pServerReply)
{
    if (pServerReply == nullptr)
    {
        return;
    }
    if (pServerReply->error() != QNetworkReply::NoError)
    {
        // The dump stays for another attempt at the next start.
        qCritical().noquote() << "Uploading crash report failed:" << pServerReply->errorString();
        emit sendingFinished(false);
        return;
    }
    const int Status = pServerReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (Status < 200 || Status > 299)
    {
        qCritical().noquote() << "Uploading crash report failed: the receiver answered with HTTP status"
                              << Status;
        emit sendingFinished(false);
        return;
    }
    // A 301/302/303 turns the POST into a GET, so a 2xx after it never saw the report.
    if (pServerReply->operation() != QNetworkAccessManager::PostOperation)
    {
        qCritical().noquote() << "Uploading crash report failed: the receiver redirected the report away";
        emit sendingFinished(false);
        return;
    }
    deleteDumpFiles();
    emit sendingFinished(true);
}

void TCrashReportSender::deleteDumpFiles() const
{
    if (m_DumpFilePath.isEmpty())
    {
        return;
    }
    QFile::remove(m_DumpFilePath);
    QFile::remove(m_DumpFilePath + QStringLiteral(".json"));
}

} // namespace shared
