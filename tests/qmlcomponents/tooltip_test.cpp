/*
 * Tests TTooltipQuickItem without a real pointer. A parameter table checks its static
 * popupPosition placement rule, and a fixture checks the item inside a compiled QML document whose
 * overlay sits in a window. The fixture builds a grey element with a click counter, a MouseArea
 * and a Tooltip filling it. The popup is found among the window content item's children by its
 * tooltipMaxWidth property. Hover, press and wheel events are sent straight to the tooltip item,
 * and the show delay is awaited through TCompiledDocuments::settle.
 */
#include "qmlcomponents/tooltipquickitem.h"

#include "compileddocuments.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace quelm::qmlcomponents
{
namespace
{

// One placement input (cursor, window width and popup size) and the top-left corner that
// popupPosition must return for it.
struct TPositionCase
{
    const char* name;
    QPoint cursor;
    int windowWidth;
    QSizeF popup;
    QPoint expected;
};

class TooltipPosition : public ::testing::TestWithParam<TPositionCase>
{
};

// Worked examples from the table. A cursor at (100,100) with a 50 by 20 popup gives (100,80), so
// the popup's bottom edge sits on the cursor. A cursor at x 470 in a 480 wide window pushes the
// popup to 430, so it ends at 480. At y 10 the popup would start at -10 and is clamped to 0. A
// popup wider than the window starts at x 0, and nothing clamps the bottom.
TEST_P(TooltipPosition, PutsTheBottomLeftCornerAtTheCursorInsideTheWindow)
{
    const TPositionCase& Case = GetParam();
    EXPECT_EQ(TTooltipQuickItem::popupPosition(Case.cursor, Case.windowWidth, Case.popup), Case.expected);
}

// Each case is reported by its name field. The part-pixel cases show the size is rounded up before
// placing: 50.4 wide at x 470 gives 429 rather than 430, and 20.3 high gives y 79.
INSTANTIATE_TEST_SUITE_P(
    Cases, TooltipPosition,
    ::testing::Values(
        TPositionCase{"AboveTheCursor", {100, 100}, 480, {50, 20}, {100, 80}},
        TPositionCase{"PushedLeftAtTheRightEdge", {470, 100}, 480, {50, 20}, {430, 80}},
        TPositionCase{"CoversTheCursorAtTheTop", {100, 10}, 480, {50, 20}, {100, 0}},
        TPositionCase{"WiderThanTheWindowStartsAtZero", {100, 100}, 480, {500, 20}, {0, 80}},
        TPositionCase{"NoClampAtTheBottom", {10, 400}, 480, {50, 20}, {10, 380}},
        // A text's width rarely ends on a whole pixel; the border beyond it must show.
        TPositionCase{"APartPixelWideEndsInsideTheRightEdge", {470, 100}, 480, {50.4, 20}, {429, 80}},
        TPositionCase{"APartPixelHighStaysAboveTheCursor", {100, 100}, 480, {50, 20.3}, {100, 79}}),
    [](const ::testing::TestParamInfo<TPositionCase>& Info) { return std::string(Info.param.name); });

// A tooltip over an element in a shown window, with the client's compiled popup document.
class TooltipItem : public ::testing::Test
{
protected:
    // The element is parented to the overlay, and so placed in a window, before any test shows the
    // tooltip. A tooltip outside a window opens nothing, as the first test relies on. delayInMs is
    // 0, so the hover test needs only event processing to see the popup.
    void SetUp() override
    {
        m_pElement.reset(
            m_Documents.createFromText("import QtQuick 2.5\n"
                                       "import com.velmora.qmlcomponents 1.0\n"
                                       "Rectangle { width: 100; height: 40; color: \"grey\"\n"
                                       "  property int clicks: 0\n"
                                       "  MouseArea { anchors.fill: parent; onPressed: ++parent.clicks }\n"
                                       "  Tooltip { objectName: \"tooltip\"; anchors.fill: parent;"
                                       " delayInMs: 0 } }\n"));
        ASSERT_NE(m_pElement, nullptr);
        m_pElement->setParentItem(m_Documents.overlay());
        // The popup's width follows the window's content item, as large as the window.
        m_Documents.overlay()->window()->contentItem()->setSize({480, 352});
        m_pTooltip = m_pElement->findChild<TTooltipQuickItem*>(QStringLiteral("tooltip"));
        ASSERT_NE(m_pTooltip, nullptr);
    }

    // Returns the first content item child that has a tooltipMaxWidth property, or null when no
    // popup exists yet.
    QQuickItem* popup()
    {
        QQuickItem* pContent = m_Documents.overlay()->window()->contentItem();
        for (QQuickItem* pChild : pContent->childItems())
        {
            if (pChild->property("tooltipMaxWidth").isValid())
            {
                return pChild;
            }
        }
        return nullptr;
    }

    // Sends a hover event straight to the tooltip, bypassing the window, with one point used for
    // both the position and the old position.
    void hover(QEvent::Type Type, const QPointF& Position)
    {
        QHoverEvent Event(Type, Position, Position);
        QCoreApplication::sendEvent(m_pTooltip, &Event);
    }

    test::TCompiledDocuments m_Documents;
    std::unique_ptr<QQuickItem> m_pElement;
    TTooltipQuickItem* m_pTooltip = nullptr;
};

// Two refusals in turn: first with no text, then with text but with the element taken out of its
// window. Neither opens a popup, and beforeTooltipShow is never emitted.
TEST_F(TooltipItem, NeitherAnEmptyTextNorAnItemOutsideAWindowOpensAPopup)
{
    QSignalSpy BeforeShow(m_pTooltip, &TTooltipQuickItem::beforeTooltipShow);
    m_pTooltip->showTooltip();
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
    EXPECT_EQ(popup(), nullptr);

    m_pTooltip->setText(QStringLiteral("Alpha"));
    m_pElement->setParentItem(nullptr);
    m_pTooltip->showTooltip();
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
    EXPECT_EQ(BeforeShow.count(), 0);
}

// The text item is 8 pixels narrower than its limit, so a maximum of 200 gives 192. A maximum of 0
// falls back to the content item's width less 8. The QPointer lets the test see the popup deleted
// along with its element.
TEST_F(TooltipItem, TheOpenPopupShowsTheTextAtItsWidthAndGoesWithItsElement)
{
    QSignalSpy BeforeShow(m_pTooltip, &TTooltipQuickItem::beforeTooltipShow);
    QSignalSpy Visible(m_pTooltip, &TTooltipQuickItem::tooltipVisibleChanged);
    m_pTooltip->setText(QStringLiteral("Alpha"));
    m_pTooltip->setMaxWidth(200);
    m_pTooltip->showTooltip();
    ASSERT_TRUE(m_pTooltip->tooltipVisible());
    EXPECT_EQ(BeforeShow.count(), 1);
    EXPECT_EQ(Visible.count(), 1);
    QPointer<QQuickItem> pPopup = popup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->property("text").toString(), QStringLiteral("Alpha"));
    auto* pText = pPopup->findChild<QQuickItem*>(QStringLiteral("tooltipText"));
    ASSERT_NE(pText, nullptr);
    // A long text wraps at the maximum width less the margins, or at the window's width.
    EXPECT_EQ(pText->width(), 200 - 8);
    m_pTooltip->setMaxWidth(0);
    EXPECT_EQ(pText->width(), m_Documents.overlay()->window()->contentItem()->width() - 8);
    // The box shrinks to a short text.
    EXPECT_LT(pPopup->width(), 100);

    // Changing the text while the popup is open updates the popup's text property in place.
    m_pTooltip->setText(QStringLiteral("Beta"));
    EXPECT_EQ(pPopup->property("text").toString(), QStringLiteral("Beta"));

    // Destroying the element must also destroy its popup, and no QML warning may have been logged
    // along the way.
    m_pElement.reset();
    EXPECT_TRUE(pPopup.isNull());
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

// Both a press and a wheel turn close the popup. The press is left unaccepted, so it can still
// reach the MouseArea beneath.
TEST_F(TooltipItem, AClickClosesThePopupAndStillReachesTheElementBeneath)
{
    m_pTooltip->setText(QStringLiteral("Alpha"));
    m_pTooltip->showTooltip();
    ASSERT_TRUE(m_pTooltip->tooltipVisible());
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pTooltip, &Press);
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
    EXPECT_FALSE(Press.isAccepted());

    m_pTooltip->showTooltip();
    // One notch of 120 on the vertical axis, at the same point as the press.
    QWheelEvent Wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_pTooltip, &Wheel);
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
}

