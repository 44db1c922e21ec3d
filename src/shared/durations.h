#pragma once

#include <QtCore/QMetaType>

#include <chrono>
#include <cstdint>

namespace shared
{

// Durations passed between subsystems, also as signal arguments; TMilliseconds is an 8-byte count.
using TMilliseconds = std::chrono::duration<std::int64_t, std::milli>;
using TMicroseconds = std::chrono::duration<std::int64_t, std::micro>;
using TNanoseconds = std::chrono::duration<std::int64_t, std::nano>;
using TSeconds = std::chrono::duration<std::int64_t>;

// Registers the duration types under the names queued connections look them up by
// ("::shared::TMilliseconds", ...). Safe to call more than once.
void registerDurationMetaTypes();

} // namespace shared

Q_DECLARE_METATYPE(shared::TMilliseconds)
Q_DECLARE_METATYPE(shared::TMicroseconds)
Q_DECLARE_METATYPE(shared::TSeconds)
