// A minimap tile read from disk: the bytes are both images of one tile. No input may crash the
// reader; a tile it accepts has two 256 x 256 Indexed8 images and reads back unchanged after it
// is written.
#include "minimap/minimapdiskio.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// Discards Qt's log output, so warnings from rejected images do not flood the run's output.
void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Only the synchronous reads and writes are used here.
class TSynchronousDiskIO : public quelm::minimap::TMinimapDiskIO
{
public:
    using TMinimapDiskIO::TMinimapDiskIO;

    // The asynchronous entry points do nothing; the target only calls the synchronous load and
    // save.
    void loadTile(quelm::minimap::TMinimapTileID) override {}
    void saveTile(std::shared_ptr<quelm::minimap::TMinimapTile>) override {}
    void loadMarkers() override {}
    void saveMarkers(std::shared_ptr<quelm::minimap::MinimapMarkerFileContent>) override {}
    void waitForDone() override {}
};

void writeFile(const QString& Path, const QByteArray& Bytes)
{
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    // The directory, helper and disk I/O are made once and reused by every run; each run
    // overwrites the same two files.
    static QTemporaryDir Directory;
    static const bool Initialised = []
    {
        qInstallMessageHandler(dropMessages);
        return Directory.isValid();
    }();
    if (!Initialised)
    {
        std::abort();
    }
    static auto pHelper = std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
        QDir(Directory.path()), std::make_shared<::shared::TFileSystemHelper>());
    static TSynchronousDiskIO DiskIO(pHelper);

    const QByteArray Input(reinterpret_cast<const char*>(pData), static_cast<int>(Size));
    // A fixed coordinate means every run writes to the same two paths, replacing the previous
    // run's files.
    const quelm::worldmap::TWorldMapCoordinate Origin(256, 512, 7);
    // The same bytes serve as both the colour image and the waypoint-cost image.
    writeFile(pHelper->getMinimapColorImagePath(Origin), Input);
    writeFile(pHelper->getMinimapWaypointCostImagePath(Origin), Input);

    // A null tile means the reader refused the input, which is an allowed outcome and not a fault.
    const auto pTile = DiskIO.synchronouslyLoadTileFromFileSystemIfPossible(Origin);
    if (!pTile)
    {
        return 0;
    }
    if (!quelm::minimap::TMinimapTile::hasTileImageFormat(pTile->colourImage()) ||
        !quelm::minimap::TMinimapTile::hasTileImageFormat(pTile->waypointCostImage()) ||
        !pTile->isLoadFinished())
    {
        std::abort();
    }
    // Saving replaces both files with the tile's own encoding. The reload from those files must
    // then give images equal to the ones in memory.
    DiskIO.synchronouslySaveTileToFileSystemIfPossible(*pTile);
    const auto pReread = DiskIO.synchronouslyLoadTileFromFileSystemIfPossible(Origin);
    if (!pReread || pReread->colourImage() != pTile->colourImage() ||
        pReread->waypointCostImage() != pTile->waypointCostImage())
    {
        std::abort();
    }
    // Returning 0 leaves the two files on disk; the next run overwrites them.
    return 0;
}
