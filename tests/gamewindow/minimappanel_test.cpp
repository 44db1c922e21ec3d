// The minimap panel in its real document: it follows the player, shows the crosshair on the
// player's floor only, scrolls and zooms from its buttons, rose and drags, and turns clicks into a
// walk or into the marker menu whose dialog stores the marker.
#include "config/clientoptions.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactionshowdialogcreateminimapmarker.h"
#include "gamemodel/gameactionshowdialogeditminimapmarker.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/minimapmarker.h"
#include "gamewindow/contextmenucontroller.h"
#include "gamewindow/contextmenuentryitem.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/editminimapmarkerdialogcontroller.h"
#include "gamewindow/minimapcontroller.h"
#include "gamewindow/mousecursorcontroller.h"
#include "input/clickrule.h"
#include "input/eventfiltermanager.h"
#include "input/mouseinputtogameactionmapper.h"
#include "minimap/minimapdiskioasync.h"
#include "minimap/minimapmarkercontroller.h"
#include "minimap/minimapmarkeroverlaycontroller.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapprotocolmessagehandler.h"
#include "minimap/minimaptilestorage.h"
#include "minimap/minimapvisiblearea.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "session/sessiondumpgamesession.h"
#include "shared/filesystemhelper.h"
#include "support/countingmarkerstorage.h"
#include "support/documentinput.h"
#include "support/fakeclockservice.h"
#include "support/temporaryfiletree.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

// The rose is hit at fractions of its size, with (0.5, 0.5) in the middle, x growing east and y
// growing south. A hit near the middle asks to centre. A hit at an edge scrolls 12 fields divided
// by the scale, so scale 2 gives 6 and scale 0.5 gives 24. A scale of 0 leaves the 12 undivided.
TEST(MinimapRose, TheCentreCentresAndTheEdgesScrollByTwelveFieldsAtTheScale)
{
    struct TCase
    {
        const char* name;
        double x;
        double y;
        float scale;
        TRoseScroll expected;
    };
    // (0.6, 0.55) still counts as the centre. (0.9, 0.9) lies past both edges' thresholds and
    // scrolls 12 fields each way.
    const TCase cases[] = {
        {"near the centre", 0.6, 0.55, 1.0f, {true, 0, 0}},
        {"east at scale 1", 1.0, 0.5, 1.0f, {false, 12, 0}},
        {"east at scale 2", 1.0, 0.5, 2.0f, {false, 6, 0}},
        {"east at scale 4", 1.0, 0.5, 4.0f, {false, 3, 0}},
        {"east at scale one half", 1.0, 0.5, 0.5f, {false, 24, 0}},
        {"north", 0.5, 0.0, 1.0f, {false, 0, -12}},
        {"west", 0.0, 0.5, 1.0f, {false, -12, 0}},
        {"south-east scrolls both ways", 0.9, 0.9, 1.0f, {false, 12, 12}},
        {"a scale of zero divides nothing", 1.0, 0.5, 0.0f, {false, 12, 0}},
    };
    for (const TCase& c : cases)
    {
        const TRoseScroll scroll = roseScroll(c.x, c.y, c.scale);
        EXPECT_EQ(scroll.centre, c.expected.centre) << c.name;
        EXPECT_EQ(scroll.deltaX, c.expected.deltaX) << c.name;
        EXPECT_EQ(scroll.deltaY, c.expected.deltaY) << c.name;
    }
}

// dragScroll turns a pixel move into whole fields at the scale and hands back the unused fraction
// for the next call. Ten one-pixel moves at scale 4 make 2.5 fields, so the total must land at 2
// or 3 instead of staying at 0 from rounding each step.
TEST(MinimapDrag, SmallDragsAddUpAtHighZoom)
{
    TDragScroll drag;
    int total = 0;
    for (int step = 0; step < 10; ++step)
    {
        // The remainders from each result are fed into the next call. The first call takes them
        // from a default TDragScroll.
        drag = dragScroll(1, 0, 4.0f, drag.remainderX, drag.remainderY);
        total += drag.deltaX;
    }
    EXPECT_GE(total, 2);
    EXPECT_LE(total, 3);
    // At scale 2, a move of (-8, 4) pixels gives (-4, 2) fields.
    EXPECT_EQ(dragScroll(-8, 4, 2.0f, 0.0f, 0.0f).deltaX, -4);
    EXPECT_EQ(dragScroll(-8, 4, 2.0f, 0.0f, 0.0f).deltaY, 2);
}

