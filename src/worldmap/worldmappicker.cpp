/*
 * Maps a pixel of the map view to fields and creatures. pick tries the point's field on each floor
 * of the render volume in turn, through candidateCoordinates and pointToCoordinate, and takes the
 * first stored field with lookable ground. topObjectAt turns that field into a pick result with
 * its targets, walkability and the light on the centre floor. hitTest instead scans the visible
 * fields for a creature whose drawn box holds the point. All of them read the volume provider and
 * the storage at call time, so results follow the current view.
 */
#include "worldmap/worldmappicker.h"
#include "worldmap/worldmapgeometry.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/iplaceholdercreature.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "renderer/rendervolumeprovider.h"
#include "worldmap/worldmaprenderprovider.h"

namespace quelm::worldmap
{

namespace
{

// Rounds down, so that a point just left of or above field 0 is not taken for field 0.
qint32 fieldOfPixel(qint64 Pixel)
{
    // Example: pixel -1 gives quotient 0 with remainder -1, so field -1. Pixel -FieldPixels
    // divides exactly and also lands on -1. Pixel FieldPixels - 1 gives 0.
    const qint64 Quotient = Pixel / FieldPixels;
    return qint32((Pixel % FieldPixels != 0 && Pixel < 0) ? Quotient - 1 : Quotient);
}

} // namespace

TWorldMapPicker::TWorldMapPicker(std::shared_ptr<renderer::TRenderVolumeProvider> pRenderVolumeProvider,
                                 std::shared_ptr<TWorldMapRenderProvider> pRenderProvider,
                                 std::shared_ptr<TWorldMapStorage> pStorage)
    : m_pRenderVolumeProvider(std::move(pRenderVolumeProvider)),
      m_pRenderProvider(std::move(pRenderProvider)), m_pStorage(std::move(pStorage))
{
}

std::optional<TWorldMapPicker::TPicked> TWorldMapPicker::pick(const QPoint& Point) const
{
    return firstNonEmptyField(candidateCoordinates(Point));
}

std::optional<TWorldMapPicker::TPicked>
TWorldMapPicker::firstNonEmptyField(const std::vector<TWorldMapCoordinate>& Coordinates) const
{
    for (const TWorldMapCoordinate& Coordinate : Coordinates)
    {
        // A missing field, or one without lookable ground, is passed over, so a click falls
        // through to the next floor.
        TWorldMapStorage::TField pField = m_pStorage->field(Coordinate);
        if (pField && pField->hasLookableGround())
        {
            return TPicked(Coordinate, std::move(pField));
        }
    }
    return std::nullopt;
}

std::vector<TWorldMapCoordinate> TWorldMapPicker::candidateCoordinates(const QPoint& Point) const
{
    const TWorldMapCuboid Volume = m_pRenderVolumeProvider->volume();
    std::vector<TWorldMapCoordinate> Coordinates;
    // One coordinate per floor of the volume, starting at the origin's floor. An extent of zero
    // floors gives an empty list, and pick then returns nothing.
    for (qint32 Z = Volume.origin().z; Z < Volume.origin().z + Volume.extent().z; ++Z)
    {
        Coordinates.push_back(pointToCoordinate(Point, Z));
    }
    return Coordinates;
}

TWorldMapCoordinate TWorldMapPicker::pointToCoordinate(const QPoint& Point, qint32 Floor) const
{
    // Floor z is drawn z fields right and down, so that shift comes off both axes before dividing.
    // Example: with F pixels per field, the point (5F, 5F) on floor 2 lands on field (3, 3, 2).
    const qint64 Shift = qint64(FieldPixels) * Floor;
    return TWorldMapCoordinate(fieldOfPixel(Point.x() - Shift), fieldOfPixel(Point.y() - Shift), Floor);
}

std::optional<TWorldMapPickResult> TWorldMapPicker::topObjectAt(const QPoint& Point) const
{
    const std::optional<TPicked> Picked = pick(Point);
    if (!Picked)
    {
        return std::nullopt;
    }
    const TWorldMapField& Field = *Picked->second;
    TWorldMapPickResult Result;
    Result.m_Coordinate = Picked->first;
    Result.m_CentreFloorCoordinate =
        pointToCoordinate(Point, m_pRenderVolumeProvider->viewportVisibleVolume().origin().z);
    Result.m_Lightness =
        m_pRenderProvider ? m_pRenderProvider->lightnessAt(Result.m_CentreFloorCoordinate) : 255;
    Result.m_Walkability = Field.walkability();
    Result.m_UseTarget = Field.useTarget();
    Result.m_LookTarget = Field.lookTarget();
    Result.m_MoveTarget = Field.moveTarget();
    Result.m_UseWithTarget = Field.useWithTarget();
    return Result;
}

TWorldMapStorage::TPlaceholder TWorldMapPicker::hitTest(const QPoint& Point) const
{
    const TWorldMapCuboid Area = m_pRenderVolumeProvider->viewportVisibleVolume();
    const qint64 Shift = qint64(FieldPixels) * Area.origin().z;
    const qint64 X = Point.x() - Shift;
    const qint64 Y = Point.y() - Shift;
    // The first creature whose box holds the point wins, in the order the storage yields the
    // fields. Because both ends count, a pixel on the edge shared by two neighbouring boxes
    // matches both.
    for (const auto& Entry : m_pStorage->fieldsInCuboid(Area))
    {
        // Only the topmost creature placeholder of each field is tested.
        TWorldMapStorage::TPlaceholder pPlaceholder =
            Entry.second ? Entry.second->topCreaturePlaceholder() : nullptr;
        const auto pCreature = pPlaceholder ? pPlaceholder->creature() : nullptr;
        if (!pCreature)
        {
            continue;
        }
        // The drawn spot starts at the field plus the creature's walk field offset. It then moves
        // by the walk pixel offset minus the placeholder's draw displacement, keeping the
        // displacement's z.
        const ::shared::TExtent FieldOffset = pCreature->getWalkFieldOffset();
        const TWorldMapSubfieldExtent Walk = pCreature->getWalkPixelOffset();
        const TWorldMapSubfieldExtent Shown = pPlaceholder->drawDisplacement();
        const TWorldMapSubfieldCoordinate Drawn = TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(
            TWorldMapCoordinate(Entry.first.x + FieldOffset.x, Entry.first.y + FieldOffset.y, Entry.first.z),
            TWorldMapSubfieldExtent(Walk.x - Shown.x, Walk.y - Shown.y, Shown.z));
        if (X >= Drawn.x && X <= qint64(Drawn.x) + FieldPixels && Y >= Drawn.y &&
            Y <= qint64(Drawn.y) + FieldPixels)
        {
            return pPlaceholder;
        }
    }
    return nullptr;
}

} // namespace quelm::worldmap
