// The tutorial overlay on a small screen of markers: the hint frames, the filter areas around the
// markers, the mouse trail and the switching of the tutorial mode; then its three documents.
#include "gamemodel/gameactionaddhintattutorialmarker.h"
#include "gamemodel/gameactionaddmousetrailhintattutorialmarker.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/mousecursorcontroller.h"
#include "gamewindow/tutorialoverlaycontroller.h"
#include "input/eventfiltermanager.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/fakeclockservice.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

// Builds the item's rectangle in its parent's coordinates from its position and size, so the
// filter areas and hint frames can be compared directly with the expected QRectF values.
QRectF overlayGeometry(const QQuickItem* pItem)
{
    return QRectF(pItem->position(), QSizeF(pItem->width(), pItem->height()));
}

// Each test gets two 400x300 items under the window's content item: the content root, which holds
// the markers, and the overlay parent. The controller is given both, plus the shared filter
// manager whose keyboard filter it toggles.
class TutorialOverlayTest : public ::testing::Test
{
protected:
    // The cursor controller is made current before the overlay exists, so the filter areas'
    // entered and exited signals reach m_pCursor, which the mode test reads back; its clock is a
    // fake.
    TutorialOverlayTest()
        : m_pFilters(std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)),
          m_pCursor(std::make_shared<TMouseCursorController>(m_Environment.engine(),
                                                             m_Environment.makeClientOptions(),
                                                             std::make_shared<test::TFakeClockService>()))
    {
        TMouseCursorController::setCurrent(m_pCursor);
        // Registered on the engine before the controller is created at 55, so every item made on
        // this engine can use the imagestrip providers.
        shared::registerImagestripImageProviders(*m_Environment.engine());
        m_ContentRoot.setParentItem(m_Environment.window()->contentItem());
        m_ContentRoot.setSize(QSizeF(400, 300));
        m_OverlayParent.setParentItem(m_Environment.window()->contentItem());
        m_OverlayParent.setSize(QSizeF(400, 300));
        m_pOverlay = std::make_unique<TTutorialOverlayController>(m_Environment.engine(), &m_OverlayParent,
                                                                  &m_ContentRoot, m_pFilters);
    }
    // The explicit resets run inside the body, before the warnings check, so any QML warning
    // raised while the overlay and markers are torn down still fails the test. The current cursor
    // is cleared only after the overlay that reported to it is gone.
    ~TutorialOverlayTest() override
    {
        m_pOverlay.reset();
        m_Markers.clear();
        TMouseCursorController::setCurrent(nullptr);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The marker is owned by m_Markers; erasing it from the vector deletes the item, which is how
    // the tests make a marker vanish before a rebuild.
    qmlcomponents::TTutorialMarkerQuickItem* addMarker(int Id, const QRectF& Rectangle)
    {
        m_Markers.emplace_back(
            qmlcomponents::createTutorialMarker(Id, m_Environment.engine(), &m_ContentRoot));
        m_Markers.back()->setPosition(Rectangle.topLeft());
        m_Markers.back()->setSize(Rectangle.size());
        return m_Markers.back().get();
    }
    // Hands an action straight to the controller, as one published action would arrive, with no
    // router in between.
    void act(std::shared_ptr<input::IGameAction> pAction)
    {
        m_pOverlay->handleGameAction(std::move(pAction));
    }
    // The mode action takes an integer, so true becomes 1 and false becomes 0.
    void setMode(bool Enabled)
    {
        act(std::make_shared<input::TGameActionChangeTutorialModeEnabled>(Enabled ? 1 : 0));
    }
    // Keeps the controller's order of areas, so the expectations below check the order as well as
    // the rectangles.
    std::vector<QRectF> filterRectangles() const
    {
        std::vector<QRectF> rectangles;
        for (const auto& pArea : m_pOverlay->filterAreas())
        {
            rectangles.push_back(overlayGeometry(pArea->item()));
        }
        return rectangles;
    }
    // hintItems() is looked up by marker id; a marker with no frame yields nullptr instead of
    // ending the test.
    QQuickItem* hintItem(int Id) const
    {
        const auto found = m_pOverlay->hintItems().find(Id);
        return found == m_pOverlay->hintItems().end() ? nullptr : found->second->item();
    }

    // Members are destroyed in reverse order: overlay, markers, the two root items, cursor,
    // filters, and the environment last, after every item made on its engine.
    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<input::TEventFilterManager> m_pFilters;
    std::shared_ptr<TMouseCursorController> m_pCursor;
    QQuickItem m_ContentRoot;
    QQuickItem m_OverlayParent;
    std::vector<std::unique_ptr<qmlcomponents::TTutorialMarkerQuickItem>> m_Markers;
    std::unique_ptr<TTutorialOverlayController> m_pOverlay;
};

