/*
 * Checks what placementToStore keeps when it builds the placement to persist from the stored
 * options, the window state, the current rectangle and the screen name, and which rectangles
 * isRestorableGeometry accepts for restoring.
 */
#include "client/windowplacement.h"

#include <gtest/gtest.h>

namespace
{

using quelm::client::isRestorableGeometry;
using quelm::client::placementToStore;
using quelm::config::TGameWindowOptions;

// Baseline options for each test; its rectangle and screen name are what must survive when new
// values are not taken, and the map height shows that other fields pass through unchanged.
TGameWindowOptions storedPlacement()
{
    TGameWindowOptions stored;
    stored.clientWindowScreenName = QStringLiteral("left");
    stored.clientWindowGeometry = QRect(10, 20, 1024, 768);
    stored.mapWindowHeight = 400;
    return stored;
}

TEST(WindowPlacementTest, NormalWindowStoresItsRectangleAndScreen)
{
    const auto placement = placementToStore(storedPlacement(), Qt::WindowNoState, QRect(5, 6, 900, 700),
                                            QStringLiteral("right"));
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->clientWindowGeometry, QRect(5, 6, 900, 700));
    EXPECT_EQ(placement->clientWindowScreenName, QStringLiteral("right"));
    EXPECT_FALSE(placement->clientWindowIsMaximized);
    EXPECT_EQ(placement->mapWindowHeight, 400);
}

TEST(WindowPlacementTest, MaximisedWindowKeepsTheNormalRectangle)
{
    // The 1920 by 1080 rectangle is the maximised size, so the stored 10, 20, 1024 by 768
    // rectangle stays and only the flag changes.
    const auto placement = placementToStore(storedPlacement(), Qt::WindowMaximized, QRect(0, 0, 1920, 1080),
                                            QStringLiteral("left"));
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->clientWindowGeometry, QRect(10, 20, 1024, 768));
    EXPECT_TRUE(placement->clientWindowIsMaximized);

    // Back to normal: the earlier normal size is what the window then has and stores.
    const auto restored = placementToStore(*placement, Qt::WindowNoState, placement->clientWindowGeometry,
                                           QStringLiteral("left"));
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->clientWindowGeometry, QRect(10, 20, 1024, 768));
    EXPECT_FALSE(restored->clientWindowIsMaximized);
}

TEST(WindowPlacementTest, MinimisedOrFullScreenWindowStoresNothing)
{
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowFullScreen})
    {
        // Neither state gives a placement, so the caller keeps its stored options; streaming the
        // state names the failing case.
        EXPECT_FALSE(placementToStore(storedPlacement(), state, QRect(0, 0, 1, 1), QStringLiteral("right"))
                         .has_value())
            << state;
    }
}

TEST(WindowPlacementTest, WindowWithoutScreenKeepsTheStoredScreenName)
{
    // An empty screen name stands for a window that has no screen; the stored name is kept, not
    // cleared.
    const auto placement =
        placementToStore(storedPlacement(), Qt::WindowNoState, QRect(1, 2, 800, 600), QString());
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->clientWindowScreenName, QStringLiteral("left"));
}

TEST(WindowPlacementTest, OnlyRectanglesWithAnAreaAreRestored)
{
    EXPECT_TRUE(isRestorableGeometry(QRect(0, 0, 800, 600)));
    // Position does not matter, negative offsets included; a zero width or height, or a null
    // rectangle, is refused.
    EXPECT_TRUE(isRestorableGeometry(QRect(-100, -50, 1, 1)));
    EXPECT_FALSE(isRestorableGeometry(QRect(10, 10, 0, 600)));
    EXPECT_FALSE(isRestorableGeometry(QRect(10, 10, 800, 0)));
    EXPECT_FALSE(isRestorableGeometry(QRect()));
}

} // namespace
