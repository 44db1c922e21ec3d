#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>

namespace quelm::minimap
{

// A symbol and a short text pinned to one field of the minimap.
class TMinimapMarker
{
public:
    TMinimapMarker();
    TMinimapMarker(const worldmap::TWorldMapCoordinate& Coordinate, std::uint8_t Symbol, const QString& Text,
                   const QDateTime& LastModified);
    TMinimapMarker(const TMinimapMarker&) = default;
    TMinimapMarker& operator=(const TMinimapMarker&) = default;

    worldmap::TWorldMapCoordinate coordinate;
    std::uint8_t symbol = 0;
    QString text;
    QDateTime lastModified;
};

} // namespace quelm::minimap
