// The countdown dialog, driven tick by tick on a fake clock instead of waiting for its timer.
#include "gamewindow/numbertexts.h"
#include "gamewindow/waitdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <numeric>

namespace
{

using quelm::gamewindow::TWaitDialogController;

TEST(WaitDurationText, RoundsUpToWholeSecondsAndMinutes)
{
    struct TCase
    {
        std::int64_t milliseconds;
        QString expected;
    };
    const TCase Cases[] = {
        {1, qtTrId("time_second").arg(1)},
        {1000, qtTrId("time_second").arg(1)},
        {1001, qtTrId("time_seconds_plural").arg(2)},
        {0, qtTrId("time_seconds_plural").arg(0)},
        {60000, qtTrId("time_seconds_plural").arg(60)},
        {60001, qtTrId("time_minutes").arg(2)},
        {120000, qtTrId("time_minutes").arg(2)},
    };
    for (const TCase& Case : Cases)
    {
        EXPECT_EQ(quelm::gamewindow::formatWaitDuration(Case.milliseconds), Case.expected)
            << Case.milliseconds;
    }
}

class WaitDialogControllerTest : public ::testing::Test
{
protected:
    WaitDialogControllerTest() : m_Dialog(m_pClock, m_Environment.engine(), m_Environment.dialogParent()) {}

    // Ticks that each come Milliseconds of the clock after the one before.
    void tick(int Count, std::int64_t Milliseconds = TWaitDialogController::TickMilliseconds)
    {
        for (int Index = 0; Index < Count; ++Index)
        {
            m_pClock->advanceMilliseconds(Milliseconds);
            m_Dialog.reduceRemainingWaitDurationByOneSecond();
        }
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    TWaitDialogController m_Dialog;
};

TEST_F(WaitDialogControllerTest, RunsOutAfterTenTicksASecondAndThenReportsIt)
{
    QSignalSpy Changed(&m_Dialog, &TWaitDialogController::remainingWaitDurationChanged);
    QStringList Order;
    QObject::connect(&m_Dialog, &TWaitDialogController::closedDialog, [&]() { Order << "closed"; });
    QObject::connect(&m_Dialog, &TWaitDialogController::waitTimeElapsed, [&]() { Order << "elapsed"; });
    m_Dialog.startWait("Wait", "The server is busy", ::shared::TSeconds(5), "Next try in %1");
    EXPECT_TRUE(m_Dialog.isCountingDown());
    EXPECT_DOUBLE_EQ(m_Dialog.fillPercentage(), 0.0);

    tick(1);
    EXPECT_DOUBLE_EQ(m_Dialog.fillPercentage(), 0.02);
    tick(48);
    EXPECT_EQ(Changed.count(), 49);
    EXPECT_DOUBLE_EQ(m_Dialog.fillPercentage(), 0.98);
    EXPECT_EQ(m_Dialog.waitTextWithRemainingDuration(), "Next try in " + qtTrId("time_second").arg(1));
    EXPECT_TRUE(Order.isEmpty());

    tick(1);
    EXPECT_EQ(Changed.count(), 49);
    EXPECT_EQ(Order, (QStringList{"closed", "elapsed"}));
    EXPECT_FALSE(m_Dialog.isCountingDown());
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
}

TEST_F(WaitDialogControllerTest, AbortStopsTheCountdownAndReportsOnlyTheAbort)
{
    QSignalSpy Elapsed(&m_Dialog, &TWaitDialogController::waitTimeElapsed);
    QStringList Order;
    QObject::connect(&m_Dialog, &TWaitDialogController::closedDialog, [&]() { Order << "closed"; });
    QObject::connect(&m_Dialog, &TWaitDialogController::waitAborted, [&]() { Order << "aborted"; });
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(5), "%1");
    tick(20);
    ASSERT_TRUE(QMetaObject::invokeMethod(&m_Dialog, "abortWait"));
    EXPECT_EQ(Order, (QStringList{"closed", "aborted"}));
    EXPECT_FALSE(m_Dialog.isCountingDown());
    EXPECT_EQ(Elapsed.count(), 0);
}

// The Abort button has the keys when the dialog shows: Return and Enter leave the wait running,
// Escape and the Cancel key abort it as the button does.
TEST_F(WaitDialogControllerTest, EscapeAbortsAndReturnLeavesTheWaitRunning)
{
    ASSERT_TRUE(m_Environment.showWindow(500, 400));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        Qt::Key key;
        bool aborts;
    };
    const TCase Cases[] = {
        {Qt::Key_Return, false}, {Qt::Key_Enter, false}, {Qt::Key_Tab, false},
        {Qt::Key_Escape, true},  {Qt::Key_Cancel, true},
    };
    for (const TCase& Case : Cases)
    {
        QSignalSpy Aborted(&m_Dialog, &TWaitDialogController::waitAborted);
        m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(5), "%1");
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.key;
        EXPECT_TRUE(
            quelm::test::holdsKeys(quelm::test::itemWithId(m_Dialog.dialogQuickItem(), "abortButton")))
            << Case.key << ": " << quelm::test::keyHolder(pWindow);
        quelm::test::pressKey(pWindow, Case.key);
        EXPECT_EQ(Aborted.count(), Case.aborts ? 1 : 0) << Case.key;
        EXPECT_EQ(m_Dialog.isCountingDown(), !Case.aborts) << Case.key;
        EXPECT_EQ(m_Dialog.dialogQuickItem() == nullptr, Case.aborts) << Case.key;
        m_Dialog.closeDialog();
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(WaitDialogControllerTest, AnOwnersCloseEndsTheWaitSilently)
{
    QSignalSpy Elapsed(&m_Dialog, &TWaitDialogController::waitTimeElapsed);
    QSignalSpy Aborted(&m_Dialog, &TWaitDialogController::waitAborted);
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(60), "%1");
    m_Dialog.closeDialog();
    EXPECT_FALSE(m_Dialog.isCountingDown());
    EXPECT_EQ(Elapsed.count() + Aborted.count(), 0);
}

