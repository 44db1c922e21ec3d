/*
 * Builds minimap markers and tells a player's marker from a server's by its timestamp.
 */
#include "gamemodel/minimapmarker.h"

namespace quelm::minimap
{

TMinimapMarker::TMinimapMarker()
    : coordinate(0, 0, 0), lastModified(QDateTime::fromSecsSinceEpoch(0, Qt::UTC))
{
}

TMinimapMarker::TMinimapMarker(const worldmap::TWorldMapCoordinate& Coordinate, std::uint8_t Symbol,
                               const QString& Text, const QDateTime& LastModified)
    : coordinate(Coordinate), symbol(Symbol), text(Text), lastModified(LastModified)
{
}

bool TMinimapMarker::isSetByThePlayer() const
{
    // A default-constructed marker, stamped with the epoch, and one with an invalid time both
    // count as set by the player.
    return !lastModified.isValid() || lastModified.toMSecsSinceEpoch() <= 0;
}

} // namespace quelm::minimap
