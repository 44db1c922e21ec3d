#include "shared/jsondocumenthttppostsender.h"

#include "shared/uploadurlpolicy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>

namespace shared
{

namespace
{

const char* const TooLargeProperty = "quelmReplyTooLarge";

bool hasRunningReplies(const QNetworkAccessManager& Manager)
{
    // The manager is the parent of every reply it made; finished ones are only waiting for deletion.
    const QList<QNetworkReply*> Replies =
        Manager.findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(Replies.begin(), Replies.end(),
                       [](const QNetworkReply* pReply) { return pReply->isRunning(); });
}

} // namespace

TJsonDocumentHttpPostSender::TJsonDocumentHttpPostSender(QObject* pParent)
    : QObject(pParent), m_pNetworkAccessManager(std::make_unique<QNetworkAccessManager>())
{
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
    connect(m_pNetworkAccessManager.get(), &QNetworkAccessManager::finished, this,
            &TJsonDocumentHttpPostSender::onFinished);
}

TJsonDocumentHttpPostSender::~TJsonDocumentHttpPostSender()
{
    // Replies still running must not call back into a half-destroyed sender.
    disconnect(m_pNetworkAccessManager.get(), nullptr, this, nullptr);
    // A document sent just before its sender goes with what made it (the tutorial's last step is
    // sent as the tutorial's session ends) would be lost with the manager, which aborts what it
    // still carries: the manager stays until its last reply has finished, and goes with the
    // application at the latest.
    if (QCoreApplication::instance() == nullptr || !hasRunningReplies(*m_pNetworkAccessManager))
    {
        return;
    }
    QNetworkAccessManager* pManager = m_pNetworkAccessManager.release();
    pManager->setParent(QCoreApplication::instance());
    connect(pManager, &QNetworkAccessManager::finished, pManager,
            [pManager]()
            {
                if (!hasRunningReplies(*pManager))
                {
                    pManager->deleteLater();
                }
            });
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
    QNetworkReply* Reply = m_pNetworkAccessManager->post(Request, Document.toJson(QJsonDocument::Compact));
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
    const QList<QNetworkReply*> Replies =
        m_pNetworkAccessManager->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkReply* Reply : Replies)
    {
        if (Reply->isRunning())
        {
            Reply->abort();
        }
    }
}

void TJsonDocumentHttpPostSender::onFinished(QNetworkReply* pReply)
{
    if (pReply == nullptr)
    {
        return;
    }
    if (pReply->property(TooLargeProperty).toBool())
    {
        emit finished(QNetworkReply::UnknownContentError,
                      QStringLiteral("The answer is larger than %1 bytes").arg(MaximumReplySize),
                      QByteArray());
    }
    else
    {
        // An aborted reply is closed and has nothing left to read.
        const QByteArray Body = pReply->isOpen() ? pReply->readAll() : QByteArray();
        emit finished(pReply->error(), pReply->errorString(), Body);
    }
    pReply->deleteLater();
}

} // namespace shared
