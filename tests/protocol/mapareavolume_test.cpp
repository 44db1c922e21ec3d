// The client's map volumes against the test server's, written independently: for every player
// floor and every map message, both must name the same fields in the same order.
#include "protocol/mapareavolume.h"

#include "support/mapwalkvolume.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quelm::test
{
namespace
{

using protocol::TMapAreaVolume;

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
    for (const TVolumeKind& kind : kinds)
    {
        for (int z = 0; z <= 15; ++z)
        {
            const ::shared::TCoordinate position(1000, 2000, z);
            const TMapAreaVolume ours = kind.ours(position);
            const TMapWalkVolume theirs = kind.theirs(TWireCoordinate{1000, 2000, z});
            ASSERT_EQ(ours.fieldCount(), theirs.fieldCount()) << kind.name << " z " << z;
            const bool surface = TMapAreaVolume::isSurfaceOrder(position);
            ASSERT_EQ(surface, TMapWalkVolume::usesSurfaceOrder(TWireCoordinate{1000, 2000, z}));
            for (int index = 0; index < ours.fieldCount(); ++index)
            {
                const ::shared::TCoordinate a = ours.fieldAt(index, surface);
                const TWireCoordinate b = theirs.coordinateAt(index, surface);
                ASSERT_EQ(a, ::shared::TCoordinate(b.x, b.y, b.z))
                    << kind.name << " z " << z << " index " << index;
            }
        }
    }
}

TEST(MapAreaVolume, FloorsBelowTheDeepestAreEmptyRatherThanNegative)
{
    for (const int z : {18, 40, 255})
    {
        EXPECT_EQ(TMapAreaVolume::visible(::shared::TCoordinate(100, 100, z)).fieldCount(), 0) << z;
        EXPECT_EQ(TMapAreaVolume::leftColumn(::shared::TCoordinate(100, 100, z)).fieldCount(), 0) << z;
    }
    EXPECT_EQ(TMapAreaVolume::visible(::shared::TCoordinate(100, 100, 16)).fieldCount(), 18 * 14 * 2);
    EXPECT_EQ(TMapAreaVolume::visible(::shared::TCoordinate(100, 100, 17)).fieldCount(), 18 * 14 * 1);
}

} // namespace
} // namespace quelm::test
