#include "shared/jsondocumenthttppostsender.h"

#include "shared/uploadurlpolicy.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

namespace shared
{

namespace
{

const char* const TooLargeProperty = "quelmReplyTooLarge";

} // namespace

TJsonDocumentHttpPostSender::TJsonDocumentHttpPostSender(QObject* Parent)
    : QObject(Parent), m_NetworkAccessManager(std::make_shared<QNetworkAccessManager>())
{
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
    connect(m_NetworkAccessManager.get(), &QNetworkAccessManager::finished, this,
            &TJsonDocumentHttpPostSender::onFinished);
}

TJsonDocumentHttpPostSender::~TJsonDocumentHttpPostSender()
{
    // Replies still running must not call back into a half-destroyed sender.
    disconnect(m_NetworkAccessManager.get(), nullptr, this, nullptr);
}

void TJsonDocumentHttpPostSender::setTransferTimeout(int Milliseconds)
{
    m_TransferTimeoutMilliseconds = Milliseconds;
}

void TJsonDocumentHttpPostSender::send(const QUrl& Url, const QJsonDocument& Document)
{
    if (!isUploadUrlAllowed(Url))
    {
        const QString Message = refusedUploadUrlMessage(Url);
        qWarning().noquote() << Message;
        // Reported from the event loop, like every other result, so callers see one code path.
        QMetaObject::invokeMethod(
            this,
            [this, Message]() { emit finished(QNetworkReply::ProtocolUnknownError, Message, QByteArray()); },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest Request(Url);
    Request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    Request.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QStringLiteral("form-data; name=\"metadata\""));
    Request.setTransferTimeout(m_TransferTimeoutMilliseconds);
    QNetworkReply* Reply = m_NetworkAccessManager->post(Request, Document.toJson(QJsonDocument::Compact));
    QPointer<QNetworkReply> Guarded(Reply);
    connect(Reply, &QNetworkReply::downloadProgress, Reply,
            [Guarded](qint64 Received, qint64)
            {
                if (Guarded && Received > MaximumReplySize && !Guarded->property(TooLargeProperty).toBool())
                {
                    Guarded->setProperty(TooLargeProperty, true);
                    Guarded->abort();
                }
            });
}

void TJsonDocumentHttpPostSender::abort()
{
    // The manager is the parent of every reply it made; finished ones are only waiting for deletion.
    const QList<QNetworkReply*> Replies =
        m_NetworkAccessManager->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkReply* Reply : Replies)
    {
        if (Reply->isRunning())
        {
            Reply->abort();
        }
    }
}

void TJsonDocumentHttpPostSender::onFinished(QNetworkReply* Reply)
{
    if (Reply == nullptr)
    {
        return;
    }
    if (Reply->property(TooLargeProperty).toBool())
    {
        emit finished(QNetworkReply::UnknownContentError,
                      QStringLiteral("The answer is larger than %1 bytes").arg(MaximumReplySize),
                      QByteArray());
    }
    else
    {
        // An aborted reply is closed and has nothing left to read.
        const QByteArray Body = Reply->isOpen() ? Reply->readAll() : QByteArray();
        emit finished(Reply->error(), Reply->errorString(), Body);
    }
    Reply->deleteLater();
}

} // namespace shared
