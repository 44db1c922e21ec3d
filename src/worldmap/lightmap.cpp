/*
 * Holds one colour per field for a rectangle of the map and lights it up. The constructor fills
 * every cell with a base colour lifted by the ambient level. Lights are added either one at a time
 * through addLightSource, or in bulk through addLightSources, which gathers the brightest channels
 * per cell and then lays them over the colours once. Adding a light never darkens a cell, since
 * each channel keeps the larger of its own value and the light's. Coordinates on other floors map
 * into the grid shifted diagonally by the floor difference. Readers get a colour, a lightness, a
 * lightness smoothed between four cells, or the whole grid as an image.
 */
#include "worldmap/lightmap.h"
#include "worldmap/worldmapgeometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quelm::worldmap
{

namespace
{

constexpr qint64 PixelsPerField = TWorldMapSubfieldExtent::PixelsPerField;
// Full strength up to this many pixels inside the radius, then falling linearly to 0.
constexpr double FalloffPixels = 5.0 * PixelsPerField;

const char* const NotInThisMap = "coordinate is not in this map";

// Lights up to this radius share a precomputed pattern per sub-field position and colour.
constexpr qint64 LargestPatternRadius = 32;

// The 16-bit channels a light leaves in a cell, as QColor::setRgbF stores them.
struct TChannels
{
    quint16 m_Red = 0;
    quint16 m_Green = 0;
    quint16 m_Blue = 0;
};

// What one light does to one cell: whether it reaches it and the channels indoors and outdoors.
struct TLightEffect
{
    // A false value keeps the cell out of the gathered result entirely, unlike a reach whose
    // channels happen to be zero.
    bool m_Reaches = false;
    TChannels m_Indoors;
    TChannels m_Outdoors;
};

struct TLightColour
{
    double m_Red;
    double m_Green;
    double m_Blue;

    // Exact comparison: only colours that read back identically share a cached pattern.
    bool operator==(const TLightColour& Other) const
    {
        return m_Red == Other.m_Red && m_Green == Other.m_Green && m_Blue == Other.m_Blue;
    }
};

TChannels channelsOf(const TLightColour& Colour, double Intensity)
{
    // Scales to the 16-bit range, e.g. a channel of 1.0 at intensity 0.5 gives qRound(32767.5) =
    // 32768.
    const auto channel = [Intensity](double Value) { return quint16(qRound(Value * Intensity * 65535.0)); };
    return {channel(Colour.m_Red), channel(Colour.m_Green), channel(Colour.m_Blue)};
}

// The same arithmetic as addLightSource, for the distance (DX, DY) in pixels.
TLightEffect lightEffect(qint64 DX, qint64 DY, qint64 Radius, const TLightColour& Colour, float OutdoorFactor)
{
    TLightEffect Effect;
    const qint64 SquaredDistance = DX * DX + DY * DY;
    if (SquaredDistance >= Radius * Radius)
    {
        return Effect;
    }
    // Example with brightness 8: at two fields' distance (8 - 2) / 5 = 1.2 clamps to full
    // strength, at five fields it is 0.6, and from eight fields on the light does not reach.
    double Intensity =
        std::clamp((double(Radius) - std::sqrt(double(SquaredDistance))) / FalloffPixels, 0.0, 1.0);
    Effect.m_Reaches = true;
    Effect.m_Indoors = channelsOf(Colour, Intensity);
    // Outdoor channels reuse the indoor intensity scaled by the outdoor factor.
    Intensity *= OutdoorFactor;
    Effect.m_Outdoors = channelsOf(Colour, Intensity);
    return Effect;
}

// A light's effect on the cells around it, for lights of one brightness, colour and position
// inside their field: column and row offsets from the field holding the light, -radius..radius+1.
struct TLightPattern
{
    qint64 m_Brightness;
    qint64 m_SubfieldX;
    qint64 m_SubfieldY;
    TLightColour m_Colour;
    float m_OutdoorFactor;
    std::vector<TLightEffect> m_Effects;

    qint64 span() const { return 2 * m_Brightness + 2; }
};

// The patterns of the last frames: a scene shows the same few kinds of light every frame. They
// depend only on their key, so a thread may keep them for every map it builds. The reference
// holds until the next call.
const TLightPattern& lightPattern(qint64 Brightness, qint64 SubfieldX, qint64 SubfieldY,
                                  const TLightColour& Colour, float OutdoorFactor)
{
    constexpr std::size_t MostPatterns = 64;
    // Each thread has its own cache, so no locking is needed and a returned reference never
    // crosses threads.
    thread_local std::vector<TLightPattern> Patterns;
    const auto Found =
        std::find_if(Patterns.begin(), Patterns.end(),
                     [&](const TLightPattern& Candidate)
                     {
                         return Candidate.m_Brightness == Brightness && Candidate.m_SubfieldX == SubfieldX &&
                                Candidate.m_SubfieldY == SubfieldY && Candidate.m_Colour == Colour &&
                                Candidate.m_OutdoorFactor == OutdoorFactor;
                     });
    if (Found != Patterns.end())
    {
        return *Found;
    }
    // When full, all 64 patterns are dropped at once, and the new pattern starts a fresh cache.
    if (Patterns.size() == MostPatterns)
    {
        Patterns.clear();
    }
    TLightPattern Made{Brightness, SubfieldX, SubfieldY, Colour, OutdoorFactor, {}};
    const qint64 Radius = Brightness * PixelsPerField;
    Made.m_Effects.reserve(std::size_t(Made.span() * Made.span()));
    // Row and column are offsets from the light's field, and the distance is measured from the
    // light to each cell's corner pixel.
    for (qint64 Row = -Brightness; Row <= Brightness + 1; ++Row)
    {
        for (qint64 Column = -Brightness; Column <= Brightness + 1; ++Column)
        {
            Made.m_Effects.push_back(lightEffect(PixelsPerField * Column - SubfieldX,
                                                 PixelsPerField * Row - SubfieldY, Radius, Colour,
                                                 OutdoorFactor));
        }
    }
    Patterns.push_back(std::move(Made));
    return Patterns.back();
}

// Maps the ambient fraction 0..2 to a level 0..254, e.g. 0.5 gives 63 (63.5 truncated) and a
// negative fraction gives 0.
quint8 levelOf(float AmbientFraction)
{
    // Clamped first, so that no fraction can overflow the byte.
    return quint8(std::clamp(AmbientFraction, 0.0f, 2.0f) * 127.0f);
}

} // namespace

// Negative sizes become 0, giving an empty grid; surface maps lift their base through the tint
// (200, 200, 255), other maps through white.
TLightMap::TLightMap(const TWorldMapCoordinate& Origin, qint32 Width, qint32 Height, float AmbientFraction,
                     float OutdoorFactor, const QColor& AmbientColour, bool Surface)
    : m_Origin(Origin), m_OriginPixel(Origin.toSubfieldCoordinate()), m_Width(std::max(Width, 0)),
      m_Height(std::max(Height, 0)), m_Level(levelOf(AmbientFraction)),
      m_Tint(Surface ? QColor(200, 200, 255) : QColor(255, 255, 255)), m_OutdoorFactor(OutdoorFactor),
      m_AmbientColour(AmbientColour), m_Surface(Surface)
{
    // Key 0 holds the lifted black base and key 1 the lifted ambient colour; every cell starts
    // with the one matching Surface.
    m_BaseColours[0] = colourForLevel(false);
    m_BaseColours[1] = colourForLevel(true);
    m_Colours.assign(std::size_t(m_Width) * std::size_t(m_Height), colourForLevel(Surface));
}

TLightMap::~TLightMap() = default;

TWorldMapCoordinate TLightMap::origin() const
{
    return m_Origin;
}

qint64 TLightMap::cellIndex(const TWorldMapCoordinate& Coordinate) const
{
    // Example: with origin (100, 100, 7), (101, 101, 6) is one floor up and lands in cell (0, 0),
    // while (100, 100, 6) falls off the left edge and gives -1.
    const qint64 Floors = qint64(Coordinate.z) - m_Origin.z;
    const qint64 Column = qint64(Coordinate.x) - m_Origin.x + Floors;
    const qint64 Row = qint64(Coordinate.y) - m_Origin.y + Floors;
    if (Column < 0 || Column >= m_Width || Row < 0 || Row >= m_Height)
    {
        return -1;
    }
    return Column + Row * m_Width;
}

QColor& TLightMap::cell(qint64 Index)
{
    // Bounds-checked access that throws std::out_of_range instead of reading past the vector; the
    // column and row copies go through it.
    if (Index < 0 || std::size_t(Index) >= m_Colours.size())
    {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return m_Colours[std::size_t(Index)];
}

const QColor* TLightMap::colourAt(const TWorldMapCoordinate& Coordinate) const
{
    const qint64 Index = cellIndex(Coordinate);
    // cellIndex has already bounded the index, so no further check is needed; outside coordinates
    // give null.
    return Index < 0 ? nullptr : &m_Colours[std::size_t(Index)];
}

QColor* TLightMap::colourAt(const TWorldMapCoordinate& Coordinate)
{
    const qint64 Index = cellIndex(Coordinate);
    return Index < 0 ? nullptr : &m_Colours[std::size_t(Index)];
}

quint8 TLightMap::lightnessAt(const TWorldMapCoordinate& Coordinate) const
{
    const QColor* pColour = colourAt(Coordinate);
    // Fields outside the grid read as 0, fully dark.
    return pColour != nullptr ? quint8(std::clamp(pColour->lightness(), 0, 255)) : 0;
}

int TLightMap::interpolatedLightness(const TWorldMapSubfieldCoordinate& Pixel) const
{
    // Pixel is split into a field and the fraction across it; e.g. FX 0.25 and FY 0 weight the
    // cell at 0.75 and its right neighbour at 0.25. Neighbours outside the grid count as 0,
    // darkening the grid's edge.
    const qint32 X = Pixel.x / qint32(PixelsPerField);
    const qint32 Y = Pixel.y / qint32(PixelsPerField);
    const float FX = float(Pixel.x % qint32(PixelsPerField)) / float(PixelsPerField);
    const float FY = float(Pixel.y % qint32(PixelsPerField)) / float(PixelsPerField);
    const auto lightness = [this, &Pixel](qint32 CellX, qint32 CellY)
    { return float(lightnessAt(TWorldMapCoordinate(CellX, CellY, Pixel.z))); };
    const float Result = lightness(X, Y) * (1 - FX) * (1 - FY) + lightness(X + 1, Y) * FX * (1 - FY) +
                         lightness(X, Y + 1) * (1 - FX) * FY + lightness(X + 1, Y + 1) * FX * FY;
    return int(Result);
}

QColor TLightMap::colour(const TWorldMapCoordinate& Coordinate) const
{
    const QColor* pColour = colourAt(Coordinate);
    // Unlike colourAt, a field outside the grid throws here and in setColour.
    if (pColour == nullptr)
    {
        throw std::out_of_range(NotInThisMap);
    }
    return *pColour;
}

void TLightMap::setColour(const TWorldMapCoordinate& Coordinate, const QColor& Colour)
{
    QColor* pColour = colourAt(Coordinate);
    if (pColour == nullptr)
    {
        throw std::out_of_range(NotInThisMap);
    }
    *pColour = Colour;
}

void TLightMap::addLightSource(const TWorldMapSubfieldCoordinate& Position, const TLight& Light,
                               const TIndoorPredicate& IsIndoors)
{
    if (Light.brightness == 0)
    {
        return;
    }
    // The floor difference moves the light by that many pixels, not fields.
    const qint64 Floors = qint64(Position.z) - m_OriginPixel.z;
    const qint64 PX = qint64(Position.x) - m_OriginPixel.x + Floors;
    const qint64 PY = qint64(Position.y) - m_OriginPixel.y + Floors;
    const qint64 Brightness = Light.brightness;
    const qint64 Radius = Brightness * PixelsPerField;
    // Cells up to brightness fields away from the light's cell in each direction, clipped to the
    // grid, are tried.
    const qint64 CellX = PX / PixelsPerField;
    const qint64 CellY = PY / PixelsPerField;
    const qint64 FirstRow = std::max<qint64>(CellY - Brightness, 0);
    const qint64 LastRow = std::min<qint64>(CellY + Brightness, m_Height - 1);
    const qint64 FirstColumn = std::max<qint64>(CellX - Brightness, 0);
    const qint64 LastColumn = std::min<qint64>(CellX + Brightness, m_Width - 1);
    for (qint64 Row = FirstRow; Row <= LastRow; ++Row)
    {
        for (qint64 Column = FirstColumn; Column <= LastColumn; ++Column)
        {
            const qint64 DX = PixelsPerField * Column - PX;
            const qint64 DY = PixelsPerField * Row - PY;
            const qint64 SquaredDistance = DX * DX + DY * DY;
            if (SquaredDistance >= Radius * Radius)
            {
                continue;
            }
            double Intensity =
                std::clamp((double(Radius) - std::sqrt(double(SquaredDistance))) / FalloffPixels, 0.0, 1.0);
            const TWorldMapCoordinate Field(m_Origin.x + qint32(Column), m_Origin.y + qint32(Row),
                                            Position.z);
            // An empty predicate treats every field as indoors at full intensity; otherwise
            // outdoor fields are scaled by the outdoor factor.
            if (IsIndoors && !IsIndoors(Field))
            {
                Intensity *= m_OutdoorFactor;
            }
            QColor& Cell = m_Colours[std::size_t(Column + Row * m_Width)];
            // Each channel keeps the larger of the cell's value and the light's, so overlapping
            // lights do not add up; alpha is kept.
            Cell.setRgbF(std::max(Cell.redF(), Light.colour.redF() * Intensity),
                         std::max(Cell.greenF(), Light.colour.greenF() * Intensity),
                         std::max(Cell.blueF(), Light.colour.blueF() * Intensity), Cell.alphaF());
        }
    }
}

void TLightMap::addLightSources(const std::vector<const TWorldMapLightSource*>& Lights,
                                const std::vector<quint8>& IndoorCells)
{
    // Each cell keeps the brightest channel of all lights (and its own), so the lights are first
    // gathered per cell and then laid over the colours once.
    TGatheredLights Gathered;
    gatherLightSources(Lights, IndoorCells, Gathered);
    layGatheredLights(Gathered);
}

void TLightMap::gatherLightSources(const std::vector<const TWorldMapLightSource*>& Lights,
                                   const std::vector<quint8>& IndoorCells, TGatheredLights& Gathered) const
{
    Gathered.assign(m_Colours.size(), TGatheredLight());
    // An indoor list whose size differs from the cell count, an empty one included, makes every
    // cell use the indoor channels.
    const bool AllIndoors = IndoorCells.size() != m_Colours.size();
    const auto gather = [&](qint64 Column, qint64 Row, const TLightEffect& Effect)
    {
        if (!Effect.m_Reaches)
        {
            return;
        }
        const std::size_t Index = std::size_t(Column + Row * m_Width);
        const TChannels& Channels =
            (AllIndoors || IndoorCells[Index] != 0) ? Effect.m_Indoors : Effect.m_Outdoors;
        TGatheredLight& Cell = Gathered[Index];
        Cell.m_Reached = true;
        Cell.m_Red = std::max(Cell.m_Red, Channels.m_Red);
        Cell.m_Green = std::max(Cell.m_Green, Channels.m_Green);
        Cell.m_Blue = std::max(Cell.m_Blue, Channels.m_Blue);
    };
    for (const TWorldMapLightSource* pLight : Lights)
    {
        if (pLight == nullptr || pLight->m_Brightness == 0)
        {
            continue;
        }
        const TWorldMapSubfieldCoordinate& Position = pLight->m_Position;
        const qint64 Floors = qint64(Position.z) - m_OriginPixel.z;
        const qint64 PX = qint64(Position.x) - m_OriginPixel.x + Floors;
        const qint64 PY = qint64(Position.y) - m_OriginPixel.y + Floors;
        const qint64 Brightness = pLight->m_Brightness;
        const qint64 Radius = Brightness * PixelsPerField;
        const TLightColour Colour{pLight->m_Colour.redF(), pLight->m_Colour.greenF(),
                                  pLight->m_Colour.blueF()};
        // Every cell the light reaches lies within the radius of the field holding it.
        const qint64 FieldX = floorDivide(PX, PixelsPerField);
        const qint64 FieldY = floorDivide(PY, PixelsPerField);
        // The range reaches brightness + 1 fields past the light's field to the right and down,
        // matching the pattern's extent.
        const qint64 FirstRow = std::max<qint64>(FieldY - Brightness, 0);
        const qint64 LastRow = std::min<qint64>(FieldY + Brightness + 1, m_Height - 1);
        const qint64 FirstColumn = std::max<qint64>(FieldX - Brightness, 0);
        const qint64 LastColumn = std::min<qint64>(FieldX + Brightness + 1, m_Width - 1);
        // Lights brighter than LargestPatternRadius get each cell's effect computed directly, with
        // the same arithmetic a pattern holds.
        if (Brightness > LargestPatternRadius)
        {
            for (qint64 Row = FirstRow; Row <= LastRow; ++Row)
            {
                for (qint64 Column = FirstColumn; Column <= LastColumn; ++Column)
                {
                    gather(Column, Row,
                           lightEffect(PixelsPerField * Column - PX, PixelsPerField * Row - PY, Radius,
                                       Colour, m_OutdoorFactor));
                }
            }
            continue;
        }
        // The pattern is keyed by the light's pixel offset inside its field, so lights with the
        // same brightness, colour and offset share one.
        const TLightPattern& Pattern = lightPattern(Brightness, PX - FieldX * PixelsPerField,
                                                    PY - FieldY * PixelsPerField, Colour, m_OutdoorFactor);
        const qint64 Span = Pattern.span();
        for (qint64 Row = FirstRow; Row <= LastRow; ++Row)
        {
            const TLightEffect* pRow =
                Pattern.m_Effects.data() + (Row - FieldY + Brightness) * Span + Brightness - FieldX;
            for (qint64 Column = FirstColumn; Column <= LastColumn; ++Column)
            {
                gather(Column, Row, pRow[Column]);
            }
        }
    }
}

void TLightMap::layGatheredLights(const TGatheredLights& Gathered)
{
    // Gathered results for a grid of another size are ignored rather than indexed.
    if (Gathered.size() != m_Colours.size())
    {
        return;
    }
    for (std::size_t Index = 0; Index < m_Colours.size(); ++Index)
    {
        const TGatheredLight& Light = Gathered[Index];
        if (!Light.m_Reached)
        {
            continue;
        }
        QColor& Cell = m_Colours[Index];
        // For RGB cells the gathered 16-bit channels are compared with the stored ones directly;
        // cells of other colour specs go through floating point.
        if (Cell.spec() == QColor::Rgb)
        {
            // The stored channels are what redF and friends read back, so the brighter channel can
            // be kept without the round trip through floating point.
            const QRgba64 Old = Cell.rgba64();
            Cell.setRgba64(QRgba64::fromRgba64(std::max(Old.red(), Light.m_Red),
                                               std::max(Old.green(), Light.m_Green),
                                               std::max(Old.blue(), Light.m_Blue), Old.alpha()));
            continue;
        }
        Cell.setRgbF(std::max(Cell.redF(), Light.m_Red / 65535.0),
                     std::max(Cell.greenF(), Light.m_Green / 65535.0),
                     std::max(Cell.blueF(), Light.m_Blue / 65535.0), Cell.alphaF());
    }
}

void TLightMap::applyBrightness()
{
    // Scales every cell by the outdoor factor clamped to 0..1 and makes it fully opaque, whatever
    // alpha it had.
    const double Factor = std::clamp(double(m_OutdoorFactor), 0.0, 1.0);
    for (QColor& Cell : m_Colours)
    {
        Cell.setRgbF(Cell.redF() * Factor, Cell.greenF() * Factor, Cell.blueF() * Factor, 1.0);
    }
}

QColor TLightMap::colourForLevel(bool WithAmbientColour) const
{
    const QColor Base = WithAmbientColour ? m_AmbientColour : QColor(0, 0, 0, 255);
    // The red channel of the base decides the lift for all three channels.
    const int Lift = m_Level * (255 - Base.red()) / 255;
    // Example: level 127 over black with the tint (200, 200, 255) gives a lift of 127 and the
    // colour (99, 99, 127); integer division truncates each step.
    const auto channel = [Lift](int BaseChannel, int TintChannel)
    { return std::min(BaseChannel + Lift * TintChannel / 255, 255); };
    QColor Result(channel(Base.red(), m_Tint.red()), channel(Base.green(), m_Tint.green()),
                  channel(Base.blue(), m_Tint.blue()));
    // The base's alpha is kept, so the ambient colour's alpha carries into the cells.
    Result.setAlpha(Base.alpha());
    return Result;
}

void TLightMap::setBaseColour(const TWorldMapCoordinate& Coordinate, quint8 Key)
{
    // Only keys 0 and 1 exist, both filled by the constructor; any other key throws.
    const auto Found = m_BaseColours.find(Key);
    if (Found == m_BaseColours.end())
    {
        throw std::out_of_range("invalid map<K, T> key");
    }
    setColour(Coordinate, Found->second);
}

void TLightMap::setDefaultBaseColour(const TWorldMapCoordinate& Coordinate)
{
    // Surface maps take the ambient-coloured base (key 1), other maps the black one (key 0).
    setBaseColour(Coordinate, m_Surface ? 1 : 0);
}

QImage TLightMap::toImage() const
{
    // One image pixel per cell, in the grid's row-major order.
    QImage Image(m_Width, m_Height, QImage::Format_ARGB32_Premultiplied);
    for (qint32 Row = 0; Row < m_Height; ++Row)
    {
        for (qint32 Column = 0; Column < m_Width; ++Column)
        {
            Image.setPixel(Column, Row, m_Colours[std::size_t(Column + Row * m_Width)].rgba());
        }
    }
    return Image;
}

void TLightMap::copyColumn1ToColumn0()
{
    for (qint64 Row = 0; Row < m_Height; ++Row)
    {
        // Goes through cell, so a grid too narrow to have a column 1 throws rather than reading
        // outside the vector.
        cell(Row * m_Width) = cell(1 + Row * m_Width);
    }
}

void TLightMap::copyRow1ToRow0()
{
    for (qint64 Column = 0; Column < m_Width; ++Column)
    {
        // Each cell of row 0 takes the value of the cell below it, through the same checked
        // access.
        cell(Column) = cell(Column + m_Width);
    }
}

} // namespace quelm::worldmap