// With the mode on, each rebuild cuts the markers out of the 400x300 overlay and checks the
// leftover areas in order.
TEST_F(TutorialOverlayTest, FilterAreasCoverEverythingButTheMarkers)
{
    setMode(true);
    m_pOverlay->rebuildOverlay();
    EXPECT_EQ(filterRectangles(), (std::vector<QRectF>{QRectF(0, 0, 400, 300)})) << "no marker: one area";

    // The corner is floored to (100,100) before cutting: left 0..100, right 150..400 (width 250),
    // above 0..100 and below 140..300 (height 160), the last two only as wide as the marker.
    addMarker(7, QRectF(100.6, 100.2, 50, 40));
    m_pOverlay->rebuildOverlay();
    // Left and right full height, then above and below the marker's own width; floored corner.
    EXPECT_EQ(filterRectangles(), (std::vector<QRectF>{QRectF(0, 0, 100, 300), QRectF(150, 0, 250, 300),
                                                       QRectF(100, 0, 50, 100), QRectF(100, 140, 50, 160)}));
    ASSERT_NE(hintItem(7), nullptr);
    // The hint frame uses the same floored rectangle as the cut.
    EXPECT_EQ(overlayGeometry(hintItem(7)), QRectF(100, 100, 50, 40));

    // At (0,0) the left and top strips would be zero wide or high, so only the right strip
    // (50..400) and the strip below (40..300) remain, and the four areas shrink to two.
    m_Markers.back()->setPosition(QPointF(0, 0));
    m_pOverlay->rebuildOverlay();
    EXPECT_EQ(filterRectangles(), (std::vector<QRectF>{QRectF(50, 0, 350, 300), QRectF(0, 40, 50, 260)}))
        << "a marker at the edge makes no empty strip, and surplus areas go";

    // The upper of two overlapping markers is cut first; the lower one is cut from what is left.
    addMarker(8, QRectF(40, 30, 20, 20));
    // Marker 8 cut first gives (0,0,40,300), (60,0,340,300), (40,0,20,30) and (40,50,20,250).
    // Marker 7 then trims the first to (0,40,40,260) and the third to (50,0,10,30); the other two
    // miss it.
    m_pOverlay->rebuildOverlay();
    EXPECT_EQ(filterRectangles(), (std::vector<QRectF>{QRectF(0, 40, 40, 260), QRectF(60, 0, 340, 300),
                                                       QRectF(50, 0, 10, 30), QRectF(40, 50, 20, 250)}));
}

// A hint sent while the mode is off is stored and shows once the mode is on; the frames are
// matched to markers by id.
TEST_F(TutorialOverlayTest, HintFramesFollowTheMarkersAndCarryTheirHints)
{
    // Supplies the caption that the frames read through the tutorial_hint_caption id; it must
    // outlive the property checks.
    const test::TTestTranslator translator({{"tutorial_hint_caption", "Tutorial"}});
    addMarker(3, QRectF(10, 10, 20, 20));
    // Marker 3, its HTML text, the anchor name, and a border flag that comes back as showBorder.
    act(std::make_shared<input::TGameActionAddHintAtTutorialMarker>(3, QStringLiteral("Walk <b>here</b>"),
                                                                    QStringLiteral("leftCenter"), true));
    EXPECT_TRUE(m_pOverlay->hintItems().empty()) << "hints while disabled are only remembered";

    setMode(true);
    m_pOverlay->rebuildOverlay();
    // Marker 4 appears only after the first rebuild; the second rebuild must give it a frame.
    addMarker(4, QRectF(200, 10, 20, 20));
    m_pOverlay->rebuildOverlay();
    ASSERT_NE(hintItem(3), nullptr);
    ASSERT_NE(hintItem(4), nullptr) << "a marker found later gets its frame in that frame";
    EXPECT_EQ(hintItem(3)->property("htmlText").toString(), QStringLiteral("Walk <b>here</b>"));
    EXPECT_EQ(hintItem(3)->property("caption").toString(), QStringLiteral("Tutorial"));
    EXPECT_TRUE(hintItem(3)->property("showBorder").toBool());
    EXPECT_EQ(hintItem(3)->property("textAnchor").toString(), QStringLiteral("leftCenter"));
    EXPECT_EQ(hintItem(4)->property("htmlText").toString(), QString())
        << "a marker without a hint: empty frame";
    EXPECT_FALSE(hintItem(4)->property("showBorder").toBool());

    QQuickItem* const pSameItem = hintItem(3);
    m_pOverlay->rebuildOverlay();
    EXPECT_EQ(hintItem(3), pSameItem) << "the frame of a marker is kept from frame to frame";

    // Removing all markers clears the stored hint texts, but a frame stays as long as its marker
    // item exists.
    act(std::make_shared<input::TGameActionSimple>(input::GameActionRemoveAllTutorialMarkers));
    ASSERT_NE(hintItem(3), nullptr) << "the frames stay while their markers do";
    EXPECT_EQ(hintItem(3)->property("htmlText").toString(), QString());

    // Erases marker 3, the first added; after the rebuild only marker 4's frame is left.
    m_Markers.erase(m_Markers.begin());
    m_pOverlay->rebuildOverlay();
    EXPECT_EQ(hintItem(3), nullptr) << "a frame whose marker is gone goes";
    EXPECT_EQ(m_pOverlay->hintItems().size(), 1u);
}

