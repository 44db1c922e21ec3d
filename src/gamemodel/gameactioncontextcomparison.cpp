/*
 * Compares game action contexts by their type code, then reads the fields of the concrete class
 * through static casts. contextsEqual demands identical types. contextsMatch also accepts pairs
 * from a table of type groups that describe the same place in different detail, and for those it
 * compares only the map coordinate. Object appearance contexts get a second dispatch on their
 * sub-kind, because liquids must also agree on the liquid type.
 */
#include "gamemodel/gameactioncontextcomparison.h"

#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationnpcchatkeywordgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"

#include <algorithm>
#include <set>
#include <vector>

namespace quelm::input
{

namespace
{

// The cast has no runtime check, so callers must compare the type code first, and each code must
// belong to exactly one class.
template <typename TContext> const TContext& as(const std::shared_ptr<IGameActionContext>& pContext)
{
    // The kind has been checked by the caller; the kind fixes the class.
    return static_cast<const TContext&>(*pContext);
}

bool objectAppearanceTypesEqual(const std::shared_ptr<IGameActionContext>& pLeft,
                                const std::shared_ptr<IGameActionContext>& pRight)
{
    const auto& left = as<TObjectApperanceTypeGameActionContext>(pLeft);
    const auto& right = as<TObjectApperanceTypeGameActionContext>(pRight);
    // The sub-kinds must agree before the switch below may cast either side to the liquid class.
    if (left.getSubKind() != right.getSubKind())
    {
        return false;
    }
    switch (left.getSubKind())
    {
    case TObjectApperanceTypeGameActionContext::plainSubKind:
        return left.getAppearanceTypeID() == right.getAppearanceTypeID();
    case TObjectApperanceTypeGameActionContext::liquidSubKind:
        // Liquid contexts need both the liquid type and the appearance id to agree.
        return as<TLiquidObjectApperanceTypeGameActionContext>(pLeft).getLiquidType() ==
                   as<TLiquidObjectApperanceTypeGameActionContext>(pRight).getLiquidType() &&
               left.getAppearanceTypeID() == right.getAppearanceTypeID();
    // An unlisted sub-kind compares unequal, even to itself.
    default:
        return false;
    }
}

// Reads the coordinate from either map-field kind; any other type code falls through to the
// stack-position cast, so call this only for those two kinds.
worldmap::TWorldMapCoordinate coordinateOf(const std::shared_ptr<IGameActionContext>& pContext)
{
    if (pContext->getType() == GameActionContextWorldMapCoordinate)
    {
        return as<TLocationWorldMapCoordinateContext>(pContext).getCoordinate();
    }
    return as<TLocationWorldMapCoordinateWithStackPositionContext>(pContext).getCoordinate();
}

// The groups of kinds that name the same place in different detail.
const std::vector<std::set<std::int32_t>>& compatibleKindGroups()
{
    // Built once on first use. contextsMatch reads a map coordinate from both sides of any group
    // match, so only kinds that coordinateOf understands may be added here.
    static const std::vector<std::set<std::int32_t>> groups = {
        {GameActionContextWorldMapCoordinate, GameActionContextWorldMapCoordinateWithStackPosition}};
    return groups;
}

} // namespace

bool contextsEqual(const std::shared_ptr<IGameActionContext>& pLeft,
                   const std::shared_ptr<IGameActionContext>& pRight)
{
    // This check comes first so that every case below may cast both sides to the same class.
    if (!pLeft || !pRight || pLeft->getType() != pRight->getType())
    {
        return false;
    }
    switch (pLeft->getType())
    {
    case GameActionContextInventory:
        return as<TLocationInventoryGameActionContext>(pLeft).getInventorySlot() ==
               as<TLocationInventoryGameActionContext>(pRight).getInventorySlot();
    case GameActionContextContainerWithSlot:
    {
        const auto& left = as<TLocationContainerWithSlotGameActionContext>(pLeft);
        const auto& right = as<TLocationContainerWithSlotGameActionContext>(pRight);
        return left.getContainerID() == right.getContainerID() && left.getSlot() == right.getSlot();
    }
    // Battle list and world map contexts equal any other context of the same type; no fields are
    // compared.
    case GameActionContextBattleList:
    case GameActionContextWorldMap:
        return true;
    case GameActionContextUnknownLocation:
        return false;
    case GameActionContextNPCChatKeyword:
        return as<TLocationNPCChatKeywordGameActionContext>(pLeft).getKeyword() ==
               as<TLocationNPCChatKeywordGameActionContext>(pRight).getKeyword();
    case GameActionContextObjectAppearanceType:
        return objectAppearanceTypesEqual(pLeft, pRight);
    case GameActionContextCreature:
        return as<TObjectCreatureGameActionContext>(pLeft).getCreatureID() ==
               as<TObjectCreatureGameActionContext>(pRight).getCreatureID();
    case GameActionContextWorldMapCoordinate:
        // Both sides are plain map fields here, because the types were checked equal above.
        return coordinateOf(pLeft) == coordinateOf(pRight);
    case GameActionContextWorldMapCoordinateWithStackPosition:
        // The same coordinate with stack position 1 on one side and 2 on the other compares
        // unequal.
        return coordinateOf(pLeft) == coordinateOf(pRight) &&
               as<TLocationWorldMapCoordinateWithStackPositionContext>(pLeft).getStackPosition() ==
                   as<TLocationWorldMapCoordinateWithStackPositionContext>(pRight).getStackPosition();
    default:
        return false;
    }
}

bool contextsMatch(const std::shared_ptr<IGameActionContext>& pLeft,
                   const std::shared_ptr<IGameActionContext>& pRight)
{
    if (!pLeft || !pRight)
    {
        return false;
    }
    // For the same type this falls back to strict equality, so an unknown location still matches
    // nothing.
    if (pLeft->getType() == pRight->getType())
    {
        return contextsEqual(pLeft, pRight);
    }
    const auto& groups = compatibleKindGroups();
    // Different types match only if one group holds both, for example a plain field and a field
    // with a stack position.
    const bool compatible =
        std::any_of(groups.begin(), groups.end(),
                    [&](const std::set<std::int32_t>& Group)
                    { return Group.count(pLeft->getType()) != 0 && Group.count(pRight->getType()) != 0; });
    // The only group holds the two map-field kinds, which match on the coordinate alone.
    return compatible && coordinateOf(pLeft) == coordinateOf(pRight);
}

} // namespace quelm::input
