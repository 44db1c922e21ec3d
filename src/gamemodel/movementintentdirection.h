/*
 * A movement intent for a single step in one of eight directions, comparable with other intents by
 * type and direction.
 */
#pragma once

#include "gamemodel/playermovementintent.h"

#include <cstdint>

namespace quelm::input
{

// One step; directions run clockwise from 0 north to 7 north-west.
class TMovementIntentDirection : public TPlayerMovementIntent
{
public:
    explicit TMovementIntentDirection(std::int32_t Direction) : m_Direction(Direction) {}

    std::int32_t getType() const override { return PlayerMovementIntentDirection; }
    bool equals(const TPlayerMovementIntent& Other) const override
    {
        // The cast comes only after the type check, so an intent of another type never reaches it.
        return Other.getType() == getType() &&
               static_cast<const TMovementIntentDirection&>(Other).m_Direction == m_Direction;
    }

    std::int32_t getDirection() const { return m_Direction; }

private:
    std::int32_t m_Direction;
};

} // namespace quelm::input
