/*
 * Drives the minimap panel: two pure helpers turn compass-rose clicks and mouse drags into field
 * offsets, and TMinimapController joins one shared visible area, the tile and marker storages,
 * their render providers and the mouse mapper. Every input slot changes the visible area and then
 * calls updateMinimap, which loads the tiles around the view and the player, places the crosshair,
 * refreshes the marker overlay and previews the cursor. setGameSession binds the storages to a
 * session and follows the player through queued position signals. Storage change signals only
 * request a refresh, so a burst of them refreshes the panel once per event-loop turn.
 */
#include "gamewindow/minimapcontroller.h"

#include "creatures/creature.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/contextmenucontroller.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/mousecursorcontroller.h"
#include "input/gameactionselection.h"
#include "input/mouseinputtogameactionmapper.h"
#include "minimap/minimapgameactionprovider.h"
#include "minimap/minimapmarkeroverlaycontroller.h"
#include "minimap/minimapmarkerqmlrenderinfo.h"
#include "minimap/minimapmarkerrenderprovider.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapquickitem.h"
#include "minimap/minimaprenderprovider.h"
#include "minimap/minimaptile.h"
#include "minimap/minimaptilestorage.h"
#include "minimap/minimapvisiblearea.h"
#include "session/igamesession.h"

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>

#include <cmath>

