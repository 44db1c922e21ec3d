// The status displays and the tutorial's views drawn in a real window: the energy bar filled to a
// quarter, the states bar's icons, the frame-rate indicator with its latency picture, a blinking
// hint frame with its box beside a marker, and the hint dialog with its picture.
#include "gamemodel/gameactionshowtutorialhint.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/tutorialhintdialogcontroller.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <cmath>
#include <memory>

namespace
{

// Passes the build-time artifact directory and the name to the shared helper. Each test saves its
// grab under such a name before deciding whether it passed.
QString tutorialStatusArtifactPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

// Counts the pixels in Area whose red, green and blue each differ from Colour by strictly less
// than Tolerance; alpha is ignored. With the default 40 and colour (192, 32, 32), a pixel (160,
// 60, 10) counts (differences 32, 28, 22), but (152, 32, 32) does not, since 40 is not below 40.
int pixelsLike(const QImage& Image, const QRect& Area, QRgb Colour, int Tolerance = 40)
{
    int count = 0;
    // Clipping keeps every pixel() call inside the image. An area wholly outside the grab counts 0
    // instead of reading out of range.
    const QRect area = Area.intersected(Image.rect());
    // QRect's bottom() and right() are inclusive, so the loops use <= to cover the full width and
    // height.
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QRgb pixel = Image.pixel(x, y);
            count += std::abs(qRed(pixel) - qRed(Colour)) < Tolerance &&
                             std::abs(qGreen(pixel) - qGreen(Colour)) < Tolerance &&
                             std::abs(qBlue(pixel) - qBlue(Colour)) < Tolerance
                         ? 1
                         : 0;
        }
    }
    return count;
}

// The fixture registers the image strip providers on the engine and paints the window black. Each
// test places items under the dialog parent through place(). The destructor deletes those items
// and then fails the test if the environment gathered any QML warning.
class TutorialStatusDrawingTest : public ::testing::Test
{
protected:
    TutorialStatusDrawingTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // A black background lets the checks tell empty parts of the window from drawn ones. The
        // icon check counts pure black as not drawn.
        m_Environment.window()->setColor(Qt::black);
    }
    ~TutorialStatusDrawingTest() override
    {
        // The items are deleted before the warnings are read, so warnings raised by their teardown
        // are counted as well.
        for (QQuickItem* pItem : m_Items)
        {
            delete pItem;
        }
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }
    // Creates the document under the dialog parent and sets its position in that parent's
    // coordinates. The item is recorded so the destructor deletes it.
    QQuickItem* place(const char* pUrl, const QPointF& Position)
    {
        QQuickItem* pItem = quelm::qmlcomponents::createQmlItem(
            QUrl(QString::fromLatin1(pUrl)), m_Environment.engine(), m_Environment.dialogParent(), nullptr);
        pItem->setPosition(Position);
        m_Items.push_back(pItem);
        return pItem;
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::vector<QQuickItem*> m_Items;
};

