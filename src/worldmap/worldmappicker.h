#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"

#include <QPoint>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quelm::renderer
{
class TRenderVolumeProvider;
}

namespace quelm::worldmap
{

class TWorldMapRenderProvider;

// What a click on the map addresses.
struct TWorldMapPickResult
{
    TWorldMapCoordinate m_Coordinate;
    // The field under the point on the centre floor.
    TWorldMapCoordinate m_CentreFloorCoordinate;
    quint8 m_Lightness = 255;
    int m_Walkability = TWorldMapField::Blocked;
    TWorldMapField::TTarget m_UseTarget;
    TWorldMapField::TTarget m_LookTarget;
    TWorldMapField::TTarget m_MoveTarget;
    TWorldMapField::TTarget m_UseWithTarget;
};

// Turns a map pixel position into the field, the objects or the creature under it. A map pixel
// position places floor z shifted by z fields right and down against floor 0.
class TWorldMapPicker
{
public:
    using TPicked = std::pair<TWorldMapCoordinate, TWorldMapStorage::TField>;

    TWorldMapPicker(std::shared_ptr<renderer::TRenderVolumeProvider> pRenderVolumeProvider,
                    std::shared_ptr<TWorldMapRenderProvider> pRenderProvider,
                    std::shared_ptr<TWorldMapStorage> pStorage);
    virtual ~TWorldMapPicker() = default;

    virtual std::optional<TPicked> pick(const QPoint& Point) const;
    // The first coordinate whose field has lookable ground.
    virtual std::optional<TPicked>
    firstNonEmptyField(const std::vector<TWorldMapCoordinate>& Coordinates) const;
    // The field under the point on every floor of the render volume, highest floor first.
    virtual std::vector<TWorldMapCoordinate> candidateCoordinates(const QPoint& Point) const;
    virtual TWorldMapCoordinate pointToCoordinate(const QPoint& Point, qint32 Floor) const;
    virtual std::optional<TWorldMapPickResult> topObjectAt(const QPoint& Point) const;
    // The creature whose 32 x 32 box (both ends included) holds the point, or null.
    virtual TWorldMapStorage::TPlaceholder hitTest(const QPoint& Point) const;

private:
    std::shared_ptr<renderer::TRenderVolumeProvider> m_pRenderVolumeProvider;
    std::shared_ptr<TWorldMapRenderProvider> m_pRenderProvider;
    std::shared_ptr<TWorldMapStorage> m_pStorage;
};

} // namespace quelm::worldmap
