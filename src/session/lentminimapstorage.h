#pragma once

#include "creatures/iminimapfieldrefresher.h"
#include "input/iplayermovementminimap.h"

#include <memory>

namespace quelm::minimap
{
class TMinimapTileStorage;
}

namespace quelm::game
{

// The client's minimap tile storage as the creature handler and the movement handler of the
// current session see it, for as long as the game client lends it.
class TLentMinimapStorage : public creatures::IMinimapFieldRefresher, public input::IPlayerMovementMinimap
{
public:
    explicit TLentMinimapStorage(std::shared_ptr<minimap::TMinimapTileStorage> pTileStorage);

    void pullFieldIfOnCurrentFloor(const worldmap::TWorldMapCoordinate& Coordinate) override;
    const input::TWaypointCosts& waypointCosts() const override;
    const input::TBlockedFields& blockedFields() const override;
    // 0 for a field the minimap has not explored, as without a minimap.
    quint16 waypointCost(const worldmap::TWorldMapCoordinate& Coordinate) const override;
    void pruneBlockedFields() override;

private:
    std::shared_ptr<minimap::TMinimapTileStorage> m_pTileStorage;
};

} // namespace quelm::game
