/*
 * Keeps the volume of fields the map view needs around a pixel centre, together with the smaller
 * 15 x 11 visible area inside it. setCentre derives the floor range and the origin from the
 * centre, setViewSizeInPixels derives the horizontal extent from the widget size, and the border
 * setters reset extent and origin at once. The origin is computed from the extent current at that
 * moment, so a size change reaches the origin only through the next setCentre. setCentre and
 * setViewSizeInPixels emit worldMapVolumeChanged only when the origin or the extent really
 * changed; recomputeForBorders emits nothing.
 */
#include "worldmap/worldmapviewport.h"
#include "worldmap/worldmapgeometry.h"

#include <algorithm>

namespace quelm::worldmap
{

namespace
{

// Floors 0 to this one form the surface: a centre at or above it shows all eight of them, a deeper
// centre switches to the underground window.
constexpr qint32 LowestSurfaceFloor = 7;
// Upper bound for both clamps in setCentre; a centre below it still gets a window ending here.
constexpr qint32 DeepestFloor = 15;

// Rounds up, so a partly covered field counts as a whole one; widening to 64 bits keeps the added
// FieldPixels - 1 from wrapping for a width near the top of quint32.
qint32 fieldsForPixels(quint32 Pixels)
{
    return qint32((quint64(Pixels) + FieldPixels - 1) / FieldPixels);
}

} // namespace

// m_Centre is declared after the borders and m_Extent, so they are already set here: the centre
// lands on the middle visible field (7 = 15 / 2, 5 = 11 / 2) on floor 8 / 2 = 4 by default, while
// m_Origin stays (0, 0, 0) until setCentre.
TWorldMapViewport::TWorldMapViewport()
    : m_Centre(TWorldMapCoordinate(m_LeftBorder + 7, m_TopBorder + 5, m_Extent.z / 2).toSubfieldCoordinate())
{
}

TWorldMapViewport::~TWorldMapViewport() = default;

// The old origin and extent are kept only to decide whether the signal is due.
void TWorldMapViewport::setCentre(const TWorldMapSubfieldCoordinate& Centre)
{
    const TWorldMapCoordinate OldOrigin = m_Origin;
    const TWorldMapExtent OldExtent = m_Extent;
    m_Centre = Centre;

    // Surface default: floors 0 to 7, eight in all.
    qint32 FirstFloor = 0;
    qint32 LastFloor = LowestSurfaceFloor;
    // Underground the window reaches two floors above and below. A centre past the deepest floor,
    // e.g. z 20, gives FirstFloor clamp(18) = 15 and LastFloor 15, a single floor.
    if (Centre.z > LowestSurfaceFloor)
    {
        FirstFloor = std::clamp(Centre.z - 2, FirstUndergroundFloor, DeepestFloor);
        LastFloor = std::clamp(Centre.z > DeepestFloor ? DeepestFloor : Centre.z + 2, FirstUndergroundFloor,
                               DeepestFloor);
    }
    // Only the floor count changes here; x and y stay as the view size or the borders set them.
    m_Extent = TWorldMapExtent(m_Extent.x, m_Extent.y, LastFloor - FirstFloor + 1);

    const TWorldMapCoordinate Field = centreField();
    // Centres the visible part (extent minus borders) on the centre field, then steps back over
    // the left and top border. With the defaults (extent 18, borders 1 and 2) a centre field at x
    // 100 gives 100 - 7 - 1 = 92, so the visible columns start at 93 and column 100 is their
    // middle.
    m_Origin = TWorldMapCoordinate(Field.x - (m_Extent.x - m_RightBorder - m_LeftBorder) / 2 - m_LeftBorder,
                                   Field.y - (m_Extent.y - m_BottomBorder - m_TopBorder) / 2 - m_TopBorder,
                                   FirstFloor);
    if (m_Origin != OldOrigin || m_Extent != OldExtent)
    {
        emit worldMapVolumeChanged();
    }
}

void TWorldMapViewport::setCentreField(const TWorldMapCoordinate& Field)
{
    setCentre(Field.toSubfieldCoordinate());
}

// Only the extent follows the pixel size; the origin keeps its old value until the next setCentre.
void TWorldMapViewport::setViewSizeInPixels(quint32 Width, quint32 Height)
{
    const TWorldMapExtent OldExtent = m_Extent;
    m_Extent = TWorldMapExtent(fieldsForPixels(Width) + m_LeftBorder + m_RightBorder,
                               fieldsForPixels(Height) + m_TopBorder + m_BottomBorder, m_Extent.z);
    if (m_Extent != OldExtent)
    {
        emit worldMapVolumeChanged();
    }
}

TWorldMapCuboid TWorldMapViewport::volume() const
{
    return TWorldMapCuboid(m_Origin, m_Extent);
}

// Always 15 x 11 on the centre floor, whatever the borders or view size; the offsets -7 and -5 put
// the centre field in its middle.
TWorldMapCuboid TWorldMapViewport::visibleArea() const
{
    return TWorldMapCuboid(centreField() + TWorldMapExtent(-7, -5, 0),
                           TWorldMapExtent(VisibleWidth, VisibleHeight, 1));
}

TWorldMapCuboid TWorldMapViewport::visibleVolume() const
{
    return visibleArea();
}

// Pixel position of the first visible field (origin plus border), shifted by the centre's offset
// inside its field so that smooth scrolling carries over.
TWorldMapSubfieldCoordinate TWorldMapViewport::subfieldOrigin() const
{
    return TWorldMapSubfieldCoordinate((m_Origin.x + m_LeftBorder) * FieldPixels + m_Centre.x % FieldPixels,
                                       (m_Origin.y + m_TopBorder) * FieldPixels + m_Centre.y % FieldPixels,
                                       m_Origin.z);
}

TWorldMapSubfieldCoordinate TWorldMapViewport::centre() const
{
    return m_Centre;
}

TWorldMapCoordinate TWorldMapViewport::centreField() const
{
    return TWorldMapCoordinate::fromSubfieldCoordinate(m_Centre);
}

qint32 TWorldMapViewport::centreFloor() const
{
    return m_Centre.z;
}

// Subtracts half the visible width in whole fields (7 for 15), so the result keeps the centre's
// offset within its field.
TWorldMapSubfieldCoordinate TWorldMapViewport::topLeftPixel() const
{
    return TWorldMapSubfieldCoordinate(
        m_Centre.x - ((m_Extent.x - m_LeftBorder - m_RightBorder) / 2) * FieldPixels,
        m_Centre.y - ((m_Extent.y - m_TopBorder - m_BottomBorder) / 2) * FieldPixels, m_Centre.z);
}

void TWorldMapViewport::setHorizontalBorders(qint32 Left, qint32 Right)
{
    m_LeftBorder = Left;
    m_RightBorder = Right;
    // Extent and origin change without worldMapVolumeChanged; listeners learn of the new volume
    // only from a later setCentre or size change.
    recomputeForBorders();
}

void TWorldMapViewport::setVerticalBorders(qint32 Top, qint32 Bottom)
{
    m_TopBorder = Top;
    m_BottomBorder = Bottom;
    recomputeForBorders();
}

// Resets the extent to the visible size plus borders and to eight floors, dropping any size set by
// setViewSizeInPixels and any underground floor range; the origin keeps its z. Extent minus
// borders is always 15 x 11 here, so the half steps are 7 and 5.
void TWorldMapViewport::recomputeForBorders()
{
    m_Extent = TWorldMapExtent(m_LeftBorder + m_RightBorder + VisibleWidth,
                               m_TopBorder + m_BottomBorder + VisibleHeight, LowestSurfaceFloor + 1);
    const TWorldMapCoordinate Field = centreField();
    m_Origin = TWorldMapCoordinate(Field.x - (m_Extent.x - m_LeftBorder - m_RightBorder) / 2 - m_LeftBorder,
                                   Field.y - (m_Extent.y - m_TopBorder - m_BottomBorder) / 2 - m_TopBorder,
                                   m_Origin.z);
}

} // namespace quelm::worldmap
