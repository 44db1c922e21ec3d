/*
 * A movement intent to turn in place toward one of four directions; two rotate intents are equal
 * when their directions match.
 */
#pragma once

#include "gamemodel/playermovementintent.h"

#include <cstdint>

namespace quelm::input
{

// Turn on the spot: 0 north, 1 east, 2 south, 3 west.
class TMovementIntentRotate : public TPlayerMovementIntent
{
public:
    explicit TMovementIntentRotate(std::uint8_t Direction) : m_Direction(Direction) {}

    std::int32_t getType() const override { return PlayerMovementIntentRotate; }
    bool equals(const TPlayerMovementIntent& Other) const override
    {
        // Checking the type first keeps the cast from touching an intent of another kind.
        return Other.getType() == getType() &&
               static_cast<const TMovementIntentRotate&>(Other).m_Direction == m_Direction;
    }

    std::uint8_t getDirection() const { return m_Direction; }

private:
    std::uint8_t m_Direction;
};

} // namespace quelm::input
