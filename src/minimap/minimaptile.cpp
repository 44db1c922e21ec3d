/*
 * Stores a square region of one level as two Size-by-Size indexed images: colour indices into the
 * 256-entry eight-bit palette, and waypoint costs. A new tile starts with colour index 0 and
 * UnknownWaypointCost everywhere, and those two values mean "not known" to knowsAnyField,
 * exportWaypointCosts and merge. Reads outside the tile return the unknown values, and writes
 * outside it do nothing. A tile built from loaded images, or one that was merged, counts as
 * finished loading. The free functions map a coordinate to its tile origin and register the tile
 * types with the meta-type system.
 */
#include "minimap/minimaptile.h"

#include "shared/colorrules.h"

#include <algorithm>

namespace quelm::minimap
{

namespace
{

QImage makeImage(quint8 Fill, const QVector<QRgb>& Palette)
{
    QImage Image(TMinimapTile::Size, TMinimapTile::Size, QImage::Format_Indexed8);
    Image.setColorTable(Palette);
    // Every pixel gets the same palette index, not a colour.
    Image.fill(uint(Fill));
    return Image;
}

QImage adoptImage(const QImage& Image, const QVector<QRgb>& Palette)
{
    // The copy gets this tile's palette; the pixel indices are taken as they are.
    QImage Copy = Image;
    Copy.setColorTable(Palette);
    return Copy;
}

} // namespace

worldmap::TWorldMapCoordinate tileOrigin(const worldmap::TWorldMapCoordinate& Coordinate)
{
    // Integer division drops the remainder, e.g. with a Size of 256, x 300 gives origin 256; z is
    // kept unchanged.
    return worldmap::TWorldMapCoordinate(Coordinate.x / TMinimapTile::Size * TMinimapTile::Size,
                                         Coordinate.y / TMinimapTile::Size * TMinimapTile::Size,
                                         Coordinate.z);
}

// A blank tile at the world origin.
TMinimapTile::TMinimapTile() : TMinimapTile(worldmap::TWorldMapCoordinate(0, 0, 0)) {}

TMinimapTile::TMinimapTile(const worldmap::TWorldMapCoordinate& Origin)
    : m_Origin(Origin), m_ColourImage(makeImage(0, colourPalette())),
      m_WaypointCostImage(makeImage(UnknownWaypointCost, waypointCostPalette()))
{
}

TMinimapTile::TMinimapTile(const worldmap::TWorldMapCoordinate& Origin, const QImage& ColourImage,
                           const QImage& WaypointCostImage)
    : m_Origin(Origin), m_ColourImage(adoptImage(ColourImage, colourPalette())),
      m_WaypointCostImage(adoptImage(WaypointCostImage, waypointCostPalette())), m_LoadFinished(true)
{
}

TMinimapTile::~TMinimapTile() = default;

bool TMinimapTile::hasTileImageFormat(const QImage& Image)
{
    return Image.width() == Size && Image.height() == Size && Image.format() == QImage::Format_Indexed8;
}

quint8 TMinimapTile::colourIndex(const QColor& Colour)
{
    // Each channel is reduced to six levels (0 to 5) and combined base six: (255, 102, 0) gives
    // 5*36 + 2*6 + 0 = 192.
    return quint8(Colour.red() / 51 * 36 + Colour.green() / 51 * 6 + Colour.blue() / 51);
}

const QVector<QRgb>& TMinimapTile::colourPalette()
{
    // Built once on first use and shared by every tile.
    static const QVector<QRgb> Palette = []
    {
        QVector<QRgb> Entries;
        for (int Index = 0; Index < 256; ++Index)
        {
            Entries.append(::shared::eightBitColor(std::uint8_t(Index)).rgba());
        }
        return Entries;
    }();
    return Palette;
}

const QVector<QRgb>& TMinimapTile::waypointCostPalette()
{
    static const QVector<QRgb> Palette = []
    {
        QVector<QRgb> Entries;
        for (int Index = 0; Index <= HighestWaypointCost; ++Index)
        {
            Entries.append(qRgb(Index, Index, Index));
        }
        // Five fixed entries follow the grey ramp, for the indices just above HighestWaypointCost.
        Entries << qRgb(255, 0, 0) << qRgb(255, 0, 0) << qRgb(255, 0, 0) << qRgb(255, 0, 255)
                << qRgb(255, 255, 0);
        return Entries;
    }();
    return Palette;
}

worldmap::TWorldMapCoordinate TMinimapTile::origin() const
{
    return m_Origin;
}

QColor TMinimapTile::colourAt(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    if (!contains(Coordinate))
    {
        // Index 0 is the unknown colour, the same as an unset field.
        return ::shared::eightBitColor(0);
    }
    return ::shared::eightBitColor(m_ColourImage.constScanLine(row(Coordinate))[column(Coordinate)]);
}

void TMinimapTile::setColour(const worldmap::TWorldMapCoordinate& Coordinate, const QColor& Colour)
{
    setColourIndex(Coordinate, colourIndex(Colour));
}

void TMinimapTile::setColourIndex(const worldmap::TWorldMapCoordinate& Coordinate, int Index)
{
    if (contains(Coordinate))
    {
        // Only the low eight bits of the index are stored.
        m_ColourImage.scanLine(row(Coordinate))[column(Coordinate)] = uchar(Index & 0xFF);
    }
}

QImage TMinimapTile::colourImage() const
{
    return m_ColourImage;
}

quint8 TMinimapTile::waypointCostAt(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    if (!contains(Coordinate))
    {
        return UnknownWaypointCost;
    }
    return m_WaypointCostImage.constScanLine(row(Coordinate))[column(Coordinate)];
}

void TMinimapTile::setWaypointCost(const worldmap::TWorldMapCoordinate& Coordinate, quint8 Cost,
                                   bool IsUnpassable)
{
    if (contains(Coordinate))
    {
        // A passable cost is clamped to HighestWaypointCost, so it can never collide with
        // UnpassableWaypointCost or the unknown value.
        m_WaypointCostImage.scanLine(row(Coordinate))[column(Coordinate)] =
            IsUnpassable ? UnpassableWaypointCost : std::min(Cost, HighestWaypointCost);
    }
}

QImage TMinimapTile::waypointCostImage() const
{
    return m_WaypointCostImage;
}

void TMinimapTile::exportWaypointCosts(TMinimapWaypointCosts& WaypointCosts) const
{
    for (int Row = 0; Row < Size; ++Row)
    {
        const uchar* pLine = m_WaypointCostImage.constScanLine(Row);
        for (int Column = 0; Column < Size; ++Column)
        {
            // Only known fields are exported, at world coordinates made from the origin plus
            // column and row.
            if (pLine[Column] != UnknownWaypointCost)
            {
                WaypointCosts[worldmap::TWorldMapCoordinate(m_Origin.x + Column, m_Origin.y + Row,
                                                            m_Origin.z)] = pLine[Column];
            }
        }
    }
}

void TMinimapTile::setField(const worldmap::TWorldMapCoordinate& Coordinate, const QColor& Colour,
                            quint8 Cost, bool IsUnpassable)
{
    setColour(Coordinate, Colour);
    setWaypointCost(Coordinate, Cost, IsUnpassable);
}

bool TMinimapTile::knowsAnyField() const
{
    for (int Row = 0; Row < Size; ++Row)
    {
        const uchar* pColours = m_ColourImage.constScanLine(Row);
        const uchar* pCosts = m_WaypointCostImage.constScanLine(Row);
        for (int Column = 0; Column < Size; ++Column)
        {
            // A field counts as known when either its colour or its cost differs from the initial
            // values.
            if (pColours[Column] != 0 || pCosts[Column] != UnknownWaypointCost)
            {
                return true;
            }
        }
    }
    return false;
}

bool TMinimapTile::isLoadFinished() const
{
    return m_LoadFinished;
}

void TMinimapTile::setLoadFinished()
{
    m_LoadFinished = true;
}

// Fills in only the fields this tile does not know yet, so its own data wins over the other's, and
// then marks loading finished.
void TMinimapTile::merge(const TMinimapTile& Other)
{
    for (int Row = 0; Row < Size; ++Row)
    {
        uchar* pColours = m_ColourImage.scanLine(Row);
        const uchar* pOtherColours = Other.m_ColourImage.constScanLine(Row);
        uchar* pCosts = m_WaypointCostImage.scanLine(Row);
        const uchar* pOtherCosts = Other.m_WaypointCostImage.constScanLine(Row);
        for (int Column = 0; Column < Size; ++Column)
        {
            if (pColours[Column] == 0)
            {
                pColours[Column] = pOtherColours[Column];
            }
            if (pCosts[Column] == UnknownWaypointCost)
            {
                pCosts[Column] = pOtherCosts[Column];
            }
        }
    }
    setLoadFinished();
}

bool TMinimapTile::contains(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    // The differences are taken in 64 bits so that far-apart coordinates cannot overflow.
    const qint64 Column = qint64(Coordinate.x) - m_Origin.x;
    const qint64 Row = qint64(Coordinate.y) - m_Origin.y;
    return Coordinate.z == m_Origin.z && Column >= 0 && Column < Size && Row >= 0 && Row < Size;
}

int TMinimapTile::column(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    // Only meaningful for a coordinate that contains has accepted; the callers check that first.
    return int(qint64(Coordinate.x) - m_Origin.x);
}

int TMinimapTile::row(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    return int(qint64(Coordinate.y) - m_Origin.y);
}

void registerMinimapTileMetaTypes()
{
    // The full name is registered only once.
    if (!QMetaType::isRegistered(QMetaType::type("quelm::worldmap::TWorldMapCoordinate")))
    {
        qRegisterMetaType<worldmap::TWorldMapCoordinate>("quelm::worldmap::TWorldMapCoordinate");
    }
    // Signals name the types in full, queued connections look them up by that name.
    qRegisterMetaType<worldmap::TWorldMapCoordinate>("TMinimapTileID");
    qRegisterMetaType<worldmap::TWorldMapCoordinate>("quelm::minimap::TMinimapTileID");
    qRegisterMetaType<TMinimapTile>("TMinimapTile");
    qRegisterMetaType<TMinimapTile>("quelm::minimap::TMinimapTile");
    qRegisterMetaType<std::shared_ptr<TMinimapTile>>("std::shared_ptr<TMinimapTile>");
    qRegisterMetaType<std::shared_ptr<TMinimapTile>>("std::shared_ptr<quelm::minimap::TMinimapTile>");
}

} // namespace quelm::minimap
