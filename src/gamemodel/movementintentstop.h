/*
 * A movement intent to stop; it carries no data, so any two stop intents are equal.
 */
#pragma once

#include "gamemodel/playermovementintent.h"

namespace quelm::input
{

class TMovementIntentStop : public TPlayerMovementIntent
{
public:
    std::int32_t getType() const override { return PlayerMovementIntentStop; }
    bool equals(const TPlayerMovementIntent& Other) const override { return Other.getType() == getType(); }
};

} // namespace quelm::input
