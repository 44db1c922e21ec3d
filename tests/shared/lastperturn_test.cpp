// Of the values given in one turn of the event loop only the last reaches the action, once, at the
// next turn; a reader that needs it at once takes it then, and a cancelled one never arrives.
#include "shared/lastperturn.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <memory>
#include <vector>

namespace
{

TEST(LastPerTurn, OnlyTheLastValueOfATurnReachesTheActionAtTheNextTurn)
{
    std::vector<int> handed;
    shared::TLastPerTurn<int> last([&handed](int Value) { handed.push_back(Value); });
    for (int value = 1; value <= 100; ++value)
    {
        last.post(value);
    }
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(last.isPosted());
    QCoreApplication::processEvents();
    EXPECT_EQ(handed, std::vector<int>{100});
    EXPECT_FALSE(last.isPosted());
    QCoreApplication::processEvents();
    EXPECT_EQ(handed, std::vector<int>{100});

    last.post(7);
    last.runIfPosted();
    EXPECT_EQ(handed, (std::vector<int>{100, 7}));
    last.post(8);
    last.cancel();
    QCoreApplication::processEvents();
    last.runIfPosted();
    EXPECT_EQ(handed, (std::vector<int>{100, 7}));
}

// A value that can only be moved, handed on without a copy; a value the action posts comes at the
// turn after.
TEST(LastPerTurn, AValueIsMovedOnAndOnePostedByTheActionWaitsForTheNextTurn)
{
    std::vector<int> handed;
    std::unique_ptr<shared::TLastPerTurn<std::unique_ptr<int>>> last;
    last = std::make_unique<shared::TLastPerTurn<std::unique_ptr<int>>>(
        [&](std::unique_ptr<int> pValue)
        {
            handed.push_back(*pValue);
            if (*pValue == 1)
            {
                last->post(std::make_unique<int>(2));
            }
        });
    last->post(std::make_unique<int>(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(handed, std::vector<int>{1});
    QCoreApplication::processEvents();
    EXPECT_EQ(handed, (std::vector<int>{1, 2}));
}

} // namespace
