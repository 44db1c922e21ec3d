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

std::int32_t containerZ(const ContainerObjectPosition& container)
{
    switch (container.slot_selector_case())
    {
    case ContainerObjectPosition::kSlot254:
        return container.slot_254() ? 254 : 0;
    case ContainerObjectPosition::kSlot255:
        return container.slot_255() ? 255 : 0;
    case ContainerObjectPosition::kSlot:
        return static_cast<std::int32_t>(container.slot());
    default:
        return 0;
    }
}

} // namespace

::shared::TCoordinate
TProtobufObjectPositionHelper::toWorldMapCoordinate(const ObjectPosition& position) const
{
    switch (position.location_case())
    {
    case ObjectPosition::kWorldmapPosition:
    {
        const auto& coordinate = position.worldmap_position().position();
        return {static_cast<std::int32_t>(coordinate.x()), static_cast<std::int32_t>(coordinate.y()),
                static_cast<std::int32_t>(coordinate.z())};
    }
    case ObjectPosition::kInventoryPosition:
        return {NotOnTheMapX, static_cast<std::int32_t>(position.inventory_position().slot()), 0};
    case ObjectPosition::kContainerPosition:
    {
        const ContainerObjectPosition& container = position.container_position();
        return {NotOnTheMapX, FirstContainerY + static_cast<std::int32_t>(container.container_id()),
                containerZ(container)};
    }
    case ObjectPosition::kUnknownLocation:
        if (position.unknown_location())
        {
            return {NotOnTheMapX, 0, 0};
        }
        return {0, 0, 0};
    default:
        return {0, 0, 0};
    }
}

std::uint32_t objectStackPosition(const ObjectPosition& position, const ObjectIdentifier& object)
{
    switch (position.location_case())
    {
    case ObjectPosition::kWorldmapPosition:
        return position.worldmap_position().stack_position();
    case ObjectPosition::kContainerPosition:
        return position.container_position().slot_selector_case() == ContainerObjectPosition::kSlot
                   ? position.container_position().slot()
                   : 0;
    case ObjectPosition::kInventoryPosition:
        return static_cast<std::uint32_t>(position.inventory_position().slot());
    case ObjectPosition::kUnknownLocation:
        return position.unknown_location() && object.has_data() ? object.data() : 0;
    default:
        return 0;
    }
}

} // namespace quelm::protocol
