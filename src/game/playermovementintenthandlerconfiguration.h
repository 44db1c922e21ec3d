#pragma once

#include <cstdint>

namespace quelm::game
{

// How far the current step must be along before the next one of a path is predicted, from the
// MOVEMENT section of config.ini: the later of "this fraction of the step" and "at most this many
// milliseconds before its end".
struct TPlayerMovementIntentHandlerConfiguration
{
    std::int64_t maxMillisecondsToFinishCurrentMovementBeforeSendNext = 0;
    double minPercentageOfCurrentMovementBeforeSendNext = 1.0;
};

} // namespace quelm::game
