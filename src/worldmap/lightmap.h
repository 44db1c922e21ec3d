#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "worldmap/worldmaplightsource.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <map>
#include <vector>

namespace quelm::worldmap
{

// The light colours of the drawn fields of one floor, one cell per field: a base colour from the
// ambient light and coloured light sources with a linear falloff. A field of a deeper floor lies
// in the cell where it is drawn (one column and row further per floor).
class TLightMap
{
public:
    struct TLight
    {
        // The radius in fields.
        quint8 brightness = 0;
        QColor colour;
    };
    // The brightest light channels (16 bits) that reach a cell.
    struct TGatheredLight
    {
        quint16 m_Red = 0;
        quint16 m_Green = 0;
        quint16 m_Blue = 0;
        bool m_Reached = false;
    };
    // One per cell, row by row.
    using TGatheredLights = std::vector<TGatheredLight>;
    // Whether a field is indoors; light reaching a field outdoors is scaled by the outdoor factor.
    using TIndoorPredicate = std::function<bool(const TWorldMapCoordinate&)>;

    // Origin: the field of the top-left cell, on the floor the map is made for.
    TLightMap(const TWorldMapCoordinate& Origin, qint32 Width, qint32 Height, float AmbientFraction,
              float OutdoorFactor, const QColor& AmbientColour, bool Surface);
    virtual ~TLightMap();

    virtual TWorldMapCoordinate origin() const;
    // Null outside the grid.
    virtual const QColor* colourAt(const TWorldMapCoordinate& Coordinate) const;
    virtual QColor* colourAt(const TWorldMapCoordinate& Coordinate);
    // The HSL lightness of the cell, 0 outside the grid.
    virtual quint8 lightnessAt(const TWorldMapCoordinate& Coordinate) const;
    // Bilinear between the four cells around a pixel position.
    virtual int interpolatedLightness(const TWorldMapSubfieldCoordinate& Pixel) const;
    // Both throw std::out_of_range "coordinate is not in this map" outside the grid.
    virtual QColor colour(const TWorldMapCoordinate& Coordinate) const;
    virtual void setColour(const TWorldMapCoordinate& Coordinate, const QColor& Colour);
    // A light at a pixel position; an empty predicate counts every field as indoors.
    virtual void addLightSource(const TWorldMapSubfieldCoordinate& Position, const TLight& Light,
                                const TIndoorPredicate& IsIndoors);
    // The same as addLightSource for each light, in one pass over the grid: the lights all lie on
    // the floor the indoor answers are for, given per cell row by row, 0 for outdoors (empty: every cell
    // indoors).
    virtual void addLightSources(const std::vector<const TWorldMapLightSource*>& Lights,
                                 const std::vector<quint8>& IndoorCells);
    // addLightSources in two steps: what the lights bring to each cell depends only on the lights,
    // the indoor answers, the grid's place and size and the outdoor factor, so a caller may keep
    // it for a map made the same way. Gathered lights of another grid size are not laid.
    virtual void gatherLightSources(const std::vector<const TWorldMapLightSource*>& Lights,
                                    const std::vector<quint8>& IndoorCells, TGatheredLights& Gathered) const;
    virtual void layGatheredLights(const TGatheredLights& Gathered);
    virtual void applyBrightness();
    virtual QColor colourForLevel(bool WithAmbientColour) const;
    // Key 0 or 1; any other key throws std::out_of_range "invalid map<K, T> key".
    virtual void setBaseColour(const TWorldMapCoordinate& Coordinate, quint8 Key);
    virtual void setDefaultBaseColour(const TWorldMapCoordinate& Coordinate);
    virtual QImage toImage() const;
    // Both throw std::out_of_range "invalid vector<T> subscript" when a cell lies past the grid.
    virtual void copyColumn1ToColumn0();
    virtual void copyRow1ToRow0();

    qint32 width() const { return m_Width; }
    qint32 height() const { return m_Height; }

private:
    // -1 outside the grid.
    qint64 cellIndex(const TWorldMapCoordinate& Coordinate) const;
    QColor& cell(qint64 Index);

    TWorldMapCoordinate m_Origin;
    TWorldMapSubfieldCoordinate m_OriginPixel;
    qint32 m_Width;
    qint32 m_Height;
    quint8 m_Level;
    QColor m_Tint;
    float m_OutdoorFactor;
    QColor m_AmbientColour;
    std::map<quint8, QColor> m_BaseColours;
    bool m_Surface;
    std::vector<QColor> m_Colours;
};

} // namespace quelm::worldmap
