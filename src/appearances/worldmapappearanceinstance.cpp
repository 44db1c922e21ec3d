#include "appearances/worldmapappearanceinstance.h"

#include <utility>

namespace quelm::appearances
{

void TWorldMapAppearanceInstance::appendDrawCommands(
    const ::shared::TCoordinate& Coordinate, std::vector<worldmap::TSpriteDrawCommand>& Commands) const
{
    worldmap::TSpriteDrawCommand Command;
    Command.m_pAppearanceType = appearanceType();
    Command.m_pSpriteInfo = currentSpriteInfo();
    Command.m_Field = ::shared::TCoordinate(Coordinate.x, Coordinate.y, Coordinate.z);
    Command.m_Displacement = displacement();
    Command.m_MovementOffset = movementOffset();
    Command.m_Layer = 0;
    Command.m_Outfit = isOutfit();
    // Moved: the sprite info is shared, and every copy of the pointer costs.
    Commands.push_back(std::move(Command));
}

} // namespace quelm::appearances
