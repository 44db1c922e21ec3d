#pragma once

#include "gamemodel/minimapmarker.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace quelm::minimap
{

class TMinimapDiskIO;
class TMinimapMarkerStorage;
class TMinimapTile;
class TMinimapTileStorage;

// Imports, once, the explored map and the markers of the previous standalone client: one file per
// tile named by its tile number (XXXYYYZZ), holding 65536 colour indices and 65536 waypoint
// costs column by column, then optionally markers. Only files whose names parse and whose size
// is within bounds are read; what the new client already knows (tiles on disk or in memory,
// markers) is never replaced.
class TStandAloneClientMinimapConverter
{
public:
    static constexpr int MaximumFileCount = 20000;
    static constexpr qint64 MaximumFileSize = 4 * 1024 * 1024;
    static constexpr int TilesBetweenWaits = 50;

    // What one automap file holds.
    struct TAutomapContent
    {
        std::shared_ptr<TMinimapTile> pTile;
        std::vector<TMinimapMarker> markers;
    };

    TStandAloneClientMinimapConverter(std::shared_ptr<TMinimapTileStorage> pTileStorage,
                                      std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage,
                                      std::shared_ptr<TMinimapDiskIO> pDiskIO);
    virtual ~TStandAloneClientMinimapConverter();

    virtual void importAutomapDirectory(const QString& Path);
    virtual void readAutomapFile(const QFileInfo& FileInfo);

    // The tile origin named by an eight-digit base name, or none.
    static std::optional<worldmap::TWorldMapCoordinate> tileOriginOfName(const QString& BaseName);
    // None when the colour or cost section is short (logged with Path); markers end at the first
    // incomplete record (logged too).
    static std::optional<TAutomapContent> parseAutomapContent(const QByteArray& Bytes,
                                                              const worldmap::TWorldMapCoordinate& Origin,
                                                              const QString& Path);

private:
    std::shared_ptr<TMinimapTileStorage> m_pTileStorage;
    std::shared_ptr<TMinimapMarkerStorage> m_pMarkerStorage;
    std::shared_ptr<TMinimapDiskIO> m_pDiskIO;
    int m_ImportedTileCount = 0;
    // Origins saved by this import, so that a second file of one tile reads the first one's result.
    std::set<worldmap::TWorldMapCoordinate> m_ImportedOrigins;
};

} // namespace quelm::minimap
