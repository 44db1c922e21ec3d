/*
 * Drives the map pane: it finds the pane's QML items, gives them the game session and turns mouse
 * input on the map into game actions. Each frame updateBeforeRendering repaints the map layers
 * and, when the mouse is over the map, asks the session's action provider what lies under it to
 * set the cursor shape, highlights, hovered creature and lens help. Clicks, drags, drops and
 * target selections arrive as the pane's QML signals and leave through publishGameAction. Camera,
 * picker, action provider and render provider come from the session and are all reset when it
 * goes.
 */
#include "gamewindow/mapwindowcontroller.h"

#include "config/clientoptions.h"
#include "config/gamewindowoptions.h"
#include "config/generaloptions.h"
#include "config/graphicsoptions.h"
#include "config/messagesoptions.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionshowlenshelp.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionstarttargetselection.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "gamewindow/contextmenucontroller.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/imousecursorregions.h"
#include "gamewindow/imoveobjectdraganddrop.h"
#include "gamewindow/resolvedroppedmoveaction.h"
#include "input/clickrule.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "input/worldmapgameactionprovider.h"
#include "qmlcomponents/creaturehudoverlaycontroller.h"
#include "qmlcomponents/lightmappainteditem.h"
#include "qmlcomponents/numericaleffectoverlayquickitem.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "qmlcomponents/worldmapquickitem.h"
#include "qmlcomponents/worldmaptutorialmarkeroverlaycontroller.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "renderer/worldmapcamera.h"
#include "session/igamesession.h"
#include "shared/exceptiontext.h"
#include "worldmap/worldmappicker.h"
#include "worldmap/worldmaprenderprovider.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quelm::gamewindow
{

namespace
{

// Searches all descendants of pRoot for the objectName and returns the first of type TItem, or
// null when none matches.
template <typename TItem> TItem* findItem(QQuickItem* pRoot, const char* pObjectName)
{
    return pRoot->findChild<TItem*>(QString::fromLatin1(pObjectName));
}

// The button passed to the rule set when the frame step asks what a left click would do.
constexpr int leftMouseButton = 1;
constexpr int defaultCursorShape = 3;
// The size of one map field in map pixels, used to place the lens help.
constexpr int fieldPixels = 32;

// The order of the map window's context menu; 1 stands for a separator between groups.
const std::vector<int>& contextMenuOrder()
{
    static const std::vector<int> order{9,  11, 3,  4,  24, 19, 20,  21,  22,  1,  142, 1,   123, 1,  26,
                                        27, 28, 29, 1,  36, 49, 102, 136, 137, 91, 92,  93,  94,  90, 86,
                                        52, 53, 67, 96, 95, 15, 13,  12,  14,  16, 1,   128, 129, 1,  31};
    return order;
}

// The first action of the list with the code that is of the class the code promises.
template <typename TAction>
std::shared_ptr<TAction> findGameActionOfType(const input::TGameActionList& GameActions, std::int32_t Type)
{
    // The code is checked before the cast, so an action of the right class but another code is
    // passed over.
    for (const std::shared_ptr<input::IGameAction>& pAction : GameActions)
    {
        if (pAction && pAction->getType() == Type)
        {
            if (auto pTyped = std::dynamic_pointer_cast<TAction>(pAction))
            {
                return pTyped;
            }
        }
    }
    return nullptr;
}

bool mapContextMenuIsOpen()
{
    // Given to the render provider as its menu check and used by forgetMarksUnderMouse.
    const auto pContextMenu = TContextMenuController::current();
    return pContextMenu && pContextMenu->isOpen();
}

} // namespace

TMapWindowController::TMapWindowController(QQmlEngine* pEngine, QQuickItem* pPaneItem,
                                           std::shared_ptr<config::TClientOptions> pOptions,
                                           std::shared_ptr<input::TGameActionRuleSet> pRuleSet)
    : m_pEngine(pEngine), m_pPaneItem(pPaneItem), m_pOptions(std::move(pOptions)),
      m_pRuleSet(std::move(pRuleSet)), m_pWindow(pPaneItem->window())
{
    // Makes the controller reachable from the pane's QML through this property.
    m_pPaneItem->setProperty("mapWindowController", QVariant::fromValue<QObject*>(this));
    m_pMapWindowItem = findItem<QQuickItem>(m_pPaneItem, "mapWindow");
    m_pWorldMapItem = findItem<worldmap::TWorldMapQuickItem>(m_pPaneItem, "worldmap");
    m_pNumericalEffectOverlayItem =
        findItem<worldmap::TNumericalEffectOverlayQuickItem>(m_pPaneItem, "numericalEffectOverlay");
    m_pSpeechBubbleOverlayItem =
        findItem<worldmap::TSpeechBubbleOvelayQuickItem>(m_pPaneItem, "speechBubbleOvelay");
    m_pLightmapItem = findItem<worldmap::TLightmapPaintedItem>(m_pPaneItem, "lightmap");
    try
    {
        m_pSpeechBubbleOverlayItem->createTextItems();
    }
    catch (...)
    {
        // The map works without speech bubbles; the failure stays visible in the log.
        qWarning().noquote() << "The speech bubbles cannot be shown:" << ::shared::describeCurrentException();
    }
    m_pCreatureHUDOverlayController = std::make_shared<worldmap::TCreatureHUDOverlayController>(
        findItem<QQuickItem>(m_pPaneItem, "worldmapCreatureHUDOverlay"));
    m_pTutorialMarkerOverlayController = std::make_shared<worldmap::TWorldMapTutorialMarkerOverlayController>(
        findItem<QQuickItem>(m_pPaneItem, "tutorialMarkerOverlay"));

    // A zero-interval single-shot timer: several height changes in one turn of the event loop
    // cause one refreshLayout on the next turn.
    m_RefreshLayoutTimer.setSingleShot(true);
    m_RefreshLayoutTimer.setInterval(0);
    connect(&m_RefreshLayoutTimer, &QTimer::timeout, this, &TMapWindowController::refreshLayout);

    // Each option handler runs once before it is connected, so the starting state matches the
    // current options.
    applyDesiredMapWindowHeight();
    connect(m_pOptions.get(), &config::TClientOptions::clientOptionsChanged, this,
            &TMapWindowController::applyDesiredMapWindowHeight);
    onGraphicsOptionsChanged();
    connect(m_pOptions.get(), &config::TClientOptions::graphicsOptionsChanged, this,
            &TMapWindowController::onGraphicsOptionsChanged);
    onGeneralMessagesChanged();
    connect(m_pOptions.get(), &config::TClientOptions::messagesOptionsChanged, this,
            &TMapWindowController::onGeneralMessagesChanged);

    // The pane's signals are QML signals: only their signatures name them.
    connect(m_pMapWindowItem, SIGNAL(mapWindowClicked(int, int, int, int)), this,
            SLOT(onMapWindowClicked(int, int, int, int)));
    connect(m_pMapWindowItem, SIGNAL(mapWindowStartDrag(int, int)), this,
            SLOT(onMapWindowStartDrag(int, int)));
    connect(m_pMapWindowItem, SIGNAL(mapWindowDragDropped(int, int)), this,
            SLOT(onMapWindowDragDropped(int, int)));
    connect(m_pMapWindowItem, SIGNAL(mapWindowTargetSelected(int, int)), this,
            SLOT(onMapWindowTargetSelected(int, int)));
    connect(m_pPaneItem, SIGNAL(unusedWidthChanged()), this, SLOT(onUnusedWidthChanged()));
}

TMapWindowController::~TMapWindowController() = default;

void TMapWindowController::setMouseCursorRegions(std::shared_ptr<IMouseCursorRegions> pMouseCursorRegions)
{
    m_pMouseCursorRegions = std::move(pMouseCursorRegions);
}

void TMapWindowController::setShowContextMenu(TShowContextMenu ShowContextMenu)
{
    m_ShowContextMenu = std::move(ShowContextMenu);
}

void TMapWindowController::setDragAndDrop(std::shared_ptr<IMoveObjectDragAndDrop> pDragAndDrop)
{
    m_pDragAndDrop = std::move(pDragAndDrop);
}

void TMapWindowController::setLenshelpModeQuery(TLenshelpModeQuery IsLenshelpModeOn)
{
    m_IsLenshelpModeOn = std::move(IsLenshelpModeOn);
}

void TMapWindowController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    // A new session never inherits the hovered creature id of the previous one.
    m_HoveredCreatureId = 0;
    m_pWorldMapItem->setGameSession(m_pGameSession);
    m_pNumericalEffectOverlayItem->setGameSession(m_pGameSession);
    m_pSpeechBubbleOverlayItem->setGameSession(m_pGameSession);
    m_pLightmapItem->setGameSession(m_pGameSession);
    m_pCreatureHUDOverlayController->setUp(m_pGameSession);
    m_pTutorialMarkerOverlayController->setGameSession(m_pGameSession);
    // Without a session the camera, picker and providers are released; the methods that use them
    // check them for null first.
    if (!m_pGameSession)
    {
        m_pCamera.reset();
        m_pGameActionProvider.reset();
        m_pPicker.reset();
        m_pRenderProvider.reset();
        return;
    }
    m_pCamera = m_pGameSession->getWorldMapCamera();
    m_pGameActionProvider = m_pGameSession->getWorldMapGameActionProvider();
    m_pPicker = m_pGameSession->getWorldMapPicker();
    m_pRenderProvider = m_pGameSession->getWorldMapRenderProvider();
    if (m_pRenderProvider)
    {
        // The highlight stays on what the open menu is about.
        m_pRenderProvider->setContextMenuOpenCheck(mapContextMenuIsOpen);
    }
}

