#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

#include <deque>
#include <memory>

class QAbstractNetworkCache;

namespace shared
{

class QNetworkAccessManagerWrapper;
class QNetworkReplyWrapper;

// Fetches files over http(s) with at most `maxConcurrentDownloads` requests in flight and reports
// each result by URL: every requested URL yields exactly one `success` or `failed`, and asking
// for a URL that is already running adds nothing. Pending URLs are served first-in first-out;
// `downloadWithPriority` puts a URL at the front. A maximum of 0 or less holds every URL until a
// positive maximum is set. URLs with another scheme than http or https fail without a request.
// Only a 2xx answer is a success, and a body larger than the maximum download size fails. A
// 301/302/303/307/308 is followed with a new GET (at most MaximumRedirects times, only to http or
// https and never from https to http); the result still carries the requested URL.
// Lives on the GUI thread.
class TDownloadPool : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTransferTimeoutMilliseconds = 60000;
    // Shop images and the like are far smaller; a body past this is cut off as a failure.
    static constexpr qint64 DefaultMaximumDownloadSize = 32 * 1024 * 1024;
    static constexpr int MaximumRedirects = 5;

    TDownloadPool(int MaxConcurrentDownloads,
                  std::shared_ptr<QNetworkAccessManagerWrapper> pNetworkAccessManager,
                  QObject* pParent = nullptr);
    ~TDownloadPool() override;

    virtual void download(const QUrl& Url);
    virtual void downloadWithPriority(const QUrl& Url);
    virtual void setMaxConcurrentDownloads(int MaxConcurrentDownloads);
    virtual int maxConcurrentDownloads() const;
    virtual int numberOfRunningDownloads() const;
    // Running plus pending.
    virtual int numberOfOpenDownloads() const;
    // The access manager answers from this cache when it can; it takes ownership.
    virtual void setCache(QAbstractNetworkCache* pCache);

    // A download without progress for this long fails with OperationCanceledError, so a stalled
    // server cannot hold a slot of the pool for ever.
    void setTransferTimeout(int Milliseconds);
    void setMaximumDownloadSize(qint64 Bytes);

signals:
    void success(QUrl Url, QByteArray Data);
    void failed(QUrl Url, QNetworkReply::NetworkError Code, QString ErrorString);
    void progress(QUrl Url, qint64 BytesReceivedFromRequest);

private:
    void enqueue(const QUrl& Url, bool AtFront);
    void processQueue();
    void startDownload(const QUrl& Url);
    // Sends the GET of one hop of the download of Url.
    void requestHop(const QUrl& Url, const QUrl& HopUrl, int RedirectsLeft);
    // True when the answer was a redirect: followed with a new hop, or refused with `failed`.
    bool handleRedirect(QNetworkReplyWrapper* pReply, const QUrl& Url, int RedirectsLeft);
    void onReplyError(QNetworkReplyWrapper* pReply);
    // RedirectsLeft: how many more redirects the download of this hop may follow.
    void onReplyFinished(QNetworkReplyWrapper* pReply, int RedirectsLeft);
    void onReplyProgress(QNetworkReplyWrapper* pReply, const QUrl& Url, qint64 Received);
    QString tooLargeMessage(const QUrl& Url) const;
    // Removes the running entry of this reply and gives the requested URL; false when the reply is
    // no longer tracked.
    bool takeRunning(QNetworkReplyWrapper* pReply, QUrl& Url);

    std::shared_ptr<QNetworkAccessManagerWrapper> m_pNetworkAccessManager;
    // By requested URL: the reply of the download's latest hop.
    QMap<QUrl, QNetworkReplyWrapper*> m_RunningDownloads;
    int m_MaxConcurrentDownloads = 0;
    std::deque<QUrl> m_PendingUrls;
    int m_TransferTimeoutMilliseconds = DefaultTransferTimeoutMilliseconds;
    qint64 m_MaximumDownloadSize = DefaultMaximumDownloadSize;
};

} // namespace shared
