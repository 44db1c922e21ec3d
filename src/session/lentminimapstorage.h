#pragma once

#include "creatures/iminimapfieldrefresher.h"
#include "input/iplayermovementminimap.h"
#include "worldmap/iminimapfieldsink.h"

#include <functional>
#include <memory>

namespace quelm::minimap
{
class TMinimapTileStorage;
}

namespace quelm::game
{

// The client's minimap tile storage as the map, creature and movement handlers of the current
// session see it, for as long as the game client lends it. Until a minimap view asks for the tiles
// it shows, the tiles around the player are the ones kept: the rest are saved and dropped as the
// player moves, so that memory does not grow with the way walked.
class TLentMinimapStorage : public creatures::IMinimapFieldRefresher,
                            public input::IPlayerMovementMinimap,
                            public worldmap::IMinimapFieldSink
{
public:
    // The map handler sets the floor after every change of the player's position, which
    // PlayerPosition gives.
    TLentMinimapStorage(std::shared_ptr<minimap::TMinimapTileStorage> pTileStorage,
                        std::function<worldmap::TWorldMapCoordinate()> PlayerPosition);
    // Ends the loan: the storage no longer reads the session's world map.
    void handBack();

    void setCurrentFloor(qint32 Floor) override;
    void pullFieldIfOnCurrentFloor(const worldmap::TWorldMapCoordinate& Coordinate) override;
    const input::TWaypointCosts& waypointCosts() const override;
    const input::TBlockedFields& blockedFields() const override;
    // 0 for a field the minimap has not explored, as without a minimap.
    quint16 waypointCost(const worldmap::TWorldMapCoordinate& Coordinate) const override;
    void pruneBlockedFields() override;

private:
    std::shared_ptr<minimap::TMinimapTileStorage> m_pTileStorage;
    std::function<worldmap::TWorldMapCoordinate()> m_PlayerPosition;
};

} // namespace quelm::game
