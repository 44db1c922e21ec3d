/*
 * Shared base for prey actions: the caller picks the type code and a one-byte slot ID goes with
 * it.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionPreySystem : public TGameActionSimple
{
public:
    // The slot ID is a uint8_t, so values outside 0 to 255 are reduced modulo 256.
    TGameActionPreySystem(std::int32_t Type, std::uint8_t PreySlotID)
        : TGameActionSimple(Type), m_PreySlotID(PreySlotID)
    {
    }

    std::uint8_t getPreySlotID() const { return m_PreySlotID; }

private:
    std::uint8_t m_PreySlotID;
};

} // namespace quelm::input
