/*
 * Tracks which fields the minimap shows: a top-left origin and floor, an extent in fields, and a
 * zoom exponent that is stored back into the game-window options. The extent follows from the
 * panel's pixel size divided by 2 to the power of the exponent. recomputeExtent keeps the centre
 * field fixed while the extent changes. Every change of origin or extent rebuilds the transform
 * that maps fields to pixels, and pixelToCoordinate inverts it for clicks.
 */
#include "minimap/minimapvisiblearea.h"

#include "config/clientoptions.h"
#include "config/gamewindowoptions.h"
#include "minimap/minimaptile.h"

#include <algorithm>
#include <cmath>

namespace quelm::minimap
{

namespace
{

// Scrolling keeps the area ending at or before this coordinate.
constexpr int HighestFieldCoordinate = 65535;
constexpr int DeepestFloor = 15;

} // namespace

TMinimapVisibleArea::TMinimapVisibleArea(std::shared_ptr<config::TClientOptions> pOptions)
    : m_pOptions(std::move(pOptions))
{
    if (m_pOptions)
    {
        const float Stored = m_pOptions->gameWindowOptions().minimapZoomLevel;
        // A stored value that is not finite falls back to 0, which is scale 1. The value is not
        // clamped to -1..2, and the extent stays at its initial 1 x 1 until setSizeInPixels is
        // called.
        m_ZoomExponent = std::isfinite(Stored) ? Stored : 0.0f;
    }
}

TMinimapVisibleArea::~TMinimapVisibleArea() = default;

worldmap::TWorldMapCoordinate TMinimapVisibleArea::origin() const
{
    return m_Origin;
}

worldmap::TWorldMapExtent TMinimapVisibleArea::extent() const
{
    return m_Extent;
}

void TMinimapVisibleArea::centreOn(const worldmap::TWorldMapCoordinate& Coordinate)
{
    // Integer halving puts the field just right of and below the middle for even sizes. Example:
    // an extent of 101 gives an origin of x-50. Unlike scrolling, the origin is not clamped.
    m_Origin = worldmap::TWorldMapCoordinate(Coordinate.x - m_Extent.x / 2, Coordinate.y - m_Extent.y / 2,
                                             Coordinate.z);
    updateTransform();
}

void TMinimapVisibleArea::setSizeInPixels(int Width, int Height)
{
    m_PixelWidth = Width;
    m_PixelHeight = Height;
    recomputeExtent();
}

bool TMinimapVisibleArea::intersectsTile(const TMinimapTile& Tile) const
{
    const auto TileOrigin = Tile.origin();
    // Half-open ranges summed in 64 bits. A tile that only touches the area's right edge does not
    // intersect it.
    return TileOrigin.z == m_Origin.z && qint64(m_Origin.x) < qint64(TileOrigin.x) + TMinimapTile::Size &&
           qint64(TileOrigin.x) < qint64(m_Origin.x) + m_Extent.x &&
           qint64(m_Origin.y) < qint64(TileOrigin.y) + TMinimapTile::Size &&
           qint64(TileOrigin.y) < qint64(m_Origin.y) + m_Extent.y;
}

bool TMinimapVisibleArea::containsWithMargin(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    // Both bounds are inclusive. Example: with origin 100 and extent 50, x from 95 to 155 counts.
    return Coordinate.z == m_Origin.z && qint64(m_Origin.x) <= qint64(Coordinate.x) + MarkerMarginFields &&
           qint64(Coordinate.x) - MarkerMarginFields <= qint64(m_Origin.x) + m_Extent.x &&
           qint64(m_Origin.y) <= qint64(Coordinate.y) + MarkerMarginFields &&
           qint64(Coordinate.y) - MarkerMarginFields <= qint64(m_Origin.y) + m_Extent.y;
}

void TMinimapVisibleArea::scrollX(int DeltaX)
{
    // Example: with an extent of 200 the origin stays within 0..65335. If the extent exceeds
    // 65535, the upper bound goes negative and max forces 0.
    m_Origin.x = qint32(std::max<qint64>(
        0, std::min<qint64>(qint64(m_Origin.x) + DeltaX, HighestFieldCoordinate - qint64(m_Extent.x))));
    updateTransform();
}

void TMinimapVisibleArea::scrollY(int DeltaY)
{
    m_Origin.y = qint32(std::max<qint64>(
        0, std::min<qint64>(qint64(m_Origin.y) + DeltaY, HighestFieldCoordinate - qint64(m_Extent.y))));
    updateTransform();
}

void TMinimapVisibleArea::changeFloor(int DeltaZ)
{
    m_Origin.z = qint32(std::clamp<qint64>(qint64(m_Origin.z) + DeltaZ, 0, DeepestFloor));
    updateTransform();
}

QMatrix4x4 TMinimapVisibleArea::transform() const
{
    return m_Transform;
}

void TMinimapVisibleArea::zoomIn()
{
    // Steps of 1 from the stored exponent. A stored 0.5 would step to 1.5 and then stop at 2.0.
    setZoomExponent(std::min(m_ZoomExponent + 1.0f, HighestZoomExponent));
}

void TMinimapVisibleArea::zoomOut()
{
    setZoomExponent(std::max(m_ZoomExponent - 1.0f, LowestZoomExponent));
}

float TMinimapVisibleArea::scale() const
{
    // The exponents -1 to 2 give 0.5, 1, 2 and 4 pixels per field.
    return std::pow(2.0f, m_ZoomExponent);
}

worldmap::TWorldMapCoordinate TMinimapVisibleArea::pixelToCoordinate(int PixelX, int PixelY) const
{
    // floor, not truncation, so every pixel inside a field maps to that field. Example: at scale 4
    // with FirstX 100, pixel 10 maps to 102.5, which is field 102.
    const QPointF Field = m_Transform.inverted().map(QPointF(PixelX, PixelY));
    return worldmap::TWorldMapCoordinate(qint32(std::floor(Field.x())), qint32(std::floor(Field.y())),
                                         m_Origin.z);
}

QPoint TMinimapVisibleArea::coordinateToPixel(int X, int Y) const
{
    // Adding 0.5 aims at the field's centre, and toPoint rounds to the nearest pixel.
    return m_Transform.map(QPointF(X + 0.5, Y + 0.5)).toPoint();
}

void TMinimapVisibleArea::setZoomExponent(float Exponent)
{
    m_ZoomExponent = Exponent;
    recomputeExtent();
    // The whole game-window options are read, changed and written back on every zoom step.
    if (m_pOptions)
    {
        auto Options = m_pOptions->gameWindowOptions();
        Options.minimapZoomLevel = m_ZoomExponent;
        m_pOptions->setGameWindowOptions(Options);
    }
}

void TMinimapVisibleArea::recomputeExtent()
{
    // The centre is taken from the old extent before it is replaced. Example: origin 1000 with
    // extent 200 has centre 1100. Going to scale 2 on a 200-pixel panel gives extent 100 and
    // origin 1050.
    const worldmap::TWorldMapCoordinate Centre(m_Origin.x + m_Extent.x / 2, m_Origin.y + m_Extent.y / 2,
                                               m_Origin.z);
    const float Scale = scale();
    // Example: 201 pixels at scale 4 give 50.25, rounded to 50 fields; at scale 0.5 they give 402.
    // A width of 0 gives an extent of 0.
    m_Extent = worldmap::TWorldMapExtent(int(std::roundf(float(m_PixelWidth) / Scale)),
                                         int(std::roundf(float(m_PixelHeight) / Scale)), m_Extent.z);
    centreOn(Centre);
}

void TMinimapVisibleArea::updateTransform()
{
    const float Scale = scale();
    // The first field is snapped so that origin times scale is a whole pixel. Example: at scale
    // 0.5, origin 1001 gives floor(500.5)/0.5 = 1000. At integer scales it is unchanged.
    const float FirstX = std::floor(float(m_Origin.x) * Scale) / Scale;
    const float FirstY = std::floor(float(m_Origin.y) * Scale) / Scale;
    m_Transform.setToIdentity();
    // Scaling is applied before translating, so a field p lands at pixel Scale * (p - First).
    m_Transform.scale(Scale);
    m_Transform.translate(-FirstX, -FirstY);
}

} // namespace quelm::minimap
