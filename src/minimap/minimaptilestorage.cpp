/*
 * Keeps the explored map as tiles in an ordered map keyed by tile origin. Tiles are filled field
 * by field from the world-map data source and settled by the disk side's replies to load requests.
 * setField creates a missing tile through ensureTile, which emits the load request. The reply
 * either merges the disk data (loadingMinimapTileSucceeded) or only marks the tile settled
 * (loadingMinimapTileFailed). Next to the tiles it keeps a flat waypoint-cost table and a set of
 * blocked fields, which are what the path-search interface returns. Eviction and
 * saveAllTilesToDisk pass settled tiles to dropTile, which takes their costs out of the table
 * before handing them to the disk side; a tile still waiting for its reply is never dropped.
 */
#include "minimap/minimaptilestorage.h"

#include "worldmap/worldmapstorage.h"

namespace quelm::minimap
{

namespace
{

constexpr qint32 TileSize = TMinimapTile::Size;
// Half a tile, 128 fields. ensureTilesOfArea evicts only outside the area widened by this much on
// every side, so tiles within 128 fields of the area's edge stay in memory.
constexpr qint32 AreaMargin = TileSize / 2;
// Floors run from 0 to 15, and tiles exist only for these.
constexpr qint32 HighestFloor = 15;

// The protocol's positions are unsigned; above 2^31 they arrive negative and would be rounded into
// the tile at 0, and a floor outside 0-15 names no tile file.
bool isOnTheMap(const worldmap::TWorldMapCoordinate& Coordinate)
{
    return Coordinate.x >= 0 && Coordinate.y >= 0 && Coordinate.z >= 0 && Coordinate.z <= HighestFloor;
}

// A square centred on the player. For example, with a maximum distance of 10 it runs from
// centre-10 to centre+10, which is 21 fields a side.
constexpr qint32 PathSearchSide = 2 * input::PathSearchMaximumDistance + 1;
const worldmap::TWorldMapExtent PathSearchExtent(PathSearchSide, PathSearchSide, 1);

worldmap::TWorldMapCoordinate pathSearchOrigin(const worldmap::TWorldMapCoordinate& Centre)
{
    return worldmap::TWorldMapCoordinate(Centre.x - input::PathSearchMaximumDistance,
                                         Centre.y - input::PathSearchMaximumDistance, Centre.z);
}

// Both ranges are half-open and summed in 64 bits so that sums near the qint32 limit cannot wrap.
// Only x and y are compared. Example: the tile at x=256 overlaps an area at x=0 of width 257
// (0+257 > 256), but not one of width 256.
bool overlapsTile(const TMinimapTileID& Origin, const worldmap::TWorldMapCoordinate& Coordinate,
                  const worldmap::TWorldMapExtent& Extent)
{
    return qint64(Origin.x) + TileSize > Coordinate.x && qint64(Coordinate.x) + Extent.x > Origin.x &&
           qint64(Origin.y) + TileSize > Coordinate.y && qint64(Coordinate.y) + Extent.y > Origin.y;
}

} // namespace

TMinimapTileStorage::TMinimapTileStorage()
{
    registerMinimapTileMetaTypes();
}

TMinimapTileStorage::~TMinimapTileStorage() = default;

// The set is cleared whenever a non-null source is replaced, including by null. It is not cleared
// on the first assignment from null.
void TMinimapTileStorage::setDataSource(std::shared_ptr<worldmap::TWorldMapStorage> pDataSource)
{
    // The blocked fields are where the creatures of the lending session stood; with its map gone
    // nobody stands there any more.
    if (m_pDataSource && m_pDataSource != pDataSource)
    {
        m_BlockedFields.clear();
    }
    m_pDataSource = std::move(pDataSource);
}

// The floor is stored even without a source. Only a change of floor, never the later arrival of a
// source, causes the whole floor to be read.
void TMinimapTileStorage::setCurrentFloor(qint32 Floor)
{
    const bool Changed = Floor != m_CurrentFloor;
    m_CurrentFloor = Floor;
    if (!Changed || !m_pDataSource)
    {
        return;
    }
    for (const auto& Entry : m_pDataSource->minimapDataOfFloor(Floor))
    {
        const auto& Data = Entry.second;
        // Each entry pairs a coordinate with its minimap data and goes through the same path as a
        // single field.
        setField(Entry.first, Data.colour, Data.waypointCost, Data.isUnpassable, Data.isBlocked);
    }
}

qint32 TMinimapTileStorage::currentFloor() const
{
    return m_CurrentFloor;
}

void TMinimapTileStorage::pullFieldIfOnCurrentFloor(const worldmap::TWorldMapCoordinate& Coordinate)
{
    if (Coordinate.z == m_CurrentFloor)
    {
        pullField(Coordinate);
    }
}

void TMinimapTileStorage::pullField(const worldmap::TWorldMapCoordinate& Coordinate)
{
    if (!m_pDataSource)
    {
        return;
    }
    // A field the source knows nothing about leaves tiles, costs and blocked fields untouched.
    const auto pData = m_pDataSource->minimapDataOfField(Coordinate);
    if (pData)
    {
        setField(Coordinate, pData->colour, pData->waypointCost, pData->isUnpassable, pData->isBlocked);
    }
}

void TMinimapTileStorage::setField(const worldmap::TWorldMapCoordinate& Coordinate, const QColor& Colour,
                                   quint8 Cost, bool IsUnpassable, bool IsBlocked)
{
    // Rejected fields never create a tile or a cost entry.
    if (!isOnTheMap(Coordinate))
    {
        return;
    }
    // A coordinate that passed isOnTheMap has an origin that is on the map too, so ensureTile has
    // created the tile or it already existed, and at() finds it.
    const TMinimapTileID Origin = tileOrigin(Coordinate);
    ensureTile(Origin);
    m_Tiles.at(Origin)->setField(Coordinate, Colour, Cost, IsUnpassable);
    // The set follows the latest report for the field, so a field that is no longer blocked leaves
    // it.
    if (IsBlocked)
    {
        m_BlockedFields.insert(Coordinate);
    }
    else
    {
        m_BlockedFields.erase(Coordinate);
    }
    m_WaypointCosts[Coordinate] = IsUnpassable ? TMinimapTile::UnpassableWaypointCost : Cost;
}

const TMinimapTileStorage::TTiles& TMinimapTileStorage::tiles() const
{
    return m_Tiles;
}

const input::TBlockedFields& TMinimapTileStorage::blockedFields() const
{
    return m_BlockedFields;
}

void TMinimapTileStorage::pruneBlockedFields()
{
    if (!m_pDataSource)
    {
        return;
    }
    // erase returns the following element, so the loop advances without touching an erased
    // iterator.
    for (auto Field = m_BlockedFields.begin(); Field != m_BlockedFields.end();)
    {
        Field = m_pDataSource->isInStoredVolume(*Field) ? std::next(Field) : m_BlockedFields.erase(Field);
    }
}

const input::TWaypointCosts& TMinimapTileStorage::waypointCosts() const
{
    return m_WaypointCosts;
}

void TMinimapTileStorage::setPathSearchCentre(const worldmap::TWorldMapCoordinate& Centre)
{
    m_PathSearchCentre = Centre;
}

void TMinimapTileStorage::clearPathSearchCentre()
{
    m_PathSearchCentre.reset();
}

void TMinimapTileStorage::evictTiles(const worldmap::TWorldMapCoordinate& Coordinate,
                                     const worldmap::TWorldMapExtent& Extent)
{
    for (auto Tile = m_Tiles.begin(); Tile != m_Tiles.end();)
    {
        // Taken before dropTile erases the entry. dropTile then overwrites it with the iterator
        // that erase returns.
        auto Next = std::next(Tile);
        const auto& Origin = Tile->first;
        // To survive for the area, a tile must be on the area's floor or on the current floor, and
        // must also overlap the area in x and y. A tile on the current floor far from the area is
        // still dropped.
        const bool OnKeptFloor = Origin.z == Coordinate.z || Origin.z == m_CurrentFloor;
        const bool keptForTheArea = OnKeptFloor && overlapsTile(Origin, Coordinate, Extent);
        // Without these tiles the known walls around the player would read as unexplored, and a
        // path would lead straight into them.
        const bool keptForThePath =
            m_PathSearchCentre && Origin.z == m_PathSearchCentre->z &&
            overlapsTile(Origin, pathSearchOrigin(*m_PathSearchCentre), PathSearchExtent);
        // A tile whose load reply has not come yet is kept in every case, so its disk data can
        // still be merged into it.
        if (!keptForTheArea && !keptForThePath && Tile->second->isLoadFinished())
        {
            dropTile(Tile, Next);
        }
        Tile = Next;
    }
}

void TMinimapTileStorage::ensureTilesOfArea(const worldmap::TWorldMapCoordinate& Coordinate,
                                            const worldmap::TWorldMapExtent& Extent)
{
    // Eviction tests against the area widened by 128 fields. Example: an area at x=1000 of width
    // 200 keeps tiles overlapping x=872 to 1327. Only the unwidened area is then filled, so the
    // margin keeps tiles but loads none.
    evictTiles(
        worldmap::TWorldMapCoordinate(Coordinate.x - AreaMargin, Coordinate.y - AreaMargin, Coordinate.z),
        worldmap::TWorldMapExtent(Extent.x + 2 * AreaMargin, Extent.y + 2 * AreaMargin, Extent.z));
    ensureTilesCovering(Coordinate, Extent);
    if (m_PathSearchCentre)
    {
        // Tiles of the path-search square are loaded on its centre's floor, even when that is not
        // the area's floor.
        ensureTilesCovering(pathSearchOrigin(*m_PathSearchCentre), PathSearchExtent);
    }
}

void TMinimapTileStorage::ensureTilesCovering(const worldmap::TWorldMapCoordinate& Coordinate,
                                              const worldmap::TWorldMapExtent& Extent)
{
    // The first and last tiles are those of the two opposite corners. Example: x=200 with width
    // 100 gives tiles at x=0 and x=256 (the origin of 299). Tiles are created only on
    // Coordinate.z, and the 64-bit loop variables cannot wrap when stepping past the last origin.
    const auto First = tileOrigin(Coordinate);
    const auto Last = tileOrigin(worldmap::TWorldMapCoordinate(
        Coordinate.x + Extent.x - 1, Coordinate.y + Extent.y - 1, Coordinate.z + Extent.z - 1));
    for (qint64 Y = First.y; Y <= Last.y; Y += TileSize)
    {
        for (qint64 X = First.x; X <= Last.x; X += TileSize)
        {
            ensureTile(TMinimapTileID(qint32(X), qint32(Y), Coordinate.z));
        }
    }
}

void TMinimapTileStorage::ensureTileOf(const worldmap::TWorldMapCoordinate& Coordinate)
{
    ensureTile(tileOrigin(Coordinate));
}

void TMinimapTileStorage::ensureTile(const TMinimapTileID& Origin)
{
    // A duplicate request does nothing, so each tile gets one load request while it stays in the
    // map. After it is dropped, a later ensure requests it again.
    if (!isOnTheMap(Origin) || m_Tiles.count(Origin) != 0)
    {
        return;
    }
    m_Tiles.emplace(Origin, std::make_shared<TMinimapTile>(Origin));
    emit startLoadingMinimapTileFromDisk(Origin);
}

void TMinimapTileStorage::removeCostsOfTile(const TMinimapTileID& Origin)
{
    // Costs enter the table only with a field of a kept tile, so the tile's known fields are the
    // entries to remove; scanning the whole table instead made saving many tiles quadratic.
    const auto Tile = m_Tiles.find(Origin);
    if (Tile == m_Tiles.end())
    {
        return;
    }
    const QImage Costs = Tile->second->waypointCostImage();
    for (qint32 Row = 0; Row < TileSize; ++Row)
    {
        // An Indexed8 line holds one byte per field, so pLine[Column] is the cost of the field at
        // (Origin.x+Column, Origin.y+Row).
        const uchar* pLine = Costs.constScanLine(Row);
        for (qint32 Column = 0; Column < TileSize; ++Column)
        {
            if (pLine[Column] != TMinimapTile::UnknownWaypointCost)
            {
                m_WaypointCosts.erase(
                    worldmap::TWorldMapCoordinate(Origin.x + Column, Origin.y + Row, Origin.z));
            }
        }
    }
}

void TMinimapTileStorage::exportCostsOfTile(const TMinimapTileID& Origin)
{
    const auto Tile = m_Tiles.find(Origin);
    if (Tile != m_Tiles.end())
    {
        // Known costs from the tile overwrite any table entries for the same fields.
        Tile->second->exportWaypointCosts(m_WaypointCosts);
    }
}

void TMinimapTileStorage::loadingMinimapTileSucceeded(const TMinimapTile& MinimapTileFromDisk)
{
    // A reply for a tile that is no longer in the map is ignored.
    const auto Tile = m_Tiles.find(MinimapTileFromDisk.origin());
    if (Tile == m_Tiles.end())
    {
        return;
    }
    Tile->second->merge(MinimapTileFromDisk);
    // Exporting after the merge puts the fields known only from disk into the table too.
    Tile->second->exportWaypointCosts(m_WaypointCosts);
    emit existingDataHasChanged();
}

void TMinimapTileStorage::loadingMinimapTileFailed(TMinimapTileID MinimapTileID)
{
    const auto Tile = m_Tiles.find(MinimapTileID);
    if (Tile != m_Tiles.end())
    {
        // The tile keeps only what was learned in memory and from now on may be evicted or saved.
        Tile->second->setLoadFinished();
    }
}

void TMinimapTileStorage::saveAllTilesToDisk()
{
    // Unlike evictTiles, there is no area or path test here: every settled tile is dropped.
    for (auto Tile = m_Tiles.begin(); Tile != m_Tiles.end();)
    {
        auto Next = std::next(Tile);
        if (Tile->second->isLoadFinished())
        {
            dropTile(Tile, Next);
        }
        Tile = Next;
    }
}

void TMinimapTileStorage::dropTile(TTiles::iterator Tile, TTiles::iterator& Next)
{
    // The shared pointer is copied so the tile outlives its map entry until it has been emitted.
    const auto pTile = Tile->second;
    // This must run before the erase, because removeCostsOfTile finds the tile through m_Tiles and
    // would remove nothing afterwards.
    removeCostsOfTile(Tile->first);
    Next = m_Tiles.erase(Tile);
    // A tile of unknown fields only puts a file on disk for a place the player never saw.
    if (pTile->knowsAnyField())
    {
        emit startSavingMinimapTileToDisk(pTile);
    }
}

} // namespace quelm::minimap