// The fixture builds the real minimap panel document in a 400 by 300 window with a 176 pixel wide
// panel. The dialog stack, context menu and mouse cursor controllers are installed as process-wide
// current objects for the test.
class MinimapPanelTest : public ::testing::Test
{
protected:
    // The initialisers follow the order the members are declared in. The event filter manager is
    // made before the dialog stack that takes it.
    MinimapPanelTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pTiles(std::make_shared<minimap::TMinimapTileStorage>()),
          m_pMarkers(std::make_shared<test::TCountingMarkerStorage>()),
          m_pMapper(std::make_shared<input::TMouseInputToGameActionMapper>()),
          m_pEventFilterManager(std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)),
          m_pDialogStack(std::make_shared<TDialogStackController>(m_pEventFilterManager))
    {
        // Global for every dialog controller, and cleared again in the destructor.
        TDialogControllerBase::setDialogStack(m_pDialogStack);
        // Nothing is on disk: every tile load ends at once.
        QObject::connect(m_pTiles.get(), &minimap::TMinimapTileStorage::startLoadingMinimapTileFromDisk,
                         m_pTiles.get(), &minimap::TMinimapTileStorage::loadingMinimapTileFailed);
        m_Environment.window()->resize(400, 300);
        // Image providers go onto the engine before the panel document is created, so its images
        // resolve.
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        m_pContextMenu = std::make_shared<TContextMenuController>(
            m_Environment.engine(), m_Environment.dialogParent(), m_pEventFilterManager);
        // The context menu and cursor controllers are made current before the panel is created,
        // which makes them available to the panel document.
        TContextMenuController::setCurrent(m_pContextMenu);
        m_pCursor = std::make_shared<TMouseCursorController>(m_Environment.engine(), m_pOptions,
                                                             std::make_shared<test::TFakeClockService>());
        TMouseCursorController::setCurrent(m_pCursor);
        m_pPanelItem =
            qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/MinimapPanel.qml")),
                                         m_Environment.engine(), m_Environment.dialogParent(), nullptr);
        m_pPanelItem->setWidth(176);
        // The controller shares the tile and marker storages, the mapper and the options with the
        // fixture, so tests can inspect them directly.
        m_pController = std::make_unique<TMinimapController>(m_pTiles, m_pMarkers, m_pMapper, m_pOptions);
        m_pController->setPanelQuickItem(m_pPanelItem);
        // The "minimap" item is looked up after the controller has been given the panel.
        m_pMinimapItem = m_pPanelItem->findChild<QQuickItem*>(QStringLiteral("minimap"));
        m_Environment.window()->show();
        // Mouse events sent to the window only land once it is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_Environment.window()));
    }
    // Teardown detaches the session before the controller is destroyed. The controller goes before
    // the panel item it uses. The globals set in the constructor are then cleared. Every override
    // cursor still pushed is popped, so the next test starts with none.
    ~MinimapPanelTest() override
    {
        m_pController->setGameSession(nullptr);
        m_pController.reset();
        delete m_pPanelItem;
        TContextMenuController::setCurrent(nullptr);
        TMouseCursorController::setCurrent(nullptr);
        TDialogControllerBase::setDialogStack(nullptr);
        while (QGuiApplication::overrideCursor() != nullptr)
        {
            QGuiApplication::restoreOverrideCursor();
        }
    }

    QQuickItem* item(const char* pName) const
    {
        return m_pPanelItem->findChild<QQuickItem*>(QString::fromLatin1(pName));
    }
    // Returns the item's middle in scene coordinates, which the QTest mouse calls on the window
    // expect.
    QPoint centreOf(QQuickItem* pItem) const
    {
        return pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2)).toPoint();
    }
    // The ASSERT in this void helper only leaves the helper, so a missing item fails the test
    // without stopping the caller.
    void click(const char* pName, Qt::MouseButton Button = Qt::LeftButton)
    {
        QQuickItem* pItem = item(pName);
        ASSERT_NE(pItem, nullptr) << pName;
        QTest::mouseClick(m_Environment.window(), Button, Qt::NoModifier, centreOf(pItem));
    }
    // Dereferences visibleArea() without a check, which relies on the controller having made its
    // visible area.
    minimap::TMinimapVisibleArea& area() const { return *m_pController->visibleArea(); }
    QVariant minimapProperty(const char* pName) const { return m_pMinimapItem->property(pName); }

    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<minimap::TMinimapTileStorage> m_pTiles;
    std::shared_ptr<test::TCountingMarkerStorage> m_pMarkers;
    std::shared_ptr<input::TMouseInputToGameActionMapper> m_pMapper;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
    std::shared_ptr<TDialogStackController> m_pDialogStack;
    std::shared_ptr<TContextMenuController> m_pContextMenu;
    std::shared_ptr<TMouseCursorController> m_pCursor;
    QQuickItem* m_pPanelItem = nullptr;
    QQuickItem* m_pMinimapItem = nullptr;
    std::unique_ptr<TMinimapController> m_pController;
};

