#pragma once

#include "gamemodel/ipathsearchmap.h"
#include "minimap/minimaptile.h"
#include "worldmap/iminimapfieldsink.h"

#include <QtCore/QObject>

#include <map>
#include <memory>
#include <optional>

namespace quelm::worldmap
{
class TWorldMapStorage;
}

namespace quelm::minimap
{

// The explored map in tiles of 256 x 256 fields per floor, created once for the process and lent
// to each game session. Fields arrive one by one from the world map (or as whole tiles from the
// legacy import); tiles are loaded from disk when first needed and handed to the disk side for
// saving when dropped. The waypoint costs and blocked fields feed the path search.
class TMinimapTileStorage : public QObject, public worldmap::IMinimapFieldSink, public input::IPathSearchMap
{
    Q_OBJECT

public:
    using TTiles = std::map<worldmap::TWorldMapCoordinate, std::shared_ptr<TMinimapTile>>;

    TMinimapTileStorage();
    ~TMinimapTileStorage() override;

    // May be null (no session).
    virtual void setDataSource(std::shared_ptr<worldmap::TWorldMapStorage> pDataSource);
    // On a change of floor every field of that floor is read from the data source.
    void setCurrentFloor(qint32 Floor) override;
    virtual qint32 currentFloor() const;
    void pullFieldIfOnCurrentFloor(const worldmap::TWorldMapCoordinate& Coordinate) override;
    virtual void pullField(const worldmap::TWorldMapCoordinate& Coordinate);
    // The hash gets the cost as given (not limited to 250), or 255 when unpassable.
    virtual void setField(const worldmap::TWorldMapCoordinate& Coordinate, const QColor& Colour, quint8 Cost,
                          bool IsUnpassable, bool IsBlocked);
    virtual const TTiles& tiles() const;
    const input::TBlockedFields& blockedFields() const override;
    // Drops the blocked fields that the world map no longer holds.
    virtual void pruneBlockedFields();
    const input::TWaypointCosts& waypointCosts() const override;
    // Saves and drops every settled tile that is neither on the area's floor or the current floor
    // nor overlapping the area; a tile that knows no field is dropped unsaved.
    virtual void evictTiles(const worldmap::TWorldMapCoordinate& Coordinate,
                            const worldmap::TWorldMapExtent& Extent);
    // The player's field: the tiles that the path search around it reads are never evicted, and
    // the next area that is ensured loads the missing ones.
    virtual void setPathSearchCentre(const worldmap::TWorldMapCoordinate& Centre);
    // No player: no tiles are kept or loaded for a path search.
    virtual void clearPathSearchCentre();
    // Keeps the tiles of the area (with a margin of 128 fields) and loads the missing ones.
    virtual void ensureTilesOfArea(const worldmap::TWorldMapCoordinate& Coordinate,
                                   const worldmap::TWorldMapExtent& Extent);
    virtual void ensureTileOf(const worldmap::TWorldMapCoordinate& Coordinate);
    virtual void ensureTile(const TMinimapTileID& Origin);
    virtual void removeCostsOfTile(const TMinimapTileID& Origin);
    virtual void exportCostsOfTile(const TMinimapTileID& Origin);

public slots:
    // What the tile storage learned meanwhile wins over the disk data.
    virtual void loadingMinimapTileSucceeded(const quelm::minimap::TMinimapTile& MinimapTileFromDisk);
    virtual void loadingMinimapTileFailed(quelm::minimap::TMinimapTileID MinimapTileID);
    // Tiles still loading stay in memory; tiles that know no field are dropped unsaved.
    virtual void saveAllTilesToDisk();

signals:
    void startLoadingMinimapTileFromDisk(quelm::minimap::TMinimapTileID MinimapTileID);
    void startSavingMinimapTileToDisk(std::shared_ptr<quelm::minimap::TMinimapTile> pMinimapTile);
    void existingDataHasChanged();

private:
    void ensureTilesCovering(const worldmap::TWorldMapCoordinate& Coordinate,
                             const worldmap::TWorldMapExtent& Extent);
    void dropTile(TTiles::iterator Tile, TTiles::iterator& Next);

    std::shared_ptr<worldmap::TWorldMapStorage> m_pDataSource;
    TTiles m_Tiles;
    input::TBlockedFields m_BlockedFields;
    input::TWaypointCosts m_WaypointCosts;
    qint32 m_CurrentFloor = 0;
    std::optional<worldmap::TWorldMapCoordinate> m_PathSearchCentre;
};

} // namespace quelm::minimap