TEST_F(WaitDialogControllerTest, ASecondStartBeginsAgainFromTheNewDuration)
{
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(5), "%1");
    tick(30);
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(2), "%1");
    EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 2000);
    EXPECT_DOUBLE_EQ(m_Dialog.fillPercentage(), 0.0);
}

// On a busy machine the ticks come late and unevenly: the wait still ends when its time has passed
// on the clock, and every tick shows the seconds that are left then.
TEST_F(WaitDialogControllerTest, LateTicksEndTheWaitWhenTheClockSaysItsTimeIsUp)
{
    QSignalSpy Elapsed(&m_Dialog, &TWaitDialogController::waitTimeElapsed);
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(60), "%1");
    const std::int64_t Gaps[] = {100, 750, 1300, 250, 4000, 30, 2900};
    std::int64_t passed = 0;
    const std::int64_t Round = std::accumulate(std::begin(Gaps), std::end(Gaps), std::int64_t(0));
    while (passed + Round < 60000)
    {
        for (const std::int64_t Gap : Gaps)
        {
            tick(1, Gap);
            passed += Gap;
            ASSERT_TRUE(m_Dialog.isCountingDown()) << passed;
            EXPECT_EQ(m_Dialog.remainingMilliseconds(), 60000 - passed);
            EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(),
                      std::min<std::int64_t>(TWaitDialogController::TickMilliseconds, 60000 - passed));
            EXPECT_EQ(m_Dialog.waitTextWithRemainingDuration(),
                      quelm::gamewindow::formatWaitDuration(60000 - passed));
            EXPECT_DOUBLE_EQ(m_Dialog.fillPercentage(), double(passed) / 60000.0);
        }
    }
    // A tick just before the end, then one a long time late: the wait ends there, once.
    tick(1, 60000 - passed - 1);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 1);
    EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(), 1);
    EXPECT_EQ(Elapsed.count(), 0);
    tick(1, 9000);
    EXPECT_EQ(Elapsed.count(), 1);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 0);
    EXPECT_FALSE(m_Dialog.isCountingDown());
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
}

