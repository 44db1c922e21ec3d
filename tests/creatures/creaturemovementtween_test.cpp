/*
 * Exercises TCreatureMovementTween. start arms it with a start and end time, the origin field, a
 * direction number, two elevations and a last flag that the tests call confirmed (1) or
 * unconfirmed (0). update(now) then moves it, and the getters read its pixel and field offsets
 * against a 32-pixel field. The tests trace the switch at half-way, the unwalked rest a continuing
 * step carries, and how stop ends a step. The last test checks getDirectionBetween on neighbouring
 * and distant fields.
 */
#include "creatures/creaturemovedirection.h"
#include "creatures/creaturemovementtween.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::creatures;
using quelm::worldmap::TWorldMapCoordinate;
using quelm::worldmap::TWorldMapExtent;
using quelm::worldmap::TWorldMapSubfieldExtent;

// Direction numbers as start takes them; numbers above 7 name no neighbouring field, as a later
// test shows.
constexpr quint32 North = 0;
constexpr quint32 EastDirection = 2;
constexpr quint32 NorthWest = 7;

// EastOfOrigin is where an east step from Origin lands, so it is that step's destination and the
// start of a step that continues it.
const TWorldMapCoordinate Origin(100, 200, 7);
const TWorldMapCoordinate EastOfOrigin(101, 200, 7);

::testing::AssertionResult isPixels(const TWorldMapSubfieldExtent& Actual, qint32 X, qint32 Y)
{
    if (Actual.x == X && Actual.y == Y)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << Actual.x << ", " << Actual.y << ") instead of (" << X << ", " << Y << ")";
}

// A tween that was never started reports itself finished and confirmed, with zero offsets and both
// coordinates at 0, 0, 0.
TEST(CreatureMovementTween, FreshTweenStandsFinishedOnItsField)
{
    const TCreatureMovementTween Tween;
    EXPECT_TRUE(Tween.isFinished());
    EXPECT_TRUE(Tween.isConfirmedAndFinished());
    EXPECT_EQ(Tween.getFieldOffset(), TWorldMapExtent(0, 0, 0));
    EXPECT_TRUE(isPixels(Tween.getPixelOffset(), 0, 0));
    EXPECT_EQ(Tween.getOrigin(), TWorldMapCoordinate(0, 0, 0));
    EXPECT_EQ(Tween.getDestination(), TWorldMapCoordinate(0, 0, 0));
}

TEST(CreatureMovementTween, ConfirmedStepWalksFromOriginToDestination)
{
    struct TRow
    {
        qint64 now;
        qint32 fromDestinationX;
        TWorldMapExtent fieldOffset;
        quint32 elevation;
    };
    // Confirmed: the stored position is the destination, so the field offset points back until
    // the creature is half-way.
    const TRow Rows[] = {
        {1000, -32, TWorldMapExtent(-1, 0, 0), 4},
        {1100, -16, TWorldMapExtent(0, 0, 0), 8},
        {1200, 0, TWorldMapExtent(0, 0, 0), 8},
    };
    // Start 1000, end 1200, east. At 1000 the creature is a full field (-32) west of the
    // destination, at 1100 -16, at 1200 on it. The offset from the origin is always 32 more. At
    // half-way the elevation turns from 4 to 8 and the field offset from -1 to 0.
    TCreatureMovementTween Tween;
    Tween.start(1000, 1200, Origin, EastDirection, 4, 8, 1);
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(Row.now);
        Tween.update(Row.now);
        EXPECT_TRUE(isPixels(Tween.getPixelOffsetFromDestination(), Row.fromDestinationX, 0));
        EXPECT_TRUE(isPixels(Tween.getPixelOffsetFromOrigin(), Row.fromDestinationX + 32, 0));
        EXPECT_EQ(Tween.getFieldOffset(), Row.fieldOffset);
        EXPECT_EQ(Tween.getCurrentElevation(), Row.elevation);
    }
    EXPECT_EQ(Tween.getDestination(), EastOfOrigin);
    // Before half-way the offset is measured from the origin field, after it from the destination.
    Tween.update(1050);
    // At 1050 a quarter is walked: -24 from the destination, so +8 from the origin, which
    // getPixelOffset still uses. At 1150 it is -8 from the destination.
    EXPECT_TRUE(isPixels(Tween.getPixelOffset(), 8, 0));
    Tween.update(1150);
    EXPECT_TRUE(isPixels(Tween.getPixelOffset(), -8, 0));
}