void TMapWindowController::updateBeforeRendering()
{
    // The scale is set before drawing so the map and its overlays use this frame's size.
    updateScaleFactor();
    if (m_UseLightMap)
    {
        m_pLightmapItem->updatePosition();
        m_pLightmapItem->update();
    }
    m_pWorldMapItem->update();
    QElapsedTimer hudTime;
    hudTime.start();
    m_pCreatureHUDOverlayController->refreshCreatureHUDs();
    // Nanoseconds divided by 1000: 2,500,000 ns are stored as 2500 microseconds.
    m_LastCreatureHudUpdateMicroseconds = hudTime.nsecsElapsed() / 1000;
    m_pTutorialMarkerOverlayController->update();
    m_pSpeechBubbleOverlayItem->updateTextOverlays();
    if (m_ShowNumericalEffects)
    {
        m_pNumericalEffectOverlayItem->update();
    }
    // With the mouse elsewhere the marks are cleared, once, and nothing is picked.
    if (!isMouseOverMapWindow())
    {
        forgetMarksUnderMouse();
        return;
    }
    // Set before the updates, so a later leave knows there are marks to clear.
    m_MarksUnderMouseShown = true;
    // One query serves the hovered creature, cursor, highlight and lens help for this frame.
    const input::TGameActionList actions = gameActionsUnderMouseCursor();
    publishHoveredCreature(actions);
    updateCursorAndHighlight(actions);
    if (m_pOptions->generalOptions()->highlightMouseTarget() && m_pRenderProvider)
    {
        m_pRenderProvider->setHighlightCoordinate(coordinateUnderMouseCursor());
    }
    else if (m_pRenderProvider)
    {
        // The option was turned off while something was marked: the marks must not stay behind.
        m_pRenderProvider->setHighlightedInstance(nullptr);
        m_pRenderProvider->clearHighlightCoordinate();
    }
    updateLensHelp(actions);
}

