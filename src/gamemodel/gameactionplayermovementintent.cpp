/*
 * Builds the movement action for walking to a map field by wrapping a coordinate target in a
 * movement intent.
 */
#include "gamemodel/gameactionplayermovementintent.h"

#include "gamemodel/movementintenttargetcoordinate.h"

namespace quelm::input
{

// Returns a new action each call; the intent inside is owned only by that action until its
// getIntent is copied.
std::shared_ptr<TGameActionPlayerMovementIntent>
createMoveToCoordinateGameAction(const worldmap::TWorldMapCoordinate& Target, bool FromWorldMap)
{
    // The target coordinate and the FromWorldMap flag both go into
    // TMovementIntentTargetCoordinate, which becomes the action's intent.
    return std::make_shared<TGameActionPlayerMovementIntent>(
        std::make_shared<TMovementIntentTargetCoordinate>(Target, FromWorldMap));
}

} // namespace quelm::input
