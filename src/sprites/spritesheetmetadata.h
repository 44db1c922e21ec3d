#pragma once

#include "sprites/spritesheettypes.h"

#include <QtGlobal>

namespace quelm::sprites
{

// One sheet of the catalog: its file name, its inclusive sprite id range and its sprite layout.
struct TSpritesheetMetadata
{
    TSpritesheetID m_Name;
    quint32 m_FirstSpriteID = 0;
    quint32 m_LastSpriteID = 0;
    qint32 m_Layout = 0;
};

} // namespace quelm::sprites