namespace quelm::gamewindow
{

namespace
{

// The 32-bit float 0.33 widened to a double: the rose's centre and its axes.
const double RoseThreshold = static_cast<double>(0.33f);
// Fields that one rose click scrolls at scale 1. roseScroll divides it by the scale: at scale 2 a
// click moves 6 fields, at scale 0.5 it moves 24.
constexpr int RoseStepFields = 12;
// The view starts centred here, so the first draw has an origin before any player is placed.
const worldmap::TWorldMapCoordinate FirstCentre(32369, 32215, 7);

} // namespace

TRoseScroll roseScroll(double NormalizedX, double NormalizedY, float Scale)
{
    TRoseScroll result;
    const double c = 2.0 * NormalizedX - 1.0;
    const double d = 2.0 * NormalizedY - 1.0;
    if (std::sqrt(c * c + d * d) < RoseThreshold)
    {
        result.centre = true;
        return result;
    }
    // A scale of zero or less counts as 1. lround rounds halves away from zero: scale 8 gives 12 /
    // 8 = 1.5, which becomes a step of 2.
    const int step = static_cast<int>(std::lround(RoseStepFields / (Scale > 0.0f ? Scale : 1.0f)));
    result.deltaX = c >= RoseThreshold ? step : (c <= -RoseThreshold ? -step : 0);
    result.deltaY = d >= RoseThreshold ? step : (d <= -RoseThreshold ? -step : 0);
    return result;
}

// Pixels become fields by dividing by the scale. The unscrolled fraction, between -0.5 and 0.5, is
// carried into the next call. Example at scale 4: a 3-pixel drag gives 0.75, which scrolls 1 field
// and keeps -0.25. A following 1-pixel drag gives -0.25 + 0.25 = 0, which scrolls nothing. Four
// pixels in all make one field.
TDragScroll dragScroll(int DeltaX, int DeltaY, float Scale, float RemainderX, float RemainderY)
{
    const float scale = Scale > 0.0f ? Scale : 1.0f;
    const float fieldsX = RemainderX + static_cast<float>(DeltaX) / scale;
    const float fieldsY = RemainderY + static_cast<float>(DeltaY) / scale;
    TDragScroll result;
    result.deltaX = static_cast<int>(std::lround(fieldsX));
    result.deltaY = static_cast<int>(std::lround(fieldsY));
    result.remainderX = fieldsX - static_cast<float>(result.deltaX);
    result.remainderY = fieldsY - static_cast<float>(result.deltaY);
    return result;
}

// Both render providers are built from m_pTileStorage and m_pVisibleArea, which the header
// declares before them, so those members are already set here. Reordering the fields would hand
// the providers empty pointers. All renderers share the one visible area, so every scroll or zoom
// reaches them without further wiring.
TMinimapController::TMinimapController(std::shared_ptr<minimap::TMinimapTileStorage> pTileStorage,
                                       std::shared_ptr<minimap::TMinimapMarkerStorage> pMarkerStorage,
                                       std::shared_ptr<input::TMouseInputToGameActionMapper> pMouseMapper,
                                       std::shared_ptr<config::TClientOptions> pOptions)
    : m_pVisibleArea(std::make_shared<minimap::TMinimapVisibleArea>(std::move(pOptions))),
      m_pTileStorage(std::move(pTileStorage)), m_pMarkerStorage(std::move(pMarkerStorage)),
      m_pRenderProvider(std::make_shared<minimap::TMinimapRenderProvider>(m_pTileStorage, m_pVisibleArea)),
      m_pMarkerRenderProvider(
          std::make_shared<minimap::TMinimapMarkerRenderProvider>(m_pVisibleArea, m_pMarkerStorage)),
      m_pGameActionProvider(std::make_shared<minimap::TMinimapGameActionProvider>()),
      m_pMouseMapper(std::move(pMouseMapper))
{
    m_pVisibleArea->centreOn(FirstCentre);
}

// Cuts the session, player and storage connections first, so that no signal reaches the controller
// while its members are being torn down.
TMinimapController::~TMinimapController()
{
    m_Connections.disconnectAll();
    m_ItemConnections.disconnectAll();
    m_pMarkerOverlay.reset();
}

// May be called again with another item. The earlier item's connections are cut first. Each of the
// two children is looked up by object name, and a missing one is skipped. The storage signals are
// also held in m_ItemConnections, so they only drive refreshes while a panel item is set.
void TMinimapController::setPanelQuickItem(QQuickItem* pItem)
{
    TSidebarPanelControllerBase::setPanelQuickItem(pItem);
    m_ItemConnections.disconnectAll();
    if (pItem == nullptr)
    {
        return;
    }
    m_pMinimapItem = pItem->findChild<minimap::TMinimapQuickItem*>(QStringLiteral("minimap"));
    if (m_pMinimapItem)
    {
        m_pMinimapItem->setRenderProviders(m_pRenderProvider, m_pVisibleArea);
        m_ItemConnections.add(connect(m_pMinimapItem, &QQuickItem::widthChanged, this,
                                      &TMinimapController::updateMinimapVisibleAreaFromQuickitemSize));
        m_ItemConnections.add(connect(m_pMinimapItem, &QQuickItem::heightChanged, this,
                                      &TMinimapController::updateMinimapVisibleAreaFromQuickitemSize));
    }
    if (auto* pOverlay = pItem->findChild<QQuickItem*>(QStringLiteral("minimapMarkerOverlay")))
    {
        // Each panel item gets an overlay controller of its own, which replaces the previous one.
        m_pMarkerOverlay = std::make_shared<minimap::TMinimapMarkerOverlayController>(
            pOverlay, m_pMarkerRenderProvider, m_pVisibleArea);
    }
    m_ItemConnections.add(connect(m_pTileStorage.get(), &minimap::TMinimapTileStorage::existingDataHasChanged,
                                  this, &TMinimapController::onMinimapDataChanged));
    m_ItemConnections.add(connect(m_pMarkerStorage.get(), &minimap::TMinimapMarkerStorage::markersChanged,
                                  this, &TMinimapController::onMinimapDataChanged));
    // Sizes the area to the item and draws it once, without waiting for the first size change.
    updateMinimapVisibleAreaFromQuickitemSize();
}

// Drops the item connections and references before the base class lets go of the item.
void TMinimapController::releasePanelQuickItem()
{
    m_ItemConnections.disconnectAll();
    m_pMinimapItem = nullptr;
    m_pMarkerOverlay.reset();
    TSidebarPanelControllerBase::releasePanelQuickItem();
}

// Each call cuts the previous session's connections, so an old player's position signals stop
// arriving. A null session detaches the tile storage, saves its tiles and forgets the player. A
// live session gets the storages and provides the tile data. Its player is followed at once if it
// exists already, otherwise once the session announces it.
void TMinimapController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_Connections.disconnectAll();
    if (!pGameSession)
    {
        m_pTileStorage->setDataSource(nullptr);
        m_pTileStorage->saveAllTilesToDisk();
        m_pPlayerCreature.reset();
        // The next player starts unplaced: compared with this one's field, he would seem to have
        // moved to (0, 0, 0), and the old search centre would keep loading this one's tiles.
        m_PlayerPosition = worldmap::TWorldMapCoordinate();
        m_pTileStorage->clearPathSearchCentre();
        return;
    }
    pGameSession->setMinimapStorage(m_pTileStorage, m_pMarkerStorage);
    m_pTileStorage->setDataSource(pGameSession->getWorldMapStorage());
    if (const auto pPlayer = pGameSession->getPlayerCreature().lock())
    {
        connectToPlayer(pPlayer);
        return;
    }
    m_Connections.add(connect(pGameSession.get(), &game::IGameSession::playerCreatureAddedToCreatureStorage,
                              this,
                              [this](std::weak_ptr<creatures::TCreature> pPlayer)
                              {
                                  // The creature may be gone by the time the signal is handled;
                                  // the lock then fails and nothing is followed.
                                  if (const auto pCreature = pPlayer.lock())
                                  {
                                      connectToPlayer(pCreature);
                                  }
                              }));
}