// update returns true only for the call that reaches the end time; a later call returns false
// again.
TEST(CreatureMovementTween, UpdateReportsOnlyTheFinishingCall)
{
    TCreatureMovementTween Tween;
    Tween.start(1000, 1200, Origin, EastDirection, 0, 0, 1);
    EXPECT_FALSE(Tween.update(1100));
    EXPECT_FALSE(Tween.isFinished());
    EXPECT_TRUE(Tween.update(1200));
    EXPECT_FALSE(Tween.update(1300));
    EXPECT_TRUE(Tween.isConfirmedAndFinished());
}

TEST(CreatureMovementTween, UnconfirmedStepCountsOnTheOriginUntilHalfway)
{
    TCreatureMovementTween Tween;
    // With the unconfirmed flag the field offset is 0 until half-way and then points one field
    // east, to the destination.
    Tween.start(0, 100, Origin, EastDirection, 0, 0, 0);
    Tween.update(40);
    EXPECT_EQ(Tween.getFieldOffset(), TWorldMapExtent(0, 0, 0));
    Tween.update(60);
    EXPECT_EQ(Tween.getFieldOffset(), TWorldMapExtent(1, 0, 0));
    Tween.update(100);
    EXPECT_TRUE(Tween.isFinished());
    EXPECT_FALSE(Tween.isConfirmedAndFinished());
}

TEST(CreatureMovementTween, NextStepCarriesTheUnwalkedRestWithoutAJump)
{
    TCreatureMovementTween Tween;
    // After 150 of 200 ms a quarter field (8 pixels) is left. The next step starts at the old
    // destination in the same direction, so that rest is carried.
    Tween.start(0, 200, Origin, EastDirection, 0, 0, 1);
    Tween.update(150);
    Tween.start(150, 350, EastOfOrigin, EastDirection, 0, 0, 1);
    Tween.update(150);
    // 1.25 fields west of the new destination: a whole field of this step and a quarter of the last.
    EXPECT_DOUBLE_EQ(Tween.getOvershoot(), 0.25);
    // -32 for the new step plus the -8 carried gives -40, which keeps the creature before
    // half-way.
    EXPECT_TRUE(isPixels(Tween.getPixelOffsetFromDestination(), -40, 0));
    EXPECT_FALSE(Tween.isPastHalfway());
    Tween.update(350);
    EXPECT_TRUE(isPixels(Tween.getPixelOffsetFromDestination(), 0, 0));
}

TEST(CreatureMovementTween, CarriedRestIsCappedAtHalfAField)
{
    TCreatureMovementTween Tween;
    // The second step starts at 20, when at least 0.8 of the first field is unwalked. The carry is
    // cut to 0.5, giving -32 - 16 = -48.
    Tween.start(0, 100, Origin, EastDirection, 0, 0, 1);
    Tween.start(20, 120, EastOfOrigin, EastDirection, 0, 0, 1);
    Tween.update(20);
    EXPECT_DOUBLE_EQ(Tween.getOvershoot(), 0.5);
    EXPECT_TRUE(isPixels(Tween.getPixelOffsetFromDestination(), -48, 0));
}

TEST(CreatureMovementTween, StepThatDoesNotContinueTheLastStartsAfresh)
{
    TCreatureMovementTween Tween;
    Tween.start(0, 100, Origin, EastDirection, 0, 0, 1);
    // Leaves from somewhere other than the last destination.
    Tween.start(50, 150, Origin, North, 0, 0, 1);
    // The new step leaves from Origin, not EastOfOrigin, so nothing is carried and the north step
    // begins a full field south of its destination, y +32.
    Tween.update(50);
    EXPECT_DOUBLE_EQ(Tween.getOvershoot(), 0.0);
    EXPECT_TRUE(isPixels(Tween.getPixelOffsetFromDestination(), 0, 32));
}