// The trail's points are the centres of the floored marker rectangles, and the first argument of
// the trail action picks the demonstration.
TEST_F(TutorialOverlayTest, TheTrailRunsBetweenTheCentresOfItsMarkers)
{
    addMarker(1, QRectF(10, 20, 30, 40));
    // Floored to (100,200), the centre is 100+10.5, 200+5 = (110.5,205), not 111.
    addMarker(2, QRectF(100.5, 200, 21, 10));
    setMode(true);
    // Enabling the mode creates the trail item; before that, trail() is null.
    ASSERT_NE(m_pOverlay->trail(), nullptr);
    QQuickItem* pTrail = m_pOverlay->trail()->item();
    // Each emission of sourcePointChanged counts as one restart of the demonstration.
    QSignalSpy restarted(pTrail, SIGNAL(sourcePointChanged()));
    act(std::make_shared<input::TGameActionAddMouseTrailHintAtTutorialMarker>(1, 1, 2));
    EXPECT_EQ(pTrail->property("sourcePoint").toPointF(), QPointF(25, 40));
    EXPECT_EQ(pTrail->property("destinationPoint").toPointF(), QPointF(110.5, 205));
    EXPECT_EQ(pTrail->property("animationType").toString(), QStringLiteral("draganddrop"));
    EXPECT_EQ(restarted.count(), 1);

    // Rebuilds with unchanged markers write no new point, so the count stays at 1.
    m_pOverlay->rebuildOverlay();
    m_pOverlay->rebuildOverlay();
    EXPECT_EQ(restarted.count(), 1) << "points that did not move do not restart the demonstration";

    // A source that has gone leaves its last point; the kind decides the demonstration.
    m_Markers.erase(m_Markers.begin());
    // Marker 1 is gone, so the source keeps its old (25,40); only the kind changes: 1 gives
    // draganddrop, 2 multiuse, and 9 falls to none.
    act(std::make_shared<input::TGameActionAddMouseTrailHintAtTutorialMarker>(2, 1, 2));
    EXPECT_EQ(pTrail->property("sourcePoint").toPointF(), QPointF(25, 40));
    EXPECT_EQ(pTrail->property("animationType").toString(), QStringLiteral("multiuse"));
    act(std::make_shared<input::TGameActionAddMouseTrailHintAtTutorialMarker>(9, 1, 2));
    EXPECT_EQ(pTrail->property("animationType").toString(), QStringLiteral("none"));
}

// Switching to the mode it is already in changes nothing; while on, keyboard input is discarded.
TEST_F(TutorialOverlayTest, TheModeSwitchesOnceAndTakesTheKeyboardWhileOn)
{
    addMarker(5, QRectF(10, 10, 10, 10));
    setMode(true);
    // Compared by pointer at 201: a second enable must not replace the trail.
    const auto pTrail = m_pOverlay->trail();
    setMode(true);
    EXPECT_EQ(m_pOverlay->trail(), pTrail) << "enabling twice loads the trail once";
    EXPECT_TRUE(m_pFilters->isDiscardKeyboardFilterInstalled());
    m_pOverlay->rebuildOverlay();
    EXPECT_FALSE(m_pOverlay->filterAreas().empty());

    // The filter areas show the refusing arrow.
    QMetaObject::invokeMethod(m_pOverlay->filterAreas().front()->item(), "entered");
    EXPECT_EQ(m_pCursor->currentRegion(), MouseCursorRegionTutorialOverlay);
    // The shown shape changes only when updateCursor runs, not when the region is set.
    m_pCursor->updateCursor();
    EXPECT_EQ(m_pCursor->shownShape(), MouseCursorDefaultRefused);
    QMetaObject::invokeMethod(m_pOverlay->filterAreas().front()->item(), "exited");
    EXPECT_EQ(m_pCursor->currentRegion(), MouseCursorRegionNone);

    // Entered again without an exit: turning the mode off must still reset the region, or the
    // refusing cursor would stay.
    QMetaObject::invokeMethod(m_pOverlay->filterAreas().front()->item(), "entered");
    setMode(false);
    EXPECT_EQ(m_pCursor->currentRegion(), MouseCursorRegionNone);
    EXPECT_FALSE(m_pFilters->isDiscardKeyboardFilterInstalled());
    EXPECT_TRUE(m_pOverlay->hintItems().empty());
    EXPECT_TRUE(m_pOverlay->filterAreas().empty());
    EXPECT_EQ(m_pOverlay->trail(), nullptr);
    // A second disable and a rebuild while off must build no areas.
    setMode(false);
    m_pOverlay->rebuildOverlay();
    EXPECT_TRUE(m_pOverlay->filterAreas().empty()) << "nothing is rebuilt while disabled";
    // Pops every override cursor still set on the application, so none carries over into later
    // tests.
    while (QGuiApplication::overrideCursor() != nullptr)
    {
        QGuiApplication::restoreOverrideCursor();
    }
}

