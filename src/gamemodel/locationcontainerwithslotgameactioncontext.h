#pragma once

#include "gamemodel/igameactioncontext.h"

#include <cstdint>

namespace quelm::input
{

// A slot of an open container. The slot wholeContainerSlot stands for the container itself.
class TLocationContainerWithSlotGameActionContext : public IGameActionContext
{
public:
    TLocationContainerWithSlotGameActionContext(std::uint8_t ContainerID, std::int32_t Slot)
        : m_ContainerID(ContainerID), m_Slot(Slot)
    {
    }

    std::int32_t getType() const override { return GameActionContextContainerWithSlot; }

    std::uint8_t getContainerID() const { return m_ContainerID; }
    std::int32_t getSlot() const { return m_Slot; }

    static constexpr std::int32_t wholeContainerSlot = 254;

private:
    std::uint8_t m_ContainerID;
    std::int32_t m_Slot;
};

} // namespace quelm::input