// Ticks that come early or twice at the same time take nothing off: only the clock does.
TEST_F(WaitDialogControllerTest, TicksWithoutTimePassingTakeNothingOff)
{
    QSignalSpy Elapsed(&m_Dialog, &TWaitDialogController::waitTimeElapsed);
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(1), "%1");
    tick(50, 0);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 1000);
    EXPECT_TRUE(m_Dialog.isCountingDown());
    tick(1, 999);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 1);
    tick(1, 1);
    EXPECT_EQ(Elapsed.count(), 1);
}

// The timer is given the time to the next tick: a tick's time, but at the end only what is left,
// so that the wait closes when its time is up and not up to a tick later.
TEST_F(WaitDialogControllerTest, EachTickIsSetForATickLaterOrForTheMomentTheTimeIsUp)
{
    struct TStep
    {
        std::int64_t gap;
        int interval; // the next tick's, 0 once the wait has ended
    };
    const TStep Steps[] = {{0, 100}, {100, 100}, {650, 100}, {150, 100}, {30, 70}, {69, 1}, {1, 0}};
    QSignalSpy Elapsed(&m_Dialog, &TWaitDialogController::waitTimeElapsed);
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(1), "%1");
    EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(), TWaitDialogController::TickMilliseconds);
    std::int64_t passed = 0;
    for (const TStep& Step : Steps)
    {
        passed += Step.gap;
        tick(1, Step.gap);
        SCOPED_TRACE(passed);
        EXPECT_EQ(m_Dialog.isCountingDown(), Step.interval > 0);
        if (Step.interval > 0)
        {
            EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(), Step.interval);
        }
    }
    EXPECT_EQ(passed, 1000);
    EXPECT_EQ(Elapsed.count(), 1);
}

// A wait that was broken off goes on where it stood: it shows the seconds and the filled bar it
// showed then, and ends when the rest of its time has passed.
TEST_F(WaitDialogControllerTest, AWaitStartedWithTimePassedGoesOnFromThere)
{
    QSignalSpy Elapsed(&m_Dialog, &TWaitDialogController::waitTimeElapsed);
    m_pClock->advanceMilliseconds(123456);
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(60), "%1", 54050);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 5950);
    EXPECT_EQ(m_Dialog.elapsedMilliseconds(), 54050);
    EXPECT_EQ(m_Dialog.waitTextWithRemainingDuration(), quelm::gamewindow::formatWaitDuration(5950));
    EXPECT_DOUBLE_EQ(m_Dialog.fillPercentage(), 54050.0 / 60000.0);
    EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(), TWaitDialogController::TickMilliseconds);
    tick(59);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 50);
    EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(), 50);
    tick(1, 50);
    EXPECT_EQ(Elapsed.count(), 1);
    EXPECT_EQ(m_Dialog.elapsedMilliseconds(), 60000);

    // More time passed than the wait has: it has nothing left and ends at its first tick.
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(60), "%1", 90000);
    EXPECT_EQ(m_Dialog.remainingMilliseconds(), 0);
    EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(), TWaitDialogController::TickMilliseconds);
    tick(1);
    EXPECT_EQ(Elapsed.count(), 2);
}

TEST_F(WaitDialogControllerTest, AZeroWaitEndsAtTheFirstTick)
{
    QSignalSpy Elapsed(&m_Dialog, &TWaitDialogController::waitTimeElapsed);
    m_Dialog.startWait("Wait", "Text", ::shared::TSeconds(0), "%1");
    EXPECT_DOUBLE_EQ(m_Dialog.fillPercentage(), 0.0);
    EXPECT_EQ(m_Dialog.tickIntervalMilliseconds(), TWaitDialogController::TickMilliseconds);
    tick(1);
    EXPECT_EQ(Elapsed.count(), 1);
}

} // namespace
