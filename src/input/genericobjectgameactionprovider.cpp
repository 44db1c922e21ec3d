/*
 * Builds the ordered lists of actions that a creature or an object offers, appending to the
 * caller's list and never clearing it. For an object the list runs look, inspect, open or use,
 * wrap, rotate, trade, move, target, lens help and finally the smart click. The smart click wraps
 * an action already built earlier in the same call rather than a copy of it. Creature lists draw
 * on the creature storage for target state and on three optional providers, each checked for null
 * before use.
 */
#include "input/genericobjectgameactionprovider.h"

#include "appearances/appearanceinstance.h"
#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactioninspectobject.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionmountplayer.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionopen.h"
#include "gamemodel/gameactionopeninnewwindow.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionreportcharacter.h"
#include "gamemodel/gameactionrequestoutfitsfromserver.h"
#include "gamemodel/gameactionrotate.h"
#include "gamemodel/gameactionshowlenshelp.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionunmountplayer.h"
#include "gamemodel/gameactionunwrap.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/gameactionwrap.h"
#include "gamemodel/icreaturegameactionprovider.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "input/genericchatgameactionprovider.h"

#include <QtCore/QRectF>

#include <stdexcept>

namespace quelm::input
{

namespace
{

// Creature types of the server.
constexpr quint8 npcCreatureType = 2;

// Lens-help kinds of things that have no lens-help id of their own.
constexpr std::int32_t otherCreatureLenshelp = 1000;
// appendObjectGameActions picks these two only for creature placeholders, by whether the creature
// is the player's own, and only when the object lies on a map field.
constexpr std::int32_t ownCharacterLenshelp = 1001;
// Used only when the appearance type's own lens-help id is 0 and the type is a container; any
// non-zero id of the type's own wins.
constexpr std::int32_t containerLenshelp = 1002;

// The default action of a plain click, as the appearance data gives it.
enum EPlayerAction : std::int32_t
{
    // None falls back to the look action, exactly as Look does.
    PlayerActionNone = 0,
    PlayerActionLook = 1,
    PlayerActionUse = 2,
    PlayerActionOpen = 3,
    // Becomes a walk to the field only when the object lies on a map field with stack position;
    // anywhere else it becomes the look action. Any value above 4 throws in
    // appendObjectGameActions.
    PlayerActionAutowalkHighlight = 4,
};

// Returns null when pObject is not a creature placeholder, and also when the placeholder's
// creature is not a TCreature.
std::shared_ptr<creatures::TCreature>
creatureOfPlaceholder(const std::shared_ptr<appearances::TAppearanceInstance>& pObject)
{
    const auto pPlaceholder =
        std::dynamic_pointer_cast<appearances::TCreaturePlaceholderAppearanceInstance>(pObject);
    if (!pPlaceholder)
    {
        return nullptr;
    }
    return std::dynamic_pointer_cast<creatures::TCreature>(pPlaceholder->creature());
}

// Unlike creatureOfPlaceholder, this is true for any placeholder, including one whose creature is
// null or is not a TCreature.
bool isPlaceholder(const std::shared_ptr<appearances::TAppearanceInstance>& pObject)
{
    return std::dynamic_pointer_cast<appearances::TCreaturePlaceholderAppearanceInstance>(pObject) != nullptr;
}

// The static_cast relies on getType() matching the concrete class. The returned pointer borrows
// from pLocation and stays valid only while that shared pointer lives.
const TLocationWorldMapCoordinateWithStackPositionContext*
mapFieldWithStackPosition(const std::shared_ptr<IGameActionContext>& pLocation)
{
    if (!pLocation || pLocation->getType() != GameActionContextWorldMapCoordinateWithStackPosition)
    {
        return nullptr;
    }
    return static_cast<const TLocationWorldMapCoordinateWithStackPositionContext*>(pLocation.get());
}

} // namespace

// The creature storage must not be null because it is dereferenced directly; the chat, party and
// inspect providers may be null and are skipped when they are.
TGenericObjectGameActionProvider::TGenericObjectGameActionProvider(
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<TGenericChatGameActionProvider> pChatProvider,
    std::shared_ptr<creatures::ICreatureGameActionProvider> pPartyProvider,
    std::shared_ptr<creatures::ICreatureGameActionProvider> pInspectPlayerProvider)
    : m_pCreatureStorage(std::move(pCreatureStorage)), m_pChatProvider(std::move(pChatProvider)),
      m_pPartyProvider(std::move(pPartyProvider)), m_pInspectPlayerProvider(std::move(pInspectPlayerProvider))
{
}

// Virtual so that a derived provider can look creatures up elsewhere; a null result is what marks
// an id as unknown to the callers.
std::shared_ptr<creatures::TCreature>
TGenericObjectGameActionProvider::creatureForId(std::uint32_t CreatureID) const
{
    return m_pCreatureStorage->getCreature(CreatureID);
}

void TGenericObjectGameActionProvider::appendCreatureGameActions(TGameActionList& GameActions,
                                                                 std::uint32_t CreatureID)
{
    const auto pCreature = creatureForId(CreatureID);
    if (pCreature)
    {
        const QString name = pCreature->getDisplayName();
        // The player's own character gets the outfit, mount or unmount, and prey actions. Any
        // other creature gets attack and follow instead, each turned into its stop form when that
        // creature is the current target.
        if (pCreature->isPlayerCreature())
        {
            GameActions.push_back(std::make_shared<TGameActionRequestOutfitsFromServer>());
            if (pCreature->isMounted())
            {
                GameActions.push_back(std::make_shared<TGameActionUnmountPlayer>());
            }
            else
            {
                GameActions.push_back(std::make_shared<TGameActionMountPlayer>());
            }
            GameActions.push_back(std::make_shared<TGameActionSimple>(GameActionOpenPreyDialog));
        }
        else
        {
            // For example, when the attack target is 42 and CreatureID is 42, the first action
            // appended is StopAttack rather than AttackCreature.
            const bool attacked = m_pCreatureStorage->getAttackTargetID() == CreatureID;
            const bool followed = m_pCreatureStorage->getFollowTargetID() == CreatureID;
            GameActions.push_back(std::make_shared<TGameActionCreature>(
                attacked ? GameActionStopAttack : GameActionAttackCreature, CreatureID));
            GameActions.push_back(std::make_shared<TGameActionCreature>(
                followed ? GameActionStopFollow : GameActionFollowCreature, CreatureID));
        }
        // Only other players get the chat name actions, when a chat provider exists, and the bot
        // report; the player's own character is left out.
        if (pCreature->isPlayerType() && !pCreature->isPlayerCreature())
        {
            if (m_pChatProvider)
            {
                m_pChatProvider->appendNameGameActions(GameActions, name);
            }
            GameActions.push_back(std::make_shared<TGameActionReportCharacter>(GameActionReportBot, name));
        }
        // Party and inspect actions apply to every player creature, the player's own character
        // included.
        if (pCreature->isPlayerType())
        {
            if (m_pPartyProvider)
            {
                m_pPartyProvider->appendGameActions(GameActions, CreatureID);
            }
            if (m_pInspectPlayerProvider)
            {
                m_pInspectPlayerProvider->appendGameActions(GameActions, CreatureID);
            }
        }
        GameActions.push_back(std::make_shared<TGameActionCreature>(GameActionCopyCreatureName, CreatureID));
        GameActions.push_back(std::make_shared<TGameActionTargetSelected>(
            std::make_shared<TLocationBattleListGameActionContext>(),
            std::make_shared<TObjectCreatureGameActionContext>(CreatureID)));
        GameActions.push_back(std::make_shared<TGameActionCreature>(GameActionLookAtCreature, CreatureID));
        // For a known creature the smart click is appended before the select action, so the select
        // action always ends the list.
        appendCreatureSmartClickAction(GameActions, *pCreature);
    }
    // Appended for every id. For an unknown id it carries 0 instead of the requested id, so a
    // lookup of 42 that fails gives a single SelectCreature with id 0.
    GameActions.push_back(
        std::make_shared<TGameActionCreature>(GameActionSelectCreature, pCreature ? CreatureID : 0));
}

void TGenericObjectGameActionProvider::appendCreatureSmartClickAction(TGameActionList& GameActions,
                                                                      const creatures::TCreature& Creature)
{
    std::shared_ptr<IGameAction> pDefault;
    const std::uint32_t creatureID = Creature.getID();
    // The own-character test runs first, so that character's creature type is never checked. The
    // NPC test decides between talking and the attack toggle used in the list above.
    if (Creature.isPlayerCreature())
    {
        pDefault = std::make_shared<TGameActionCreature>(GameActionLookAtCreature, creatureID);
    }
    else if (Creature.getType() == npcCreatureType)
    {
        pDefault = std::make_shared<TGameActionStartTalkingToNPC>(creatureID);
    }
    else
    {
        const bool attacked = m_pCreatureStorage->getAttackTargetID() == creatureID;
        pDefault = std::make_shared<TGameActionCreature>(
            attacked ? GameActionStopAttack : GameActionAttackCreature, creatureID);
    }
    GameActions.push_back(std::make_shared<TGameActionSmartClick>(pDefault));
}

// pObject and its appearance type must not be null. A liquid-container type whose instance is not
// a liquid instance still gets the liquid context, with liquid 0.
std::shared_ptr<IGameActionContext> TGenericObjectGameActionProvider::objectContextFor(
    const std::shared_ptr<appearances::TAppearanceInstance>& pObject) const
{
    const appearances::TAppearanceType& type = *pObject->appearanceType();
    if (type.m_Liquidcontainer)
    {
        const auto pLiquid = std::dynamic_pointer_cast<appearances::TLiquidObjectAppearanceInstance>(pObject);
        return std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(type.m_ID,
                                                                             pLiquid ? pLiquid->liquid() : 0);
    }
    return std::make_shared<TObjectApperanceTypeGameActionContext>(type.m_ID);
}

void TGenericObjectGameActionProvider::appendObjectGameActions(
    TGameActionList& GameActions, const std::shared_ptr<appearances::TAppearanceInstance>& pObject,
    const std::shared_ptr<IGameActionContext>& pLocation)
{
    const appearances::TAppearanceType& type = *pObject->appearanceType();
    const auto pObjectContext = objectContextFor(pObject);

    // pLook is kept so that a later default can reuse this same action object for the smart click.
    const auto pLook = std::make_shared<TGameActionLook>(pLocation, pObjectContext);
    GameActions.push_back(pLook);
    if (type.m_Take && !type.m_IgnoreLook)
    {
        GameActions.push_back(std::make_shared<TGameActionInspectObject>(pLocation));
    }

    std::shared_ptr<IGameAction> pUse;
    // pUse holds the action that counts as "use" for the smart click. It is the open action for a
    // container, use-with for a multiuse type, and plain use otherwise, checked in that order.
    if (type.m_Container)
    {
        auto pOpen = std::make_shared<TGameActionOpen>(pLocation, pObjectContext);
        auto pOpenInNewWindow = std::make_shared<TGameActionOpenInNewWindow>(pLocation, pObjectContext);
        GameActions.push_back(pOpen);
        GameActions.push_back(pOpenInNewWindow);
        // In a backpack a container opens in place of its parent; elsewhere in a window of its own.
        const bool inContainer = pLocation && pLocation->getType() == GameActionContextContainerWithSlot;
        // Both open actions are listed either way. From a container slot pUse is the in-place
        // open; from a map field or anywhere else it is the open in a new window.
        pUse = inContainer ? std::static_pointer_cast<IGameAction>(pOpen) : pOpenInNewWindow;
    }
    else if (type.m_Multiuse)
    {
        // Multiuse types are offered use-with only and never a plain use.
        pUse = std::make_shared<TGameActionUseWith>(pLocation, pObjectContext);
        GameActions.push_back(pUse);
    }
    else
    {
        pUse = std::make_shared<TGameActionUse>(pLocation, pObjectContext);
        GameActions.push_back(pUse);
    }

    // A type with both flags set gets only the wrap action.
    if (type.m_Wrap)
    {
        GameActions.push_back(std::make_shared<TGameActionWrap>(pLocation, pObjectContext));
    }
    else if (type.m_Unwrap)
    {
        GameActions.push_back(std::make_shared<TGameActionUnwrap>(pLocation, pObjectContext));
    }
    if (type.m_Rotate)
    {
        GameActions.push_back(std::make_shared<TGameActionRotate>(pLocation, pObjectContext));
    }
    if (type.m_Take && !type.m_Unmove)
    {
        GameActions.push_back(std::make_shared<TGameActionPlayerTradeItem>(pLocation, pObjectContext, 0));
    }

    // The move carries the whole stack, so a cumulative instance with count 25 moves 25. A
    // non-cumulative type, or a cumulative type whose instance is not a cumulative instance, moves
    // 1.
    std::int32_t amount = 1;
    if (type.m_Cumulative)
    {
        const auto pCumulative =
            std::dynamic_pointer_cast<appearances::TCumulativeObjectAppearanceInstance>(pObject);
        amount = pCumulative ? pCumulative->count() : 1;
    }
    GameActions.push_back(std::make_shared<TGameActionMoveObject>(pLocation, pObjectContext, amount));

    const auto pCreature = creatureOfPlaceholder(pObject);
    // A non-player creature is targeted by its id. The player's own placeholder and every plain
    // object keep the appearance-type context.
    std::shared_ptr<IGameActionContext> pTarget = pObjectContext;
    if (pCreature && !pCreature->isPlayerCreature())
    {
        pTarget = std::make_shared<TObjectCreatureGameActionContext>(pCreature->getID());
    }
    GameActions.push_back(std::make_shared<TGameActionTargetSelected>(pLocation, pTarget));

    // pField is null for every location other than a map field with stack position. It is used
    // again below for the walk default.
    const auto* pField = mapFieldWithStackPosition(pLocation);
    if (pField)
    {
        std::int32_t lenshelp = type.m_LenshelpID;
        // Placeholders ignore the type's own lens-help id. An unresolved creature counts as
        // another creature and gets 1000.
        if (isPlaceholder(pObject))
        {
            lenshelp =
                pCreature && pCreature->isPlayerCreature() ? ownCharacterLenshelp : otherCreatureLenshelp;
        }
        else if (lenshelp == 0 && type.m_Container)
        {
            lenshelp = containerLenshelp;
        }
        // Nothing is appended while the id is still 0, for example for a non-container type with
        // lens-help id 0.
        if (lenshelp != 0)
        {
            GameActions.push_back(
                std::make_shared<TGameActionShowLenshelp>(lenshelp, pField->getCoordinate(), QRectF()));
        }
    }

    std::shared_ptr<IGameAction> pDefault;
    // An explicit default from the appearance data takes precedence over both the placeholder rule
    // and the usable rule below.
    if (type.m_HasDefaultAction)
    {
        switch (type.m_DefaultAction)
        {
        case PlayerActionNone:
        case PlayerActionLook:
            pDefault = pLook;
            break;
        case PlayerActionUse:
        case PlayerActionOpen:
            pDefault = pUse;
            break;
        case PlayerActionAutowalkHighlight:
            if (pField)
            {
                pDefault = createMoveToCoordinateGameAction(pField->getCoordinate(), true);
            }
            else
            {
                pDefault = pLook;
            }
            break;
        default:
            throw std::logic_error(
                "missing case statement (pObjectAppearanceInstance->appearanceType().defaultAction())");
        }
    }
    else if (isPlaceholder(pObject))
    {
        // Here the creature smart click is appended directly and pDefault stays null, so no second
        // smart click follows. A placeholder with no resolved creature gets no smart click at all.
        if (pCreature)
        {
            appendCreatureSmartClickAction(GameActions, *pCreature);
        }
    }
    else
    {
        // For a usable container this picks one of the two open actions chosen above; any type
        // that is not usable defaults to look.
        pDefault = type.m_Usable ? pUse : pLook;
    }
    if (pDefault)
    {
        GameActions.push_back(std::make_shared<TGameActionSmartClick>(pDefault));
    }
}

} // namespace quelm::input