void TMinimapController::connectToPlayer(const std::shared_ptr<creatures::TCreature>& pPlayer)
{
    m_pPlayerCreature = pPlayer;
    // Queued, so the slot runs from the event loop after the creature's update is complete, not in
    // the middle of it.
    m_Connections.add(connect(pPlayer.get(), &creatures::TCreature::positionWasUpdated, this,
                              &TMinimapController::onPlayerPositionChanged, Qt::QueuedConnection));
    // In a replay the player is placed before the panel hears of him; in a live game he is
    // announced first and placed right after, which positionWasUpdated reports.
    onPlayerPositionChanged();
}

// Fractional item sizes are truncated to whole pixels.
void TMinimapController::updateMinimapVisibleAreaFromQuickitemSize()
{
    if (m_pMinimapItem)
    {
        m_pVisibleArea->setSizeInPixels(static_cast<int>(m_pMinimapItem->width()),
                                        static_cast<int>(m_pMinimapItem->height()));
    }
    updateMinimap();
}

void TMinimapController::onMinimapDataChanged()
{
    // updateMinimap cancels a pending request, so a direct refresh in the same turn absorbs the
    // changes gathered so far.
    m_DataChanged.request();
}

// Recentres only when the position differs from the last one seen. updateMinimap also records the
// position, so a view the user has scrolled stays put until the player actually moves.
void TMinimapController::onPlayerPositionChanged()
{
    if (!isPlayerPlaced() || m_pPlayerCreature->getPosition() == m_PlayerPosition)
    {
        return;
    }
    m_PlayerPosition = m_pPlayerCreature->getPosition();
    m_pVisibleArea->centreOn(m_PlayerPosition);
    updateMinimap();
}

// Unlike onPlayerPositionChanged, recentres even when the player has not moved; this brings the
// view back after scrolling or dragging.
void TMinimapController::onCenterButtonClicked()
{
    if (!isPlayerPlaced())
    {
        return;
    }
    m_PlayerPosition = m_pPlayerCreature->getPosition();
    m_pVisibleArea->centreOn(m_PlayerPosition);
    updateMinimap();
}

void TMinimapController::onZoomOutButtonClicked()
{
    m_pVisibleArea->zoomOut();
    updateMinimap();
}

void TMinimapController::onZoomInButtonClicked()
{
    m_pVisibleArea->zoomIn();
    updateMinimap();
}

// Up is -1 on z.
void TMinimapController::onMoveUpButtonClicked()
{
    m_pVisibleArea->changeFloor(-1);
    updateMinimap();
}

void TMinimapController::onMoveDownButtonClicked()
{
    m_pVisibleArea->changeFloor(1);
    updateMinimap();
}

void TMinimapController::onRoseClicked(double NormalizedX, double NormalizedY)
{
    // The scale is read at each click, so the step follows the current zoom.
    const TRoseScroll scroll = roseScroll(NormalizedX, NormalizedY, m_pVisibleArea->scale());
    if (scroll.centre)
    {
        onCenterButtonClicked();
        return;
    }
    if (scroll.deltaX != 0)
    {
        m_pVisibleArea->scrollX(scroll.deltaX);
    }
    if (scroll.deltaY != 0)
    {
        m_pVisibleArea->scrollY(scroll.deltaY);
    }
    updateMinimap();
}

