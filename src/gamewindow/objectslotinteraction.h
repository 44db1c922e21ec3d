#pragma once

#include "gamemodel/gameactionlist.h"
#include "gamewindow/checkablemenuentry.h"

#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::input
{
class IGameAction;
class IGameActionContext;
class TGameActionRuleSet;
} // namespace quelm::input

namespace quelm::gamewindow
{

class IMouseCursorRegions;

// What the slots of containers and the inventory need of the window: the click rules, the context
// menu, the mouse cursor and the drag-all option.
struct TSlotInteractionServices
{
    std::shared_ptr<input::TGameActionRuleSet> pMouseRules;
    TWidgetMenuHost menuHost;
    std::shared_ptr<IMouseCursorRegions> pMouseCursorRegions;
    std::shared_ptr<config::TClientOptions> pOptions;
};

// The mouse on one slot holding a game object, shared by the container windows and the inventory:
// each call gets the actions that the slot offers now and hands what to do to the publisher.
class TObjectSlotInteraction
{
public:
    using TPublish = std::function<void(std::shared_ptr<input::IGameAction>)>;

    TObjectSlotInteraction(TSlotInteractionServices Services, QQmlEngine* pEngine, TPublish Publish);

    // The engine whose context holds the drag and drop controller.
    void setEngine(QQmlEngine* pEngine) { m_pEngine = pEngine; }

    // The click rules choose among Offered; a context menu lists MenuSource in MenuOrder.
    void click(const input::TGameActionList& Offered, int MouseButton, int KeyboardModifiers,
               const input::TGameActionList& MenuSource, const std::vector<int>& MenuOrder);
    void enter(int Slot, const input::TGameActionList& Offered);
    void exit(int Slot);
    // The cursor shape of the hovered slot as a left click would act on it now.
    void refreshCursor(const input::TGameActionList& Offered);
    int hoveredSlot() const { return m_HoveredSlot; }
    void startDrag(const input::TGameActionList& Offered);
    // The dragged move sent to Destination, as the modifiers at the drop and the drag-all option say.
    void drop(std::shared_ptr<input::IGameActionContext> pDestination);
    void selectTarget(const input::TGameActionList& Offered);

private:
    TSlotInteractionServices m_Services;
    QQmlEngine* m_pEngine;
    TPublish m_Publish;
    int m_HoveredSlot = -1;
};

} // namespace quelm::gamewindow