// With no player, the centre button and its hotkey leave the view alone. Once a session enters the
// world, the crosshair appears on the player's field in the middle of the view. Scrolling far off
// keeps the player's tile and what is known of its path costs. The crosshair is hidden on other
// floors, and the buttons, wheel and rose zoom and scroll.
TEST_F(MinimapPanelTest, FollowsThePlayerAndShowsTheCrosshairOnlyOnThePlayersFloor)
{
    ASSERT_NE(m_pMinimapItem, nullptr);
    ASSERT_NE(m_pController->markerOverlay(), nullptr);
    EXPECT_FALSE(minimapProperty("crosshairVisible").toBool());
    // Without a player the centre button and its hotkey change nothing.
    const worldmap::TWorldMapCoordinate before = area().origin();
    click("automapButtonCenter");
    m_pController->handleGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionMinimapCentreOnPlayer));
    EXPECT_EQ(area().origin(), before);

    test::TEnteredWorldReplay replay;
    m_pController->setGameSession(replay.session());
    // The session's effect arrives through events, so the test polls until the crosshair appears.
    ASSERT_TRUE(test::waitUntil([&] { return minimapProperty("crosshairVisible").toBool(); }));
    // The player's field lies in the middle of the view.
    const QPoint player = area().coordinateToPixel(100, 100);
    // The crosshair sits at the player's field at (100, 100), within 3 pixels of the middle of the
    // minimap item.
    EXPECT_EQ(minimapProperty("crosshairX").toInt(), player.x());
    EXPECT_EQ(minimapProperty("crosshairY").toInt(), player.y());
    EXPECT_NEAR(player.x(), m_pMinimapItem->width() / 2, 3);
    // The tile around the player is kept.
    EXPECT_EQ(m_pTiles->tiles().count(worldmap::TWorldMapCoordinate(0, 0, 7)), 1u);

    // Scrolled far away, the panel keeps what the path search around the player knows: a known
    // wall beside him must not turn into unexplored ground.
    m_pTiles->setField(worldmap::TWorldMapCoordinate(101, 100, 7), QColor(Qt::gray), 0, true, false);
    // scrollX moves the area directly. The scroll-south action then lets the controller act on the
    // new view, which now lies more than 2000 fields east.
    area().scrollX(3000);
    m_pController->handleGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionMinimapScrollSouth));
    EXPECT_GT(area().origin().x, 2000);
    EXPECT_EQ(m_pTiles->tiles().count(worldmap::TWorldMapCoordinate(0, 0, 7)), 1u);
    // The wall's waypoint cost beside the player survives the scroll.
    EXPECT_EQ(m_pTiles->waypointCosts().count(worldmap::TWorldMapCoordinate(101, 100, 7)), 1u);
    click("automapButtonCenter");

    // One floor up, at z 6, the crosshair hides. Centring returns the view to the player's floor,
    // 7.
    click("automapButtonMoveUp");
    EXPECT_EQ(area().origin().z, 6);
    EXPECT_FALSE(minimapProperty("crosshairVisible").toBool());
    click("automapButtonCenter");
    EXPECT_EQ(area().origin().z, 7);
    EXPECT_TRUE(minimapProperty("crosshairVisible").toBool());

    // Zoom by button and wheel, scroll by the rose.
    const float scale = area().scale();
    click("automapButtonZoomIn");
    EXPECT_FLOAT_EQ(area().scale(), scale * 2);
    // A wheel angle of -120 is one notch toward the user, and it undoes the zoom-in doubling.
    QWheelEvent wheel(QPointF(centreOf(m_pMinimapItem)), QPointF(centreOf(m_pMinimapItem)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(m_Environment.window(), &wheel);
    EXPECT_FLOAT_EQ(area().scale(), scale);
    const int x = area().origin().x;
    QQuickItem* pRose = item("automapButtonRose");
    ASSERT_NE(pRose, nullptr);
    // One pixel inside the rose's right edge at half its height hits the east edge. At scale 1
    // that moves the origin 12 fields east.
    QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                      pRose->mapToScene(QPointF(pRose->width() - 1, pRose->height() / 2)).toPoint());
    EXPECT_EQ(area().origin().x, x + static_cast<int>(12 / scale));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// Two logins, each detached and scrolled far off, must store only the tile the player stood in.
// Tile loads made while the player is not yet placed must not fall on floor 0. After both logins,
// the temporary tree holds exactly one colour file and one waypoint-cost file for tile (0, 0, 7).
TEST_F(MinimapPanelTest, TwoLoginsLeaveTilesOnlyOfFieldsThePlayerSaw)
{
    test::TTemporaryFileTree files;
    minimap::TMinimapDiskIOAsync diskIO(std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
        QDir(files.root()), std::make_shared<::shared::TFileSystemHelper>()));
    QObject::connect(m_pTiles.get(), &minimap::TMinimapTileStorage::startSavingMinimapTileToDisk, &diskIO,
                     &minimap::TMinimapDiskIO::saveTile);
    QSignalSpy loads(m_pTiles.get(), &minimap::TMinimapTileStorage::startLoadingMinimapTileFromDisk);
    const worldmap::TWorldMapCoordinate playerTile(0, 0, test::TEnteredWorldReplay::PlayerZ);
    // Reports whether any recorded load request named the given tile.
    const auto loaded = [&loads](const worldmap::TWorldMapCoordinate& Origin)
    {
        return std::any_of(loads.begin(), loads.end(),
                           [&Origin](const QList<QVariant>& Load)
                           { return Load.at(0).value<minimap::TMinimapTileID>() == Origin; });
    };

    for (int login = 1; login <= 2; ++login)
    {
        // As in a live game: the panel has the session before the player is announced and placed.
        test::TEnteredWorldReplay replay(test::TEnteredWorldReplay::TEnterLater{});
        loads.clear();
        m_pController->setGameSession(replay.session());
        replay.enterWorld();
        // Centred on the player, whom each session's end left far off the view.
        ASSERT_TRUE(test::waitUntil(
            [&]
            {
                const QPoint player = area().coordinateToPixel(test::TEnteredWorldReplay::PlayerX,
                                                               test::TEnteredWorldReplay::PlayerY);
                return std::abs(player.x() - m_pMinimapItem->width() / 2) <= 3 &&
                       std::abs(player.y() - m_pMinimapItem->height() / 2) <= 3;
            }))
            << "login " << login;
        // Every load asked for during this login is on the player's floor.
        for (const QList<QVariant>& load : loads)
        {
            // A tile of floor 0 is where an unplaced player seems to stand.
            EXPECT_EQ(load.at(0).value<minimap::TMinimapTileID>().z, playerTile.z) << "login " << login;
        }

        m_pController->setGameSession(nullptr);
        // Scrolled far away after the session, the panel no longer keeps the player's tiles.
        loads.clear();
        area().scrollX(3000);
        m_pController->handleGameAction(
            std::make_shared<input::TGameActionSimple>(input::GameActionMinimapScrollSouth));
        // With no session, scrolling away must not reload the player's tile.
        EXPECT_FALSE(loaded(playerTile)) << "login " << login;
    }
    // Pending saves finish before the directory is listed.
    diskIO.waitForDone();

    // The files are listed sorted by name and joined with spaces.
    EXPECT_EQ(QDir(files.path(QStringLiteral("minimap")))
                  .entryList(QDir::Files, QDir::Name)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "Minimap_Color_0_0_7.png Minimap_WaypointCost_0_0_7.png");
}

