/*
 * Schedules TMinimapDiskIO's synchronous calls on a private pool of one thread, so they run off
 * the caller's thread in the order they were queued. Each load attaches a QFutureWatcher. Its
 * finished signal is connected with this object as context, so the result is handled on this
 * object's thread, where the success or failure signal is emitted. Saves are queued without a
 * watcher. Watchers stay in m_PendingWatchers until their result is reported, so the destructor
 * can delete any that never were.
 */
#include "minimap/minimapdiskioasync.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>

namespace quelm::minimap
{

TMinimapDiskIOAsync::TMinimapDiskIOAsync(std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper)
    : TMinimapDiskIO(std::move(pFileSystemHelper)), m_pThreadPool(std::make_shared<QThreadPool>())
{
    // With one thread, tasks run first in, first out, and m_MarkerWritesBlocked is only ever
    // touched from that thread.
    m_pThreadPool->setMaxThreadCount(1);
    // Queued work must not wait for an idle thread to come back; the one thread is kept.
    m_pThreadPool->setExpiryTimeout(-1);
}

TMinimapDiskIOAsync::~TMinimapDiskIOAsync()
{
    // The tasks use this object; every queued write reaches the disk before it goes.
    m_pThreadPool->waitForDone();
    // These are watchers whose finished signal was not yet delivered by the event loop.
    for (QObject* pWatcher : m_PendingWatchers)
    {
        delete pWatcher;
    }
}

void TMinimapDiskIOAsync::loadTile(TMinimapTileID MinimapTileID)
{
    auto* pWatcher = new QFutureWatcher<std::shared_ptr<TMinimapTile>>();
    m_PendingWatchers.insert(pWatcher);
    connect(pWatcher, &QFutureWatcherBase::finished, this,
            [this, MinimapTileID, pWatcher]
            {
                // The result is taken before the watcher is scheduled for deletion.
                const auto pTile = pWatcher->result();
                m_PendingWatchers.erase(pWatcher);
                pWatcher->deleteLater();
                if (pTile)
                {
                    emit loadingMinimapTileSucceeded(*pTile);
                }
                else
                {
                    emit loadingMinimapTileFailed(MinimapTileID);
                }
            });
    // The future is set after the connection is made, so the finished signal cannot be missed.
    pWatcher->setFuture(
        QtConcurrent::run(m_pThreadPool.get(), [this, MinimapTileID]
                          { return synchronouslyLoadTileFromFileSystemIfPossible(MinimapTileID); }));
}

void TMinimapDiskIOAsync::saveTile(std::shared_ptr<TMinimapTile> pMinimapTile)
{
    // A null tile is dropped without a message.
    if (!pMinimapTile)
    {
        return;
    }
    // Capturing the shared pointer keeps the tile alive until the write runs.
    QtConcurrent::run(m_pThreadPool.get(),
                      [this, pMinimapTile] { synchronouslySaveTileToFileSystemIfPossible(*pMinimapTile); });
}

void TMinimapDiskIOAsync::loadMarkers()
{
    auto* pWatcher = new QFutureWatcher<std::shared_ptr<MinimapMarkerFileContent>>();
    m_PendingWatchers.insert(pWatcher);
    connect(pWatcher, &QFutureWatcherBase::finished, this,
            [this, pWatcher]
            {
                const auto pContent = pWatcher->result();
                m_PendingWatchers.erase(pWatcher);
                pWatcher->deleteLater();
                // A null result, from a read failure, emits nothing. A corrupt file gives an empty
                // content, which is still reported.
                if (pContent)
                {
                    emit loadingMinimapMarkersSucceeded(*pContent);
                }
            });
    pWatcher->setFuture(
        QtConcurrent::run(m_pThreadPool.get(),
                          [this] { return synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible(); }));
}

void TMinimapDiskIOAsync::saveMarkers(std::shared_ptr<MinimapMarkerFileContent> pFileContent)
{
    if (!pFileContent)
    {
        return;
    }
    QtConcurrent::run(m_pThreadPool.get(), [this, pFileContent]
                      { synchronouslySaveMinimapMarkerFileContentToDiskIfPossible(*pFileContent); });
}

void TMinimapDiskIOAsync::waitForDone()
{
    // This waits only for pool tasks. The finished handlers still need the event loop before they
    // report.
    m_pThreadPool->waitForDone();
}

} // namespace quelm::minimap