// Entering arms the show delay rather than opening at once, and a move hides the popup and arms
// the delay again. Leaving hides it and emits hoverLeave, and processing pending events afterwards
// must not reopen it.
TEST_F(TooltipItem, ThePopupOpensOnlyAfterTheMouseRestsAndClosesWhenItLeaves)
{
    m_pTooltip->setText(QStringLiteral("Alpha"));
    QSignalSpy Enter(m_pTooltip, &TTooltipQuickItem::hoverEnter);
    QSignalSpy Leave(m_pTooltip, &TTooltipQuickItem::hoverLeave);
    hover(QEvent::HoverEnter, {10, 10});
    EXPECT_EQ(Enter.count(), 1);
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
    ASSERT_TRUE(test::TCompiledDocuments::settle([&] { return m_pTooltip->tooltipVisible(); }));

    // A move closes the popup and starts the delay again.
    hover(QEvent::HoverMove, {12, 10});
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
    ASSERT_TRUE(test::TCompiledDocuments::settle([&] { return m_pTooltip->tooltipVisible(); }));

    hover(QEvent::HoverLeave, {200, 200});
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
    EXPECT_EQ(Leave.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_pTooltip->tooltipVisible());
}

// The first TCompiledDocuments sits in a unique_ptr so its engine can be destroyed mid-test,
// before the second tooltip shows. The final count of exactly one direct QQmlComponent child shows
// the second engine holds a single popup component.
TEST(TooltipComponent, EachEngineKeepsItsOwnPopupComponent)
{
    auto pFirst = std::make_unique<test::TCompiledDocuments>();
    test::TCompiledDocuments Second;
    const QByteArray Document = "import QtQuick 2.5\nimport com.velmora.qmlcomponents 1.0\n"
                                "Tooltip { width: 20; height: 20; text: \"Alpha\" }\n";
    std::unique_ptr<QQuickItem> pFirstTip(pFirst->createFromText(Document));
    std::unique_ptr<QQuickItem> pSecondTip(Second.createFromText(Document));
    ASSERT_NE(pFirstTip, nullptr);
    ASSERT_NE(pSecondTip, nullptr);
    pFirstTip->setParentItem(pFirst->overlay());
    pSecondTip->setParentItem(Second.overlay());
    auto* pFirstTooltip = qobject_cast<TTooltipQuickItem*>(pFirstTip.get());
    auto* pSecondTooltip = qobject_cast<TTooltipQuickItem*>(pSecondTip.get());
    pFirstTooltip->showTooltip();
    EXPECT_TRUE(pFirstTooltip->tooltipVisible());
    pFirstTip.reset();
    pFirst.reset();
    // The first engine is gone with its component; the second makes and uses its own.
    pSecondTooltip->showTooltip();
    EXPECT_TRUE(pSecondTooltip->tooltipVisible());
    EXPECT_EQ(Second.engine().findChildren<QQmlComponent*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

} // namespace
} // namespace quelm::qmlcomponents
