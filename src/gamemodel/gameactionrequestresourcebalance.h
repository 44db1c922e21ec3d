/*
 * Asks for the balance of one resource type, carried as an integer next to a fixed type code.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionRequestResourceBalance : public TGameActionSimple
{
public:
    // The resource type is stored as given, with no range check.
    explicit TGameActionRequestResourceBalance(std::int32_t ResourceType)
        : TGameActionSimple(GameActionRequestResourceBalance), m_ResourceType(ResourceType)
    {
    }

    // Returned unchanged; its meaning is left to whoever handles the action.
    std::int32_t getResourceType() const { return m_ResourceType; }

private:
    std::int32_t m_ResourceType;
};

} // namespace quelm::input
