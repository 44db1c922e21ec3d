#pragma once

#include <cstdint>

namespace quelm::input
{

enum EPlayerMovementIntentType : std::int32_t
{
    PlayerMovementIntentTargetCoordinate = 0,
    PlayerMovementIntentDirection = 1,
    PlayerMovementIntentRotate = 2,
    PlayerMovementIntentStop = 3,
};

// What the player wants the character to do: walk to a field, step, turn or stop.
class TPlayerMovementIntent
{
public:
    virtual ~TPlayerMovementIntent() = default;

    virtual std::int32_t getType() const = 0;
    virtual bool equals(const TPlayerMovementIntent& Other) const = 0;
    virtual bool notEquals(const TPlayerMovementIntent& Other) const { return !equals(Other); }
};

} // namespace quelm::input
