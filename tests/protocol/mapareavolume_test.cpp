// The client's map volumes against the test server's, written independently: for every player
// floor and every map message, both must name the same fields in the same order.
#include "gamemodel/worldmapcuboid.h"
#include "protocol/mapareavolume.h"

#include "support/mapwalkvolume.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace quelm::test
{
namespace
{

using protocol::TMapAreaVolume;

// Pairs one kind of map volume as the client builds it with the same kind built by the test
// server, so both can be run over the same player positions.
struct TVolumeKind
{
    const char* name;
    std::function<TMapAreaVolume(const ::shared::TCoordinate&)> ours;
    std::function<TMapWalkVolume(const TWireCoordinate&)> theirs;
};

TEST(MapAreaVolume, AgreesWithTheTestServerOnEveryFloor)
{
    const std::vector<TVolumeKind> kinds = {
        {"visible", TMapAreaVolume::visible, TMapWalkVolume::visible},
        {"leftColumn", TMapAreaVolume::leftColumn, TMapWalkVolume::leftColumn},
        {"rightColumn", TMapAreaVolume::rightColumn, TMapWalkVolume::rightColumn},
        {"topRow", TMapAreaVolume::topRow, TMapWalkVolume::topRow},
        {"bottomRow", TMapAreaVolume::bottomRow, TMapWalkVolume::bottomRow},
        {"topFloor", TMapAreaVolume::topFloor, TMapWalkVolume::topFloor},
        {"bottomFloor", TMapAreaVolume::bottomFloor, TMapWalkVolume::bottomFloor},
        {"singleField", TMapAreaVolume::singleField, TMapWalkVolume::singleField},
    };
    // Eight kinds over floors 0 to 15 at a fixed x and y; ASSERT stops at the first mismatch so
    // one wrong floor does not flood the output.
    for (const TVolumeKind& kind : kinds)
    {
        for (int z = 0; z <= 15; ++z)
        {
            const ::shared::TCoordinate position(1000, 2000, z);
            const TMapAreaVolume ours = kind.ours(position);
            const TMapWalkVolume theirs = kind.theirs(TWireCoordinate{1000, 2000, z});
            // Counts must match before indexing, since the loop below walks ours.fieldCount()
            // indices in the server volume as well.
            ASSERT_EQ(ours.fieldCount(), theirs.fieldCount()) << kind.name << " z " << z;
            // Both sides must choose the same field order for the floor; the flag is then passed
            // to both lookups so they walk in that order.
            const bool surface = TMapAreaVolume::isSurfaceOrder(position);
            ASSERT_EQ(surface, TMapWalkVolume::usesSurfaceOrder(TWireCoordinate{1000, 2000, z}));
            for (int index = 0; index < ours.fieldCount(); ++index)
            {
                const ::shared::TCoordinate a = ours.fieldAt(index, surface);
                const TWireCoordinate b = theirs.coordinateAt(index, surface);
                // The wire coordinate is converted into a TCoordinate so both sides are compared
                // with the same equality.
                ASSERT_EQ(a, ::shared::TCoordinate(b.x, b.y, b.z))
                    << kind.name << " z " << z << " index " << index;
            }
        }
    }
}

// The translator computes field positions itself; the world map must place each field at the
// same coordinate, also where the numbers wrap at the ends of the 32-bit range.
TEST(MapAreaVolume, PlacesEveryFieldWhereTheWorldMapCuboidDoes)
{
    const std::vector<std::function<TMapAreaVolume(const ::shared::TCoordinate&)>> kinds = {
        TMapAreaVolume::visible,     TMapAreaVolume::leftColumn,  TMapAreaVolume::rightColumn,
        TMapAreaVolume::topRow,      TMapAreaVolume::bottomRow,   TMapAreaVolume::topFloor,
        TMapAreaVolume::bottomFloor, TMapAreaVolume::singleField,
    };
    for (const auto& kind : kinds)
    {
        for (const int z : {0, 5, 7, 8, 12, 15})
        {
            for (const auto& position : {::shared::TCoordinate(1000, 2000, z), ::shared::TCoordinate(2, 3, z),
                                         ::shared::TCoordinate(2147483645, -2147483647, z)})
            {
                const TMapAreaVolume volume = kind(position);
                // The reference is a world map cuboid with the volume's origin and extent; its
                // fields must match the volume index for index.
                const worldmap::TWorldMapCuboid cuboid(
                    volume.origin(),
                    worldmap::TWorldMapExtent(volume.width(), volume.height(), volume.depth()));
                for (int index = 0; index < volume.fieldCount(); ++index)
                {
                    // Surface positions use the cuboid's top-down order and others its plain
                    // order, the same choice passed to fieldPositionAt.
                    const ::shared::TCoordinate expected = TMapAreaVolume::isSurfaceOrder(position)
                                                               ? cuboid.fieldCoordinateAtTopDown(index)
                                                               : cuboid.fieldCoordinateAt(index);
                    // fieldPositionAt returns bare x, y and z; it is checked alongside fieldAt so
                    // both paths give the same field.
                    const TMapAreaVolume::TFieldPosition plain =
                        volume.fieldPositionAt(index, TMapAreaVolume::isSurfaceOrder(position));
                    ASSERT_EQ(::shared::TCoordinate(plain.x, plain.y, plain.z), expected)
                        << position << " index " << index;
                    ASSERT_EQ(volume.fieldAt(index, TMapAreaVolume::isSurfaceOrder(position)), expected);
                }
            }
        }
    }
    // At z 40 the visible volume has no fields, so even index 0 is out of range and must throw
    // rather than return a coordinate.
    EXPECT_THROW(TMapAreaVolume::visible(::shared::TCoordinate(1, 1, 40)).fieldAt(0, false),
                 std::out_of_range);
}

TEST(MapAreaVolume, FloorsBelowTheDeepestAreEmptyRatherThanNegative)
{
    // z 18, 40 and 255 all give zero fields, for a single column as well as the whole visible
    // volume.
    for (const int z : {18, 40, 255})
    {
        EXPECT_EQ(TMapAreaVolume::visible(::shared::TCoordinate(100, 100, z)).fieldCount(), 0) << z;
        EXPECT_EQ(TMapAreaVolume::leftColumn(::shared::TCoordinate(100, 100, z)).fieldCount(), 0) << z;
    }
    // Near the bottom the visible volume loses a floor per step: 18 * 14 = 252 fields per floor,
    // two floors (504) at z 16, one (252) at z 17, none from z 18 on.
    EXPECT_EQ(TMapAreaVolume::visible(::shared::TCoordinate(100, 100, 16)).fieldCount(), 18 * 14 * 2);
    EXPECT_EQ(TMapAreaVolume::visible(::shared::TCoordinate(100, 100, 17)).fieldCount(), 18 * 14 * 1);
}

} // namespace
} // namespace quelm::test