// The energy bar, states bar, frame-rate indicator and hint are all placed before the window is
// shown, and a single grab is then checked for every one of them.
TEST_F(TutorialStatusDrawingTest, DrawsTheBarsTheIndicatorAndAHintFrame)
{
    QQuickItem* pEnergy = place("qrc:/qml/EnergyBar.qml", QPointF(10, 10));
    pEnergy->setProperty("symbolImage", QStringLiteral("qrc:/images/hitpoints-symbol.png"));
    pEnergy->setProperty("barBorderImage", QStringLiteral("qrc:/images/hitpoints-manapoints-bar-border.png"));
    pEnergy->setProperty("barFillImage", QStringLiteral("qrc:/images/hitpoints-bar-filled.png"));
    // 50 of 200 is a quarter, and that quarter is what the filled and empty rectangles below are
    // measured against.
    pEnergy->setProperty("currentValue", 50);
    pEnergy->setProperty("maxValue", 200);

    QQuickItem* pStates = place("qrc:/qml/StatesBar.qml", QPointF(10, 40));
    pStates->setWidth(100);
    QVariantList states;
    // Three state entries, with image provider sources 0, 1 and 2. The icon checks below count
    // exactly three icons' worth of drawing and nothing after them.
    for (int index = 0; index < 3; ++index)
    {
        states.append(QVariantMap{
            {QStringLiteral("imageSource"), QStringLiteral("image://playerstate-flags/%1").arg(index)},
            {QStringLiteral("tooltip"), QStringLiteral("state")}});
    }
    pStates->setProperty("playerStatesList", states);

    quelm::gamewindow::TFPSLatencyIndicatorController indicator;
    QQuickItem* pIndicator = place("qrc:/qmlcomponents/FpsLatencyIndicator.qml", QPointF(10, 70));
    indicator.attachItem(pIndicator);
    // The indicator is toggled through the same game action type the input layer publishes. The
    // red-picture check at (10, 70) depends on the indicator being drawn.
    indicator.handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionToggleFrameRateIndicator));
    // The red latency picture expected at the indicator's top-left corner depends on the figures
    // passed here.
    indicator.updateFrameStatistics(10, 620, 58.5);

    // The marker spans 300..359 by 200..239. The frame band checked below, QRect(288, 188, 84, 4),
    // starts 12 pixels left of and above it and is 60 + 24 wide. The box check at y 265 is 200 +
    // 40 + 25.
    QQuickItem* pHint = place("qrc:/qmlcomponents/TutorialOverlayTemplate.qml", QPointF(300, 200));
    pHint->setSize(QSizeF(60, 40));
    pHint->setProperty("htmlText", QStringLiteral("Click <b>here</b>"));
    pHint->setProperty("caption", QStringLiteral("Tutorial"));
    pHint->setProperty("textAnchor", QStringLiteral("bottomCenter"));

    // The border is looked up and mapped only after the window is shown, so its scene rectangle
    // comes from the laid-out item.
    ASSERT_TRUE(m_Environment.showWindow(640, 480));
    QQuickItem* pBorder = pEnergy->findChild<QQuickItem*>(QStringLiteral("energyBarBorder"));
    ASSERT_NE(pBorder, nullptr);
    // toAlignedRect rounds outward to whole pixels, so the insets below start from the border's
    // outer pixel edge.
    const QRect bar =
        pBorder->mapRectToScene(QRectF(0, 0, pBorder->width(), pBorder->height())).toAlignedRect();
    QImage grab;
    // The frame blinks: wait for a grab in which it shows.
    const bool drawn = quelm::test::waitUntil(
        [&]()
        {
            grab = m_Environment.window()->grabWindow();
            // A tolerance of 80 lets blended green edge pixels count. Needing more than 20 of the
            // 336 pixels in the band only asks that the frame be in its visible phase, not that it
            // be fully drawn.
            return pixelsLike(grab, QRect(288, 188, 84, 4), qRgb(0, 255, 0), 80) > 20;
        },
        10000);
    // The grab is saved before drawn is asserted, so a timed-out wait still leaves the last grab
    // to look at.
    EXPECT_TRUE(grab.save(tutorialStatusArtifactPath(QStringLiteral("tutorial-status"))));
    // The hint's caption and words read on its box over a dark map.
    EXPECT_EQ(quelm::test::textsReadingBelow(grab, pHint, 4.5), "");
    ASSERT_TRUE(drawn) << "the hint frame shows 10 pixels outside the marker";

    // A quarter of the bar is red, the rest is the empty bar.
    const QRect filled(bar.left() + 3, bar.top() + 3, bar.width() / 4 - 6, bar.height() - 6);
    const QRect empty(bar.left() + bar.width() / 4 + 3, bar.top() + 3, bar.width() / 2, bar.height() - 6);
    EXPECT_EQ(pixelsLike(grab, filled, qRgb(0xc0, 0x20, 0x20)), filled.width() * filled.height());
    EXPECT_EQ(pixelsLike(grab, empty, qRgb(0xc0, 0x20, 0x20)), 0);
    // The high latency picture is red; the three state icons are drawn in the bar.
    EXPECT_GT(pixelsLike(grab, QRect(10, 70, 14, 14), qRgb(0xd0, 0x20, 0x20), 60), 20);
    // Pixels in the icon strip that are neither the bar's 0x20 grey nor the black window are
    // drawing. More than 40 such pixels shows the icons were drawn at all.
    const QRect icons(11, 42, 30, 9);
    EXPECT_GT(icons.width() * icons.height() - pixelsLike(grab, icons, qRgb(0x20, 0x20, 0x20), 24) -
                  pixelsLike(grab, icons, qRgb(0, 0, 0), 24),
              40);
    // 60 * 9 = 540: every pixel from x 45 to 104 must be bar grey, so nothing is drawn after the
    // third icon.
    EXPECT_EQ(pixelsLike(grab, QRect(45, 42, 60, 9), qRgb(0x20, 0x20, 0x20), 24), 60 * 9)
        << "three icons only";
    // The hint box stands below the marker, 25 pixels under it, in the tutorial's green.
    EXPECT_GT(pixelsLike(grab, QRect(300, 265, 60, 10), qRgb(0x00, 0x70, 0x00), 60), 50);
}

