#pragma once

#include "gamemodel/igameaction.h"

#include <cstdint>

namespace quelm::input
{

// An action that carries nothing but the code given at construction; the base of most actions.
class TGameActionSimple : public IGameAction
{
public:
    explicit TGameActionSimple(std::int32_t Type) : m_Type(Type) {}

    std::int32_t getType() const override { return m_Type; }

private:
    std::int32_t m_Type;
};

} // namespace quelm::input