// Loads the overlay's QML documents one at a time, with no controller, and checks them through
// their properties and named children.
class TutorialOverlayDocumentTest : public ::testing::Test
{
protected:
    TutorialOverlayDocumentTest() { shared::registerImagestripImageProviders(*m_Environment.engine()); }
    ~TutorialOverlayDocumentTest() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }
    // The caller owns the item; it is parented to the window's content item.
    std::unique_ptr<QQuickItem> make(const char* pUrl)
    {
        return std::unique_ptr<QQuickItem>(
            qmlcomponents::createQmlItem(QUrl(QString::fromLatin1(pUrl)), m_Environment.engine(),
                                         m_Environment.window()->contentItem(), nullptr));
    }

    test::TQmlDocumentEnvironment m_Environment;
};

TEST_F(TutorialOverlayDocumentTest, TheHintBoxSitsOnTheNamedSideAtItsGap)
{
    std::unique_ptr<QQuickItem> pHint = make("qrc:/qmlcomponents/TutorialOverlayTemplate.qml");
    // A 40x30 hint at (200,150); the checks below use the box's own position, which does not
    // depend on this placement.
    pHint->setPosition(QPointF(200, 150));
    pHint->setSize(QSizeF(40, 30));
    pHint->setProperty("htmlText", QStringLiteral("Use <b>this</b>"));
    QQuickItem* pBox = pHint->findChild<QQuickItem*>(QStringLiteral("textHintRectangle"));
    QQuickItem* pFrame = pHint->findChild<QQuickItem*>(QStringLiteral("borderItem"));
    ASSERT_TRUE(pBox && pFrame);
    // 10 pixels out on each side: 40+20 by 30+20 at (-10,-10).
    EXPECT_EQ(QRectF(pFrame->position(), QSizeF(pFrame->width(), pFrame->height())), QRectF(-10, -10, 60, 50))
        << "the frame lies 10 pixels outside the marker";
    // With a border, the box sits 15 pixels beyond the frame (-10-15 = -25, 40+25 = 55 below);
    // without one, 15 beyond the marker (-15, or 40+15 = 55 on the right). Side anchors centre on
    // y 15 within half a pixel, and an unknown name leaves the box at (0,0).
    const struct
    {
        const char* anchor;
        bool border;
        // Box edges in the overlay's coordinates: the tested one and its alignment.
        std::function<bool(const QRectF&)> placed;
    } Cases[] = {
        {"leftCenter", true,
         [](const QRectF& r) { return r.right() == -25 && std::abs(r.center().y() - 15) <= 0.5; }},
        {"leftCenter", false,
         [](const QRectF& r) { return r.right() == -15 && std::abs(r.center().y() - 15) <= 0.5; }},
        {"topLeft", true, [](const QRectF& r) { return r.bottom() == -25 && r.left() == 0; }},
        {"bottomRight", true, [](const QRectF& r) { return r.top() == 55 && r.right() == 40; }},
        {"rightTop", false, [](const QRectF& r) { return r.left() == 55 && r.top() == 0; }},
        {"nowhere", true, [](const QRectF& r) { return r.topLeft() == QPointF(0, 0); }},
    };
    for (const auto& Case : Cases)
    {
        // The box geometry is read right after both properties are set.
        pHint->setProperty("showBorder", Case.border);
        pHint->setProperty("textAnchor", QString::fromLatin1(Case.anchor));
        const QRectF box(pBox->position(), QSizeF(pBox->width(), pBox->height()));
        EXPECT_TRUE(Case.placed(box)) << Case.anchor << " " << Case.border << " at " << box.x() << ","
                                      << box.y() << " " << box.width() << "x" << box.height();
    }
    EXPECT_TRUE(pBox->isVisible());
    // Clearing the text hides the box; the frame is not checked here.
    pHint->setProperty("htmlText", QString());
    EXPECT_FALSE(pBox->isVisible()) << "no text, no box";
}

