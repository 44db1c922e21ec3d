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

    // The marker dialog and the import of the previous client's markers stamp a marker with the
    // Unix epoch; a server's marker carries its arrival time.
    bool isSetByThePlayer() const;

    worldmap::TWorldMapCoordinate coordinate;
    std::uint8_t symbol = 0;
    QString text;
    QDateTime lastModified;
};

} // namespace quelm::minimap
