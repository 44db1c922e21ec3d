/*
 * Answers two questions for the world-map view: which game actions apply at a pixel, and which map
 * instance an action would act on so it can be highlighted. gameActionsAt asks the picker for the
 * top object at the point and asks the generic object provider for look, use, use-with, move and
 * creature actions of the picked targets. It filters each set through the code lists below, picks
 * one smart click by a fixed priority, and appends the lists in a set order.
 * highlightTargetOfGameAction works the other way: it reads an action's location context, creature
 * ID or walk target back into a storage or creature-placeholder instance, unwrapping smart clicks
 * first. The only state is the picker, the object provider and the bug-report flag.
 */
#include "input/worldmapgameactionprovider.h"

#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "creatures/creature.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionbrowsefield.h"
#include "gamemodel/gameactioncontextmenu.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionreportmapbug.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/movementintenttargetcoordinate.h"
#include "input/gameactionselection.h"
#include "input/genericobjectgameactionprovider.h"
#include "worldmap/worldmappicker.h"
#include "worldmap/worldmapstorage.h"

#include <QtGui/QColor>

#include <algorithm>
#include <optional>

namespace quelm::worldmap
{

namespace
{

using input::IGameAction;
using input::IGameActionContext;
using input::TGameActionList;

// The default action of a plain click, as the appearance data gives it.
constexpr qint32 PlayerActionNone = 0;
// Besides PlayerActionNone, the only default action these rules read. Fields with it still count
// as plain ground, and a walk is highlighted only when its target carries it.
constexpr qint32 PlayerActionAutowalkHighlight = 4;

// Codes kept from the look target's actions by selectGameActionsInOrder. The smart-click code is
// in the list so gameActionsAt can choose the object's smart click; removeSmartClicks strips it
// afterwards.
const std::vector<int> LookCodes = {input::GameActionLook, input::GameActionInspectObject,
                                    input::GameActionShowLenshelp, input::GameActionSmartClick};
// Codes kept from the use target's actions. As with LookCodes, the smart click is kept only long
// enough to be chosen and is then removed.
const std::vector<int> UseCodes = {input::GameActionUse,
                                   input::GameActionUseWith,
                                   input::GameActionOpenInNewWindow,
                                   input::GameActionWrap,
                                   input::GameActionUnwrap,
                                   input::GameActionRotate,
                                   input::GameActionPlayerTradeItem,
                                   input::GameActionSmartClick};
// Use-with offers only the target-selected action, and only when the pick has a use-with target.
const std::vector<int> UseWithCodes = {input::GameActionTargetSelected};
// Move offers only the move-object action, and only when the pick has a move target.
const std::vector<int> MoveCodes = {input::GameActionMoveObject};

// A null instance, a missing appearance type or a type without a default action all give
// PlayerActionNone.
qint32 defaultActionOf(const TWorldMapField::TInstance& pInstance)
{
    const appearances::TAppearanceType* pType = pInstance ? pInstance->appearanceType() : nullptr;
    return pType && pType->m_HasDefaultAction ? pType->m_DefaultAction : PlayerActionNone;
}

// True for ground with no default action or the autowalk-highlight one. A look click on such
// ground may be turned into a walk.
bool isPlainGround(const TWorldMapField::TInstance& pInstance)
{
    const qint32 action = defaultActionOf(pInstance);
    return action == PlayerActionNone || action == PlayerActionAutowalkHighlight;
}

// Null when the action is null or not a smart click, so callers can test the result directly.
std::shared_ptr<IGameAction> wrappedAction(const std::shared_ptr<IGameAction>& pSmartClick)
{
    const auto* pWrapper = dynamic_cast<const input::TGameActionSmartClick*>(pSmartClick.get());
    return pWrapper ? pWrapper->getWrappedGameAction() : nullptr;
}

// False for a null action, for a non-smart-click, or for a wrapper whose inner action is null.
bool wrapsType(const std::shared_ptr<IGameAction>& pSmartClick, std::int32_t Type)
{
    const auto pWrapped = wrappedAction(pSmartClick);
    return pWrapped && pWrapped->getType() == Type;
}

// A smart click whose wrapped action is a walk to the given coordinate.
std::shared_ptr<IGameAction> smartClickWalkTo(const TWorldMapCoordinate& Coordinate)
{
    return std::make_shared<input::TGameActionSmartClick>(
        input::createMoveToCoordinateGameAction(Coordinate, true));
}

// Erase-remove keeps the order of the remaining actions; null entries are kept.
void removeSmartClicks(TGameActionList& Actions)
{
    Actions.erase(std::remove_if(Actions.begin(), Actions.end(),
                                 [](const std::shared_ptr<IGameAction>& pAction)
                                 { return pAction && pAction->getType() == input::GameActionSmartClick; }),
                  Actions.end());
}

// Appends in order, so the block order of the result follows the call order.
void append(TGameActionList& Actions, const TGameActionList& More)
{
    Actions.insert(Actions.end(), More.begin(), More.end());
}

// Null when there is no placeholder or when its creature is not a TCreature.
std::shared_ptr<creatures::TCreature> creatureOf(const TWorldMapStorage::TPlaceholder& pPlaceholder)
{
    return pPlaceholder ? std::dynamic_pointer_cast<creatures::TCreature>(pPlaceholder->creature()) : nullptr;
}

// The coordinate of a location context that names a map field, if it does.
std::optional<TWorldMapCoordinate> mapFieldCoordinate(const std::shared_ptr<IGameActionContext>& pLocation)
{
    if (!pLocation)
    {
        return std::nullopt;
    }
    // Only the two world-map location kinds carry a coordinate; any other context kind gives none.
    switch (pLocation->getType())
    {
    case input::GameActionContextWorldMapCoordinate:
        return static_cast<const input::TLocationWorldMapCoordinateContext&>(*pLocation).getCoordinate();
    case input::GameActionContextWorldMapCoordinateWithStackPosition:
        return static_cast<const input::TLocationWorldMapCoordinateWithStackPositionContext&>(*pLocation)
            .getCoordinate();
    default:
        return std::nullopt;
    }
}

const appearances::TWorldMapAppearanceInstance*
instanceAtStackPosition(const std::shared_ptr<IGameActionContext>& pLocation, const TWorldMapStorage& Storage)
{
    // Only the stack-position kind names a single instance; a plain coordinate context gives null.
    if (!pLocation || pLocation->getType() != input::GameActionContextWorldMapCoordinateWithStackPosition)
    {
        return nullptr;
    }
    const auto& location =
        static_cast<const input::TLocationWorldMapCoordinateWithStackPositionContext&>(*pLocation);
    // The pointer belongs to the storage, or is null when nothing lies at that stack position.
    return Storage.instancePointerAt(location.getCoordinate(), location.getStackPosition());
}

// The look target of the stored field; none for (0, 0, 0), a missing field or a field without one.
TWorldMapField::TInstance lookTargetAt(const TWorldMapCoordinate& Coordinate, const TWorldMapStorage& Storage)
{
    if (Coordinate == TWorldMapCoordinate(0, 0, 0))
    {
        return nullptr;
    }
    const auto pField = Storage.field(Coordinate);
    // lookTarget() is a stack-position/instance pair; only the instance is wanted here.
    return pField ? pField->lookTarget().second : nullptr;
}

} // namespace

TWorldMapGameActionProvider::TWorldMapGameActionProvider(
    std::shared_ptr<TWorldMapPicker> pPicker,
    std::shared_ptr<input::TGenericObjectGameActionProvider> pObjectProvider)
    : m_pPicker(std::move(pPicker)), m_pObjectProvider(std::move(pObjectProvider))
{
}

TWorldMapGameActionProvider::~TWorldMapGameActionProvider() = default;

TGameActionList TWorldMapGameActionProvider::gameActionsAt(const QPoint& Point) const
{
    // With nothing picked, the result holds only the creature actions for creature ID 0, meaning
    // no creature under the point, and no walk.
    TGameActionList creatureList;
    const auto pick = m_pPicker->topObjectAt(Point);
    if (!pick)
    {
        m_pObjectProvider->appendCreatureGameActions(creatureList, 0);
        return creatureList;
    }

    TGameActionList result;
    TGameActionList lookList;
    TGameActionList useList;
    TGameActionList moveList;
    TGameActionList useWithList;
    std::shared_ptr<IGameAction> pSmartClick;
    // Whenever something is picked, the list starts with a walk to the centre floor's coordinate,
    // even when the picked field lies on another floor.
    result.push_back(input::createMoveToCoordinateGameAction(pick->m_CentreFloorCoordinate, true));

    if (pick->m_Lightness == 0)
    {
        // Nothing can be seen there: a plain click says so instead of acting on what is hidden.
        const auto pMessage = std::make_shared<input::TGameActionAddTextMessage>(
            input::GameActionShowMessageBeneathMapCentre, qtTrId("you_see_nothing"), QColor(Qt::green));
        result.push_back(pMessage);
        pSmartClick = std::make_shared<input::TGameActionSmartClick>(pMessage);
        // ID 0 here, so a dark point offers no creature-specific actions.
        m_pObjectProvider->appendCreatureGameActions(creatureList, 0);
    }
    else
    {
        // A lit pick without a look target yields only the walk: no smart click, no creature
        // actions and no context menu.
        if (!pick->m_LookTarget.second)
        {
            return result;
        }
        // When the pick has no separate use target, use actions come from the look target.
        const TWorldMapField::TTarget& useTarget =
            pick->m_UseTarget.second ? pick->m_UseTarget : pick->m_LookTarget;
        // Each target's actions get a location context made of the picked coordinate and that
        // target's stack position. This is the context instanceAtStackPosition later reads to
        // highlight the exact instance.
        const auto offered =
            [this, &pick](const TWorldMapField::TTarget& Target, const std::vector<int>& Codes)
        {
            TGameActionList actions;
            m_pObjectProvider->appendObjectGameActions(
                actions, Target.second,
                std::make_shared<input::TLocationWorldMapCoordinateWithStackPositionContext>(
                    pick->m_Coordinate, Target.first));
            return input::selectGameActionsInOrder(actions, Codes);
        };
        lookList = offered(pick->m_LookTarget, LookCodes);
        useList = offered(useTarget, UseCodes);
        if (pick->m_UseWithTarget.second)
        {
            useWithList = offered(pick->m_UseWithTarget, UseWithCodes);
        }
        if (pick->m_MoveTarget.second)
        {
            moveList = offered(pick->m_MoveTarget, MoveCodes);
        }

        // Browsing addresses the whole field, so its context has no stack position.
        result.push_back(std::make_shared<input::TGameActionBrowseField>(
            std::make_shared<input::TLocationWorldMapCoordinateContext>(pick->m_Coordinate)));
        // Controlled by setCanReportBugs; off by default.
        if (m_CanReportBugs)
        {
            result.push_back(std::make_shared<input::TGameActionReportMapBug>(pick->m_Coordinate));
        }

        // The creature is taken from the exact hit test, not from the top object. Without a
        // creature, ID 0 goes to the provider.
        const auto pCreatureUnderPoint = creatureOf(m_pPicker->hitTest(Point));
        m_pObjectProvider->appendCreatureGameActions(creatureList,
                                                     pCreatureUnderPoint ? pCreatureUnderPoint->getID() : 0);
        result.push_back(std::make_shared<input::TGameActionContextMenu>());

        std::shared_ptr<IGameAction> pCreatureLook;
        if (pick->m_Coordinate.z != pick->m_CentreFloorCoordinate.z)
        {
            // Seen through a gap of an upper floor: a click walks on the floor in view.
            pSmartClick = smartClickWalkTo(pick->m_CentreFloorCoordinate);
        }
        else
        {
            // Priority on the centre floor is creature smart click first, then use, then look. A
            // creature click that only looks at the creature is set aside in pCreatureLook, so a
            // use or look on the field wins; it can come back below for the player's own
            // character.
            pSmartClick = input::findGameActionByType(creatureList, input::GameActionSmartClick);
            if (wrapsType(pSmartClick, input::GameActionLookAtCreature))
            {
                pCreatureLook = pSmartClick;
                pSmartClick = nullptr;
            }
            if (!pSmartClick)
            {
                pSmartClick = input::findGameActionByType(useList, input::GameActionSmartClick);
                // A use passes down through liquid pools and creatures and may address what no look
                // names; a click that looks names the field's look target, the one it highlights.
                const auto pLook = input::findGameActionByType(lookList, input::GameActionLook);
                if (wrapsType(pSmartClick, input::GameActionLook) && pLook)
                {
                    pSmartClick = std::make_shared<input::TGameActionSmartClick>(pLook);
                }
            }
            if (!pSmartClick)
            {
                pSmartClick = input::findGameActionByType(lookList, input::GameActionSmartClick);
            }
        }
        // The lists are stripped after the choice, so the only smart click in the result is the
        // one in pSmartClick. moveList and useWithList come from code lists without the
        // smart-click code.
        removeSmartClicks(creatureList);
        removeSmartClicks(useList);
        removeSmartClicks(lookList);

        // A look click turns into a walk when both the use and look targets are plain ground and
        // the field is not Blocked. For example, clicking an empty walkable tile whose instances
        // have default action 0 walks to the picked coordinate instead of describing the ground.
        if (wrapsType(pSmartClick, input::GameActionLook) && isPlainGround(useTarget.second) &&
            isPlainGround(pick->m_LookTarget.second) && pick->m_Walkability != TWorldMapField::Blocked)
        {
            pSmartClick = smartClickWalkTo(pick->m_Coordinate);
        }

        // A click on the own character would walk onto its own field; it looks at it instead.
        if (pCreatureLook && pSmartClick && pCreatureUnderPoint && pCreatureUnderPoint->isPlayerCreature())
        {
            const auto pWalk =
                std::dynamic_pointer_cast<input::TGameActionPlayerMovementIntent>(wrappedAction(pSmartClick));
            const auto pTarget =
                pWalk ? std::dynamic_pointer_cast<input::TMovementIntentTargetCoordinate>(pWalk->getIntent())
                      : nullptr;
            // Only a walk that would end exactly on the player's position is replaced by the look;
            // a walk to any other field stays.
            if (pTarget && pTarget->getTarget() == pCreatureUnderPoint->getPosition())
            {
                pSmartClick = pCreatureLook;
            }
        }
    }

    // Final order: walk, then either the dark-field message or browse/report/context-menu, then
    // the smart click, then look, use, move, use-with and creature actions.
    if (pSmartClick)
    {
        result.push_back(pSmartClick);
    }
    append(result, lookList);
    append(result, useList);
    append(result, moveList);
    append(result, useWithList);
    append(result, creatureList);
    return result;
}

const appearances::TWorldMapAppearanceInstance*
TWorldMapGameActionProvider::highlightTargetOfGameAction(const std::shared_ptr<IGameAction>& pGameAction,
                                                         const TWorldMapStorage& Storage) const
{
    if (!pGameAction)
    {
        return nullptr;
    }
    // Resolves a creature by ID through the object provider. Null when the creature is unknown;
    // the instance belongs to the creature.
    const auto placeholderOf =
        [this](std::uint32_t CreatureID) -> const appearances::TWorldMapAppearanceInstance*
    {
        const auto pCreature = m_pObjectProvider->creatureForId(CreatureID);
        return pCreature ? pCreature->getPlaceholderInstance().get() : nullptr;
    };
    const IGameAction* pAction = pGameAction.get();
    switch (pAction->getType())
    {
    // These use-kind actions highlight the instance at their location's stack position; a location
    // of another kind gives null.
    case input::GameActionUse:
    case input::GameActionWrap:
    case input::GameActionUnwrap:
    case input::GameActionOpen:
    case input::GameActionOpenInNewWindow:
    {
        // The cast is checked because the type code alone does not guarantee the class; a mismatch
        // gives null.
        const auto* pUse = dynamic_cast<const input::TGameActionUse*>(pAction);
        return pUse ? instanceAtStackPosition(pUse->getLocationContext(), Storage) : nullptr;
    }
    case input::GameActionUseWith:
    {
        const auto* pUseWith = dynamic_cast<const input::TGameActionUseWith*>(pAction);
        if (!pUseWith)
        {
            return nullptr;
        }
        // Once a target is chosen, the target is highlighted; before that, the object being used
        // is.
        return instanceAtStackPosition(pUseWith->hasTarget() ? pUseWith->getTargetLocationContext()
                                                             : pUseWith->getLocationContext(),
                                       Storage);
    }
    case input::GameActionUseOnCreature:
    {
        const auto* pUse = dynamic_cast<const input::TGameActionUseOnCreature*>(pAction);
        return pUse ? placeholderOf(pUse->getCreatureID()) : nullptr;
    }
    // These creature actions all derive from TGameActionCreature and share one creature-ID lookup.
    case input::GameActionLookAtCreature:
    case input::GameActionAttackCreature:
    case input::GameActionStopAttack:
    case input::GameActionFollowCreature:
    case input::GameActionStopFollow:
    case input::GameActionSelectCreature:
    case input::GameActionCopyCreatureName:
    {
        const auto* pCreatureAction = dynamic_cast<const input::TGameActionCreature*>(pAction);
        return pCreatureAction ? placeholderOf(pCreatureAction->getCreatureID()) : nullptr;
    }
    case input::GameActionStartTalkingToNPC:
    {
        const auto* pTalk = dynamic_cast<const input::TGameActionStartTalkingToNPC*>(pAction);
        return pTalk ? placeholderOf(pTalk->getCreatureID()) : nullptr;
    }
    case input::GameActionLook:
    {
        const auto* pLook = dynamic_cast<const input::TGameActionLook*>(pAction);
        // A look highlights the field's look target, found from either map location kind, rather
        // than a stack instance, so the highlight matches what the look names.
        const auto coordinate = pLook ? mapFieldCoordinate(pLook->getLocationContext()) : std::nullopt;
        // The field keeps the instance alive after the returned shared pointer is gone.
        return coordinate ? lookTargetAt(*coordinate, Storage).get() : nullptr;
    }
    case input::GameActionPlayerMovementIntent:
    {
        const auto* pWalk = dynamic_cast<const input::TGameActionPlayerMovementIntent*>(pAction);
        const auto pTarget =
            pWalk ? std::dynamic_pointer_cast<input::TMovementIntentTargetCoordinate>(pWalk->getIntent())
                  : nullptr;
        const auto pInstance = pTarget ? lookTargetAt(pTarget->getTarget(), Storage) : nullptr;
        // A walk highlights its destination only when the destination's look target has the
        // autowalk-highlight default action; other walks highlight nothing.
        return defaultActionOf(pInstance) == PlayerActionAutowalkHighlight ? pInstance.get() : nullptr;
    }
    case input::GameActionSmartClick:
        // Recurses once per wrapper layer; a smart click with a null inner action ends at the null
        // check.
        return highlightTargetOfGameAction(wrappedAction(pGameAction), Storage);
    default:
        return nullptr;
    }
}

} // namespace quelm::worldmap
