/*
 * Accumulates per-frame benchmark figures into one performance report entry at a time. addFrame
 * keeps running minima, maxima and sums for draw commands and durations. It also tracks which
 * clock second the frames fall in; when a frame comes in a later second, closeSecond turns the
 * finished second's intervals into a rate and folds that rate into the entry. takeEntry derives
 * the averages from the sums, returns the entry and clears only the sums, so the second-tracking
 * state carries on across entries.
 */
#include "client/benchmarkframestatistics.h"

#include <algorithm>

namespace quelm::client
{

namespace
{

constexpr std::int64_t MillisecondsPerSecond = 1000;

// Rounds down for times before the clock's start as well.
std::int64_t secondOfTime(std::int64_t Milliseconds)
{
    const std::int64_t second = Milliseconds / MillisecondsPerSecond;
    // C++ division truncates toward zero, so -1500 / 1000 gives -1 with remainder -500; the
    // negative remainder moves the result to -2, the second that really holds -1500 ms.
    return Milliseconds % MillisecondsPerSecond < 0 ? second - 1 : second;
}

} // namespace

void TBenchmarkFrameStatistics::addFrame(const TBenchmarkFrame& Frame, std::int64_t NowMilliseconds)
{
    // The first frame has no frame before it, so it ends no interval; it only fixes the first
    // second and the time from which that second's intervals are measured.
    if (!m_FirstFrameMilliseconds)
    {
        m_FirstFrameMilliseconds = NowMilliseconds;
        m_Second = secondOfTime(NowMilliseconds);
        m_SecondIntervalsFromMilliseconds = NowMilliseconds;
    }
    else
    {
        // Reaching a later second closes the previous one first, so its intervals never mix with
        // the new second's. The new second's intervals start from the last frame of the old one:
        // frames at 1980 and 2010 ms give second 2 one interval spanning 30 ms.
        if (secondOfTime(NowMilliseconds) > m_Second)
        {
            closeSecond();
            m_Second = secondOfTime(NowMilliseconds);
            m_SecondIntervals = 0;
            m_SecondIntervalsFromMilliseconds = m_LastFrameMilliseconds;
        }
        ++m_SecondIntervals;
    }
    // The max keeps the last frame time from moving backwards when a frame reports an earlier time
    // than one before it.
    m_LastFrameMilliseconds = std::max(m_LastFrameMilliseconds, NowMilliseconds);

    // These figures count every frame, including those of the partial first and last seconds that
    // give no rate.
    shared::TPerformanceReportEntry& entry = m_Sums.entry;
    ++m_Sums.frameCount;
    entry.drawCommandsMinimum = std::min(entry.drawCommandsMinimum, Frame.drawCommands);
    entry.drawCommandsMaximum = std::max(entry.drawCommandsMaximum, Frame.drawCommands);
    m_Sums.drawCommands += Frame.drawCommands;
    entry.worldMapFrameDurationMinimum =
        std::min(entry.worldMapFrameDurationMinimum, Frame.worldMapFrameMicroseconds);
    entry.worldMapFrameDurationMaximum =
        std::max(entry.worldMapFrameDurationMaximum, Frame.worldMapFrameMicroseconds);
    m_Sums.worldMap += Frame.worldMapFrameMicroseconds;
    entry.storageUpdateDurationMaximum =
        std::max(entry.storageUpdateDurationMaximum, Frame.storageUpdateMicroseconds);
    m_Sums.storage += Frame.storageUpdateMicroseconds;
    entry.creatureHudUpdateDurationMaximum =
        std::max(entry.creatureHudUpdateDurationMaximum, Frame.creatureHudUpdateMicroseconds);
    m_Sums.creatureHud += Frame.creatureHudUpdateMicroseconds;
}

void TBenchmarkFrameStatistics::closeSecond()
{
    // The second holding the first frame is only partly covered, so it gives no rate. With the
    // first frame at 1500 ms, second 1 starts at 1000 ms, before that frame, and is skipped;
    // second 2 (2000 ms) counts.
    const bool wholeSecond = *m_FirstFrameMilliseconds <= m_Second * MillisecondsPerSecond;
    const std::int64_t span = m_LastFrameMilliseconds - m_SecondIntervalsFromMilliseconds;
    // Frames that all fell into one millisecond give no rate rather than an infinite one.
    if (!wholeSecond || m_SecondIntervals == 0 || span <= 0)
    {
        return;
    }
    // Example: 59 intervals running from a frame at 1990 ms to one at 2995 ms (1005 ms) give 59 *
    // 1000 / 1005, about 58.7 frames per second.
    const double rate =
        static_cast<double>(m_SecondIntervals) * MillisecondsPerSecond / static_cast<double>(span);
    m_Sums.entry.frameRateMinimum = std::min(m_Sums.entry.frameRateMinimum, rate);
    m_Sums.entry.frameRateMaximum = std::max(m_Sums.entry.frameRateMaximum, rate);
    // The totals of intervals and their span feed the average in takeEntry, so a longer second
    // weighs more than averaging the per-second rates would let it.
    m_Sums.frameIntervals += m_SecondIntervals;
    m_Sums.frameIntervalMilliseconds += span;
}

std::optional<shared::TPerformanceReportEntry> TBenchmarkFrameStatistics::takeEntry()
{
    // After the first frame, an entry comes even when no frame was added since the last one; its
    // figures are then the defaults of a fresh entry.
    if (!m_FirstFrameMilliseconds)
    {
        return std::nullopt;
    }
    shared::TPerformanceReportEntry entry = m_Sums.entry;
    // Zero measured time means no whole second closed since the last entry, so the average rate
    // and the measured time keep their defaults.
    if (m_Sums.frameIntervalMilliseconds > 0)
    {
        entry.frameRateAverage = static_cast<double>(m_Sums.frameIntervals) * MillisecondsPerSecond /
                                 static_cast<double>(m_Sums.frameIntervalMilliseconds);
        entry.frameRateMeasuredMilliseconds = m_Sums.frameIntervalMilliseconds;
    }
    if (m_Sums.frameCount > 0)
    {
        // Integer division: 1001 draw commands over 2 frames give an average of 500.
        entry.drawCommandsAverage =
            static_cast<std::uint32_t>(m_Sums.drawCommands / static_cast<std::uint64_t>(m_Sums.frameCount));
        entry.worldMapFrameDurationAverage = m_Sums.worldMap / m_Sums.frameCount;
        entry.storageUpdateDurationAverage = m_Sums.storage / m_Sums.frameCount;
        entry.creatureHudUpdateDurationAverage = m_Sums.creatureHud / m_Sums.frameCount;
    }
    // Only the sums restart. A second still open at this call is closed later into the new sums,
    // so a second that straddles two entries lands wholly in the later one.
    m_Sums = TEntrySums();
    return entry;
}

} // namespace quelm::client
