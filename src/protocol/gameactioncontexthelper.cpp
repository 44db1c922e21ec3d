/*
 * Fills protobuf object positions and identifiers from game action contexts. Each function reads
 * the context's type code and downcasts with static_cast to the class that code stands for, so
 * type code and class must agree. A null context or an unhandled type leaves the message as it
 * was.
 */
#include "protocol/gameactioncontexthelper.h"

#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "protocol/protocolconversions.h"
#include "quelmprotobuf/messages-common.pb.h"

#include <stdexcept>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;
using namespace quelm::input;

namespace
{

// The container position's own cases for the whole container (254) and its location (255).
constexpr std::int32_t wholeContainerSlot = 254;
constexpr std::int32_t containerLocationSlot = 255;

// Writes the container id first, then exactly one of the three slot fields of the container
// position.
void fillContainerPosition(const TLocationContainerWithSlotGameActionContext& Context,
                           pb::ContainerObjectPosition& Container)
{
    Container.set_container_id(Context.getContainerID());
    switch (Context.getSlot())
    {
    case containerLocationSlot:
        Container.set_slot_255(true);
        break;
    case wholeContainerSlot:
        Container.set_slot_254(true);
        break;
    default:
        // Any other slot number is sent as an ordinary slot.
        Container.set_slot(static_cast<std::uint32_t>(Context.getSlot()));
        break;
    }
}

} // namespace

void TGameActionContextHelper::fillObjectPosition(const std::shared_ptr<IGameActionContext>& pContext,
                                                  pb::ObjectPosition& Position) const
{
    if (!pContext)
    {
        return;
    }
    // Each case writes into one branch of the position, and the mutable accessor creates that
    // branch when it is first used.
    switch (pContext->getType())
    {
    case GameActionContextInventory:
    {
        const std::int32_t slot =
            static_cast<const TLocationInventoryGameActionContext&>(*pContext).getInventorySlot();
        // The check comes before mutable_inventory_position, so a refused slot does not create an
        // empty inventory position.
        if (!pb::InventorySlot_IsValid(slot))
        {
            throw std::invalid_argument("Invalid enum value");
        }
        Position.mutable_inventory_position()->set_slot(static_cast<pb::InventorySlot>(slot));
        break;
    }
    case GameActionContextContainerWithSlot:
        fillContainerPosition(static_cast<const TLocationContainerWithSlotGameActionContext&>(*pContext),
                              *Position.mutable_container_position());
        break;
    // The unknown location carries no data beyond this flag.
    case GameActionContextUnknownLocation:
        Position.set_unknown_location(true);
        break;
    case GameActionContextWorldMapCoordinate:
        setProtobufCoordinate(
            *Position.mutable_worldmap_position()->mutable_position(),
            static_cast<const TLocationWorldMapCoordinateContext&>(*pContext).getCoordinate());
        break;
    // Like the plain coordinate case, but the stack position is also set on the same world map
    // position.
    case GameActionContextWorldMapCoordinateWithStackPosition:
    {
        const auto& context =
            static_cast<const TLocationWorldMapCoordinateWithStackPositionContext&>(*pContext);
        pb::WorldmapObjectPosition& worldMap = *Position.mutable_worldmap_position();
        setProtobufCoordinate(*worldMap.mutable_position(), context.getCoordinate());
        worldMap.set_stack_position(context.getStackPosition());
        break;
    }
    default:
        break;
    }
}

void TGameActionContextHelper::fillObjectIdentifier(const std::shared_ptr<IGameActionContext>& pContext,
                                                    pb::ObjectIdentifier& Identifier) const
{
    // Only an object appearance type context names an object; any other kind writes no identifier.
    if (!pContext || pContext->getType() != GameActionContextObjectAppearanceType)
    {
        return;
    }
    const auto& context = static_cast<const TObjectApperanceTypeGameActionContext&>(*pContext);
    Identifier.set_id(context.getAppearanceTypeID());
    // isLiquid selects the liquid subclass, whose liquid type goes into the data field; other
    // objects leave data unset.
    if (context.isLiquid())
    {
        Identifier.set_data(
            static_cast<const TLiquidObjectApperanceTypeGameActionContext&>(context).getLiquidType());
    }
}

} // namespace quelm::protocol
