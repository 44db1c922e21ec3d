/*
 * Checks the world map coordinate types and the volumes built from them. A TWorldMapCoordinate is
 * a field given as x, y and floor z. It projects across floors, wraps on overflow, has an order
 * and a hash, and converts to and from subfield coordinates at 32 subfield units per field. A
 * TWorldMapCuboid is an origin plus an extent. Each floor below the origin floor is shifted up and
 * left by one field per floor, and both containment and enumeration follow that shift. The free
 * functions derive from a player's coordinate the visible volume, its edge rows and columns, and
 * the floors that come into view on a floor change.
 */
#include "gamemodel/worldmapcoordinate.h"
#include "gamemodel/worldmapcuboid.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "gamemodel/worldmapsubfieldextent.h"
#include "gamemodel/worldmapvolumes.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace
{

using namespace quelm::worldmap;

TEST(WorldMapCoordinate, ProjectionsKeepTheScreenPlaceAndInvertEachOther)
{
    const TWorldMapCoordinate Field(100, 200, 7);
    // Floor 5 is two floors above floor 7. Projecting from it subtracts 2 from x and y, projecting
    // to it adds 2, and both results keep floor 7.
    EXPECT_EQ(Field.projectedFromFloor(5), TWorldMapCoordinate(98, 198, 7));
    EXPECT_EQ(Field.projectedToFloor(5), TWorldMapCoordinate(102, 202, 7));
    EXPECT_EQ(Field.projectedFromFloor(3).projectedToFloor(3), Field);

    TWorldMapCoordinate Moved = Field;
    // Moving up one floor lowers z by one and raises x and y by one each. So x + z stays fixed:
    // 101 + 6 equals 100 + 7.
    Moved.moveUpOneFloor();
    EXPECT_EQ(Moved, TWorldMapCoordinate(101, 201, 6));
    Moved.moveDownOneFloor();
    EXPECT_EQ(Moved, Field);
    // Both name the same screen place: 32 * (x + z).
    Moved.moveUpOneFloor();
    EXPECT_EQ(Moved.x + Moved.z, Field.x + Field.z);
}

TEST(WorldMapCoordinate, ArithmeticAndOrder)
{
    const TWorldMapCoordinate A(5, 9, 7);
    const TWorldMapCoordinate B(6, 2, 3);
    // Adding an extent adds component by component: (5+1, 9-1, 7+2) gives (6, 8, 9).
    EXPECT_EQ(A + TWorldMapExtent(1, -1, 2), TWorldMapCoordinate(6, 8, 9));
    EXPECT_EQ(A - B, TWorldMapCoordinate(-1, 7, 4));
    // Subtracting gives the same three differences, either as a coordinate or as an extent.
    EXPECT_EQ(A.extentFrom(B), TWorldMapExtent(-1, 7, 4));
    // minimum and maximum work per component, so each result mixes parts of A and B.
    EXPECT_EQ(A.minimum(B), TWorldMapCoordinate(5, 2, 3));
    EXPECT_EQ(A.maximum(B), TWorldMapCoordinate(6, 9, 7));
    // A < B holds although A has the larger y and floor, so x decides first. The next line shows
    // that the floor breaks a tie when x and y are equal.
    EXPECT_TRUE(A < B);
    EXPECT_TRUE(TWorldMapCoordinate(5, 9, 6) < A);
    EXPECT_FALSE(A < A);
    // Wraps instead of overflowing.
    const TWorldMapCoordinate Edge(std::numeric_limits<qint32>::max(), 0, 0);
    EXPECT_EQ((Edge + TWorldMapExtent(1, 0, 0)).x, std::numeric_limits<qint32>::min());
}

// One row of the pixel table: m_Name names the instantiated test, and m_Pixel is expected to
// convert to m_Field.
struct TPixelCase
{
    const char* m_Name;
    TWorldMapSubfieldCoordinate m_Pixel;
    TWorldMapCoordinate m_Field;
};

class PixelToField : public ::testing::TestWithParam<TPixelCase>
{
};

TEST_P(PixelToField, TruncatesTowardZero)
{
    EXPECT_EQ(TWorldMapCoordinate::fromSubfieldCoordinate(GetParam().m_Pixel), GetParam().m_Field);
}

// At 32 units per field, (63, 95) gives 63 / 32 = 1 and 95 / 32 = 2. The negative rows truncate
// toward zero, so -1 becomes 0 and -33 becomes -1, not -1 and -2. The lambda turns each row's
// m_Name into its test name.
INSTANTIATE_TEST_SUITE_P(Pixels, PixelToField,
                         ::testing::Values(TPixelCase{"Origin", {0, 0, 7}, {0, 0, 7}},
                                           TPixelCase{"LastPixelOfField", {63, 95, 3}, {1, 2, 3}},
                                           TPixelCase{"NegativeTowardZero", {-1, -33, 7}, {0, -1, 7}},
                                           TPixelCase{"NegativeWholeField", {-64, -32, 0}, {-2, -1, 0}}),
                         [](const auto& Info) { return std::string(Info.param.m_Name); });

TEST(WorldMapCoordinate, PixelPositions)
{
    const TWorldMapCoordinate Field(3, -2, 7);
    // Each field step is 32 units: 3 * 32 = 96 and -2 * 32 = -64. The offset is then added as is,
    // giving 101 and -70.
    EXPECT_EQ(Field.toSubfieldCoordinate(), TWorldMapSubfieldCoordinate(96, -64, 7));
    EXPECT_EQ(Field.toSubfieldCoordinateWithOffset(5, -6), TWorldMapSubfieldCoordinate(101, -70, 7));
    // The elevation lifts the position up and to the left.
    EXPECT_EQ(
        TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(Field, TWorldMapSubfieldExtent(4, 2, 8)),
        TWorldMapSubfieldCoordinate(92, -70, 7));
    EXPECT_EQ(TWorldMapSubfieldCoordinate(1, 2, 3) + TWorldMapSubfieldExtent(10, 20, 30),
              TWorldMapSubfieldCoordinate(11, 22, 33));
    // Field fractions are scaled by 32 and truncated toward zero: 0.5 gives 16, -1.99 gives -63.68
    // and so -63, and 2.0 gives 64.
    EXPECT_EQ(TWorldMapSubfieldExtent::fromFields(0.5, -1.99, 2.0), TWorldMapSubfieldExtent(16, -63, 64));
    EXPECT_EQ(TWorldMapSubfieldExtent::fromSum({1, 2, 3}, {-4, 5, 6}), TWorldMapSubfieldExtent(-3, 7, 9));
}

TEST(WorldMapCoordinate, HashWrapsIn32Bits)
{
    const TWorldMapCoordinateHashFunctor Hash;
    EXPECT_EQ(Hash(TWorldMapCoordinate(0, 0, 0)), 0u);
    // The hash is x * 999983 + y * 997 + z, so (1, 2, 3) gives 999983 + 1994 + 3.
    EXPECT_EQ(Hash(TWorldMapCoordinate(1, 2, 3)), 999983u + 2u * 997u + 3u);
    // 5000 * 999983 does not fit in 32 bits. The expected value is the product cut to quint32 and
    // then widened to size_t.
    EXPECT_EQ(Hash(TWorldMapCoordinate(5000, 0, 0)), std::size_t(quint32(5000u * 999983u)));
}

// One containment row: m_Inside is whether m_Coordinate lies in the cuboid used by the test below.
struct TContainsCase
{
    const char* m_Name;
    TWorldMapCoordinate m_Coordinate;
    bool m_Inside;
};

class CuboidContains : public ::testing::TestWithParam<TContainsCase>
{
};

// Origin (10, 20, 5), extent (18, 14, 3): floor 5 covers x 10..27, floor 7 x 8..25.
TEST_P(CuboidContains, ShiftsDeeperFloorsUpLeft)
{
    const TWorldMapCuboid Cuboid(TWorldMapCoordinate(10, 20, 5), TWorldMapExtent(18, 14, 3));
    // end is origin plus extent, (10+18, 20+14, 5+3), and is exclusive on every axis.
    EXPECT_EQ(Cuboid.end(), TWorldMapCoordinate(28, 34, 8));
    EXPECT_EQ(Cuboid.contains(GetParam().m_Coordinate), GetParam().m_Inside);
}

// Floor 7 is two floors below origin floor 5, so it covers x 8..25 and y 18..31. Floor 8 is the
// exclusive end floor, so even its shifted corner (7, 17) lies outside. FarAway puts x at the
// qint32 maximum.
INSTANTIATE_TEST_SUITE_P(
    Fields, CuboidContains,
    ::testing::Values(
        TContainsCase{"Origin", {10, 20, 5}, true}, TContainsCase{"LastOfOriginFloor", {27, 33, 5}, true},
        TContainsCase{"PastTheEnd", {28, 33, 5}, false}, TContainsCase{"BeforeTheOrigin", {9, 20, 5}, false},
        TContainsCase{"DeepestFloorShifted", {8, 18, 7}, true},
        TContainsCase{"DeepestFloorPastShiftedEnd", {26, 20, 7}, false},
        TContainsCase{"DeepestFloorLast", {25, 31, 7}, true}, TContainsCase{"FloorAbove", {10, 20, 4}, false},
        TContainsCase{"FloorBelow", {7, 17, 8}, false},
        TContainsCase{"FarAway", {std::numeric_limits<qint32>::max(), 20, 5}, false}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

TEST(WorldMapCuboid, EnumeratesFieldsInMessageOrder)
{
    const TWorldMapCuboid Cuboid(TWorldMapCoordinate(10, 10, 0), TWorldMapExtent(18, 14, 8));
    // With origin floor 0, floor 7 is shifted by 7 and covers x 3..20. So (3, 3) is its first
    // field, and x 25 lies past its end.
    EXPECT_TRUE(Cuboid.contains(TWorldMapCoordinate(3, 3, 7)));
    EXPECT_FALSE(Cuboid.contains(TWorldMapCoordinate(25, 10, 7)));
    // Top-down order starts at the last floor's origin, (3, 3, 7). Plain order starts at the
    // cuboid's own origin.
    EXPECT_EQ(Cuboid.fieldCoordinateAtTopDown(0), TWorldMapCoordinate(3, 3, 7));
    EXPECT_EQ(Cuboid.fieldCoordinateAt(0), TWorldMapCoordinate(10, 10, 0));
    // y runs fastest, then x, then the floor.
    EXPECT_EQ(Cuboid.fieldCoordinateAt(1), TWorldMapCoordinate(10, 11, 0));
    // Index 14 is one full y column of 14 fields, so x advances by one and y restarts.
    EXPECT_EQ(Cuboid.fieldCoordinateAt(14), TWorldMapCoordinate(11, 10, 0));
    // Index 18 * 14 is one full floor, so it lands on floor 1's origin, shifted one field up and
    // left to (9, 9). In top-down order the same index is floor 6, shifted by 6 to (4, 4).
    EXPECT_EQ(Cuboid.fieldCoordinateAt(18 * 14), TWorldMapCoordinate(9, 9, 1));
    EXPECT_EQ(Cuboid.fieldCoordinateAtTopDown(18 * 14), TWorldMapCoordinate(4, 4, 6));
    // Past the end the index wraps around.
    EXPECT_EQ(Cuboid.fieldCoordinateAt(18 * 14 * 8), Cuboid.fieldCoordinateAt(0));
    EXPECT_EQ(Cuboid.lastFloorOrigin(), TWorldMapCoordinate(3, 3, 7));
}

TEST(WorldMapCuboid, EnumerationYieldsExactlyTheContainedFields)
{
    // 3 * 4 * 5 gives 60 fields. Both orders must yield 60 distinct fields, every one of them
    // contained.
    const TWorldMapCuboid Cuboid(TWorldMapCoordinate(50, 60, 6), TWorldMapExtent(3, 4, 5));
    for (const bool TopDown : {false, true})
    {
        std::set<TWorldMapCoordinate> Seen;
        for (quint32 Index = 0; Index < quint32(Cuboid.numberOfFields()); ++Index)
        {
            const TWorldMapCoordinate Field =
                TopDown ? Cuboid.fieldCoordinateAtTopDown(Index) : Cuboid.fieldCoordinateAt(Index);
            EXPECT_TRUE(Cuboid.contains(Field)) << Field;
            Seen.insert(Field);
        }
        EXPECT_EQ(Seen.size(), 60u);
    }
    // The scan over all 16 floors, x 40..59 and y 50..69 reaches every shifted floor, since floor
    // 10 starts at (46, 56). A count of 60 shows that contains accepts no field outside the
    // enumerated set.
    int Contained = 0;
    for (qint32 Z = 0; Z < 16; ++Z)
        for (qint32 X = 40; X < 60; ++X)
            for (qint32 Y = 50; Y < 70; ++Y)
                Contained += Cuboid.contains(TWorldMapCoordinate(X, Y, Z)) ? 1 : 0;
    EXPECT_EQ(Contained, 60);
}

TEST(WorldMapCuboid, EmptyCuboidsHoldNoField)
{
    const TWorldMapCuboid A(TWorldMapCoordinate(0, 0, 7), TWorldMapExtent(5, 5, 1));
    const TWorldMapCuboid B(TWorldMapCoordinate(10, 0, 7), TWorldMapExtent(5, 5, 1));
    const TWorldMapCuboid Disjoint = A.intersected(B);
    // The intersection takes the larger origin (10, 0, 7) and the smaller end (5, 5, 8). The x
    // extent is then 5 - 10 = -5, a negative extent that makes the cuboid empty.
    EXPECT_EQ(Disjoint.origin(), TWorldMapCoordinate(10, 0, 7));
    EXPECT_EQ(Disjoint.extent(), TWorldMapExtent(-5, 5, 1));
    EXPECT_TRUE(Disjoint.isEmpty());
    EXPECT_EQ(Disjoint.numberOfFields(), 0);
    EXPECT_FALSE(Disjoint.contains(TWorldMapCoordinate(10, 0, 7)));
    // Asking for any index of an empty cuboid throws out_of_range instead of wrapping. The
    // default-constructed cuboid behaves the same way.
    EXPECT_THROW(Disjoint.fieldCoordinateAt(0), std::out_of_range);
    EXPECT_THROW(TWorldMapCuboid().fieldCoordinateAtTopDown(3), std::out_of_range);

    const TWorldMapCuboid Overlap =
        A.intersected(TWorldMapCuboid(TWorldMapCoordinate(3, 2, 6), TWorldMapExtent(5, 5, 5)));
    // The expected overlap is the larger origin (3, 2, 7) together with the smaller end (5, 5, 8).
    // That leaves x 3..4, y 2..4 and floor 7 only.
    EXPECT_EQ(Overlap, TWorldMapCuboid(TWorldMapCoordinate(3, 2, 7), TWorldMapExtent(2, 3, 1)));
}

TEST(WorldMapCuboid, RestrictsToFloorsKeepingXAndY)
{
    const TWorldMapCuboid Visible(TWorldMapCoordinate(99, 201, 0), TWorldMapExtent(18, 14, 8));
    // Floors 6 to 10, clipped to the cuboid's floors 0..7, leave floors 6 and 7. z becomes 6 with
    // extent 2, while x and y stay those of floor 0.
    EXPECT_EQ(Visible.restrictedToFloors(6, 10),
              TWorldMapCuboid(TWorldMapCoordinate(99, 201, 6), TWorldMapExtent(18, 14, 2)));
}

struct TVisibleCase
{
    const char* m_Name;
    TWorldMapCoordinate m_Player;
    TWorldMapCoordinate m_Origin;
    TWorldMapExtent m_Extent;
};

class VisibleVolume : public ::testing::TestWithParam<TVisibleCase>
{
};

TEST_P(VisibleVolume, HoldsTheFloorsAroundThePlayer)
{
    const TWorldMapCuboid Visible = visibleCuboid(GetParam().m_Player);
    EXPECT_EQ(Visible.origin(), GetParam().m_Origin);
    EXPECT_EQ(Visible.extent(), GetParam().m_Extent);
    // fullMapCuboid is expected to equal visibleCuboid for every player position in the table.
    EXPECT_EQ(fullMapCuboid(GetParam().m_Player), Visible);
    // The player's own field is always in view.
    EXPECT_TRUE(Visible.contains(GetParam().m_Player));
}

// On the player's own floor, every row puts the volume's corner at (92, 94), 8 columns left of the
// player and 6 rows above. From floor 7 up, floors 0..7 are shown. Below floor 7, floors z-2 to
// z+2 are shown, cut off at floor 15, so floor 14 keeps 4 floors and floor 15 keeps 3.
INSTANTIATE_TEST_SUITE_P(
    Players, VisibleVolume,
    ::testing::Values(TVisibleCase{"Surface", {100, 100, 7}, {99, 101, 0}, {18, 14, 8}},
                      TVisibleCase{"HighFloor", {100, 100, 3}, {95, 97, 0}, {18, 14, 8}},
                      TVisibleCase{"FirstUnderground", {100, 100, 8}, {94, 96, 6}, {18, 14, 5}},
                      TVisibleCase{"Underground", {100, 100, 9}, {94, 96, 7}, {18, 14, 5}},
                      TVisibleCase{"Floor13", {100, 100, 13}, {94, 96, 11}, {18, 14, 5}},
                      TVisibleCase{"Floor14", {100, 100, 14}, {94, 96, 12}, {18, 14, 4}},
                      TVisibleCase{"Deepest", {100, 100, 15}, {94, 96, 13}, {18, 14, 3}}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

TEST(MapMessageVolumes, RowsAndColumnsAreEdgesOfTheVisibleVolume)
{
    const TWorldMapCoordinate Player(100, 100, 7);
    const TWorldMapCoordinate Origin(99, 101, 0);
    EXPECT_EQ(leftColumnCuboid(Player), TWorldMapCuboid(Origin, TWorldMapExtent(1, 14, 8)));
    // The right column sits at 99 + 18 - 1 = 116 and the bottom row at 101 + 14 - 1 = 114, each
    // one field thick across all 8 floors.
    EXPECT_EQ(rightColumnCuboid(Player),
              TWorldMapCuboid(TWorldMapCoordinate(116, 101, 0), TWorldMapExtent(1, 14, 8)));
    EXPECT_EQ(topRowCuboid(Player), TWorldMapCuboid(Origin, TWorldMapExtent(18, 1, 8)));
    EXPECT_EQ(bottomRowCuboid(Player),
              TWorldMapCuboid(TWorldMapCoordinate(99, 114, 0), TWorldMapExtent(18, 1, 8)));
}

struct TFloorChangeCase
{
    const char* m_Name;
    bool m_Up;
    qint32 m_Floor;
    TWorldMapCuboid m_Cuboid;
};

class FloorChangeVolume : public ::testing::TestWithParam<TFloorChangeCase>
{
};

TEST_P(FloorChangeVolume, CoversTheFloorsThatCameIntoView)
{
    const TWorldMapCoordinate Player(100, 100, GetParam().m_Floor);
    EXPECT_EQ(GetParam().m_Up ? topFloorCuboid(Player) : bottomFloorCuboid(Player), GetParam().m_Cuboid);
}

// Each row is the volume of floors newly in view after moving to m_Floor. Reaching floor 7 from
// below adds floors 0..5. Reaching 9 from below adds floor 7, and reaching 10 from above adds
// floor 12, each shifted like the visible volume. Moving down to 8 adds floors 8..10. Rows with no
// new floor expect an all-zero cuboid.
INSTANTIATE_TEST_SUITE_P(
    Floors, FloorChangeVolume,
    ::testing::Values(TFloorChangeCase{"UpToFloor5", true, 5, {{0, 0, 0}, {0, 0, 0}}},
                      TFloorChangeCase{"UpToSurface", true, 7, {{99, 101, 0}, {18, 14, 6}}},
                      TFloorChangeCase{"UpToFloor9", true, 9, {{94, 96, 7}, {18, 14, 1}}},
                      TFloorChangeCase{"DownToFloor8", false, 8, {{92, 94, 8}, {18, 14, 3}}},
                      TFloorChangeCase{"DownToFloor10", false, 10, {{90, 92, 12}, {18, 14, 1}}},
                      TFloorChangeCase{"DownToFloor14", false, 14, {{0, 0, 0}, {0, 0, 0}}},
                      TFloorChangeCase{"DownToFloor15", false, 15, {{0, 0, 0}, {0, 0, 0}}},
                      TFloorChangeCase{"DownOnSurface", false, 6, {{0, 0, 0}, {0, 0, 0}}}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

} // namespace
