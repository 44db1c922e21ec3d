/*
 * Adapts one shared minimap tile storage to the session's field-refresher, movement and field-sink
 * interfaces, mostly by forwarding each call to it. setCurrentFloor adds one step: after changing
 * the floor, it asks the storage to keep a square of tiles centred on the player, whose position
 * comes from the supplied callback. handBack only detaches the storage's data source.
 */
#include "session/lentminimapstorage.h"

#include "minimap/minimaptilestorage.h"

#include <utility>

namespace quelm::game
{

namespace
{

// One tile's width around the player; the storage keeps another half tile on each side.
constexpr qint32 KeptHalfWidth = minimap::TMinimapTile::Size / 2;

} // namespace

TLentMinimapStorage::TLentMinimapStorage(std::shared_ptr<minimap::TMinimapTileStorage> pTileStorage,
                                         std::function<worldmap::TWorldMapCoordinate()> PlayerPosition)
    : m_pTileStorage(std::move(pTileStorage)), m_PlayerPosition(std::move(PlayerPosition))
{
}

void TLentMinimapStorage::handBack()
{
    // Only the data source is cleared; m_pTileStorage is still held, so later calls still reach
    // the storage.
    m_pTileStorage->setDataSource(nullptr);
}

void TLentMinimapStorage::setCurrentFloor(qint32 Floor)
{
    m_pTileStorage->setCurrentFloor(Floor);
    // Without a position callback only the floor changes and no area is requested.
    if (!m_PlayerPosition)
    {
        return;
    }
    const worldmap::TWorldMapCoordinate Player = m_PlayerPosition();
    // The square starts KeptHalfWidth below the player's x and y, spans 2 * KeptHalfWidth on each
    // axis and covers one z, the player's own; with a KeptHalfWidth of 16, a player at x 500 gets
    // x 484 onward over 32 fields.
    m_pTileStorage->ensureTilesOfArea(
        worldmap::TWorldMapCoordinate(Player.x - KeptHalfWidth, Player.y - KeptHalfWidth, Player.z),
        worldmap::TWorldMapExtent(2 * KeptHalfWidth, 2 * KeptHalfWidth, 1));
}

void TLentMinimapStorage::pullFieldIfOnCurrentFloor(const worldmap::TWorldMapCoordinate& Coordinate)
{
    m_pTileStorage->pullFieldIfOnCurrentFloor(Coordinate);
}

const input::TWaypointCosts& TLentMinimapStorage::waypointCosts() const
{
    return m_pTileStorage->waypointCosts();
}

const input::TBlockedFields& TLentMinimapStorage::blockedFields() const
{
    return m_pTileStorage->blockedFields();
}

quint16 TLentMinimapStorage::waypointCost(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    const input::TWaypointCosts& costs = m_pTileStorage->waypointCosts();
    // Looks the field up in the storage's own cost map by reference; a field with no entry yields
    // 0.
    const auto found = costs.find(Coordinate);
    return found == costs.end() ? quint16(0) : found->second;
}

void TLentMinimapStorage::pruneBlockedFields()
{
    m_pTileStorage->pruneBlockedFields();
}

} // namespace quelm::game