// The pointer shows only while a known animation type is set; any other type hides it and unloads
// the animation.
TEST_F(TutorialOverlayDocumentTest, TheTrailShowsItsPointerOnlyForAKnownDemonstration)
{
    std::unique_ptr<QQuickItem> pTrail = make("qrc:/qmlcomponents/TutorialOverlayMouseTrailAnimation.qml");
    QQuickItem* pWrapper = pTrail->findChild<QQuickItem*>(QStringLiteral("imageWrapper"));
    QObject* pLoader = pTrail->findChild<QObject*>(QStringLiteral("animationLoader"));
    ASSERT_TRUE(pWrapper && pLoader);
    EXPECT_FALSE(pWrapper->isVisible()) << "a new instance starts idle";
    QSignalSpy moved(pTrail.get(), SIGNAL(sourcePointChanged()));
    // Set twice with the same value: the spy must count one change, so equal points cause no
    // restart.
    pTrail->setProperty("sourcePoint", QPointF(100.5, 40.5));
    pTrail->setProperty("sourcePoint", QPointF(100.5, 40.5));
    EXPECT_EQ(moved.count(), 1) << "an equal point is no change";
    // Each known type makes the wrapper visible and gives the loader an item whose animation is
    // running.
    for (const char* pType : {"draganddrop", "multiuse"})
    {
        pTrail->setProperty("animationType", QString::fromLatin1(pType));
        EXPECT_TRUE(pWrapper->property("visible").toBool()) << pType;
        QObject* pAnimation = pLoader->property("item").value<QObject*>();
        ASSERT_NE(pAnimation, nullptr) << pType;
        EXPECT_TRUE(pAnimation->property("running").toBool());
    }
    // With none, the loader's item becomes null, so no animation is left running.
    pTrail->setProperty("animationType", QStringLiteral("none"));
    EXPECT_FALSE(pWrapper->property("visible").toBool());
    EXPECT_EQ(pLoader->property("item").value<QObject*>(), nullptr);
}

TEST_F(TutorialOverlayDocumentTest, AFilterAreaSwallowsEveryButtonAndTheWheel)
{
    // The window must be shown so the events sent to it are delivered to its items.
    ASSERT_TRUE(m_Environment.showWindow(200, 200));
    // The area underneath, 200x200, is created first; the 100x100 area made next also covers
    // (50,50).
    std::unique_ptr<QQuickItem> pUnder = make("qrc:/qmlcomponents/TutorialOverlayMouseFilterTemplate.qml");
    pUnder->setSize(QSizeF(200, 200));
    QSignalSpy underPressed(pUnder.get(), SIGNAL(pressed(QQuickMouseEvent*)));
    std::unique_ptr<QQuickItem> pFilter = make("qrc:/qmlcomponents/TutorialOverlayMouseFilterTemplate.qml");
    pFilter->setSize(QSizeF(100, 100));
    QSignalSpy pressed(pFilter.get(), SIGNAL(pressed(QQuickMouseEvent*)));
    QSignalSpy wheel(pFilter.get(), SIGNAL(wheel(QQuickWheelEvent*)));
    // The high z keeps the area above its siblings; acceptedButtons equal to Qt::AllButtons takes
    // every button.
    EXPECT_EQ(pFilter->property("z").toReal(), 999);
    EXPECT_EQ(pFilter->property("acceptedButtons").toInt(), static_cast<int>(Qt::AllButtons));
    // A press and a release for each of four buttons at (50,50), so the area should see exactly
    // four presses.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton})
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_Environment.window(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), QPointF(50, 50), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_Environment.window(), &release);
    }
    // One notch of vertical wheel turn (angle delta 120) at the same point; the area must take it
    // too.
    QWheelEvent turn(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_Environment.window(), &turn);
    EXPECT_EQ(pressed.count(), 4);
    EXPECT_EQ(wheel.count(), 1);
    // The area on top accepts every press, so none reaches the area below.
    EXPECT_EQ(underPressed.count(), 0) << "nothing below the area sees the mouse";
}

} // namespace
} // namespace quelm::gamewindow
