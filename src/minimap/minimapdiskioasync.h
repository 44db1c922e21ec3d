#pragma once

#include "minimap/minimapdiskio.h"

#include <QtCore/QThreadPool>

#include <memory>
#include <set>

class QObject;

namespace quelm::minimap
{

// Runs the disk work on a private pool of exactly one thread, in the order it was asked for, so
// that a save queued before a load of the same file is on disk first. Results are reported on
// the thread of this object (the GUI thread). Destroying it waits for every queued write.
class TMinimapDiskIOAsync : public TMinimapDiskIO
{
    Q_OBJECT

public:
    explicit TMinimapDiskIOAsync(std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper);
    ~TMinimapDiskIOAsync() override;

public slots:
    void loadTile(quelm::minimap::TMinimapTileID MinimapTileID) override;
    void saveTile(std::shared_ptr<quelm::minimap::TMinimapTile> pMinimapTile) override;
    void loadMarkers() override;
    void saveMarkers(std::shared_ptr<quelm::minimap::MinimapMarkerFileContent> pFileContent) override;
    void waitForDone() override;

private:
    std::shared_ptr<QThreadPool> m_pThreadPool;
    // Watchers of reads whose result has not been reported yet.
    std::set<QObject*> m_PendingWatchers;
};

} // namespace quelm::minimap
