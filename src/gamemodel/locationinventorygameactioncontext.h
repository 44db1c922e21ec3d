/*
 * Names an inventory slot as the place an action concerns; the slot number is stored as given, and
 * the context type is GameActionContextInventory.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"

#include <cstdint>

namespace quelm::input
{

class TLocationInventoryGameActionContext : public IGameActionContext
{
public:
    explicit TLocationInventoryGameActionContext(std::int32_t InventorySlot) : m_InventorySlot(InventorySlot)
    {
    }

    std::int32_t getType() const override { return GameActionContextInventory; }

    std::int32_t getInventorySlot() const { return m_InventorySlot; }

private:
    std::int32_t m_InventorySlot;
};

} // namespace quelm::input
