/*
 * Keeps downloaded shop images on disk for Qt's network access manager, one file per URL. The
 * manager calls prepare to get a buffer it writes the reply into, then insert to keep it or remove
 * to drop it. insert stores the body only if it decodes as a 32 x 32 or 64 x 64 image, writes the
 * entry atomically and then trims the folder. metaData and data read an entry back and reject
 * files that are too big, malformed or written for another URL. Pending buffers stay in
 * m_PendingInserts, keyed by the device pointer handed out, until insert or remove takes them.
 */
#include "store/storeimagediskcache.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>

#include <algorithm>
#include <iterator>
#include <vector>

namespace quelm::store
{

namespace
{

Q_LOGGING_CATEGORY(lcStoreImageCache, "quelm.store.imagecache")

constexpr quint32 EntryMagic = 0x51534943; // "QSIC"
constexpr qint32 EntryVersion = 1;
const QString EntrySuffix = QStringLiteral(".cache");
// A shop image is a few KiB; an entry file beyond this is not ours or is damaged.
constexpr qint64 MaximumEntryFileSize = 1024 * 1024;

// Only what decodes as one of the shop's image sizes is worth keeping.
bool isStorableImage(const QByteArray& Body)
{
    // Copied because QBuffer needs a non-const byte array to point at.
    QByteArray Bytes = Body;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer);
    // size() reads only the image header, so a wrong size, such as 48 x 48, is refused before a
    // full decode; a format whose header gives no size yields an invalid QSize and is refused too.
    const QSize DeclaredSize = Reader.size();
    if (DeclaredSize != QSize(32, 32) && DeclaredSize != QSize(64, 64))
    {
        return false;
    }
    const QImage Image = Reader.read();
    // A body whose header claims 64 x 64 but decodes to something else, or fails to decode, is not
    // stored.
    return !Image.isNull() && Image.size() == DeclaredSize;
}

} // namespace

TStoreImageDiskCache::TStoreImageDiskCache(const QDir& Directory, qint64 MaximumCacheSize, QObject* pParent)
    : QAbstractNetworkCache(pParent), m_Directory(Directory.absolutePath()),
      m_MaximumCacheSize(MaximumCacheSize)
{
    // A failed mkpath is only logged; later writes then fail and images are simply fetched again
    // each time.
    if (!m_Directory.mkpath(QStringLiteral(".")))
    {
        qCWarning(lcStoreImageCache) << "Cannot create the shop image cache folder"
                                     << m_Directory.absolutePath();
    }
}

TStoreImageDiskCache::~TStoreImageDiskCache() = default;

QNetworkCacheMetaData TStoreImageDiskCache::metaData(const QUrl& Url)
{
    TEntry Entry;
    // A default QNetworkCacheMetaData is invalid, which the manager reads as nothing cached.
    return readEntry(Url, Entry) ? Entry.metaData : QNetworkCacheMetaData();
}

void TStoreImageDiskCache::updateMetaData(const QNetworkCacheMetaData& MetaData)
{
    TEntry Entry;
    // Only an entry already on disk is updated; the whole file, body included, is rewritten with
    // the new metadata.
    if (!readEntry(MetaData.url(), Entry))
    {
        return;
    }
    Entry.metaData = MetaData;
    writeEntry(Entry);
}

QIODevice* TStoreImageDiskCache::data(const QUrl& Url)
{
    TEntry Entry;
    if (!readEntry(Url, Entry))
    {
        return nullptr;
    }
    // The caller takes ownership of the returned device, as QAbstractNetworkCache requires.
    auto* pBuffer = new QBuffer();
    pBuffer->setData(Entry.body);
    pBuffer->open(QIODevice::ReadOnly);
    return pBuffer;
}

bool TStoreImageDiskCache::remove(const QUrl& Url)
{
    // A reply that fails after prepare is removed instead of inserted: its buffer goes too.
    for (auto Pending = m_PendingInserts.begin(); Pending != m_PendingInserts.end();)
    {
        Pending =
            Pending->second.metaData.url() == Url ? m_PendingInserts.erase(Pending) : std::next(Pending);
    }
    // Returns false when there was no entry file for the URL.
    return QFile::remove(entryPath(Url));
}

qint64 TStoreImageDiskCache::cacheSize() const
{
    qint64 Size = 0;
    for (const QFileInfo& Info : m_Directory.entryInfoList({QStringLiteral("*") + EntrySuffix}, QDir::Files))
    {
        Size += Info.size();
    }
    return Size;
}

QIODevice* TStoreImageDiskCache::prepare(const QNetworkCacheMetaData& MetaData)
{
    // Returning null tells the manager not to cache this reply.
    if (!MetaData.isValid() || !MetaData.url().isValid() || !MetaData.saveToDisk())
    {
        return nullptr;
    }
    auto pBuffer = std::make_unique<QBuffer>();
    pBuffer->open(QIODevice::ReadWrite);
    QIODevice* pDevice = pBuffer.get();
    // The map owns the buffer; the manager only writes through the raw pointer until insert or
    // remove.
    m_PendingInserts[pDevice] = TPendingInsert{MetaData, std::move(pBuffer)};
    return pDevice;
}

