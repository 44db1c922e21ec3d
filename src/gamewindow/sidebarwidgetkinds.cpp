/*
 * Builds the table rows for five toggleable sidebar widget kinds. Each row's create step
 * constructs the concrete controller from the shared context and hands it its extra dependencies.
 * Its other steps cast the base widget back to that controller to pass on the session, game
 * actions, updates and option saves. A kind that lacks a step leaves it empty, and the manager
 * checks each step before calling it.
 */
#include "gamewindow/sidebarwidgetkinds.h"

#include "gamewindow/battlelistcontroller.h"
#include "gamewindow/preywidgetcontroller.h"
#include "gamewindow/skillswidgetcontroller.h"
#include "gamewindow/unjustifiedpointswidgetcontroller.h"
#include "gamewindow/vipwidgetcontroller.h"

namespace quelm::gamewindow
{

namespace
{

// The row of a kind whose controller is TController, with the kind's own steps filled in by the
// caller; the session and the options' save always go to the controller's own functions.
template <typename TController>
TSidebarWidgetKind
widgetKindOf(std::function<std::unique_ptr<TController>(const TSidebarWidgetKind::TContext&)> Create)
{
    TSidebarWidgetKind Kind;
    // The typed pointer converts to the base pointer here, so the manager stores every kind alike;
    // Create is moved into the lambda, so the row owns it.
    Kind.create = [Create = std::move(Create)](const TSidebarWidgetKind::TContext& Context)
    { return std::unique_ptr<TSidebarWidgetControllerBase>(Create(Context)); };
    // The static_cast is unchecked: the manager passes only the widget held at this kind's own
    // index, which this row's create made.
    Kind.setGameSession =
        [](TSidebarWidgetControllerBase& Widget, const std::shared_ptr<game::IGameSession>& pGameSession)
    { static_cast<TController&>(Widget).setGameSession(pGameSession); };
    return Kind;
}

} // namespace

TSidebarWidgetKind battleListWidgetKind()
{
    TSidebarWidgetKind Kind = widgetKindOf<TBattleListController>(
        [](const TSidebarWidgetKind::TContext& Context)
        {
            auto pController = std::make_unique<TBattleListController>(
                Context.pOptions, Context.pMouseMapper, Context.pGameWindowQuickItem, Context.pEngine);
            pController->setMenuHost(Context.menuHost);
            pController->setMouseCursorRegions(Context.pMouseCursorRegions);
            return pController;
        });
    Kind.handleGameAction =
        [](TSidebarWidgetControllerBase& Widget, const std::shared_ptr<input::IGameAction>& pGameAction)
    { static_cast<TBattleListController&>(Widget).handleGameAction(pGameAction); };
    Kind.triggerUpdate = [](TSidebarWidgetControllerBase& Widget)
    { static_cast<TBattleListController&>(Widget).triggerUpdate(); };
    Kind.saveWidgetOptions = [](TSidebarWidgetControllerBase& Widget)
    { static_cast<TBattleListController&>(Widget).saveWidgetOptions(); };
    // This flag makes the manager connect the controller's publishGameAction signal to its own
    // signal. Battle list and VIP also receive actions through handleGameAction.
    Kind.relaysGameActions = true;
    return Kind;
}

TSidebarWidgetKind skillsWidgetKind()
{
    TSidebarWidgetKind Kind = widgetKindOf<TSkillsWidgetController>(
        [](const TSidebarWidgetKind::TContext& Context)
        {
            auto pController = std::make_unique<TSkillsWidgetController>(
                Context.pOptions, Context.pGameWindowQuickItem, Context.pEngine);
            pController->setMenuHost(Context.menuHost);
            pController->setPremiumTimeStorage(Context.pPremiumTimeStorage);
            return pController;
        });
    // Skills neither receives nor relays game actions; on close its own saveWidgetOptions runs
    // instead of the manager storing a height.
    Kind.saveWidgetOptions = [](TSidebarWidgetControllerBase& Widget)
    { static_cast<TSkillsWidgetController&>(Widget).saveWidgetOptions(); };
    return Kind;
}

TSidebarWidgetKind vipWidgetKind()
{
    TSidebarWidgetKind Kind = widgetKindOf<TVipWidgetController>(
        [](const TSidebarWidgetKind::TContext& Context)
        {
            auto pController = std::make_unique<TVipWidgetController>(
                Context.pOptions, Context.pMouseMapper, Context.pEngine, Context.pGameWindowQuickItem);
            pController->setMenuHost(Context.menuHost);
            return pController;
        });
    Kind.handleGameAction =
        [](TSidebarWidgetControllerBase& Widget, const std::shared_ptr<input::IGameAction>& pGameAction)
    { static_cast<TVipWidgetController&>(Widget).handleGameAction(pGameAction); };
    Kind.saveWidgetOptions = [](TSidebarWidgetControllerBase& Widget)
    { static_cast<TVipWidgetController&>(Widget).saveWidgetOptions(); };
    Kind.relaysGameActions = true;
    return Kind;
}

TSidebarWidgetKind preyWidgetKind()
{
    TSidebarWidgetKind Kind = widgetKindOf<TPreyWidgetController>(
        [](const TSidebarWidgetKind::TContext& Context)
        {
            // Prey has no saveWidgetOptions step, so on close the manager writes its
            // keptContentHeight into the prey options itself.
            return std::make_unique<TPreyWidgetController>(Context.pOptions, Context.pGameWindowQuickItem,
                                                           Context.pEngine);
        });
    Kind.relaysGameActions = true;
    return Kind;
}

TSidebarWidgetKind unjustifiedPointsWidgetKind()
{
    // Unjustified points are closed with SaveOptions false and never store a height, so this row
    // needs only create and the session.
    return widgetKindOf<TUnjustifiedPointsWidgetController>(
        [](const TSidebarWidgetKind::TContext& Context)
        {
            return std::make_unique<TUnjustifiedPointsWidgetController>(Context.pGameWindowQuickItem,
                                                                        Context.pEngine);
        });
}

} // namespace quelm::gamewindow
