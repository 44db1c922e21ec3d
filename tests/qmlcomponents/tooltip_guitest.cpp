// A tooltip in a real window that redraws every frame, with the real pointer over it: the window
// repeats the hover at the resting pointer after each redraw, which must not count as movement.

#include "mapscene.h"

#include "qmlcomponents/tooltipquickitem.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace quelm::test
{
namespace
{

const QByteArray AnimatedDocument = R"(
import QtQuick 2.5
import com.velmora.qmlcomponents 1.0

Rectangle {
    width: 480; height: 352
    color: "#101010"

    // Never still: every frame draws anew.
    Rectangle {
        x: 400; y: 20; width: 40; height: 40
        color: "red"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }

    Rectangle {
        objectName: "tooltipTarget"
        x: 100; y: 150; width: 120; height: 40
        color: "grey"
        Tooltip { objectName: "tooltip"; anchors.fill: parent; text: "Alpha"; delayInMs: 100 }
    }
}
)";

// Shows the document and finds its tooltip ("tooltip") and the item it lies over ("tooltipTarget").
void showTooltipDocument(TMapScene& Scene, const QByteArray& Document,
                         qmlcomponents::TTooltipQuickItem*& pTooltip, QQuickItem*& pTarget)
{
    ASSERT_TRUE(Scene.show(Document));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Scene.m_pView.get()));
    pTooltip = Scene.item<qmlcomponents::TTooltipQuickItem>("tooltip");
    pTarget = Scene.item<QQuickItem>("tooltipTarget");
    ASSERT_NE(pTooltip, nullptr);
    ASSERT_NE(pTarget, nullptr);
}

// The real pointer comes from outside the target onto the point of the view; true once the popup
// shows.
bool hoverUntilShown(TMapScene& Scene, const qmlcomponents::TTooltipQuickItem& Tooltip, const QPoint& Point)
{
    QCursor::setPos(Scene.m_pView->mapToGlobal(QPoint(20, 20)));
    QCursor::setPos(Scene.m_pView->mapToGlobal(Point));
    return QTest::qWaitFor([&] { return Tooltip.tooltipVisible(); }, 5000);
}

TEST(TooltipInARedrawingWindow, StaysOpenWhileThePointerRestsAndClosesWhenItMovesAway)
{
    TMapScene Scene;
    qmlcomponents::TTooltipQuickItem* pTooltip = nullptr;
    QQuickItem* pTarget = nullptr;
    ASSERT_NO_FATAL_FAILURE(showTooltipDocument(Scene, AnimatedDocument, pTooltip, pTarget));
    int Frames = 0;
    QObject::connect(Scene.m_pView.get(), &QQuickWindow::frameSwapped, [&Frames] { ++Frames; });
    int Hidden = 0;
    QObject::connect(pTooltip, &qmlcomponents::TTooltipQuickItem::tooltipVisibleChanged,
                     [&] { Hidden += pTooltip->tooltipVisible() ? 0 : 1; });

    const QPoint Centre = pTarget->mapRectToScene(pTarget->boundingRect()).center().toPoint();
    ASSERT_TRUE(hoverUntilShown(Scene, *pTooltip, Centre));

    // Redrawn frame after frame for 300 ms, the popup stays.
    QElapsedTimer Shown;
    Shown.start();
    const int FramesAtShow = Frames;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Hidden > 0 || (Shown.elapsed() >= 300 && Frames >= FramesAtShow + 10); }, 5000));
    EXPECT_GE(Frames, FramesAtShow + 10) << "the window did not keep redrawing";
    EXPECT_EQ(Hidden, 0);
    EXPECT_TRUE(pTooltip->tooltipVisible());
    QImage Grab;
    const bool PopupDrawn = Scene.grabUntil(
        [&](const QImage& Image)
        {
            const QPoint Cursor = Scene.m_pView->mapFromGlobal(QCursor::pos());
            const QColor Pixel = Image.pixelColor(Cursor + QPoint(2, -2));
            return qAbs(Pixel.red() - 0xc0) < 12 && qAbs(Pixel.green() - 0xc0) < 12 &&
                   qAbs(Pixel.blue() - 0xc0) < 12;
        },
        Grab, 5000);
    TMapScene::saveArtefact(Grab, QStringLiteral("tooltip-redrawing-window"));
    EXPECT_TRUE(PopupDrawn);

    // A real move over the element closes the popup and opens it again after the delay.
    QCursor::setPos(Scene.m_pView->mapToGlobal(Centre + QPoint(8, 0)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Hidden == 1 && pTooltip->tooltipVisible(); }, 5000)) << Hidden;

    QCursor::setPos(Scene.m_pView->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pTooltip->tooltipVisible(); }, 5000));
    EXPECT_EQ(Hidden, 2);
}

const QByteArray RightEdgeDocument = R"(
import QtQuick 2.5
import com.velmora.qmlcomponents 1.0

Rectangle {
    width: 480; height: 352
    color: "#808080"

    Rectangle {
        objectName: "tooltipTarget"
        x: 380; y: 150; width: 100; height: 40
        color: "grey"
        Tooltip {
            objectName: "tooltip"; anchors.fill: parent; delayInMs: 0
            text: "Ilium, a line of text whose width ends within a pixel"
        }
    }
}
)";

// Pushed left to end at the window's right edge, the popup keeps its whole frame there: the last
// column of the window shows the popup's black border from its top to its bottom.
TEST(TooltipAtTheRightEdge, ShowsItsRightBorder)
{
    TMapScene Scene;
    qmlcomponents::TTooltipQuickItem* pTooltip = nullptr;
    QQuickItem* pTarget = nullptr;
    ASSERT_NO_FATAL_FAILURE(showTooltipDocument(Scene, RightEdgeDocument, pTooltip, pTarget));
    ASSERT_TRUE(hoverUntilShown(Scene, *pTooltip, QPoint(470, 170)));
    QQuickItem* pPopup = nullptr;
    for (QQuickItem* pChild : Scene.m_pView->contentItem()->childItems())
    {
        pPopup = pChild->property("tooltipMaxWidth").isValid() ? pChild : pPopup;
    }
    ASSERT_NE(pPopup, nullptr);
    const int Right = Scene.m_pView->width() - 1;
    const int Top = static_cast<int>(pPopup->y()) + 2;
    const int Bottom = static_cast<int>(pPopup->y() + pPopup->height()) - 3;
    ASSERT_LT(Top, Bottom);
    QImage Grab;
    const bool BorderDrawn = Scene.grabUntil(
        [&](const QImage& Image)
        {
            for (int y = Top; y <= Bottom; ++y)
            {
                if (Image.pixelColor(Right, y).lightness() > 40)
                {
                    return false;
                }
            }
            return true;
        },
        Grab, 5000);
    TMapScene::saveArtefact(Grab, QStringLiteral("tooltip-right-edge"));
    EXPECT_TRUE(BorderDrawn) << "popup " << pPopup->x() << "+" << pPopup->width() << " in " << Right + 1;
}

} // namespace
} // namespace quelm::test
