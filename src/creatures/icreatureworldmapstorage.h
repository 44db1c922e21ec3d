#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtGlobal>

#include <memory>

namespace quelm::appearances
{
class TCreaturePlaceholderAppearanceInstance;
}

namespace quelm::creatures
{

class TCreature;

// What the creature handler needs of the world-map storage, which lives later in the build order
// and implements this: moving placeholders between fields and beginning the walk of a step.
class ICreatureWorldMapStorage
{
public:
    virtual ~ICreatureWorldMapStorage() = default;

    // Puts the placeholder on the stored destination field and sets its creature's position;
    // throws std::runtime_error before changing anything when the field is not stored or the
    // placeholder has no creature.
    virtual void placeCreatureInstance(
        const std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance>& pCreatureInstance,
        const worldmap::TWorldMapCoordinate& Destination) = 0;
    // Ends in the creature's startMovement for a step to a neighbour, else in its resetMovement.
    virtual void beginCreatureStep(const std::shared_ptr<TCreature>& pCreature,
                                   const worldmap::TWorldMapCoordinate& From,
                                   const worldmap::TWorldMapCoordinate& To, quint8 FromElevation,
                                   quint8 ToElevation) = 0;
    // Moves the creature at a stack position of the origin field to the destination.
    virtual void moveCreature(const worldmap::TWorldMapCoordinate& From, quint8 StackPosition,
                              const worldmap::TWorldMapCoordinate& To) = 0;
    // The stacked elevation of a field in pixels (0 to 24), 0 for a field that is not stored.
    virtual quint8 fieldElevation(const worldmap::TWorldMapCoordinate& Coordinate) const = 0;
};

} // namespace quelm::creatures