void TStoreImageDiskCache::insert(QIODevice* pDevice)
{
    const auto Found = m_PendingInserts.find(pDevice);
    if (Found == m_PendingInserts.end())
    {
        return;
    }
    // The body is copied out before erase destroys the buffer.
    TEntry Entry{Found->second.metaData, Found->second.pBuffer->data()};
    m_PendingInserts.erase(Found);
    if (!isStorableImage(Entry.body))
    {
        qCInfo(lcStoreImageCache) << "Not keeping" << Entry.metaData.url().toString() << ": not a shop image";
        // An older entry for the same URL is dropped so a stale image is not served instead.
        QFile::remove(entryPath(Entry.metaData.url()));
        return;
    }
    if (writeEntry(Entry))
    {
        // Trimming runs after the write so the new file is counted, and is spared by passing its
        // path.
        expire(entryPath(Entry.metaData.url()));
    }
}

qint64 TStoreImageDiskCache::maximumCacheSize() const
{
    return m_MaximumCacheSize;
}

void TStoreImageDiskCache::clear()
{
    for (const QString& Name : m_Directory.entryList({QStringLiteral("*") + EntrySuffix}, QDir::Files))
    {
        m_Directory.remove(Name);
    }
}

QString TStoreImageDiskCache::entryPath(const QUrl& Url) const
{
    // A hash of the URL: whatever the server names its images, the file name is ours.
    const QByteArray Hash = QCryptographicHash::hash(Url.toEncoded(), QCryptographicHash::Sha256).toHex();
    // A SHA-256 hex digest gives 64 characters, so every entry name is 70 characters with the
    // suffix.
    return m_Directory.filePath(QString::fromLatin1(Hash) + EntrySuffix);
}

bool TStoreImageDiskCache::readEntry(const QUrl& Url, TEntry& Entry) const
{
    QFile File(entryPath(Url));
    if (!File.exists())
    {
        return false;
    }
    // The size is checked before opening so an oversized file is never read.
    if (File.size() > MaximumEntryFileSize || !File.open(QIODevice::ReadOnly))
    {
        return false;
    }
    QDataStream Stream(&File);
    // Reader and writer pin the same stream version so an entry written earlier still reads back.
    Stream.setVersion(QDataStream::Qt_5_15);
    quint32 Magic = 0;
    qint32 Version = 0;
    Stream >> Magic >> Version >> Entry.metaData >> Entry.body;
    if (Stream.status() != QDataStream::Ok || Magic != EntryMagic || Version != EntryVersion ||
        Entry.metaData.url() != Url)
    {
        qCWarning(lcStoreImageCache) << "Ignoring a damaged cache entry for" << Url.toString();
        return false;
    }
    return true;
}

bool TStoreImageDiskCache::writeEntry(const TEntry& Entry) const
{
    // QSaveFile writes to a temporary file and renames it on commit, so a reader never sees a
    // half-written entry.
    QSaveFile File(entryPath(Entry.metaData.url()));
    if (!File.open(QIODevice::WriteOnly))
    {
        qCWarning(lcStoreImageCache) << "Cannot write the cache entry" << File.fileName()
                                     << File.errorString();
        return false;
    }
    QDataStream Stream(&File);
    Stream.setVersion(QDataStream::Qt_5_15);
    Stream << EntryMagic << EntryVersion << Entry.metaData << Entry.body;
    if (Stream.status() != QDataStream::Ok || !File.commit())
    {
        qCWarning(lcStoreImageCache) << "Cannot write the cache entry" << File.fileName()
                                     << File.errorString();
        return false;
    }
    return true;
}

void TStoreImageDiskCache::expire(const QString& KeptPath)
{
    QFileInfoList Entries = m_Directory.entryInfoList({QStringLiteral("*") + EntrySuffix}, QDir::Files);
    qint64 Size = 0;
    for (const QFileInfo& Info : Entries)
    {
        Size += Info.size();
    }
    if (Size <= m_MaximumCacheSize)
    {
        return;
    }
    // Oldest first by modification time. Example: maximum 100 KiB, files of 60, 30 and 40 KiB, 130
    // in all; removing the oldest 60 leaves 70, and the loop stops.
    std::sort(Entries.begin(), Entries.end(),
              [](const QFileInfo& First, const QFileInfo& Second)
              { return First.lastModified() < Second.lastModified(); });
    for (const QFileInfo& Info : Entries)
    {
        if (Size <= m_MaximumCacheSize)
        {
            break;
        }
        // A file that cannot be removed does not lower Size, so the loop goes on to the next one.
        if (Info.absoluteFilePath() != KeptPath && QFile::remove(Info.absoluteFilePath()))
        {
            Size -= Info.size();
        }
    }
}

} // namespace quelm::store