// In the classic scheme, a left click publishes a movement intent. A drag moves the view and
// publishes nothing. A right click opens a one-entry menu whose entry asks for the marker dialog
// of the clicked field. That dialog stores the chosen symbol and text, and cancelling an edit
// keeps what was stored.
TEST_F(MinimapPanelTest, ADragScrollsAndAClickWalksOrOpensTheMarkerMenu)
{
    m_pMapper->setControlScheme(input::ControlSchemeClassic);
    QSignalSpy published(m_pController.get(), &TMinimapController::publishGameAction);
    const QPoint centre = centreOf(m_pMinimapItem);
    const QPoint pixel = m_pMinimapItem->mapFromScene(centre).toPoint();
    // The field under the middle before any drag. The drag below moves the view, so the same pixel
    // later names another field.
    const worldmap::TWorldMapCoordinate field = area().pixelToCoordinate(pixel.x(), pixel.y());

    // A left click in the classic scheme walks there.
    QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>()->getType(),
              input::GameActionPlayerMovementIntent);

    // A drag moves the view and sends no click.
    const int x = area().origin().x;
    // Dragging 40 pixels toward the west must raise the origin's x.
    QTest::mousePress(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(m_Environment.window(), centre - QPoint(20, 0));
    QTest::mouseMove(m_Environment.window(), centre - QPoint(40, 0));
    QTest::mouseRelease(m_Environment.window(), Qt::LeftButton, Qt::NoModifier, centre - QPoint(40, 0));
    EXPECT_GT(area().origin().x, x);
    EXPECT_EQ(published.count(), 1);

    // A right click opens the menu; its entry asks for the marker dialog of the clicked field.
    const worldmap::TWorldMapCoordinate clicked = area().pixelToCoordinate(pixel.x(), pixel.y());
    QSignalSpy menuPublished(m_pContextMenu.get(), &TContextMenuController::publishGameAction);
    QTest::mouseClick(m_Environment.window(), Qt::RightButton, Qt::NoModifier, centre);
    ASSERT_TRUE(m_pContextMenu->isOpen());
    ASSERT_EQ(m_pContextMenu->entries().size(), 1);
    auto* pEntry = qobject_cast<TContextMenuEntryItem*>(m_pContextMenu->entries().front());
    EXPECT_EQ(pEntry->text(), QStringLiteral("Create Mark"));
    // The entry's signal is emitted directly instead of clicking the menu item.
    emit pEntry->triggered();
    // The menu publishes its action later, so the test polls for it.
    ASSERT_TRUE(test::waitUntil([&] { return menuPublished.count() == 1; }));
    const auto pCreate = menuPublished.at(0).at(0).value<std::shared_ptr<input::IGameAction>>();
    EXPECT_EQ(pCreate->getType(), input::GameActionShowDialogCreateMinimapMarker);
    EXPECT_NE(clicked, field);

    // The dialog opens empty with the first symbol; the chosen symbol and text are stored.
    TEditMinimapMarkerDialogController dialog(m_pMarkers, m_Environment.engine(),
                                              m_Environment.dialogParent());
    dialog.handleGameAction(pCreate);
    ASSERT_NE(dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(dialog.dialogQuickItem()->property("text").toString(), QString());
    EXPECT_EQ(dialog.dialogQuickItem()->property("symbolID").toInt(), 0);
    // The dialog takes its coordinate from the create action, which is the field clicked after the
    // drag.
    EXPECT_EQ(dialog.coordinate(), clicked);
    dialog.dialogQuickItem()->setProperty("text", QStringLiteral("cave"));
    dialog.dialogQuickItem()->setProperty("symbolID", 14);
    // Return accepts the dialog, which closes it and stores the marker. The stored lastModified is
    // 0 seconds after the epoch.
    test::pressKey(m_Environment.window(), Qt::Key_Return);
    EXPECT_EQ(dialog.dialogQuickItem(), nullptr);
    const auto pMarker = m_pMarkers->marker(clicked);
    ASSERT_NE(pMarker, nullptr);
    EXPECT_EQ(pMarker->symbol, 14);
    EXPECT_EQ(pMarker->text, QStringLiteral("cave"));
    EXPECT_EQ(pMarker->lastModified.toSecsSinceEpoch(), 0);

    // Editing shows what is stored; cancelling stores nothing.
    dialog.handleGameAction(std::make_shared<input::TGameActionShowDialogEditMinimapMarker>(*pMarker));
    ASSERT_NE(dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(dialog.dialogQuickItem()->property("text").toString(), QStringLiteral("cave"));
    EXPECT_EQ(dialog.dialogQuickItem()->property("symbolID").toInt(), 14);
    // The last symbol column and both buttons lie inside the dialog's clipped content, their
    // labels whole.
    QQuickItem* pContent =
        test::itemsNamed(dialog.dialogQuickItem(), QStringLiteral("dialogContainer")).value(0);
    ASSERT_NE(pContent, nullptr);
    // Lets the dialog lay out before sizes are measured.
    QCoreApplication::processEvents();
    for (const char* pName : {"symbolButton9", "symbolButton19", "okButton", "cancelButton"})
    {
        auto* pItem = dialog.dialogQuickItem()->findChild<QQuickItem*>(QString::fromLatin1(pName));
        // An item that findChild misses is looked up with the test's name search instead.
        if (pItem == nullptr)
        {
            pItem = test::itemsNamed(dialog.dialogQuickItem(), QString::fromLatin1(pName)).value(0);
        }
        ASSERT_NE(pItem, nullptr) << pName;
        // The item's own rectangle is mapped into the content's coordinates. Its right edge must
        // not pass the content's width.
        const QRectF Area = pItem->mapRectToItem(pContent, QRectF(QPointF(0, 0), pItem->size()));
        EXPECT_LE(Area.right(), pContent->width()) << pName;
        EXPECT_TRUE(test::shownTexts(pItem).truncated.isEmpty()) << pName;
    }
    dialog.dialogQuickItem()->setProperty("text", QStringLiteral("changed"));
    // The cancel slot is called directly, after the text field was changed.
    dialog.onCancelClicked();
    EXPECT_EQ(m_pMarkers->marker(clicked)->text, QStringLiteral("cave"));
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The marker dialog's keys: its text field has them at opening and keeps them on Tab, Return stores
// the typed text and Escape stores nothing.
TEST_F(MinimapPanelTest, TheMarkerDialogTakesTypedTextAndReturnStoresItWhileEscapeDoesNot)
{
    QQuickWindow* pWindow = m_Environment.window();
    const worldmap::TWorldMapCoordinate Field(120, 130, 7);
    TEditMinimapMarkerDialogController dialog(m_pMarkers, m_Environment.engine(),
                                              m_Environment.dialogParent());
    struct TCase
    {
        const char* name;
        const char* typed;
        Qt::Key answer;
        const char* stored; // null: no marker
    };
    const TCase Cases[] = {
        {"Escape", "cave", Qt::Key_Escape, nullptr},
        {"Return", "cave", Qt::Key_Return, "cave"},
        {"Tab between letters, Enter", "ca\tve", Qt::Key_Enter, "cave"},
    };
    for (const TCase& Case : Cases)
    {
        m_pMarkers->deleteMarker(Field);
        // The same controller opens a new dialog for each case.
        dialog.handleGameAction(std::make_shared<input::TGameActionShowDialogCreateMinimapMarker>(Field));
        ASSERT_NE(dialog.dialogQuickItem(), nullptr) << Case.name;
        EXPECT_TRUE(test::holdsKeys(test::itemWithId(dialog.dialogQuickItem(), "enteredTextField")))
            << Case.name << ": " << test::keyHolder(pWindow);
        // The Tab inside "ca\tve" must leave focus in the text field, so the letters after it
        // still join the text as "cave".
        test::typeText(pWindow, QString::fromLatin1(Case.typed));
        test::pressKey(pWindow, Case.answer);
        // Escape, Return and keypad Enter all close the dialog. Only Return and Enter store a
        // marker.
        EXPECT_EQ(dialog.dialogQuickItem(), nullptr) << Case.name;
        const auto pMarker = m_pMarkers->marker(Field);
        if (Case.stored == nullptr)
        {
            EXPECT_EQ(pMarker, nullptr) << Case.name;
        }
        else
        {
            ASSERT_NE(pMarker, nullptr) << Case.name;
            EXPECT_EQ(pMarker->text, QString::fromLatin1(Case.stored)) << Case.name;
        }
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// 400 server markers arrive in one turn of the event loop. At the next turn, the overlay asks the
// storage for visible markers once and the marker file is saved once with all 400. A later single
// change is likewise shown and saved at its own turn.
TEST_F(MinimapPanelTest, ABurstOfServerMarkersRefreshesTheOverlayOnceAndSavesTheFileOnce)
{
    // Saved as the game client saves: at the next turn of the event loop after a change.
    QTimer saveTimer;
    // The single-shot timer with interval 0 times out at the next loop turn. Each start during a
    // burst restarts the same timer, so a burst gives one callback.
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(0);
    QObject::connect(m_pMarkers.get(), &minimap::TMinimapMarkerStorage::requestDelayedCallback, &saveTimer,
                     qOverload<>(&QTimer::start));
    QObject::connect(&saveTimer, &QTimer::timeout, m_pMarkers.get(),
                     &minimap::TMinimapMarkerStorage::onDelayedCallback);
    QSignalSpy saves(m_pMarkers.get(),
                     &minimap::TMinimapMarkerStorage::startSavingMinimapMarkerFileContentToDisk);
    minimap::TMinimapProtocolMessageHandler handler(m_pMarkers, std::make_shared<test::TFakeClockService>());
    // Changes from start-up are flushed first, then the visible-query counter is zeroed so only
    // the burst counts.
    QCoreApplication::processEvents();
    m_pMarkers->m_VisibleQueries = 0;

    // 400 markers on the fields around the centre of the view, each one message as the server sends
    // them.
    const worldmap::TWorldMapCoordinate centre = area().pixelToCoordinate(
        static_cast<int>(m_pMinimapItem->width() / 2), static_cast<int>(m_pMinimapItem->height() / 2));
    std::vector<worldmap::TWorldMapCoordinate> fields;
    for (int index = 0; index < 400; ++index)
    {
        // A 20 by 20 grid around the centre. Column index % 20 and row index / 20 run from -10 to
        // +9, so index 21 lands at (centre.x - 9, centre.y - 9).
        fields.emplace_back(centre.x - 10 + index % 20, centre.y - 10 + index / 20, centre.z);
        protobuf::protocol::GameserverMessageAutomapFlag flag;
        flag.mutable_position()->set_x(quint32(fields.back().x));
        flag.mutable_position()->set_y(quint32(fields.back().y));
        flag.mutable_position()->set_z(quint32(fields.back().z));
        // Icons cycle through 0 to 19, and each description is unique.
        flag.set_icon(quint32(index % 20));
        flag.set_description("quest " + std::to_string(index));
        handler.handleAutomapFlagMessage(flag);
    }
    // No query during the burst: the overlay's refresh waits for the loop to turn.
    EXPECT_EQ(m_pMarkers->m_VisibleQueries, 0);
    QCoreApplication::processEvents();

    EXPECT_EQ(m_pMarkers->m_VisibleQueries, 1);
    ASSERT_EQ(saves.count(), 1);
    // The single save carries every marker of the burst.
    EXPECT_EQ(saves.at(0).at(0).value<std::shared_ptr<minimap::MinimapMarkerFileContent>>()->marker_size(),
              400);
    // Every marker of the burst is shown at its field.
    for (const worldmap::TWorldMapCoordinate& field : fields)
    {
        const auto pController = m_pController->markerOverlay()->markerController(field);
        ASSERT_NE(pController, nullptr) << field.x << "," << field.y;
        ASSERT_NE(pController->item(), nullptr) << field.x << "," << field.y;
        const QPoint pixel = area().coordinateToPixel(field.x, field.y);
        // Each marker item's top-left sits 6 pixels left of and above its field's pixel.
        EXPECT_EQ(pController->item()->position(), QPointF(pixel.x() - 6, pixel.y() - 6));
    }

    // The next change, alone in its turn, is shown and saved at that turn too.
    m_pMarkers->deleteMarker(fields.front());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pMarkers->m_VisibleQueries, 2);
    EXPECT_EQ(saves.count(), 2);
    EXPECT_EQ(m_pController->markerOverlay()->markerController(fields.front()), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
