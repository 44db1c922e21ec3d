// Requests of one turn of the event loop run the action once, at the next turn; a reader that needs
// the result at once runs it then, and nothing runs twice or after its owner went.
#include "shared/onceperturn.h"
#include "support/warningcollector.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <memory>
#include <stdexcept>

namespace
{

TEST(OncePerTurn, ABurstOfRequestsRunsTheActionOnceAtTheNextTurn)
{
    int runs = 0;
    shared::TOncePerTurn once([&runs] { ++runs; });
    for (int request = 0; request < 1000; ++request)
    {
        once.request();
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(once.isRequested());
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(once.isRequested());
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    once.request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

TEST(OncePerTurn, RunningAtOnceOrCancellingLeavesNothingForTheTurn)
{
    int runs = 0;
    shared::TOncePerTurn once([&runs] { ++runs; });
    once.runIfRequested();
    EXPECT_EQ(runs, 0);
    once.request();
    once.runIfRequested();
    EXPECT_EQ(runs, 1);
    once.request();
    once.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(OncePerTurn, ARequestMadeByTheActionRunsAtTheTurnAfter)
{
    int runs = 0;
    std::unique_ptr<shared::TOncePerTurn> once;
    once = std::make_unique<shared::TOncePerTurn>(
        [&]
        {
            if (++runs == 1)
            {
                once->request();
            }
        });
    once->request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

TEST(OncePerTurn, NothingRunsAfterItsOwnerWent)
{
    int runs = 0;
    auto once = std::make_unique<shared::TOncePerTurn>([&runs] { ++runs; });
    once->request();
    once.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

// The event loop runs the action, and no exception may reach it: a failed run is logged, and the
// next request runs the action again. One run at once reaches its caller.
TEST(OncePerTurn, ARunThatFailsAtTheTurnIsLoggedAndTheNextRequestRunsAgain)
{
    int runs = 0;
    shared::TOncePerTurn once(
        [&runs]
        {
            if (++runs == 1)
            {
                throw std::runtime_error("the dialog is gone");
            }
        });
    quelm::test::TWarningCollector warnings;
    once.request();
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(quelm::test::TWarningCollector::s_warnings.size(), 1);
    EXPECT_TRUE(quelm::test::TWarningCollector::s_warnings.front().contains("the dialog is gone"));
    EXPECT_FALSE(once.isRequested());

    once.request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);

    runs = 0;
    once.request();
    EXPECT_THROW(once.runIfRequested(), std::runtime_error);
}

} // namespace