std::uint32_t TMapWindowController::drawRecordCount() const
{
    if (!m_pRenderProvider)
    {
        return 0;
    }
    const auto pRecords = m_pRenderProvider->drawRecords();
    // A missing record list counts as zero records.
    return pRecords ? static_cast<std::uint32_t>(pRecords->size()) : 0;
}

void TMapWindowController::refreshLayout()
{
    updateScaleFactor();
    m_pCreatureHUDOverlayController->refreshCreatureHUDs();
}

void TMapWindowController::applyDesiredMapWindowHeight()
{
    m_pPaneItem->setProperty("desiredMapWindowHeight",
                             static_cast<int>(m_pOptions->gameWindowOptions().mapWindowHeight));
}

void TMapWindowController::mapWindowHeightChanged(int Height)
{
    // The pane reports only heights it laid out: within the map's limits and never negative.
    m_pOptions->setMapWindowHeight(static_cast<std::uint16_t>(std::clamp(Height, 0, 0xFFFF)));
    // The layout refresh waits for the next turn of the event loop.
    m_RefreshLayoutTimer.start();
}

void TMapWindowController::onGraphicsOptionsChanged()
{
    const config::TGraphicsOptions& Graphics = m_pOptions->graphicsOptions();
    m_AntialiasingActive = Graphics.antialiasing;
    m_MapWindowScaleable = !Graphics.gameWindowFixedSize;
    // The light map is used only with light effects on and a renderer other than the software
    // scene graph.
    m_UseLightMap = Graphics.lightEffects && activeRenderer() != EQtRenderer::SoftwareSceneGraph;
    emit renderOptionsChanged();
}