// The remainders live in the controller, so small drags add up across calls; the scale is read
// anew at each drag.
void TMinimapController::onMinimapDragged(int DeltaX, int DeltaY)
{
    const TDragScroll scroll =
        dragScroll(DeltaX, DeltaY, m_pVisibleArea->scale(), m_DragRemainderX, m_DragRemainderY);
    m_DragRemainderX = scroll.remainderX;
    m_DragRemainderY = scroll.remainderY;
    m_pVisibleArea->scrollX(scroll.deltaX);
    m_pVisibleArea->scrollY(scroll.deltaY);
    updateMinimap();
}

void TMinimapController::onMinimapMouseMoved(int X, int Y)
{
    // Kept so that cursor previews made after later refreshes use the last known mouse position.
    m_MouseX = X;
    m_MouseY = Y;
    updateMouseCursor();
}

void TMinimapController::onMinimapClick(int X, int Y, int TriggeringMouseButton, int Modifiers)
{
    m_MouseX = X;
    m_MouseY = Y;
    // The mapper picks among the actions for the clicked field. If it picks a context menu, the
    // marker-creation entry follows the order given here.
    performMouseAction(m_pGameActionProvider->gameActionsAt(m_pVisibleArea->pixelToCoordinate(X, Y)),
                       TriggeringMouseButton, Modifiers, {input::GameActionShowDialogCreateMinimapMarker});
}

void TMinimapController::onMinimapMarkerClick(QObject* pMinimapMarkerQmlRenderInfo, int TriggeringMouseButton,
                                              int Modifiers)
{
    // qobject_cast yields null for a null object or one of another type, and the click is then
    // ignored.
    const auto* pInfo = qobject_cast<minimap::TMinimapMarkerQmlRenderInfo*>(pMinimapMarkerQmlRenderInfo);
    if (pInfo == nullptr)
    {
        return;
    }
    performMouseAction(m_pGameActionProvider->gameActionsForMarker(pInfo->marker()), TriggeringMouseButton,
                       Modifiers,
                       {input::GameActionShowDialogEditMinimapMarker, input::GameActionDeleteMinimapMarker});
}

void TMinimapController::performMouseAction(const input::TGameActionList& GameActions, int Button,
                                            int Modifiers, const std::vector<int>& ContextMenuOrder)
{
    // The mapper chooses one action for the button and modifiers. Without a choice, the click does
    // nothing.
    const std::shared_ptr<input::IGameAction> pAction =
        m_pMouseMapper->chooseClickGameAction(MinimapClickArea, Button, Modifiers, GameActions);
    if (!pAction)
    {
        return;
    }
    if (pAction->getType() != input::GameActionContextMenu)
    {
        emit publishGameAction(pAction);
        return;
    }
    // The menu lists all candidate actions in the given order, not only the chosen one. It is
    // shown only if it has entries and a context menu controller exists.
    const input::TGameActionList entries = input::buildContextMenuActionList(GameActions, ContextMenuOrder);
    const auto pContextMenu = TContextMenuController::current();
    if (!entries.empty() && pContextMenu)
    {
        pContextMenu->showContextMenuForGameActions(entries, MinimapClickArea, *m_pMouseMapper);
    }
}

void TMinimapController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Hotkeys reuse the button slots. The scroll directions go through the rose at the midpoints
    // of its edges: North is (0.5, 0.0), which is c = 0, d = -1, a scroll of -step on y.
    switch (pGameAction->getType())
    {
    case input::GameActionMinimapFloorUp:
        onMoveUpButtonClicked();
        break;
    case input::GameActionMinimapFloorDown:
        onMoveDownButtonClicked();
        break;
    case input::GameActionMinimapZoomIn:
        onZoomInButtonClicked();
        break;
    case input::GameActionMinimapZoomOut:
        onZoomOutButtonClicked();
        break;
    case input::GameActionMinimapScrollNorth:
        onRoseClicked(0.5, 0.0);
        break;
    case input::GameActionMinimapScrollEast:
        onRoseClicked(1.0, 0.5);
        break;
    case input::GameActionMinimapScrollSouth:
        onRoseClicked(0.5, 1.0);
        break;
    case input::GameActionMinimapScrollWest:
        onRoseClicked(0.0, 0.5);
        break;
    case input::GameActionMinimapCentreOnPlayer:
        onCenterButtonClicked();
        break;
    default:
        break;
    }
}

