#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "gamemodel/worldmapsubfieldextent.h"
#include "shared/coordinate.h"

#include <QtGlobal>

namespace quelm::appearances
{
class TAppearanceType;
}

namespace quelm::worldmap
{

// One sprite the world map draws this frame. Kept here, below the world map in the build order,
// because the appearance instances append their own commands.
struct TSpriteDrawCommand
{
    const appearances::TAppearanceType* m_pAppearanceType = nullptr;
    appearances::TSpriteInfoPointer m_pSpriteInfo;
    ::shared::TCoordinate m_Field;
    TWorldMapSubfieldExtent m_Displacement;
    TWorldMapSubfieldExtent m_MovementOffset;
    quint8 m_Layer = 0;
    // Set when the command draws an outfit or a creature.
    bool m_Outfit = false;
};

} // namespace quelm::worldmap