void TMapWindowController::onGeneralMessagesChanged()
{
    const bool ShowNumericalEffects = m_pOptions->messagesOptions()->showTextualEffects();
    // An unchanged value emits nothing, so changes to other message options cause no render
    // options signal.
    if (ShowNumericalEffects == m_ShowNumericalEffects)
    {
        return;
    }
    m_ShowNumericalEffects = ShowNumericalEffects;
    emit renderOptionsChanged();
}

void TMapWindowController::onMapWindowEntered()
{
    m_MouseInMapWindow = true;
    if (m_pMouseCursorRegions)
    {
        // The region object tracks where the mouse is; m_MouseInMapWindow is what
        // isMouseOverMapWindow uses without one.
        m_pMouseCursorRegions->enterRegion(MapWindowRegion);
    }
}

void TMapWindowController::onMapWindowExited()
{
    m_MouseInMapWindow = false;
    if (m_pMouseCursorRegions)
    {
        m_pMouseCursorRegions->exitRegion(MapWindowRegion);
    }
    // Set so the clear below runs even when no frame has shown marks since the last clear.
    m_MarksUnderMouseShown = true;
    forgetMarksUnderMouse();
}

void TMapWindowController::forgetMarksUnderMouse()
{
    // Once only: later marks come from elsewhere (the battle list marks the creature under its
    // own mouse) and stay. The marks stay on what an open menu is about until it closes.
    if (!m_MarksUnderMouseShown || mapContextMenuIsOpen())
    {
        return;
    }
    m_MarksUnderMouseShown = false;
    if (m_pRenderProvider)
    {
        m_pRenderProvider->setHighlightedInstance(nullptr);
        m_pRenderProvider->clearHighlightCoordinate();
    }
    forgetHoveredCreature();
}

void TMapWindowController::forgetHoveredCreature()
{
    // exchange reads and zeroes the id in one step, so it is forgotten whichever way the method
    // returns.
    const quint32 hoveredCreatureId = std::exchange(m_HoveredCreatureId, 0);
    const auto pCreatureStorage = m_pGameSession ? m_pGameSession->getCreatureStorage() : nullptr;
    // The creature stays highlighted (its frame, its battle list row) when another view has
    // highlighted one since: the battle list its row under the mouse.
    if (hoveredCreatureId == 0 || !pCreatureStorage ||
        pCreatureStorage->getHighlightedCreatureID() != hoveredCreatureId)
    {
        return;
    }
    // Selecting creature 0 is published only while the storage still highlights the creature this
    // view highlighted.
    emit publishGameAction(std::make_shared<input::TGameActionCreature>(input::GameActionSelectCreature, 0));
}

void TMapWindowController::onUnusedWidthChanged()
{
    // The pane's property is read anew on each change signal.
    emit unusedWidthChanged(m_pPaneItem->property("unusedWidth").toInt());
}

void TMapWindowController::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    // A start of target selection records whether it wants a creature and its finish resets that;
    // every action, these included, also goes to the tutorial markers.
    if (const auto* pStart = dynamic_cast<const input::TGameActionStartTargetSelection*>(pGameAction.get()))
    {
        m_TargetSelectionWantsCreature = pStart->isCreatureWanted();
    }
    else if (pGameAction && pGameAction->getType() == input::GameActionTargetSelectionFinished)
    {
        m_TargetSelectionWantsCreature = false;
    }
    m_pTutorialMarkerOverlayController->handleGameAction(std::move(pGameAction));
}