// Every change to the view funnels through here, so the tile set, crosshair, markers and cursor
// stay in step with the visible area.
void TMinimapController::updateMinimap()
{
    // This refresh shows every change gathered so far.
    m_DataChanged.cancel();
    const worldmap::TWorldMapCoordinate origin = m_pVisibleArea->origin();
    const bool playerPlaced = isPlayerPlaced();
    if (playerPlaced)
    {
        m_PlayerPosition = m_pPlayerCreature->getPosition();
        // Keeps the tiles around the player loaded even when the view is scrolled away from him.
        m_pTileStorage->setPathSearchCentre(m_PlayerPosition);
    }
    // Only the tiles around what the panel shows and around the player stay loaded; the others
    // are saved and dropped.
    m_pTileStorage->ensureTilesOfArea(origin, m_pVisibleArea->extent());
    // Example: with the player on floor 7 and the view on floor 6, the crosshair is hidden.
    const bool crosshairShown = playerPlaced && m_PlayerPosition.z == origin.z;
    if (m_pMinimapItem)
    {
        // The position and the darkness are written only while the crosshair shows. Stale values
        // stay set but are hidden by crosshairVisible.
        if (crosshairShown)
        {
            const QPoint pixel = m_pVisibleArea->coordinateToPixel(m_PlayerPosition.x, m_PlayerPosition.y);
            m_pMinimapItem->setProperty("crosshairX", pixel.x());
            m_pMinimapItem->setProperty("crosshairY", pixel.y());
            m_pMinimapItem->setProperty("crosshairIsDark", isCrosshairDark());
        }
        m_pMinimapItem->setProperty("crosshairVisible", crosshairShown);
        m_pMinimapItem->update();
    }
    if (m_pMarkerOverlay)
    {
        m_pMarkerOverlay->refreshMinimapMarkers();
    }
    updateMouseCursor();
}

bool TMinimapController::isPlayerPlaced() const
{
    // An announced player stands nowhere until the map places him; his position reads (0, 0, 0).
    return m_pPlayerCreature && m_pPlayerCreature->isOnMap();
}

// False when the player's tile is unknown, null or still loading. Otherwise the crosshair is dark
// when the colour at the player's field has a blue channel of exactly 255.
bool TMinimapController::isCrosshairDark() const
{
    const auto& tiles = m_pTileStorage->tiles();
    const auto tile = tiles.find(minimap::tileOrigin(m_PlayerPosition));
    if (tile == tiles.end() || !tile->second || !tile->second->isLoadFinished())
    {
        return false;
    }
    return tile->second->colourAt(m_PlayerPosition).blue() == 255;
}

// Previews what a left click would do at the last mouse position, with the modifiers held now.
// While any dialog is open there are no candidates, so the region falls back to the default shape.
// Only the region's shape is stored; the visible cursor changes on the cursor controller's next
// updateCursor.
void TMinimapController::updateMouseCursor()
{
    const auto pCursor = TMouseCursorController::current();
    if (!pCursor)
    {
        return;
    }
    const int modifiers = static_cast<int>(QGuiApplication::keyboardModifiers());
    const input::TGameActionList actions =
        TDialogControllerBase::isAnyDialogOpen()
            ? input::TGameActionList()
            : m_pGameActionProvider->gameActionsAt(m_pVisibleArea->pixelToCoordinate(m_MouseX, m_MouseY));
    const std::shared_ptr<input::IGameAction> pAction =
        m_pMouseMapper->chooseClickGameAction(MinimapClickArea, Qt::LeftButton, modifiers, actions);
    pCursor->setCursorShapeForRegion(MinimapCursorRegion, pAction ? pCursor->cursorShapeForGameAction(pAction)
                                                                  : MouseCursorDefault);
}

} // namespace quelm::gamewindow