TEST(CreatureMovementTween, DiagonalStepStartsAFullFieldBackOnBothAxes)
{
    TCreatureMovementTween Tween;
    Tween.start(0, 100, Origin, NorthWest, 0, 0, 1);
    // North-west starts 32 pixels back on both axes, and the field offset points one field east
    // and one south, back to the origin.
    Tween.update(0);
    EXPECT_TRUE(isPixels(Tween.getPixelOffsetFromDestination(), 32, 32));
    EXPECT_EQ(Tween.getFieldOffset(), TWorldMapExtent(1, 1, 0));
}

TEST(CreatureMovementTween, DirectionsWithoutANeighbourStayOnTheField)
{
    // Numbers 8 and up give no destination, so the creature stays on Origin with zero offsets.
    for (const quint32 Direction : {8u, 9u, 12u, 200u})
    {
        SCOPED_TRACE(Direction);
        TCreatureMovementTween Tween;
        Tween.start(0, 100, Origin, Direction, 0, 0, 1);
        Tween.update(10);
        EXPECT_TRUE(isPixels(Tween.getPixelOffset(), 0, 0));
        EXPECT_EQ(Tween.getFieldOffset(), TWorldMapExtent(0, 0, 0));
        EXPECT_EQ(Tween.getDestination(), Origin);
    }
}

TEST(CreatureMovementTween, StopSendsUnconfirmedStepBackAndConfirmedStepOn)
{
    TCreatureMovementTween Unconfirmed;
    // Stopping the unconfirmed step at 150 of 200 ms leaves it unfinished, yet drawn on its field
    // with zero offsets.
    Unconfirmed.start(0, 200, Origin, EastDirection, 0, 0, 0);
    Unconfirmed.update(150);
    Unconfirmed.stop();
    EXPECT_FALSE(Unconfirmed.isFinished());
    EXPECT_TRUE(isPixels(Unconfirmed.getPixelOffset(), 0, 0));
    EXPECT_EQ(Unconfirmed.getFieldOffset(), TWorldMapExtent(0, 0, 0));

    TCreatureMovementTween Confirmed;
    // Stopping the confirmed step at 50 finishes it at once: the end time becomes 50 and both
    // offsets are zero.
    Confirmed.start(0, 200, Origin, EastDirection, 0, 0, 1);
    Confirmed.update(50);
    Confirmed.stop();
    EXPECT_TRUE(Confirmed.isFinished());
    EXPECT_TRUE(isPixels(Confirmed.getPixelOffset(), 0, 0));
    EXPECT_EQ(Confirmed.getFieldOffset(), TWorldMapExtent(0, 0, 0));
    EXPECT_EQ(Confirmed.getEndTime(), 50);
}

// For distant fields x decides before y: (2, -5) is FarEast and (-2, 3) is FarWest; only when x is
// 0 does y pick FarNorth or FarSouth. A floor change gives None on the same field and a Far
// direction otherwise.
TEST(CreatureMoveDirection, DirectionBetweenFields)
{
    struct TRow
    {
        TWorldMapExtent delta;
        ECreatureMoveDirection direction;
    };
    const TRow Rows[] = {
        {{0, -1, 0}, ECreatureMoveDirection::North},   {{1, -1, 0}, ECreatureMoveDirection::NorthEast},
        {{1, 0, 0}, ECreatureMoveDirection::East},     {{1, 1, 0}, ECreatureMoveDirection::SouthEast},
        {{0, 1, 0}, ECreatureMoveDirection::South},    {{-1, 1, 0}, ECreatureMoveDirection::SouthWest},
        {{-1, 0, 0}, ECreatureMoveDirection::West},    {{-1, -1, 0}, ECreatureMoveDirection::NorthWest},
        {{0, 0, 0}, ECreatureMoveDirection::None},     {{0, 0, 1}, ECreatureMoveDirection::None},
        {{2, -5, 0}, ECreatureMoveDirection::FarEast}, {{1, 0, -1}, ECreatureMoveDirection::FarEast},
        {{-2, 3, 0}, ECreatureMoveDirection::FarWest}, {{0, -2, 0}, ECreatureMoveDirection::FarNorth},
        {{0, 1, 1}, ECreatureMoveDirection::FarSouth},
    };
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(::testing::Message() << Row.delta.x << "," << Row.delta.y << "," << Row.delta.z);
        EXPECT_EQ(getDirectionBetween(Origin, Origin.add(Row.delta)), Row.direction);
    }
}

} // namespace