void TMapWindowController::onMapWindowClicked(int X, int Y, int MouseButton, int KeyboardModifiers)
{
    // The rule set picks from the actions under the click by button and modifiers; a context menu
    // choice opens the menu here instead of being published.
    const std::shared_ptr<input::IGameAction> pAction = m_pRuleSet->chooseClickGameAction(
        input::ClickAreaWorldMap, MouseButton, KeyboardModifiers, gameActionsAtViewPoint(X, Y));
    if (!pAction)
    {
        return;
    }
    if (pAction->getType() == input::GameActionContextMenu)
    {
        showContextMenuAt(X, Y);
        return;
    }
    emit publishGameAction(pAction);
}

void TMapWindowController::onMapWindowStartDrag(int X, int Y)
{
    if (!m_pDragAndDrop)
    {
        return;
    }
    // Only the first move-object action under the point starts a drag; without one nothing is
    // dragged.
    if (auto pMove = findGameActionOfType<input::TGameActionMoveObject>(gameActionsAtViewPoint(X, Y),
                                                                        input::GameActionMoveObject))
    {
        m_pDragAndDrop->startDrag(std::move(pMove));
    }
}

void TMapWindowController::onMapWindowDragDropped(int X, int Y)
{
    if (!m_pGameSession || !m_pDragAndDrop)
    {
        return;
    }
    // The pending move is taken before the field is checked, so a drop beside every field still
    // uses it up.
    const std::shared_ptr<input::TGameActionMoveObject> pMove = m_pDragAndDrop->takePendingAction();
    if (!pMove)
    {
        return;
    }
    // A drop beside every field has nowhere to go.
    const std::optional<worldmap::TWorldMapCoordinate> destination = fieldAtViewPoint(QPointF(X, Y));
    if (!destination)
    {
        return;
    }
    pMove->setDestinationLocationContext(
        std::make_shared<input::TLocationWorldMapCoordinateContext>(*destination));
    // The move gets its destination field first; resolveDroppedMoveAction then receives the
    // modifiers held at the drop and the option for dragging all by default.
    emit publishGameAction(
        resolveDroppedMoveAction(pMove, m_pDragAndDrop->keyboardModifiers(),
                                 m_pOptions->generalOptions()->dragAndDropDefaultActionIsDragAll()));
}

void TMapWindowController::onMapWindowTargetSelected(int X, int Y)
{
    const input::TGameActionList offered = gameActionsAtViewPoint(X, Y);
    // The field's own target is the object beneath a creature standing there; only a selection that
    // wants a creature (a trade, a rune or a potion) takes the creature itself, as the battle list
    // picks it.
    if (auto pTarget = m_TargetSelectionWantsCreature ? creatureTargetSelection(offered) : nullptr)
    {
        emit publishGameAction(std::move(pTarget));
        return;
    }
    // Without a creature target, or when none is wanted, the field's own target selection is
    // published, if one is offered.
    if (auto pTarget =
            findGameActionOfType<input::TGameActionTargetSelected>(offered, input::GameActionTargetSelected))
    {
        emit publishGameAction(std::move(pTarget));
    }
}

std::shared_ptr<input::TGameActionTargetSelected>
TMapWindowController::creatureTargetSelection(const input::TGameActionList& Offered) const
{
    const auto pCreatureStorage = m_pGameSession ? m_pGameSession->getCreatureStorage() : nullptr;
    // Without creature storage the own id is taken as 0.
    const quint32 ownID = pCreatureStorage ? pCreatureStorage->getPlayerID() : 0;
    for (const std::shared_ptr<input::IGameAction>& pAction : Offered)
    {
        auto pTarget = std::dynamic_pointer_cast<input::TGameActionTargetSelected>(pAction);
        const auto& pObject = pTarget ? pTarget->getObjectContext() : nullptr;
        // Only target selections whose object context is a creature count.
        if (!pObject || pObject->getType() != input::GameActionContextCreature)
        {
            continue;
        }
        // The own character stays the object it is on the field.
        if (static_cast<const input::TObjectCreatureGameActionContext&>(*pObject).getCreatureID() != ownID)
        {
            // The first creature other than the own player, in offered order, wins; when only the
            // own player is offered the result is null and the caller falls back to the field's
            // target.
            return pTarget;
        }
    }
    return nullptr;
}

