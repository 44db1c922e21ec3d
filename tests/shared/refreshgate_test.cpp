// A window's refreshes through the gate: a burst in one turn runs once at the next turn; where frames
// are drawn, refreshes asked for in the turns between two frames run once, at the frame, with
// whatever the last request left; without frames the gate is once per turn.
#include "shared/drawnframes.h"
#include "shared/lastperturn.h"
#include "shared/refreshgate.h"
#include "support/fakeclockservice.h"
#include "support/warningcollector.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

TEST(RefreshGate, ABurstInOneTurnRunsOnceAtTheNextTurnWithOrWithoutFrames)
{
    for (const bool drawing : {false, true})
    {
        shared::TDrawnFrames frames;
        frames.setDrawing(drawing);
        int runs = 0;
        shared::TRefreshGate gate([&runs] { ++runs; }, &frames);
        for (int request = 0; request < 1000; ++request)
        {
            gate.request();
        }
        EXPECT_EQ(runs, 0) << drawing;
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1) << drawing;
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1) << drawing;
    }
}

// Messages one read each, a thousand between two frames: once the gate ran for a frame, what comes
// later waits for the next frame; a window that is not drawn still refreshes each turn.
// A gate that shows the latest of the values its requests were made for, and counts its runs.
struct TShowingGate
{
    explicit TShowingGate(bool Drawing) { frames.setDrawing(Drawing); }

    shared::TDrawnFrames frames;
    int runs = 0;
    int shown = -1;
    int latest = -1;
    shared::TRefreshGate gate{[this]
                              {
                                  ++runs;
                                  shown = latest;
                              },
                              &frames};
};

TEST(RefreshGate, RequestsOfManyTurnsBetweenTwoFramesRunOnceAtTheFrame)
{
    struct TRow
    {
        const char* name;
        bool drawing;
        int runsAfterTheTurns;
        int runsAfterTheFrame;
    };
    const TRow rows[] = {
        {"drawn", true, 1, 2},
        {"not drawn", false, 1000, 1000},
    };
    for (const TRow& row : rows)
    {
        TShowingGate showing(row.drawing);
        auto& [frames, runs, shown, latest, gate] = showing;
        for (int message = 0; message < 1000; ++message)
        {
            latest = message;
            gate.request();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(runs, row.runsAfterTheTurns) << row.name;
        frames.frameStarting();
        EXPECT_EQ(runs, row.runsAfterTheFrame) << row.name;
        EXPECT_EQ(shown, 999) << row.name << ": the frame shows the last state";
        // The frame's run counts for that frame: the next turn's request waits for the one after.
        gate.request();
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, row.runsAfterTheFrame + (row.drawing ? 0 : 1)) << row.name;
        frames.frameStarting();
        EXPECT_EQ(runs, row.runsAfterTheFrame + 1) << row.name;
        frames.frameStarting();
        EXPECT_EQ(runs, row.runsAfterTheFrame + 1) << row.name << ": a frame without request runs nothing";
    }
}

