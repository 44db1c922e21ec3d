#pragma once

namespace quelm::protobuf::protocol
{
class CreatureData;
}

namespace quelm::worldmap
{

// What the map protocol handler needs of the creature protocol handler (which implements it):
// map fields carry creature records that create or update creatures.
class ICreatureDataHandler
{
public:
    virtual ~ICreatureDataHandler() = default;

    virtual void updateOrCreateCreatureFromProtobuf(const protobuf::protocol::CreatureData& Data) = 0;
};

} // namespace quelm::worldmap
