#include "shared/downloadpool.h"

#include "shared/networkaccessmanagerwrapper.h"
#include "shared/networkreplywrapper.h"

#include <QtCore/QMetaObject>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>

namespace shared
{

TDownloadPool::TDownloadPool(int MaxConcurrentDownloads,
                             std::shared_ptr<QNetworkAccessManagerWrapper> pNetworkAccessManager,
                             QObject* pParent)
    : QObject(pParent), m_pNetworkAccessManager(std::move(pNetworkAccessManager)),
      m_MaxConcurrentDownloads(MaxConcurrentDownloads)
{
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
    if (!m_pNetworkAccessManager)
    {
        throw std::invalid_argument("TDownloadPool needs an access manager");
    }
}

TDownloadPool::~TDownloadPool()
{
    // Replies outlive the pool until the manager deletes them; they must not call back.
    for (QNetworkReplyWrapper* Reply : qAsConst(m_RunningDownloads))
    {
        disconnect(Reply, nullptr, this, nullptr);
    }
}

void TDownloadPool::download(const QUrl& Url)
{
    enqueue(Url, false);
}

void TDownloadPool::downloadWithPriority(const QUrl& Url)
{
    enqueue(Url, true);
}

void TDownloadPool::enqueue(const QUrl& Url, bool AtFront)
{
    m_PendingUrls.erase(std::remove(m_PendingUrls.begin(), m_PendingUrls.end(), Url), m_PendingUrls.end());
    if (!m_RunningDownloads.contains(Url))
    {
        if (AtFront)
        {
            m_PendingUrls.push_front(Url);
        }
        else
        {
            m_PendingUrls.push_back(Url);
        }
    }
    processQueue();
}

void TDownloadPool::setMaxConcurrentDownloads(int MaxConcurrentDownloads)
{
    m_MaxConcurrentDownloads = MaxConcurrentDownloads;
    if (m_MaxConcurrentDownloads > 0)
    {
        processQueue();
    }
}

int TDownloadPool::maxConcurrentDownloads() const
{
    return m_MaxConcurrentDownloads;
}

int TDownloadPool::numberOfRunningDownloads() const
{
    return m_RunningDownloads.size();
}

int TDownloadPool::numberOfOpenDownloads() const
{
    return m_RunningDownloads.size() + static_cast<int>(m_PendingUrls.size());
}

void TDownloadPool::setCache(QAbstractNetworkCache* pCache)
{
    m_pNetworkAccessManager->setCache(pCache);
}

void TDownloadPool::setTransferTimeout(int Milliseconds)
{
    m_TransferTimeoutMilliseconds = Milliseconds;
}

void TDownloadPool::setMaximumDownloadSize(qint64 Bytes)
{
    m_MaximumDownloadSize = Bytes;
}

void TDownloadPool::processQueue()
{
    while (!m_PendingUrls.empty() && m_RunningDownloads.size() < m_MaxConcurrentDownloads)
    {
        const QUrl Url = m_PendingUrls.front();
        m_PendingUrls.pop_front();
        startDownload(Url);
    }
}

void TDownloadPool::startDownload(const QUrl& Url)
{
    const QString Scheme = Url.scheme().toLower();
    if (Scheme != QLatin1String("http") && Scheme != QLatin1String("https"))
    {
        // file:, data: and other schemes would let a server-supplied address read local files.
        const QString Message = QStringLiteral("Download refused: unsupported scheme in %1")
                                    .arg(Url.toString(QUrl::RemoveUserInfo));
        qWarning().noquote() << Message;
        QMetaObject::invokeMethod(
            this, [this, Url, Message]() { emit failed(Url, QNetworkReply::ProtocolUnknownError, Message); },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest Request(Url);
    Request.setTransferTimeout(m_TransferTimeoutMilliseconds);
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReplyWrapper* Reply = m_pNetworkAccessManager->get(Request);
    if (Reply == nullptr)
    {
        QMetaObject::invokeMethod(
            this,
            [this, Url]()
            {
                emit failed(Url, QNetworkReply::UnknownNetworkError,
                            QStringLiteral("No reply for %1").arg(Url.toString()));
            },
            Qt::QueuedConnection);
        return;
    }
    connect(Reply, &QNetworkReplyWrapper::finished, this, [this, Reply]() { onReplyFinished(Reply); });
    connect(Reply, &QNetworkReplyWrapper::error, this,
            [this, Reply](QNetworkReply::NetworkError) { onReplyError(Reply); });
    connect(Reply, &QNetworkReplyWrapper::progress, this,
            [this, Reply](qint64 Received) { onReplyProgress(Reply, Received); });
    // A reply deleted behind the pool's back (its manager went away) must not stay tracked.
    connect(Reply, &QObject::destroyed, this,
            [this, Url, Reply]()
            {
                const auto Found = m_RunningDownloads.find(Url);
                if (Found != m_RunningDownloads.end() && Found.value() == Reply)
                {
                    m_RunningDownloads.erase(Found);
                }
            });
    m_RunningDownloads.insert(Url, Reply);
}

bool TDownloadPool::takeRunning(QNetworkReplyWrapper* pReply, QUrl& Url)
{
    Url = pReply->url();
    const auto Found = m_RunningDownloads.find(Url);
    if (Found == m_RunningDownloads.end() || Found.value() != pReply)
    {
        return false;
    }
    m_RunningDownloads.erase(Found);
    // Only tracked replies stay connected, so the destructor's disconnect covers every reply: a
    // finished reply still waiting for deletion must not call back into a pool that is being
    // destroyed (the pool may hold the last reference to the manager that deletes it).
    disconnect(pReply, nullptr, this, nullptr);
    return true;
}

void TDownloadPool::onReplyError(QNetworkReplyWrapper* pReply)
{
    QUrl Url;
    if (!takeRunning(pReply, Url))
    {
        return;
    }
    emit failed(Url, pReply->networkError(), pReply->errorString());
    processQueue();
}

void TDownloadPool::onReplyFinished(QNetworkReplyWrapper* pReply)
{
    QUrl Url;
    if (!takeRunning(pReply, Url))
    {
        return;
    }
    const int Status = pReply->httpStatusCode();
    if (pReply->networkError() != QNetworkReply::NoError)
    {
        emit failed(Url, pReply->networkError(), pReply->errorString());
    }
    else if (Status < 200 || Status > 299)
    {
        // A redirect that was not followed leaves an empty body behind a "successful" reply.
        emit failed(
            Url, QNetworkReply::ProtocolUnknownError,
            QStringLiteral("HTTP status %1 for %2").arg(Status).arg(Url.toString(QUrl::RemoveUserInfo)));
    }
    else
    {
        const QByteArray Body = pReply->readAll();
        if (Body.size() > m_MaximumDownloadSize)
        {
            emit failed(Url, QNetworkReply::UnknownContentError, tooLargeMessage(Url));
        }
        else
        {
            emit success(Url, Body);
        }
    }
    pReply->deleteLater();
    processQueue();
}

void TDownloadPool::onReplyProgress(QNetworkReplyWrapper* pReply, qint64 Received)
{
    if (Received <= m_MaximumDownloadSize)
    {
        emit progress(pReply->url(), Received);
        return;
    }
    QUrl Url;
    if (!takeRunning(pReply, Url))
    {
        return;
    }
    // Disconnected by takeRunning, so the abort's own error and end do not report twice.
    pReply->abort();
    emit failed(Url, QNetworkReply::UnknownContentError, tooLargeMessage(Url));
    processQueue();
}

QString TDownloadPool::tooLargeMessage(const QUrl& Url) const
{
    return QStringLiteral("Download of %1 is larger than %2 bytes")
        .arg(Url.toString(QUrl::RemoveUserInfo))
        .arg(m_MaximumDownloadSize);
}

} // namespace shared
