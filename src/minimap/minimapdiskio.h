#pragma once

#include "minimap/minimapmarkerfilecontent.h"
#include "minimap/minimaptile.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::shared
{
class TQuelmFileSystemHelper;
}

namespace quelm::minimap
{

// Reads and writes the minimap's files in the client's minimap folder: two palette PNGs per tile
// and the marker file. Tile images other than 256 x 256 Indexed8 are refused; a marker file
// that does not parse is kept aside and never overwritten.
class TMinimapDiskIO : public QObject
{
    Q_OBJECT

public:
    explicit TMinimapDiskIO(std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper);
    ~TMinimapDiskIO() override;

    // Null when either image is missing, unreadable or of another size or format.
    std::shared_ptr<TMinimapTile>
    synchronouslyLoadTileFromFileSystemIfPossible(const worldmap::TWorldMapCoordinate& Origin);
    void synchronouslySaveTileToFileSystemIfPossible(const TMinimapTile& Tile);
    // An empty content for a missing or empty file and for a corrupt one, which is first renamed
    // to a backup named in the warning; null when the file cannot be read at all.
    std::shared_ptr<MinimapMarkerFileContent> synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible();
    // Refused while a corrupt marker file could not be put aside, so it is never overwritten, and
    // for a content larger than the loader accepts, which would lose every marker at the next start.
    void
    synchronouslySaveMinimapMarkerFileContentToDiskIfPossible(const MinimapMarkerFileContent& FileContent);

public slots:
    virtual void loadTile(quelm::minimap::TMinimapTileID MinimapTileID) = 0;
    virtual void saveTile(std::shared_ptr<quelm::minimap::TMinimapTile> pMinimapTile) = 0;
    virtual void loadMarkers() = 0;
    virtual void saveMarkers(std::shared_ptr<quelm::minimap::MinimapMarkerFileContent> pFileContent) = 0;
    // Blocks until every queued read and write is done.
    virtual void waitForDone() = 0;

signals:
    void loadingMinimapTileSucceeded(const quelm::minimap::TMinimapTile& MinimapTile);
    void loadingMinimapTileFailed(quelm::minimap::TMinimapTileID MinimapTileID);
    void
    loadingMinimapMarkersSucceeded(const quelm::minimap::MinimapMarkerFileContent& MinimapMarkersFileContent);

private:
    bool putCorruptMarkerFileAside(const QString& Reason);

    std::shared_ptr<shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    // Touched only by the marker operations, which all run on one thread.
    bool m_MarkerWritesBlocked = false;
};

} // namespace quelm::minimap
