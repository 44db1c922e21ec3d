/*
 * Tests the hit-testing helpers of the components module: the topmost target-selection item under
 * a point, the drop area that accepts a list of keys, the tutorial markers of a tree, and the
 * filter that reports input other than mouse movement. Each fixture test builds an item tree from
 * QML text on its own engine. It then checks which item a helper returns, by object name, with
 * "none" standing for no item. The event filter tests call eventFilter directly on a fresh filter
 * for each case.
 */
#include "qmlcomponents/itemhittests.h"
#include "qmlcomponents/notmousemoveeventfilter.h"
#include "qmlcomponents/targetselectionquickitem.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"

#include "qmltestengine.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace quelm::qmlcomponents
{
namespace
{

// Every body given to load is prefixed with these imports.
const QByteArray Imports = "import QtQuick 2.5\nimport com.velmora.qmlcomponents 1.0\n";

class ItemHitTests : public ::testing::Test
{
protected:
    // The engine is declared before m_pRoot, so the root items are destroyed before the engine
    // that made them.
    ItemHitTests() : m_pEngine(test::makeQmlTestEngine()) {}

    QQuickItem* load(const QByteArray& Body)
    {
        // The new tree is created before reset deletes the previous one. A null result makes the
        // test's ASSERT_TRUE on load stop it.
        m_pRoot.reset(test::createItemFromText(*m_pEngine, Imports + Body));
        return m_pRoot.get();
    }
    QString nameOf(const QQuickItem* pItem) const
    {
        return pItem ? pItem->objectName() : QStringLiteral("none");
    }
    // Coordinates are in the root item's frame.
    QString targetAt(qreal X, qreal Y) const
    {
        return nameOf(findTargetSelectionItemAt(QPointF(X, Y), m_pRoot.get()));
    }

    std::unique_ptr<QQmlEngine> m_pEngine;
    std::unique_ptr<QQuickItem> m_pRoot;
};

// At (50, 50) both items have z 0, and the later sibling "second" wins. At (150, 50) "raised" wins
// with z 2, although "lower" comes after it. Nothing lies at (250, 50), beyond the 200-pixel root.
TEST_F(ItemHitTests, TopmostTargetWinsByZThenBySiblingOrder)
{
    ASSERT_TRUE(
        load("Item { width: 200; height: 100\n"
             "  QuelmTargetSelection { objectName: \"first\"; width: 100; height: 100 }\n"
             "  QuelmTargetSelection { objectName: \"second\"; width: 100; height: 100 }\n"
             "  QuelmTargetSelection { objectName: \"raised\"; x: 100; width: 100; height: 100; z: 2 }\n"
             "  QuelmTargetSelection { objectName: \"lower\"; x: 100; width: 100; height: 100; z: 1 }\n"
             "}\n"));
    EXPECT_EQ(targetAt(50, 50), "second");
    EXPECT_EQ(targetAt(150, 50), "raised");
    EXPECT_EQ(targetAt(250, 50), "none");
    // The scene's own order is left as it was.
    EXPECT_EQ(m_pRoot->childItems().at(0)->objectName(), "first");
}

TEST_F(ItemHitTests, ClippingInvisibleAndDisabledItemsHideTheirSubtrees)
{
    ASSERT_TRUE(load("Item { width: 400; height: 100\n"
                     "  Item { clip: true; width: 50; height: 50\n"
                     "    QuelmTargetSelection { objectName: \"clipped\"; width: 100; height: 100 } }\n"
                     "  Item { x: 100; visible: false; width: 100; height: 100\n"
                     "    QuelmTargetSelection { objectName: \"hidden\"; width: 100; height: 100 } }\n"
                     "  Item { x: 200; enabled: false; width: 100; height: 100\n"
                     "    QuelmTargetSelection { objectName: \"disabled\"; width: 100; height: 100 } }\n"
                     "  QuelmTargetSelection { objectName: \"parent\"; x: 300; width: 100; height: 100\n"
                     "    QuelmTargetSelection { objectName: \"child\"; width: 50; height: 50 } }\n"
                     "}\n"));
    // The clipping parent is 50 pixels square, so (25, 25) finds its child, while (75, 75) lies
    // inside the child but outside the clip.
    EXPECT_EQ(targetAt(25, 25), "clipped");
    EXPECT_EQ(targetAt(75, 75), "none");
    // The invisible and the disabled parent both hide targets that lie fully under the point.
    EXPECT_EQ(targetAt(150, 50), "none");
    EXPECT_EQ(targetAt(250, 50), "none");
    // A nested target wins over its target parent where both cover the point. The parent answers
    // only outside the child's 50-pixel square.
    EXPECT_EQ(targetAt(310, 10), "child");
    EXPECT_EQ(targetAt(380, 80), "parent");
}

TEST_F(ItemHitTests, DropAreaKeysDecideWhichAreaAnswers)
{
    ASSERT_TRUE(
        load("Item { width: 300; height: 100\n"
             "  Item { width: 100; height: 100\n"
             "    DropArea { objectName: \"outer\"; width: 100; height: 100; keys: [\"a\"]\n"
             "      Item { width: 100; height: 100\n"
             "        DropArea { objectName: \"below\"; width: 100; height: 100; keys: [\"a\"] }\n"
             "        DropArea { objectName: \"top\"; width: 100; height: 100; keys: [\"b\"] } } } }\n"
             "  Item { x: 100; width: 100; height: 100\n"
             "    DropArea { objectName: \"empty\"; width: 100; height: 100 } }\n"
             "  Item { x: 200; width: 100; height: 100\n"
             "    DropArea { objectName: \"plain\"; width: 100; height: 100; keys: [\"x\", \"a\"] } }\n"
             "}\n"));
    // The requested keys are matched against each area's keys case-sensitively. An area with no
    // keys accepts only an empty request.
    const QStringList KeyA{QStringLiteral("a")};
    struct TCase
    {
        qreal m_X;
        QStringList m_Keys;
        const char* m_pExpected;
    };
    const TCase Cases[] = {
        // The refused top area hides the matching one beneath it; their parent still answers.
        {50, KeyA, "outer"},
        {50, {}, "top"},
        {150, KeyA, "none"},
        {150, {}, "empty"},
        {250, {QStringLiteral("y"), QStringLiteral("a")}, "plain"},
        {250, {QStringLiteral("A")}, "none"},
    };
    // Every case probes y = 50. The x value and the joined keys are traced to identify a failing
    // row.
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.m_X);
        SCOPED_TRACE(Case.m_Keys.join(',').toStdString());
        EXPECT_EQ(nameOf(findDropAreaForKeysAt(QPointF(Case.m_X, 50), m_pRoot.get(), Case.m_Keys)),
                  Case.m_pExpected);
    }
}

