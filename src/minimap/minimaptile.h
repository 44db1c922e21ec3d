#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtCore/QMetaType>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>
#include <unordered_map>

namespace quelm::minimap
{

// Tiles are named by their origin.
using TMinimapTileID = worldmap::TWorldMapCoordinate;
using TMinimapWaypointCosts =
    std::unordered_map<worldmap::TWorldMapCoordinate, quint16, worldmap::TWorldMapCoordinateHashFunctor>;

// The origin of the tile that holds a field: x and y rounded toward zero to a multiple of 256.
worldmap::TWorldMapCoordinate tileOrigin(const worldmap::TWorldMapCoordinate& Coordinate);

// What the player has seen of 256 x 256 fields of one floor: a colour index and a waypoint cost
// per field, each kept as an 8-bit indexed image so that the view can draw it and the disk side
// can write it as a palette PNG. Colour index 0 and cost 254 mean "nothing known".
class TMinimapTile
{
public:
    static constexpr int Size = 256;
    static constexpr quint8 UnknownWaypointCost = 254;
    static constexpr quint8 HighestWaypointCost = 250;
    static constexpr quint8 UnpassableWaypointCost = 255;

    // An empty tile whose disk data is still to come.
    TMinimapTile();
    explicit TMinimapTile(const worldmap::TWorldMapCoordinate& Origin);
    // A settled tile made of images read from disk. Both must be 256 x 256 Indexed8 (see
    // hasTileImageFormat); the palettes are replaced by the minimap's own.
    TMinimapTile(const worldmap::TWorldMapCoordinate& Origin, const QImage& ColourImage,
                 const QImage& WaypointCostImage);
    TMinimapTile(const TMinimapTile&) = default;
    TMinimapTile& operator=(const TMinimapTile&) = default;
    virtual ~TMinimapTile();

    // True for a 256 x 256 Format_Indexed8 image, the only kind a tile holds.
    static bool hasTileImageFormat(const QImage& Image);
    // The encoded colour: (red / 51) * 36 + (green / 51) * 6 + blue / 51.
    static quint8 colourIndex(const QColor& Colour);
    static const QVector<QRgb>& colourPalette();
    static const QVector<QRgb>& waypointCostPalette();

    virtual worldmap::TWorldMapCoordinate origin() const;
    virtual QColor colourAt(const worldmap::TWorldMapCoordinate& Coordinate) const;
    virtual void setColour(const worldmap::TWorldMapCoordinate& Coordinate, const QColor& Colour);
    virtual void setColourIndex(const worldmap::TWorldMapCoordinate& Coordinate, int Index);
    virtual QImage colourImage() const;
    virtual quint8 waypointCostAt(const worldmap::TWorldMapCoordinate& Coordinate) const;
    // 255 when unpassable, else the cost limited to 250.
    virtual void setWaypointCost(const worldmap::TWorldMapCoordinate& Coordinate, quint8 Cost,
                                 bool IsUnpassable);
    virtual QImage waypointCostImage() const;
    // Every known cost (not 254) of the tile into the hash.
    virtual void exportWaypointCosts(TMinimapWaypointCosts& WaypointCosts) const;
    virtual void setField(const worldmap::TWorldMapCoordinate& Coordinate, const QColor& Colour, quint8 Cost,
                          bool IsUnpassable);
    // False while every field is unknown, as in a tile that received no field and found no file.
    virtual bool knowsAnyField() const;
    virtual bool isLoadFinished() const;
    virtual void setLoadFinished();
    // Takes the other tile's data only where this tile knows nothing, then counts as settled:
    // what was learned in memory while the tile loaded wins over the file.
    virtual void merge(const TMinimapTile& Other);

    // A field outside the tile is never read or written: reads give black and cost 254.
    virtual bool contains(const worldmap::TWorldMapCoordinate& Coordinate) const;

private:
    int column(const worldmap::TWorldMapCoordinate& Coordinate) const;
    int row(const worldmap::TWorldMapCoordinate& Coordinate) const;

    worldmap::TWorldMapCoordinate m_Origin;
    QImage m_ColourImage;
    QImage m_WaypointCostImage;
    bool m_LoadFinished = false;
};

// Registers "TMinimapTile", "std::shared_ptr<TMinimapTile>" and "TMinimapTileID" for queued
// connections (the coordinate first when it is not known yet).
void registerMinimapTileMetaTypes();

} // namespace quelm::minimap

Q_DECLARE_METATYPE(quelm::minimap::TMinimapTile)
Q_DECLARE_METATYPE(std::shared_ptr<quelm::minimap::TMinimapTile>)