void TMapWindowController::showContextMenuAt(int X, int Y)
{
    const input::TGameActionList entries =
        input::buildContextMenuActionList(gameActionsAtViewPoint(X, Y), contextMenuOrder());
    if (!entries.empty() && m_ShowContextMenu)
    {
        m_ShowContextMenu(entries, input::ClickAreaWorldMap);
    }
}

bool TMapWindowController::isMouseOverMapWindow() const
{
    // The region object's answer is preferred; the flag is used only without one.
    return m_pMouseCursorRegions ? m_pMouseCursorRegions->currentRegion() == MapWindowRegion
                                 : m_MouseInMapWindow;
}

void TMapWindowController::publishHoveredCreature(const input::TGameActionList& GameActions)
{
    // With highlighting off no creature is published and m_HoveredCreatureId keeps its value.
    if (!m_pOptions->generalOptions()->highlightMouseTarget())
    {
        return;
    }
    if (auto pCreature =
            findGameActionOfType<input::TGameActionCreature>(GameActions, input::GameActionSelectCreature))
    {
        // Remembered so forgetHoveredCreature can later clear exactly this highlight.
        m_HoveredCreatureId = pCreature->getCreatureID();
        emit publishGameAction(std::move(pCreature));
    }
}

void TMapWindowController::updateCursorAndHighlight(const input::TGameActionList& GameActions)
{
    // Asks what a left click with the modifiers held right now would do, so the cursor and
    // highlight preview that action.
    const std::shared_ptr<input::IGameAction> pAction = m_pRuleSet->chooseClickGameAction(
        input::ClickAreaWorldMap, leftMouseButton,
        static_cast<int>(QGuiApplication::queryKeyboardModifiers()), GameActions);
    const config::TGeneralOptions& general = *m_pOptions->generalOptions();
    if (!pAction)
    {
        // With no action the map gets the default cursor shape and no highlighted instance.
        if (m_pMouseCursorRegions)
        {
            m_pMouseCursorRegions->setCursorShapeForRegion(MapWindowRegion, defaultCursorShape);
        }
        if (m_pRenderProvider)
        {
            m_pRenderProvider->setHighlightedInstance(nullptr);
        }
        return;
    }
    // With the animated cursor off the region's shape is left as it was.
    if (general.animatedMouseCursor() && m_pMouseCursorRegions)
    {
        m_pMouseCursorRegions->setCursorShapeForRegion(
            MapWindowRegion, m_pMouseCursorRegions->cursorShapeForGameAction(pAction));
    }
    if (general.highlightMouseTarget() && m_pRenderProvider && m_pGameActionProvider && m_pGameSession)
    {
        const std::shared_ptr<worldmap::TWorldMapStorage> pStorage = m_pGameSession->getWorldMapStorage();
        m_pRenderProvider->setHighlightedInstance(
            pStorage ? m_pGameActionProvider->highlightTargetOfGameAction(pAction, *pStorage) : nullptr);
    }
}

void TMapWindowController::updateLensHelp(const input::TGameActionList& GameActions)
{
    if (!m_pGameSession || !m_pCamera)
    {
        return;
    }
    bool shown = false;
    if (m_IsLenshelpModeOn && m_IsLenshelpModeOn())
    {
        if (auto pLens = findGameActionOfType<input::TGameActionShowLenshelp>(GameActions,
                                                                              input::GameActionShowLenshelp))
        {
            const worldmap::TWorldMapCoordinate& field = pLens->getCoordinate();
            // The level z shifts a field diagonally: field (100, 200, 7) lies at map pixel (3424,
            // 6624).
            const QPointF mapPixel(fieldPixels * (field.x + field.z), fieldPixels * (field.y + field.z));
            const QPointF scenePoint = m_pMapWindowItem->mapToScene(m_pCamera->mapToView(mapPixel));
            // At scale 1.5 the rectangle is 52 px square, starting 2 px up and left, so it frames
            // the field with a 2-pixel margin.
            const double size = fieldPixels * m_pCamera->scaleFactor() + 4;
            // The offered action stays as the provider made it; the popup's place goes with a copy.
            emit publishGameAction(std::make_shared<input::TGameActionShowLenshelp>(
                pLens->getLenshelpKind(), field, QRectF(scenePoint.x() - 2, scenePoint.y() - 2, size, size)));
            shown = true;
        }
    }
    // Hiding is published only on the first frame without help after a frame with it.
    if (m_LensHelpShownLastFrame && !shown)
    {
        emit publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionHideLenshelp));
    }
    m_LensHelpShownLastFrame = shown;
}

