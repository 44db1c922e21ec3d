#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "gamemodel/worldmapcoordinate.h"

#include <QtGlobal>

namespace quelm::worldmap
{

// A sprite of the frame while its order value is worked out.
struct TSpriteDrawRecord
{
    appearances::TSpriteInfoPointer m_pSpriteInfo;
    // The field the record is ordered at (a lying object's field for what stands next to it).
    TWorldMapCoordinate m_Coordinate;
    qint32 m_StackIndex = 0;
    // 4 bits: the own stack index of a record moved onto a lying object's field.
    quint8 m_SecondaryIndex = 0;
    // 3 bits.
    quint8 m_LayerGroup = 0;
    // 4 bits.
    quint8 m_SubOrder = 0;
    // 2 bits.
    quint8 m_PartOrder = 0;
    // Top-left corner of the sprite in map pixels.
    qint32 m_PixelX = 0;
    qint32 m_PixelY = 0;
};

} // namespace quelm::worldmap
