#pragma once

#include "shared/coordinate.h"

#include <cstdint>

namespace quelm::protobuf::protocol
{
class ObjectIdentifier;
class ObjectPosition;
} // namespace quelm::protobuf::protocol

namespace quelm::protocol
{

// Turns where an object is (world map, inventory slot, container slot, unknown) into the
// coordinate that client messages carry for it: inventory and container places use x 0xFFFF and
// encode the slot or container in y and z.
class TProtobufObjectPositionHelper
{
public:
    TProtobufObjectPositionHelper() = default;
    virtual ~TProtobufObjectPositionHelper() = default;

    TProtobufObjectPositionHelper(const TProtobufObjectPositionHelper&) = delete;
    TProtobufObjectPositionHelper& operator=(const TProtobufObjectPositionHelper&) = delete;

    virtual ::shared::TCoordinate
    toWorldMapCoordinate(const quelm::protobuf::protocol::ObjectPosition& Position) const;
};

// The byte that follows the object id in an object address: the stack position on the map, the
// slot in a container or the inventory, the liquid data of an object at an unknown place.
std::uint32_t objectStackPosition(const quelm::protobuf::protocol::ObjectPosition& Position,
                                  const quelm::protobuf::protocol::ObjectIdentifier& Object);

} // namespace quelm::protocol
