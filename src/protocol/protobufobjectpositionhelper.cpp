/*
 * Maps where an object is to the coordinate and the stack byte that client messages put around an
 * object id. World map places pass their x, y and z through unchanged, inventory and container
 * places put 0xFFFF in x and carry the slot or container in y and z, and an unknown place becomes
 * (0xFFFF, 0, 0) only when its flag is set. Location cases not handled here come out as all zeros.
 */
#include "protocol/protobufobjectpositionhelper.h"

#include "quelmprotobuf/messages-common.pb.h"

namespace quelm::protocol
{

using quelm::protobuf::protocol::ContainerObjectPosition;
using quelm::protobuf::protocol::ObjectIdentifier;
using quelm::protobuf::protocol::ObjectPosition;

namespace
{

constexpr std::int32_t NotOnTheMapX = 0xFFFF;
constexpr std::int32_t FirstContainerY = 0x40;

// The z of a container place is the chosen slot. The 254 and 255 selectors count only when their
// boolean is true and give 0 otherwise, as an unset selector does.
std::int32_t containerZ(const ContainerObjectPosition& Container)
{
    switch (Container.slot_selector_case())
    {
    case ContainerObjectPosition::kSlot254:
        return Container.slot_254() ? 254 : 0;
    case ContainerObjectPosition::kSlot255:
        return Container.slot_255() ? 255 : 0;
    case ContainerObjectPosition::kSlot:
        return static_cast<std::int32_t>(Container.slot());
    default:
        return 0;
    }
}

} // namespace

::shared::TCoordinate
TProtobufObjectPositionHelper::toWorldMapCoordinate(const ObjectPosition& Position) const
{
    switch (Position.location_case())
    {
    case ObjectPosition::kWorldmapPosition:
    {
        const auto& coordinate = Position.worldmap_position().position();
        return {static_cast<std::int32_t>(coordinate.x()), static_cast<std::int32_t>(coordinate.y()),
                static_cast<std::int32_t>(coordinate.z())};
    }
    case ObjectPosition::kInventoryPosition:
        return {NotOnTheMapX, static_cast<std::int32_t>(Position.inventory_position().slot()), 0};
    case ObjectPosition::kContainerPosition:
    {
        const ContainerObjectPosition& container = Position.container_position();
        // Containers are numbered from y 0x40 upwards. For example, container_id 3 with slot 5
        // gives (0xFFFF, 0x43, 5).
        return {NotOnTheMapX, FirstContainerY + static_cast<std::int32_t>(container.container_id()),
                containerZ(container)};
    }
    case ObjectPosition::kUnknownLocation:
        if (Position.unknown_location())
        {
            return {NotOnTheMapX, 0, 0};
        }
        return {0, 0, 0};
    default:
        return {0, 0, 0};
    }
}

std::uint32_t objectStackPosition(const ObjectPosition& Position, const ObjectIdentifier& Object)
{
    switch (Position.location_case())
    {
    case ObjectPosition::kWorldmapPosition:
        return Position.worldmap_position().stack_position();
    case ObjectPosition::kContainerPosition:
        // Only an explicit slot counts as the stack byte in a container. The 254 and 255 selectors
        // give 0 here, although containerZ turns them into z 254 or 255.
        return Position.container_position().slot_selector_case() == ContainerObjectPosition::kSlot
                   ? Position.container_position().slot()
                   : 0;
    case ObjectPosition::kInventoryPosition:
        return static_cast<std::uint32_t>(Position.inventory_position().slot());
    case ObjectPosition::kUnknownLocation:
        // At an unknown place the object's data stands in for the stack byte, and it is 0 when the
        // flag is unset or the object has no data.
        return Position.unknown_location() && Object.has_data() ? Object.data() : 0;
    default:
        return 0;
    }
}

} // namespace quelm::protocol
