/*
 * Drives the loading of the asset folder as a state machine. start reads and checks the catalog
 * file, emits its sheet metadata, queues every listed asset and arms a single-shot zero-interval
 * timer. Each timeout reads one queued file, emits it and arms the timer again while files remain
 * and the stop flag is clear, so the event loop runs between files. updateProgress reports counts
 * and announces completion once every listed file has been handed on. Failures go out through the
 * error signal and are never thrown from the timer.
 */
#include "assets/assetmanager.h"

#include "assets/assetfilesystemhelper.h"
#include "assets/contentcatalog.h"
#include "shared/readonlymemoryblob.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtGlobal>

#include <stdexcept>

namespace quelm::assets
{

const QString TAssetManager::CatalogFileName = QStringLiteral("catalog-content.json");

TAssetManager::TAssetManager(std::shared_ptr<TAssetFileSystemHelper> pFileSystemHelper, QObject* pParent)
    : QObject(pParent), m_pFileSystemHelper(std::move(pFileSystemHelper)),
      m_pContentCatalog(std::make_shared<TContentCatalog>())
{
    if (!m_pFileSystemHelper)
    {
        throw std::invalid_argument("pFileSystemHelper == nullptr");
    }
    // A single-shot timer with interval 0 means each start() schedules exactly one read, on a
    // later pass of the event loop.
    m_QueueTimer.setSingleShot(true);
    m_QueueTimer.setInterval(0);
    connect(&m_QueueTimer, &QTimer::timeout, this, &TAssetManager::processNextLocalAssetFileInQueue);
}

TAssetManager::~TAssetManager() = default;

void TAssetManager::start()
{
    if (m_State != EState::Initial)
    {
        throw std::runtime_error("m_State != INITIAL");
    }
    // The state changes before reading, so a second start() throws even after this one has failed.
    m_State = EState::ReadingCatalog;
    updateProgress();

    try
    {
        // The catalog file is read like any asset, so its name goes through the same name check.
        const auto pBlob = m_pFileSystemHelper->readFile(TAsset(EAssetType::Catalog, CatalogFileName, true));
        const QByteArray Stored = pBlob->data();
        // Refused before parsing: the limit is 8 * 1024 * 1024 = 8388608 bytes, so a 9 MiB file
        // fails here.
        if (Stored.size() > MaximumCatalogSize)
        {
            throw std::runtime_error("Catalog data too large.");
        }
        // Decoding as UTF-8 and encoding again turns invalid byte sequences into replacement
        // characters before the JSON parser sees them.
        const QByteArray Bytes = QString::fromUtf8(Stored).toUtf8();
        QJsonParseError ParseError;
        const QJsonDocument Document = QJsonDocument::fromJson(Bytes, &ParseError);
        if (ParseError.error != QJsonParseError::NoError)
        {
            throw std::runtime_error(ParseError.errorString().toStdString());
        }
        // The catalog is parsed into a fresh object and swapped in only on success, so any failure
        // leaves the empty catalog made in the constructor.
        auto pCatalog = std::make_shared<TContentCatalog>();
        if (!pCatalog->fromJsonDocument(Document))
        {
            throw std::runtime_error("Invalid catalog data.");
        }
        m_pContentCatalog = pCatalog;
    }
    // Every failure counts, not only std::runtime_error: a sheet named twice in the metadata
    // raises std::invalid_argument and must not leave a catalog accepted.
    catch (const std::exception& Exception)
    {
        reportError(QStringLiteral("Failed to decode data from '") + CatalogFileName + QStringLiteral("': ") +
                    QString::fromStdString(Exception.what()));
        return;
    }

    // Emitted before the first asset read is scheduled.
    emit spritesheetMetadataComplete(m_pContentCatalog->spritesheetsMetadataManager());

    m_State = EState::LoadingAssets;
    for (const TAsset& Asset : m_pContentCatalog->assets())
    {
        m_Queue.push_back(Asset);
    }
    // A stop flag set before start leaves the queue filled but unread.
    if (!m_Queue.empty() && !m_Stop)
    {
        m_QueueTimer.start();
    }
    // Now reports 0 read of N listed, since the catalog size is known.
    updateProgress();
}

std::shared_ptr<TContentCatalog> TAssetManager::contentCatalog() const
{
    return m_pContentCatalog;
}

void TAssetManager::setStopFlag(bool Stop)
{
    m_Stop = Stop;
}

void TAssetManager::processNextLocalAssetFileInQueue()
{
    if (m_Queue.empty())
    {
        return;
    }
    // The asset is copied before the read and popped after it whatever the outcome, so a failed
    // file is skipped and not retried.
    const TAsset Asset = m_Queue.front();
    readLocalAssetFile(Asset);
    m_Queue.pop_front();
    // The stop flag is checked on every pass, so setting it halts loading after the current file.
    if (!m_Queue.empty() && !m_Stop)
    {
        m_QueueTimer.start();
    }
}

void TAssetManager::reportError(const QString& Reason)
{
    qCritical().noquote() << Reason;
    emit error(Reason);
}

void TAssetManager::updateProgress()
{
    NormalizedProgress Progress;
    // While the catalog is unknown, progress is 0 of 1.
    if (m_State == EState::Initial || m_State == EState::ReadingCatalog)
    {
        Progress.m_AssetsRead = 0;
        Progress.m_AssetsInCatalog = 1;
    }
    else
    {
        Progress.m_AssetsRead = m_ReadAssetFiles.size();
        Progress.m_AssetsInCatalog = qint32(m_pContentCatalog->assets().size());
    }
    emit normalizedProgress(Progress);

    // A valid catalog names each file once, so the set of read names reaching the catalog size
    // means all are done; for example 3 distinct names read of 3 entries completes. The state
    // check announces it only once.
    if (!m_ReadAssetFiles.isEmpty() &&
        m_ReadAssetFiles.size() == qint32(m_pContentCatalog->assets().size()) && m_State != EState::Complete)
    {
        m_State = EState::Complete;
        emit assetsComplete();
    }
}

void TAssetManager::readLocalAssetFile(const TAsset& Asset)
{
    // Runs from the timer: nothing may escape into the event loop.
    try
    {
        // A read failure throws past the emit and the insert, so a failed file never counts as
        // read.
        const auto pBlob = m_pFileSystemHelper->readFile(Asset);
        // The file counts as read only once its handler took it, so that completion is announced
        // after the last asset has been handled and never after a failed one.
        emit assetDataAccessible(Asset, pBlob);
        m_ReadAssetFiles.insert(Asset.m_File);
        updateProgress();
    }
    catch (const std::exception& Exception)
    {
        reportError(QStringLiteral("Failed to access '") + Asset.m_File + QStringLiteral("': ") +
                    QString::fromStdString(Exception.what()));
    }
    catch (...)
    {
        reportError(QStringLiteral("Failed to access '") + Asset.m_File + QStringLiteral("': unknown error"));
    }
}

} // namespace quelm::assets
