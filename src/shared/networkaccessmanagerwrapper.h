#pragma once

#include <QtCore/QObject>

#include <memory>

class QAbstractNetworkCache;
class QNetworkAccessManager;
class QNetworkRequest;

namespace shared
{

class QNetworkReplyWrapper;

// Thin, mockable face of a QNetworkAccessManager (the download pool reaches the network only
// through it).
class QNetworkAccessManagerWrapper : public QObject
{
    Q_OBJECT

public:
    explicit QNetworkAccessManagerWrapper(std::shared_ptr<QNetworkAccessManager> pNetworkAccessManager);

    // A new wrapper over the manager's GET reply; the wrapper is deleted with the reply.
    virtual QNetworkReplyWrapper* get(const QNetworkRequest& Request);
    // The manager takes ownership of the cache.
    virtual void setCache(QAbstractNetworkCache* pCache);

private:
    std::shared_ptr<QNetworkAccessManager> m_pNetworkAccessManager;
};

} // namespace shared
