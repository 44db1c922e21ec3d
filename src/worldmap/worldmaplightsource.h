#pragma once

#include "gamemodel/worldmapsubfieldcoordinate.h"

#include <QColor>
#include <QtGlobal>

namespace quelm::worldmap
{

// A light of an object or a creature, where its owner is drawn.
struct TWorldMapLightSource
{
    TWorldMapSubfieldCoordinate m_Position;
    // The radius in fields.
    quint8 m_Brightness = 0;
    QColor m_Colour;
};

} // namespace quelm::worldmap
