/*
 * Turns mouse events on a container or inventory slot into game actions handed to the publisher. A
 * click asks the click rules to pick one of the offered actions for the button and modifiers; a
 * chosen context menu is built from a separate list and shown through the menu host instead of
 * being published. enter and exit keep the hovered slot and the cursor region in step, and
 * refreshCursor picks the cursor shape as a left click would act now. Dragging goes through the
 * drag and drop controller looked up in the engine's root context on each call: startDrag hands it
 * the offered move, and drop takes that move back, adds the destination and publishes the resolved
 * action.
 */
#include "gamewindow/objectslotinteraction.h"

#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/draganddropcontroller.h"
#include "gamewindow/imousecursorregions.h"
#include "gamewindow/resolvedroppedmoveaction.h"
#include "input/clickrule.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>

namespace quelm::gamewindow
{

namespace
{

// One region identifier used for enterRegion, exitRegion and setCursorShapeForRegion alike; all
// three must agree.
constexpr int ContainerCursorRegion = 3;
// Cursor shape set when no left-click action applies.
constexpr int DefaultCursorShape = 3;
// Button value passed to the click rules when refreshCursor previews a left click.
constexpr int LeftButton = 1;

} // namespace

TObjectSlotInteraction::TObjectSlotInteraction(TSlotInteractionServices Services, QQmlEngine* pEngine,
                                               TPublish Publish)
    : m_Services(std::move(Services)), m_pEngine(pEngine), m_Publish(std::move(Publish))
{
}

void TObjectSlotInteraction::click(const input::TGameActionList& Offered, int MouseButton,
                                   int KeyboardModifiers, const input::TGameActionList& MenuSource,
                                   const std::vector<int>& MenuOrder)
{
    // Without click rules a click neither publishes nor shows a menu.
    if (!m_Services.pMouseRules)
    {
        return;
    }
    // A null result means no rule matches this button and modifier combination, and the click is
    // ignored.
    auto pChosen = m_Services.pMouseRules->chooseClickGameAction(input::ClickAreaContainerOrInventorySlot,
                                                                 MouseButton, KeyboardModifiers, Offered);
    if (!pChosen)
    {
        return;
    }
    // Any chosen action other than the context menu is published as it is.
    if (pChosen->getType() != input::GameActionContextMenu)
    {
        m_Publish(std::move(pChosen));
        return;
    }
    // The menu lists MenuSource, not Offered, in MenuOrder; an empty menu or a host without a show
    // function shows nothing.
    const input::TGameActionList Menu = input::buildContextMenuActionList(MenuSource, MenuOrder);
    if (!Menu.empty() && m_Services.menuHost.showGameActionMenu)
    {
        m_Services.menuHost.showGameActionMenu(Menu, input::ClickAreaContainerOrInventorySlot, {});
    }
}

void TObjectSlotInteraction::enter(int Slot, const input::TGameActionList& Offered)
{
    // Stored before the cursor refresh, which returns early while no slot is hovered.
    m_HoveredSlot = Slot;
    if (m_Services.pMouseCursorRegions)
    {
        m_Services.pMouseCursorRegions->enterRegion(ContainerCursorRegion);
    }
    refreshCursor(Offered);
}

void TObjectSlotInteraction::exit(int Slot)
{
    // An exit for a slot that is no longer the hovered one, for example one that arrives after the
    // next slot's enter, keeps the newer slot hovered; the region exit is still reported.
    if (m_HoveredSlot == Slot)
    {
        m_HoveredSlot = -1;
    }
    if (m_Services.pMouseCursorRegions)
    {
        m_Services.pMouseCursorRegions->exitRegion(ContainerCursorRegion);
    }
}

void TObjectSlotInteraction::refreshCursor(const input::TGameActionList& Offered)
{
    // Nothing changes while no slot is hovered or no cursor regions exist.
    if (m_HoveredSlot == -1 || !m_Services.pMouseCursorRegions)
    {
        return;
    }
    // Modifiers are queried from the application rather than taken from an event, so the refresh
    // reflects the keys held at this moment; without click rules the default shape is used.
    const auto pAction = m_Services.pMouseRules
                             ? m_Services.pMouseRules->chooseClickGameAction(
                                   input::ClickAreaContainerOrInventorySlot, LeftButton,
                                   static_cast<int>(QGuiApplication::queryKeyboardModifiers()), Offered)
                             : nullptr;
    m_Services.pMouseCursorRegions->setCursorShapeForRegion(
        ContainerCursorRegion,
        pAction ? m_Services.pMouseCursorRegions->cursorShapeForGameAction(pAction) : DefaultCursorShape);
}

void TObjectSlotInteraction::startDrag(const input::TGameActionList& Offered)
{
    // Null when Offered holds no move action or the found action is not a TGameActionMoveObject.
    auto pMove = std::dynamic_pointer_cast<input::TGameActionMoveObject>(
        input::findGameActionByType(Offered, input::GameActionMoveObject));
    // The controller comes from the current engine; setEngine can change it, and without an engine
    // or controller no drag starts.
    TDragAndDropController* pDragAndDrop =
        m_pEngine != nullptr ? TDragAndDropController::fromQmlContext(m_pEngine->rootContext()) : nullptr;
    if (pMove && pDragAndDrop != nullptr)
    {
        pDragAndDrop->beginDrag(std::move(pMove));
    }
}

void TObjectSlotInteraction::drop(std::shared_ptr<input::IGameActionContext> pDestination)
{
    TDragAndDropController* pDragAndDrop =
        m_pEngine != nullptr ? TDragAndDropController::fromQmlContext(m_pEngine->rootContext()) : nullptr;
    if (pDragAndDrop == nullptr)
    {
        return;
    }
    // The move handed to beginDrag when the drag began; without one the drop does nothing.
    const std::shared_ptr<input::TGameActionMoveObject> pMove = pDragAndDrop->takePendingAction();
    if (!pMove)
    {
        return;
    }
    // The destination is set on the pending move itself before resolving.
    pMove->setDestinationLocationContext(std::move(pDestination));
    // Without options, drag-all is assumed.
    const bool DragAll =
        !m_Services.pOptions || m_Services.pOptions->generalOptions()->dragAndDropDefaultActionIsDragAll();
    // resolveDroppedMoveAction uses the modifiers recorded by the controller for the drop, not the
    // ones held now.
    m_Publish(resolveDroppedMoveAction(pMove, pDragAndDrop->keyboardModifiers(), DragAll));
}

void TObjectSlotInteraction::selectTarget(const input::TGameActionList& Offered)
{
    // Only a target-selected action is published; any other offer makes this a no-op.
    if (auto pTarget = input::findGameActionByType(Offered, input::GameActionTargetSelected))
    {
        m_Publish(std::move(pTarget));
    }
}

} // namespace quelm::gamewindow