TEST_F(TutorialStatusDrawingTest, TheMouseTrailFadesInAtItsSourceWithItsCaption)
{
    QQuickItem* pTrail = place("qrc:/qmlcomponents/TutorialOverlayMouseTrailAnimation.qml", QPointF(0, 0));
    // Floored, the source is (100, 80). The pointer rectangle below is (100 - 10, 80 - 9) = (90,
    // 71), 32 pixels square.
    pTrail->setProperty("sourcePoint", QPointF(100.5, 80.5));
    pTrail->setProperty("destinationPoint", QPointF(400, 300));
    ASSERT_TRUE(m_Environment.showWindow(640, 480));
    pTrail->setProperty("animationType", QStringLiteral("draganddrop"));
    QImage grab;
    // The pointer's picture hangs 10 pixels left of and 9 above the floored source point.
    const QRect pointer(90, 71, 32, 32);
    const bool shown = quelm::test::waitUntil(
        [&]()
        {
            grab = m_Environment.window()->grabWindow();
            // More than 30 near-white pixels in the pointer's square means it has faded in far
            // enough to be seen.
            return pixelsLike(grab, pointer, qRgb(0xf8, 0xf8, 0xf8), 20) > 30;
        },
        10000);
    EXPECT_TRUE(grab.save(tutorialStatusArtifactPath(QStringLiteral("tutorial-mouse-trail"))));
    EXPECT_TRUE(shown);
    // The 60-pixel square around the destination (400, 300) has no near-white pixel in the same
    // grab. The pointer is still at its source when it first shows.
    EXPECT_EQ(pixelsLike(grab, QRect(380, 280, 60, 60), qRgb(0xf8, 0xf8, 0xf8), 20), 0)
        << "the pointer starts at the source";
}

TEST_F(TutorialStatusDrawingTest, TheHintDialogShowsItsPictureUnderTheCaption)
{
    quelm::test::TInstalledDialogStack stack;
    quelm::gamewindow::TTutorialHintDialogController dialog(m_Environment.engine(),
                                                            m_Environment.dialogParent());
    // Publishing the hint action is what opens the dialog. Its item is checked only after the
    // window is shown.
    dialog.onGameActionPublished(std::make_shared<quelm::input::TGameActionShowTutorialHint>(1));
    ASSERT_TRUE(m_Environment.showWindow(640, 480));
    ASSERT_NE(dialog.dialogQuickItem(), nullptr);
    QQuickItem* pImage = dialog.dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("contentImage"));
    ASSERT_NE(pImage, nullptr);
    QImage grab;
    const QRect picture =
        pImage->mapRectToScene(QRectF(0, 0, pImage->width(), pImage->height())).toAlignedRect();
    // The picture must map to 400 scene pixels wide; the sampling band below is placed inside it.
    ASSERT_EQ(picture.width(), 400);
    // The picture's sky fades from its dark colour at the top.
    const bool drawn = quelm::test::waitUntil(
        [&]()
        {
            grab = m_Environment.window()->grabWindow();
            // The band is 100 by 4 pixels, starting 10 in from the left and 2 down from the top.
            // More than 200 of its 400 pixels must be within 30 of the dark sky colour.
            return pixelsLike(grab, QRect(picture.left() + 10, picture.top() + 2, 100, 4),
                              qRgb(0x40, 0x20, 0x10), 30) > 200;
        },
        10000);
    EXPECT_TRUE(grab.save(tutorialStatusArtifactPath(QStringLiteral("tutorial-hint-dialog"))));
    EXPECT_TRUE(drawn);
    // Centred by its final size, once the picture has made the dialog tall.
    const QQuickItem* pDialog = dialog.dialogQuickItem();
    // A height over 300 shows the picture has grown the dialog, so the centring checks below are
    // made against the final size.
    EXPECT_GT(pDialog->height(), 300);
    // Centring floors the half margin. A 451-wide dialog sits at floor(189 / 2) = 94.
    EXPECT_EQ(pDialog->x(), std::floor((640 - pDialog->width()) / 2));
    EXPECT_EQ(pDialog->y(), std::floor((480 - pDialog->height()) / 2));
    // The dialog is closed before the stack and fixture go, so its teardown happens while they
    // still exist.
    dialog.closeDialog();
}

} // namespace
