#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <limits>

namespace quelm::shared
{

// One record of frame statistics; the producer decides the units of the durations. The fresh
// minima and maxima are chosen so that the first real value replaces them.
struct TPerformanceReportEntry
{
    QDateTime timeStamp;
    double frameRateMinimum = std::numeric_limits<double>::max();
    // The smallest positive double, not the lowest one.
    double frameRateMaximum = std::numeric_limits<double>::min();
    double frameRateAverage = 0.0;
    std::uint32_t drawCommandsMinimum = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t drawCommandsMaximum = 0;
    std::uint32_t drawCommandsAverage = 0;
    std::int64_t worldMapFrameDurationMinimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t worldMapFrameDurationMaximum = 0;
    std::int64_t worldMapFrameDurationAverage = 0;
    std::int64_t storageUpdateDurationMinimum = 0;
    std::int64_t storageUpdateDurationMaximum = 0;
    std::int64_t storageUpdateDurationAverage = 0;
    std::int64_t creatureHudUpdateDurationMinimum = 0;
    std::int64_t creatureHudUpdateDurationMaximum = 0;
    std::int64_t creatureHudUpdateDurationAverage = 0;
    // The time the frame-rate figures measured; 0 when they measured none. A summary of entries
    // weighs each entry's average frame rate by it.
    std::int64_t frameRateMeasuredMilliseconds = 0;
};

} // namespace quelm::shared