std::optional<QPoint> TMapWindowController::mouseViewPoint() const
{
    // Nothing lies under the mouse while any dialog is open, so no hover marks show under a
    // dialog.
    if (TDialogControllerBase::isAnyDialogOpen() || m_pWindow == nullptr)
    {
        return std::nullopt;
    }
    const QPointF scenePoint = m_pWindow->mapFromGlobal(QCursor::pos());
    const QPointF itemPoint = m_pMapWindowItem->mapFromScene(scenePoint);
    // The conversion truncates: an item point of (10.7, 20.2) becomes (10, 20).
    const QPoint viewPoint(static_cast<int>(itemPoint.x()), static_cast<int>(itemPoint.y()));
    if (!m_pMapWindowItem->contains(viewPoint))
    {
        return std::nullopt;
    }
    return viewPoint;
}

input::TGameActionList TMapWindowController::gameActionsUnderMouseCursor() const
{
    const std::optional<QPoint> viewPoint = mouseViewPoint();
    return viewPoint ? gameActionsAtViewPoint(viewPoint->x(), viewPoint->y()) : input::TGameActionList();
}

worldmap::TWorldMapCoordinate TMapWindowController::coordinateUnderMouseCursor() const
{
    const std::optional<QPoint> viewPoint = mouseViewPoint();
    const std::optional<worldmap::TWorldMapCoordinate> field =
        viewPoint ? fieldAtViewPoint(*viewPoint) : std::nullopt;
    // Without a field, (0, 0, 0) is returned and used as the highlight coordinate.
    return field.value_or(worldmap::TWorldMapCoordinate(0, 0, 0));
}

std::optional<worldmap::TWorldMapCoordinate>
TMapWindowController::fieldAtViewPoint(const QPointF& ViewPoint) const
{
    if (!m_pGameSession || !m_pCamera || !m_pPicker)
    {
        return std::nullopt;
    }
    const std::optional<worldmap::TWorldMapPicker::TPicked> picked =
        m_pPicker->pick(m_pCamera->mapFromView(ViewPoint).toPoint());
    if (!picked)
    {
        return std::nullopt;
    }
    return picked->first;
}

input::TGameActionList TMapWindowController::gameActionsAtViewPoint(int X, int Y) const
{
    if (!m_pGameSession || !m_pCamera || !m_pGameActionProvider)
    {
        return {};
    }
    try
    {
        // The view point goes through the camera into map pixels before the provider is asked.
        return m_pGameActionProvider->gameActionsAt(m_pCamera->mapFromView(QPointF(X, Y)).toPoint());
    }
    catch (...)
    {
        // An object the provider offers nothing for: the mouse does nothing there. The callers are
        // the pane's signals and the frame step, where nothing may escape.
        qWarning().noquote() << "No game actions at the map point:" << ::shared::describeCurrentException();
        return {};
    }
}

void TMapWindowController::updateScaleFactor()
{
    if (!m_pGameSession || !m_pCamera)
    {
        return;
    }
    // Both heights are rounded: a pane of 720 over a map of 480 gives scale 1.5; a map height of
    // zero or less is skipped so nothing is divided by it.
    const double WorldMapHeight = std::round(m_pWorldMapItem->height());
    if (WorldMapHeight <= 0)
    {
        return;
    }
    const float Scale = static_cast<float>(std::round(m_pMapWindowItem->height()) / WorldMapHeight);
    // Only a changed scale updates the camera's matrices.
    if (Scale != m_pCamera->scaleFactor())
    {
        m_pCamera->setScaleFactor(Scale);
        m_pCamera->updateMatrices();
    }
}

} // namespace quelm::gamewindow
