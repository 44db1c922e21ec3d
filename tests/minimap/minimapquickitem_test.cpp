/*
 * Tests that the Minimap QML type, built from inline QML in a QQmlEngine, accepts hover events and
 * reports the pointer's entry and exit to whatever object sits in the root context as
 * "quelmMouseCursorController", by invoking its onMinimapEntered and onMinimapExited methods. A
 * recording controller keeps those calls as strings, and the fixture registers the module types
 * once per suite, creates the item and sends it synthetic hover events. Further cases check that
 * hovering with no controller, or over an item made outside any engine, gives no warning, and that
 * a controller lacking the methods gives one naming the missing method.
 */
#include "minimap/minimapquickitem.h"
#include "qmlcomponents/qmlmoduletypes.h"

#include "support/warningcollector.h"

#include <QtGui/QHoverEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Stands in for the mouse-cursor controller that the game client publishes in the root context.
class TRecordingMouseCursorController : public QObject
{
    Q_OBJECT

public:
    // Calls in the order they arrived; the test compares the whole list, so an extra or a repeated
    // call fails it.
    QStringList calls;

    Q_INVOKABLE void onMinimapEntered() { calls << QStringLiteral("entered"); }
    Q_INVOKABLE void onMinimapExited() { calls << QStringLiteral("exited"); }
};

class MinimapQuickItemTest : public ::testing::Test
{
protected:
    // The types must be registered before any component imports com.velmora.qmlcomponents;
    // otherwise component.create() fails and makeMinimap returns null.
    static void SetUpTestSuite() { quelm::qmlcomponents::registerQmlModuleTypes(); }

    std::unique_ptr<QQuickItem> makeMinimap()
    {
        // The component uses the fixture's engine, so a context property set on
        // m_Engine.rootContext() before this call is visible to the new item.
        QQmlComponent component(&m_Engine);
        component.setData("import com.velmora.qmlcomponents 1.0\nMinimap { width: 105; height: 105 }\n",
                          QUrl());
        // create() returns null when the QML fails, and the unique_ptr then holds null. EXPECT
        // rather than ASSERT is used because gtest's ASSERT macros only work in functions
        // returning void; callers ASSERT on the result themselves.
        std::unique_ptr<QQuickItem> pItem(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_NE(pItem, nullptr) << component.errorString().toStdString();
        return pItem;
    }
    static void hover(QQuickItem& Item, QEvent::Type Type)
    {
        // The point (10, 10) lies inside the 105 by 105 item.
        QHoverEvent event(Type, QPointF(10, 10), QPointF(-1, -1));
        QCoreApplication::sendEvent(&Item, &event);
    }

    QQmlEngine m_Engine;
};

} // namespace

TEST_F(MinimapQuickItemTest, TellsTheMouseCursorControllerWhenThePointerEntersAndLeaves)
{
    TRecordingMouseCursorController controller;
    // The controller is published before the item is created so that the item can find it.
    m_Engine.rootContext()->setContextProperty(QStringLiteral("quelmMouseCursorController"), &controller);
    const auto pMinimap = makeMinimap();
    ASSERT_NE(pMinimap, nullptr);
    EXPECT_TRUE(pMinimap->acceptHoverEvents());

    hover(*pMinimap, QEvent::HoverEnter);
    // The move must produce no call, and the second enter after the leave must produce a second
    // "entered": only entries and exits are reported, each one separately.
    hover(*pMinimap, QEvent::HoverMove);
    hover(*pMinimap, QEvent::HoverLeave);
    hover(*pMinimap, QEvent::HoverEnter);
    EXPECT_EQ(controller.calls, (QStringList{"entered", "exited", "entered"}));
}

TEST_F(MinimapQuickItemTest, HoverWithoutAControllerOrOutsideAnEngineReportsNothing)
{
    // The collector's static s_warnings list is checked at the end, so warnings from creating the
    // item and from both kinds of hover all count.
    quelm::test::TWarningCollector warnings;
    const auto pMinimap = makeMinimap();
    ASSERT_NE(pMinimap, nullptr);
    hover(*pMinimap, QEvent::HoverEnter);
    hover(*pMinimap, QEvent::HoverLeave);

    // A default-constructed item has no QML context, so there is no engine in which a controller
    // could be looked up.
    quelm::minimap::TMinimapQuickItem bare;
    hover(bare, QEvent::HoverEnter);
    hover(bare, QEvent::HoverLeave);
    EXPECT_TRUE(quelm::test::TWarningCollector::s_warnings.isEmpty())
        << quelm::test::TWarningCollector::s_warnings.join('\n').toStdString();
}

TEST_F(MinimapQuickItemTest, AControllerWithoutTheMinimapMethodsGivesAWarning)
{
    QObject notAController;
    m_Engine.rootContext()->setContextProperty(QStringLiteral("quelmMouseCursorController"), &notAController);
    const auto pMinimap = makeMinimap();
    ASSERT_NE(pMinimap, nullptr);
    // The collector starts after the item exists, so the last warning checked below comes from the
    // hover.
    quelm::test::TWarningCollector warnings;
    hover(*pMinimap, QEvent::HoverEnter);
    ASSERT_FALSE(quelm::test::TWarningCollector::s_warnings.isEmpty());
    EXPECT_TRUE(quelm::test::TWarningCollector::s_warnings.last().contains("onMinimapEntered"));
}

#include "minimapquickitem_test.moc"