// Serves the event loop for this much real time, whatever timers fire in it.
void serveEventsForRealMilliseconds(int Milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(Milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A gate held to a minimum interval: while frames are drawn, a request within the interval after a
// run waits for its end however many frames come, then runs once with the last state, even when no
// frame follows; without frames the interval holds nothing. The interval is measured on the gate's
// clock, so however long the machine takes for the requests, only the clock says when it is over.
TEST(RefreshGate, AMinimumIntervalHoldsRequestsWhileFramesAreDrawnAndRunsTheLastAfterIt)
{
    // The gate's timer wakes it this much real time later to ask the clock again: short, so that the
    // test waits little for real time to pass the interval.
    constexpr int Interval = 20;
    for (const bool drawing : {true, false})
    {
        const auto pClock = std::make_shared<quelm::test::TFakeClockService>();
        TShowingGate showing(drawing);
        auto& [frames, runs, shown, latest, gate] = showing;
        gate.setMinimumInterval(Interval, pClock);
        gate.request();
        QCoreApplication::processEvents();
        ASSERT_EQ(runs, 1) << drawing;
        for (int message = 0; message < 50; ++message)
        {
            latest = message;
            gate.request();
            QCoreApplication::processEvents();
            frames.frameStarting();
        }
        pClock->advanceMilliseconds(Interval - 1);
        // Real time goes well past the interval while the gate's clock stays short of it: the gate's
        // timer wakes it meanwhile and a frame comes after, and neither may run the request, which a
        // gate that read the wall clock would.
        serveEventsForRealMilliseconds(5 * Interval);
        frames.frameStarting();
        EXPECT_EQ(runs, drawing ? 1 : 51) << drawing << ": held until the clock's last millisecond";
        // The interval's end runs the held request without a frame.
        pClock->advanceMilliseconds(1);
        for (int wait = 0; wait < 500 && runs == 1; ++wait)
        {
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(runs, drawing ? 2 : 51) << drawing;
        EXPECT_EQ(shown, 49) << drawing;
    }
}

TEST(RefreshGate, RunningAtOnceOrCancellingLeavesNothingForTheTurnOrTheFrame)
{
    shared::TDrawnFrames frames;
    frames.setDrawing(true);
    int runs = 0;
    shared::TRefreshGate gate([&runs] { ++runs; }, &frames);
    gate.runIfRequested();
    EXPECT_EQ(runs, 0);
    gate.request();
    gate.runIfRequested();
    EXPECT_EQ(runs, 1);
    QCoreApplication::processEvents();
    frames.frameStarting();
    EXPECT_EQ(runs, 1);
    gate.request();
    gate.cancel();
    QCoreApplication::processEvents();
    frames.frameStarting();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(gate.isRequested());
}

// Another gate's run asking this one to refresh now: at once, unless this one already ran for the
// frame being drawn, whose next frame then runs it; a window that is not drawn refreshes at once.
TEST(RefreshGate, ARunAskedForNowWaitsForTheNextFrameOnlyOnceTheFrameHadOne)
{
    for (const bool drawing : {true, false})
    {
        shared::TDrawnFrames frames;
        frames.setDrawing(drawing);
        int runs = 0;
        shared::TRefreshGate gate([&runs] { ++runs; }, &frames);
        gate.runUnlessHeldForFrame();
        EXPECT_EQ(runs, 0) << drawing << ": nothing was asked for";
        frames.frameStarting();
        gate.request();
        gate.runUnlessHeldForFrame();
        EXPECT_EQ(runs, 1) << drawing << ": the frame had none yet";
        gate.request();
        gate.runUnlessHeldForFrame();
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, drawing ? 1 : 2) << drawing;
        frames.frameStarting();
        EXPECT_EQ(runs, 2) << drawing;
        QCoreApplication::processEvents();
        frames.frameStarting();
        EXPECT_EQ(runs, 2) << drawing << ": nothing is left for a turn or a frame";
    }
}

TEST(RefreshGate, NothingRunsAfterTheGateOrItsFramesWent)
{
    int runs = 0;
    auto frames = std::make_unique<shared::TDrawnFrames>();
    frames->setDrawing(true);
    auto gate = std::make_unique<shared::TRefreshGate>([&runs] { ++runs; }, frames.get());
    gate->request();
    QCoreApplication::processEvents();
    gate->request();
    gate.reset();
    QCoreApplication::processEvents();
    frames->frameStarting();
    EXPECT_EQ(runs, 1);

    // Frames that went leave a gate that runs once per turn.
    shared::TRefreshGate orphan([&runs] { ++runs; }, frames.get());
    orphan.request();
    QCoreApplication::processEvents();
    orphan.request();
    frames.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 3);
}

TEST(RefreshGate, AFailedRunIsLoggedAndTheNextRequestRunsAgain)
{
    quelm::test::TWarningCollector warnings;
    shared::TDrawnFrames frames;
    frames.setDrawing(true);
    int runs = 0;
    shared::TRefreshGate gate(
        [&runs]
        {
            if (++runs == 1)
            {
                throw std::runtime_error("broken");
            }
        },
        &frames);
    gate.request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(quelm::test::TWarningCollector::s_warnings.size(), 1);
    EXPECT_TRUE(quelm::test::TWarningCollector::s_warnings.front().contains("broken"));
    gate.request();
    frames.frameStarting();
    EXPECT_EQ(runs, 2);
}

TEST(RefreshGate, OneEngineHasOneSetOfFrames)
{
    QObject engine;
    shared::TDrawnFrames* frames = shared::TDrawnFrames::of(&engine);
    EXPECT_EQ(shared::TDrawnFrames::of(&engine), frames);
    EXPECT_FALSE(frames->isDrawing());
    QObject other;
    EXPECT_NE(shared::TDrawnFrames::of(&other), frames);
}

TEST(RefreshGate, TheLastValueOfTheTurnsBetweenTwoFramesIsHandedOnAtTheFrame)
{
    shared::TDrawnFrames frames;
    frames.setDrawing(true);
    std::vector<int> handed;
    shared::TLastPerTurn<int> last([&handed](int Value) { handed.push_back(Value); });
    last.setDrawnFrames(&frames);
    for (int value = 1; value <= 1000; ++value)
    {
        last.post(value);
        QCoreApplication::processEvents();
    }
    frames.frameStarting();
    EXPECT_EQ(handed, (std::vector<int>{1, 1000}));
}

} // namespace
