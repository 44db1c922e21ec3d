#include "shared/downloadpool.h"

#include "shared/httpredirect.h"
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

    requestHop(Url, Url, MaximumRedirects);
}

void TDownloadPool::requestHop(const QUrl& Url, const QUrl& HopUrl, int RedirectsLeft)
{
    QNetworkRequest Request(HopUrl);
    Request.setTransferTimeout(m_TransferTimeoutMilliseconds);
    // Redirects are followed here with a new GET per hop: when the network access manager follows
    // one itself, the superseded request can start once more on the same reply, so a hop goes out
    // twice and a body can arrive twice in one download.
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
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
    connect(Reply, &QNetworkReplyWrapper::finished, this,
            [this, Reply, RedirectsLeft]() { onReplyFinished(Reply, RedirectsLeft); });
    connect(Reply, &QNetworkReplyWrapper::error, this,
            [this, Reply](QNetworkReply::NetworkError) { onReplyError(Reply); });
    connect(Reply, &QNetworkReplyWrapper::progress, this,
            [this, Reply, Url](qint64 Received) { onReplyProgress(Reply, Url, Received); });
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
    // A redirected download runs under its requested URL, not under the URL of its latest hop.
    const auto Found = std::find(m_RunningDownloads.begin(), m_RunningDownloads.end(), pReply);
    if (Found == m_RunningDownloads.end())
    {
        return false;
    }
    Url = Found.key();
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

void TDownloadPool::onReplyFinished(QNetworkReplyWrapper* pReply, int RedirectsLeft)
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
    else if (handleRedirect(pReply, Url, RedirectsLeft))
    {
        // Either the next hop keeps the slot or the download failed.
    }
    else if (Status < 200 || Status > 299)
    {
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

bool TDownloadPool::handleRedirect(QNetworkReplyWrapper* pReply, const QUrl& Url, int RedirectsLeft)
{
    const int Status = pReply->httpStatusCode();
    if (Status != 301 && Status != 302 && Status != 303 && Status != 307 && Status != 308)
    {
        return false;
    }
    QString Refusal;
    const QUrl Target =
        followableRedirectTarget(pReply->url(), pReply->redirectTarget(), RedirectsLeft, Refusal);
    if (!Refusal.isEmpty())
    {
        emit failed(
            Url, QNetworkReply::ProtocolUnknownError,
            QStringLiteral("Download of %1 failed: %2").arg(Url.toString(QUrl::RemoveUserInfo), Refusal));
        return true;
    }
    requestHop(Url, Target, RedirectsLeft - 1);
    return true;
}

void TDownloadPool::onReplyProgress(QNetworkReplyWrapper* pReply, const QUrl& Url, qint64 Received)
{
    if (Received <= m_MaximumDownloadSize)
    {
        emit progress(Url, Received);
        return;
    }
    QUrl RunningUrl;
    if (!takeRunning(pReply, RunningUrl))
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
    // One pass: the server's address may hold "%1A", which a second arg call would fill.
    return QStringLiteral("Download of %1 is larger than %2 bytes")
        .arg(Url.toString(QUrl::RemoveUserInfo), QString::number(m_MaximumDownloadSize));
}

} // namespace shared
