/*
 * Checks the player movement intents and the action that carries one. equals and notEquals compare
 * both the intent's type and its data: Rotate(1) against Direction(1) shows that equal data in
 * different intent types is unequal. The move-to-coordinate factory wraps a target coordinate
 * intent that keeps the target and the world map flag it was given.
 */
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/movementintentdirection.h"
#include "gamemodel/movementintentrotate.h"
#include "gamemodel/movementintentstop.h"
#include "gamemodel/movementintenttargetcoordinate.h"

#include <gtest/gtest.h>

namespace quelm::input
{
namespace
{

TEST(PlayerMovementIntentTest, EqualityComparesTypeAndData)
{
    const worldmap::TWorldMapCoordinate field(100, 200, 7);
    EXPECT_TRUE(TMovementIntentStop().equals(TMovementIntentStop()));
    EXPECT_TRUE(TMovementIntentDirection(2).equals(TMovementIntentDirection(2)));
    EXPECT_TRUE(TMovementIntentDirection(2).notEquals(TMovementIntentDirection(3)));
    EXPECT_TRUE(TMovementIntentRotate(1).notEquals(TMovementIntentDirection(1)));
    EXPECT_TRUE(
        TMovementIntentTargetCoordinate(field, true).equals(TMovementIntentTargetCoordinate(field, true)));
    EXPECT_TRUE(TMovementIntentTargetCoordinate(field, true)
                    .notEquals(TMovementIntentTargetCoordinate(field, false)));
    EXPECT_TRUE(TMovementIntentStop().notEquals(TMovementIntentRotate(0)));
}

TEST(PlayerMovementIntentTest, MoveToCoordinateActionCarriesATargetIntent)
{
    const auto action = createMoveToCoordinateGameAction(worldmap::TWorldMapCoordinate(5, 6, 7), false);
    EXPECT_EQ(action->getType(), 33);
    EXPECT_EQ(action->getIntentType(), PlayerMovementIntentTargetCoordinate);
    // This static_cast is only valid because the getIntentType check just above has already
    // confirmed the intent's type.
    const auto& target = static_cast<const TMovementIntentTargetCoordinate&>(*action->getIntent());
    EXPECT_EQ(target.getTarget(), worldmap::TWorldMapCoordinate(5, 6, 7));
    EXPECT_FALSE(target.isFromWorldMap());
}

} // namespace
} // namespace quelm::input
