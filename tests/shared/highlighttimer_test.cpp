/*
 * Tests the highlighted state of THighlightTimer and the order of its changed and timeout signals.
 * The fixture logs each signal together with the value of highlighted() read inside the handler,
 * so the log shows the state each signal left behind.
 */
#include "shared/highlighttimer.h"

#include "support/testhelpers.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace
{

// Records the signals in the order they arrive, with `highlighted` at that moment.
class HighlightTimerTest : public ::testing::Test
{
protected:
    void watch(shared::THighlightTimer& Timer)
    {
        QObject::connect(&Timer, &shared::THighlightTimer::changed,
                         [this, &Timer] {
                             m_Events << (Timer.highlighted() ? QStringLiteral("changed:on")
                                                              : QStringLiteral("changed:off"));
                         });
        QObject::connect(&Timer, &shared::THighlightTimer::timeout,
                         [this, &Timer] {
                             m_Events << (Timer.highlighted() ? QStringLiteral("timeout:on")
                                                              : QStringLiteral("timeout:off"));
                         });
    }

    QStringList m_Events;
};

} // namespace

TEST_F(HighlightTimerTest, StartHighlightsAndStopClears)
{
    // The long interval keeps the timer from running out during the test.
    shared::THighlightTimer timer(600000);
    watch(timer);
    EXPECT_FALSE(timer.highlighted());
    // The same state is exposed as a Qt property named highlighted.
    EXPECT_FALSE(timer.property("highlighted").toBool());

    timer.start();
    EXPECT_TRUE(timer.highlighted());
    EXPECT_TRUE(timer.property("highlighted").toBool());
    EXPECT_EQ(m_Events, QStringList{QStringLiteral("changed:on")});

    timer.stop();
    EXPECT_FALSE(timer.highlighted());
    // A second stop still emits changed, so the log gains a second changed:off.
    timer.stop();
    EXPECT_EQ(m_Events, (QStringList{QStringLiteral("changed:on"), QStringLiteral("changed:off"),
                                     QStringLiteral("changed:off")}));
}

TEST_F(HighlightTimerTest, RunningOutEmitsChangedBeforeTimeout)
{
    // A zero interval runs out on the next pass of the event loop; no real time has to pass.
    shared::THighlightTimer timer(0);
    watch(timer);
    timer.start();
    ASSERT_TRUE(quelm::test::waitUntil([this] { return m_Events.size() >= 3; }, 5000));
    // The highlight clears before timeout fires, so the timeout handler already sees off.
    EXPECT_EQ(m_Events, (QStringList{QStringLiteral("changed:on"), QStringLiteral("changed:off"),
                                     QStringLiteral("timeout:off")}));
    EXPECT_FALSE(timer.highlighted());
}
