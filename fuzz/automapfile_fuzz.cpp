// A file of the previous client's automap folder as the one-time import reads it: no input may
// crash the reader, a tile it yields is settled and shaped like every tile, and it yields no more
// markers than the bytes can hold.
#include "minimap/minimaptile.h"
#include "minimap/standaloneclientminimapconverter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    static const bool Initialised = []
    {
        qInstallMessageHandler(dropMessages);
        return true;
    }();
    (void)Initialised;
    const QByteArray Input(reinterpret_cast<const char*>(pData), static_cast<int>(Size));
    const quelm::worldmap::TWorldMapCoordinate Origin(32768, 31744, 7);
    const auto Content = quelm::minimap::TStandAloneClientMinimapConverter::parseAutomapContent(
        Input, Origin, QStringLiteral("fuzz"));
    if (!Content)
    {
        return 0;
    }
    const auto& Tile = *Content->pTile;
    if (Tile.origin() != Origin || !Tile.isLoadFinished() ||
        !quelm::minimap::TMinimapTile::hasTileImageFormat(Tile.colourImage()) ||
        !quelm::minimap::TMinimapTile::hasTileImageFormat(Tile.waypointCostImage()))
    {
        std::abort();
    }
    const std::size_t MarkerBytes = Size > 131076 ? Size - 131076 : 0;
    if (Content->markers.size() > MarkerBytes / 14)
    {
        std::abort();
    }
    for (const auto& Marker : Content->markers)
    {
        if (Marker.coordinate.z != Origin.z)
        {
            std::abort();
        }
    }
    return 0;
}
