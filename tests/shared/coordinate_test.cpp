/*
 * Checks coordinate and extent arithmetic, which works per component, wraps on 32-bit overflow and
 * compares only the three components whatever the dynamic class. It also checks the two text forms
 * and toSingleStepDirection, which turns a one-square step on one floor into an index from 0 to 7
 * and throws std::invalid_argument, naming the extent, for anything else.
 */
#include "shared/coordinate.h"
#include "shared/extent.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>

using shared::TCoordinate;
using shared::TExtent;

namespace
{

// Stands in for the world map's own coordinate type: operations must ignore the dynamic class.
class TDerivedCoordinate : public TCoordinate
{
public:
    using TCoordinate::TCoordinate;
};

// Captures the operator<< output as a std::string; the rejection test also builds its expected
// exception text from it.
std::string streamed(const TCoordinate& Coordinate)
{
    std::ostringstream stream;
    stream << Coordinate;
    return stream.str();
}

} // namespace

TEST(CoordinateTest, ArithmeticWorksComponentByComponent)
{
    const TCoordinate a(10, 10, 7);
    const TCoordinate b(11, 9, 7);
    EXPECT_EQ(a.extentTo(b), TExtent(1, -1, 0));
    EXPECT_EQ(a - b, TExtent(-1, 1, 0));
    EXPECT_EQ(a.add(TExtent(1, -1, 0)), b);
    EXPECT_EQ(b.subtract(TExtent(1, -1, 0)), a);
    EXPECT_EQ(TExtent(1, 2, 3) + TExtent(-4, 5, 0), TExtent(-3, 7, 3));
    EXPECT_EQ(TCoordinate(1, 5, 3).componentMin(TCoordinate(2, 4, 3)), TCoordinate(1, 4, 3));
    EXPECT_EQ(TCoordinate(1, 5, 3).componentMax(TCoordinate(2, 4, 3)), TCoordinate(2, 5, 3));
    EXPECT_NE(a, b);
}

TEST(CoordinateTest, EqualityIgnoresTheDynamicClass)
{
    EXPECT_EQ(TDerivedCoordinate(1, 2, 3), TCoordinate(1, 2, 3));
    EXPECT_EQ(TExtent(1, 2, 3), TCoordinate(1, 2, 3));
    EXPECT_EQ(TDerivedCoordinate(1, 2, 3).add(TExtent(1, 1, 1)), TCoordinate(2, 3, 4));
}

TEST(CoordinateTest, ArithmeticWrapsInsteadOfOverflowing)
{
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // INT32_MAX + 1 comes out as INT32_MIN, and INT32_MIN - 1 as INT32_MAX, instead of
    // overflowing.
    EXPECT_EQ(TCoordinate(max, 0, 0).add(TExtent(1, 0, 0)), TCoordinate(min, 0, 0));
    EXPECT_EQ(TCoordinate(min, 0, 0) - TCoordinate(1, 0, 0), TExtent(max, 0, 0));
}

TEST(CoordinateTest, PrintsWithoutSpacesToStreamsAndWithSpacingToQDebug)
{
    EXPECT_EQ(streamed(TCoordinate(3, -1, 7)), "3,-1,7");
    QString text;
    QDebug(&text) << TCoordinate(3, -1, 7);
    EXPECT_EQ(text.trimmed(), QStringLiteral("3 , -1 , 7"));
}

TEST(SingleStepDirectionTest, MapsTheEightNeighboursClockwiseFromNorth)
{
    // The position in this table is the expected direction, so 0 is (0,-1,0) and each later entry
    // turns one step clockwise.
    const TExtent steps[] = {{0, -1, 0}, {1, -1, 0}, {1, 0, 0},  {1, 1, 0},
                             {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}};
    for (int direction = 0; direction < 8; ++direction)
    {
        EXPECT_EQ(shared::toSingleStepDirection(steps[direction]), direction);
    }
    // (10,10,7) to (11,9,7) is the step (1,-1,0), direction 1; subtracting the other way gives
    // (-1,1,0), direction 5.
    EXPECT_EQ(shared::toSingleStepDirection(TCoordinate(10, 10, 7).extentTo(TCoordinate(11, 9, 7))), 1);
    EXPECT_EQ(shared::toSingleStepDirection(TCoordinate(10, 10, 7) - TCoordinate(11, 9, 7)), 5);
}

TEST(SingleStepDirectionTest, RejectsEverythingButOneStepOnOneFloor)
{
    // No step at all, a step that also changes floor, two squares, an uneven step, a pure floor
    // change, and INT32_MIN, whose absolute value does not fit in int32.
    const TExtent bad[] = {{0, 0, 0}, {0, -1, 1}, {2, 0, 0},
                           {1, 2, 0}, {0, 0, -1}, {std::numeric_limits<std::int32_t>::min(), 0, 0}};
    for (const TExtent& extent : bad)
    {
        try
        {
            shared::toSingleStepDirection(extent);
            // Reached only when no exception was thrown; the streamed extent names the case that
            // got through.
            ADD_FAILURE() << streamed(extent);
        }
        catch (const std::invalid_argument& error)
        {
            // The message is the streamed extent followed by a fixed suffix, e.g. "2,0,0 cannot be
            // mapped to a single step!".
            EXPECT_EQ(std::string(error.what()), streamed(extent) + " cannot be mapped to a single step!");
        }
    }
}
