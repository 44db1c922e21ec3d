#include "session/lentminimapstorage.h"

#include "minimap/minimaptilestorage.h"

#include <utility>

namespace quelm::game
{

TLentMinimapStorage::TLentMinimapStorage(std::shared_ptr<minimap::TMinimapTileStorage> pTileStorage)
    : m_pTileStorage(std::move(pTileStorage))
{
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
    const auto found = costs.find(Coordinate);
    return found == costs.end() ? quint16(0) : found->second;
}

void TLentMinimapStorage::pruneBlockedFields()
{
    m_pTileStorage->pruneBlockedFields();
}

} // namespace quelm::game
