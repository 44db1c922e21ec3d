/*
 * Exercises how TGrowableArray grows when an index is accessed, and the text TMyException builds
 * from a failed check and a source path.
 */
#include "shared/growablearray.h"
#include "shared/myexception.h"

#include <gtest/gtest.h>

using shared::TGrowableArray;
using shared::TMyException;

TEST(GrowableArray, ReadingWidensTheUsedRangeAndGrowsInSteps)
{
    // Traced below, the arguments act as base 1, capacity 4, step 4 and -7 as the value of slots
    // never written. After at(10), indexes 1 to 10 need 10 slots, so the capacity goes 4, 8, 12.
    // Then at(-2) lowers the base by one step, to -3.
    TGrowableArray<int> Array(1, 4, 4, true, -7);
    EXPECT_GT(Array.low(), Array.high());
    Array.at(3) = 30;
    EXPECT_EQ(Array.low(), 1);
    EXPECT_EQ(Array.high(), 3);
    Array.at(10) = 100;
    EXPECT_EQ(Array.capacity(), 12);
    EXPECT_EQ(Array.at(7), -7);
    EXPECT_EQ(Array.at(-2), -7);
    EXPECT_EQ(Array.base(), -3);
    EXPECT_EQ(Array.low(), -2);
    EXPECT_EQ(Array.high(), 10);
    EXPECT_EQ(Array.at(3), 30);
    EXPECT_EQ(Array.at(10), 100);
}

TEST(GrowableArray, StepZeroDoublesTheCapacity)
{
    // Three slots from base 0 cannot hold index 3, and a zero step doubles the capacity from 3 to
    // 6.
    TGrowableArray<int> Array(0, 3, 0);
    Array.at(3);
    EXPECT_EQ(Array.capacity(), 6);
}

TEST(MyException, NegativeCapacityNamesTheValuesAndTheReason)
{
    try
    {
        TGrowableArray<int> Array(0, -5, 2);
        FAIL() << "no exception";
    }
    catch (const TMyException& Error)
    {
        EXPECT_EQ(Error.message(),
                  QStringLiteral(
                      "Container 196: assertion failed (space = -5) (extend = 0), reason:\nspace+extend>=0"));
        // what() gives the same text as message().
        EXPECT_STREQ(Error.what(), Error.message().toStdString().c_str());
    }
}

TEST(MyException, LocationTakesTheFileNameAfterEitherSeparator)
{
    // Only the name after the last slash or backslash is kept, followed by the line. message()
    // then adds a colon and the text.
    EXPECT_EQ(TMyException("a/b\\c/d.cpp", 9, "x").location(), QStringLiteral("d.cpp 9"));
    EXPECT_EQ(TMyException("c:\\src\\e.cpp", 1, "text").message(), QStringLiteral("e.cpp 1: text"));
}
