#pragma once

#include <QtCore/QDir>
#include <QtNetwork/QAbstractNetworkCache>

#include <map>
#include <memory>

class QBuffer;

namespace quelm::store
{

// The disk cache of the shop images. The network access manager decides under the HTTP caching
// rules what to keep and when to ask again; this cache stores only bodies that decode as a shop
// image (32 x 32 or 64 x 64), writes every entry through QSaveFile and drops the entries written
// longest ago once the folder holds more than its maximum size.
class TStoreImageDiskCache : public QAbstractNetworkCache
{
    Q_OBJECT

public:
    TStoreImageDiskCache(const QDir& Directory, qint64 MaximumCacheSize, QObject* pParent = nullptr);
    ~TStoreImageDiskCache() override;

    QNetworkCacheMetaData metaData(const QUrl& Url) override;
    void updateMetaData(const QNetworkCacheMetaData& MetaData) override;
    QIODevice* data(const QUrl& Url) override;
    bool remove(const QUrl& Url) override;
    qint64 cacheSize() const override;
    QIODevice* prepare(const QNetworkCacheMetaData& MetaData) override;
    void insert(QIODevice* pDevice) override;

    qint64 maximumCacheSize() const;

public slots:
    void clear() override;

private:
    struct TEntry
    {
        QNetworkCacheMetaData metaData;
        QByteArray body;
    };
    struct TPendingInsert
    {
        QNetworkCacheMetaData metaData;
        std::unique_ptr<QBuffer> pBuffer;
    };

    QString entryPath(const QUrl& Url) const;
    bool readEntry(const QUrl& Url, TEntry& Entry) const;
    bool writeEntry(const TEntry& Entry) const;
    // Drops the entries written longest ago until the folder fits, never the one at KeptPath.
    void expire(const QString& KeptPath);

    QDir m_Directory;
    qint64 m_MaximumCacheSize;
    std::map<QIODevice*, TPendingInsert> m_PendingInserts;
};

} // namespace quelm::store
