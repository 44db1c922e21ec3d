#pragma once

#include <cstdint>

namespace quelm::input
{

// The kinds of game-action contexts. Kinds 6 and 7 say which object an action concerns; every
// other kind says where it is.
enum EGameActionContextType : std::int32_t
{
    GameActionContextInventory = 0,
    GameActionContextContainerWithSlot = 1,
    GameActionContextBattleList = 2,
    GameActionContextWorldMap = 3,
    GameActionContextUnknownLocation = 4,
    GameActionContextNPCChatKeyword = 5,
    GameActionContextObjectAppearanceType = 6,
    GameActionContextCreature = 7,
    GameActionContextWorldMapCoordinate = 8,
    GameActionContextWorldMapCoordinateWithStackPosition = 9,
};

// Where an object is, or which object it is. Contexts are immutable and shared; like actions they
// are made with std::make_shared, so the destructor need not be virtual and is kept protected.
class IGameActionContext
{
public:
    virtual std::int32_t getType() const = 0;

protected:
    IGameActionContext() = default;
    IGameActionContext(const IGameActionContext&) = default;
    IGameActionContext& operator=(const IGameActionContext&) = default;
    ~IGameActionContext() = default;
};

} // namespace quelm::input
