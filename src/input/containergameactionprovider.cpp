/*
 * Builds the action lists for inventory and container slots. Each method looks up the object in
 * the container storage and asks the generic object provider for every action at that location. It
 * then keeps only the types in a per-kind list and passes them through selectGameActionsInOrder
 * after fixed leading entries. An empty slot or an unknown container gives an empty list.
 */
#include "input/containergameactionprovider.h"

#include "container/container.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "gamemodel/gameactioncontextmenu.h"
#include "gamemodel/gameactionmoveup.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "input/gameactionselection.h"
#include "input/genericobjectgameactionprovider.h"

#include <vector>

namespace quelm::container
{

namespace
{

// The types kept for an inventory slot, in the order handed to selectGameActionsInOrder.
const std::vector<int> InventorySlotActionTypes = {
    input::GameActionLook,
    input::GameActionInspectObject,
    input::GameActionUse,
    input::GameActionUseWith,
    input::GameActionOpen,
    input::GameActionOpenInNewWindow,
    input::GameActionMoveObject,
    input::GameActionContextMenuSeparator,
    input::GameActionPlayerTradeItem,
    input::GameActionTargetSelected,
    input::GameActionSmartClick,
};

// Unlike the inventory, container slots offer wrapping and rotating, and no separator.
const std::vector<int> ContainerSlotActionTypes = {
    input::GameActionLook,
    input::GameActionInspectObject,
    input::GameActionUse,
    input::GameActionUseWith,
    input::GameActionOpen,
    input::GameActionOpenInNewWindow,
    input::GameActionWrap,
    input::GameActionUnwrap,
    input::GameActionRotate,
    input::GameActionMoveObject,
    input::GameActionPlayerTradeItem,
    input::GameActionTargetSelected,
    input::GameActionSmartClick,
};

// Moving an object up moves the whole stack.
constexpr quint8 WholeStack = 255;

} // namespace

TContainerGameActionProvider::TContainerGameActionProvider(
    std::shared_ptr<TContainerStorage> pContainerStorage,
    std::shared_ptr<input::TGenericObjectGameActionProvider> pGenericObjectGameActionProvider)
    : m_pContainerStorage(std::move(pContainerStorage)),
      m_pGenericObjectGameActionProvider(std::move(pGenericObjectGameActionProvider))
{
}

TContainerGameActionProvider::~TContainerGameActionProvider() = default;

input::TGameActionList TContainerGameActionProvider::gameActionsForInventorySlot(qint32 Slot) const
{
    // A null result means the slot is empty.
    const auto pObject = m_pContainerStorage->getInventoryContainer()->getSlot(Slot);
    if (!pObject)
    {
        // An empty slot gets no actions at all, not even the context menu entry.
        return {};
    }
    // Tells the generated actions that they act on this inventory slot.
    const auto pLocation = std::make_shared<input::TLocationInventoryGameActionContext>(Slot);
    input::TGameActionList Offered;
    m_pGenericObjectGameActionProvider->appendObjectGameActions(Offered, pObject, pLocation);

    // For inventory slots the context menu entry always comes first.
    input::TGameActionList Result{std::make_shared<input::TGameActionContextMenu>()};
    for (auto& pAction : input::selectGameActionsInOrder(Offered, InventorySlotActionTypes))
    {
        Result.push_back(std::move(pAction));
    }
    return Result;
}

input::TGameActionList TContainerGameActionProvider::gameActionsForContainerSlot(TContainerID ContainerID,
                                                                                 quint32 Slot) const
{
    const auto pContainer = m_pContainerStorage->getContainer(ContainerID);
    // An unknown container yields null here, so getObject is never called on a null pointer and
    // the method returns an empty list.
    const auto pObject = pContainer ? pContainer->getObject(Slot) : nullptr;
    if (!pObject)
    {
        return {};
    }
    // The server names container slots by their position on the page shown.
    const auto pLocation = std::make_shared<input::TLocationContainerWithSlotGameActionContext>(
        ContainerID, qint32(pContainer->slotToIndex(Slot)));
    input::TGameActionList Offered;
    m_pGenericObjectGameActionProvider->appendObjectGameActions(Offered, pObject, pLocation);

    input::TGameActionList Result;
    // Only a container with a parent offers Move Up, placed first and acting on the whole stack
    // (count 255).
    if (pContainer->hasParent())
    {
        Result.push_back(std::make_shared<input::TGameActionMoveUp>(
            pLocation, m_pGenericObjectGameActionProvider->objectContextFor(pObject), WholeStack));
    }
    // The context menu entry follows Move Up when present; otherwise it comes first.
    Result.push_back(std::make_shared<input::TGameActionContextMenu>());
    for (auto& pAction : input::selectGameActionsInOrder(Offered, ContainerSlotActionTypes))
    {
        Result.push_back(std::move(pAction));
    }
    return Result;
}

} // namespace quelm::container
