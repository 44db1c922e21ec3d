#pragma once

#include "gamemodel/worldmapextent.h"

#include <QtGlobal>

#include <memory>

namespace quelm::appearances
{
class IPlaceholderCreature;
}

namespace quelm::worldmap
{

// How long one step of a creature takes (the creature movement speed calculator implements it).
class ICreatureStepDurationCalculator
{
public:
    virtual ~ICreatureStepDurationCalculator() = default;

    // Milliseconds for a step of the given extent onto ground of that waypoint cost (255 when the
    // destination field is not known).
    virtual qint64 getStepDuration(const std::shared_ptr<appearances::IPlaceholderCreature>& pCreature,
                                   const TWorldMapExtent& Step, quint16 GroundSpeed) const = 0;
};

} // namespace quelm::worldmap