TEST_F(ItemHitTests, MarkersAreCollectedChildFirstIgnoringEnabledAndClip)
{
    ASSERT_TRUE(load("Item {\n"
                     "  QuelmTutorialMarker { objectName: \"lower\"; markerID: 1 }\n"
                     "  Item { enabled: false; clip: true\n"
                     "    QuelmTutorialMarker { objectName: \"outer\"; markerID: 2\n"
                     "      QuelmTutorialMarker { objectName: \"inner\"; markerID: 3 } } }\n"
                     "  Item { visible: false; QuelmTutorialMarker { objectName: \"hidden\" } }\n"
                     "}\n"));
    QStringList Names;
    // Expected order: the nested marker comes before its parent, and markers of the later sibling
    // come before the earlier sibling "lower". The disabled, clipping parent does not exclude its
    // markers; the invisible one does.
    for (TTutorialMarkerQuickItem* pMarker : collectTutorialMarkers(m_pRoot.get()))
    {
        Names << pMarker->objectName();
    }
    EXPECT_EQ(Names, QStringList({"inner", "outer", "lower"}));

    // A tree whose only marker sits under an invisible item gives an empty list.
    ASSERT_TRUE(load("Item { Item { visible: false; QuelmTutorialMarker {} } }\n"));
    EXPECT_TRUE(collectTutorialMarkers(m_pRoot.get()).empty());
}

// Each case gives whether the notMouseMoveEventHappend signal must fire and whether the filter
// must consume the event. Mouse buttons, the wheel and tracking changes are reported and consumed.
// Key presses and close are reported but passed on. Mouse moves, key releases and hover are
// neither.
TEST(NotMouseMoveEventFilter, ReportsEveryInputButMouseMovement)
{
    const QPointF Point(1, 1);
    struct TCase
    {
        const char* m_pName;
        // A shared_ptr to the QEvent base holds each event subclass and deletes it through
        // QEvent's virtual destructor.
        std::shared_ptr<QEvent> m_pEvent;
        bool m_Signals;
        bool m_Consumed;
    };
    const TCase Cases[] = {
        {"press",
         std::make_shared<QMouseEvent>(QEvent::MouseButtonPress, Point, Qt::LeftButton, Qt::LeftButton,
                                       Qt::NoModifier),
         true, true},
        {"release",
         std::make_shared<QMouseEvent>(QEvent::MouseButtonRelease, Point, Qt::LeftButton, Qt::NoButton,
                                       Qt::NoModifier),
         true, true},
        {"double click",
         std::make_shared<QMouseEvent>(QEvent::MouseButtonDblClick, Point, Qt::LeftButton, Qt::LeftButton,
                                       Qt::NoModifier),
         true, true},
        {"wheel",
         std::make_shared<QWheelEvent>(Point, Point, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                       Qt::NoScrollPhase, false),
         true, true},
        {"tracking", std::make_shared<QEvent>(QEvent::MouseTrackingChange), true, true},
        {"key press", std::make_shared<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier), true, false},
        {"close", std::make_shared<QEvent>(QEvent::Close), true, false},
        {"move",
         std::make_shared<QMouseEvent>(QEvent::MouseMove, Point, Qt::NoButton, Qt::NoButton, Qt::NoModifier),
         false, false},
        {"key release", std::make_shared<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier), false,
         false},
        {"hover", std::make_shared<QHoverEvent>(QEvent::HoverMove, Point, Point), false, false},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.m_pName);
        // A fresh filter and spy for each case keep signal counts from adding up across cases.
        TNotMouseMoveEventFilter Filter;
        QObject Watched;
        QSignalSpy Spy(&Filter, &TNotMouseMoveEventFilter::notMouseMoveEventHappend);
        // The filter is called directly, not installed, so its return value can be checked.
        EXPECT_EQ(Filter.eventFilter(&Watched, Case.m_pEvent.get()), Case.m_Consumed);
        EXPECT_EQ(Spy.count(), Case.m_Signals ? 1 : 0);
    }
}

} // namespace
} // namespace quelm::qmlcomponents
