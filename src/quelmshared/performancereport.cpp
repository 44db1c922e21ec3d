#include "quelmshared/performancereport.h"

#include <algorithm>

namespace quelm::shared
{

TPerformanceReport::TPerformanceReport(QObject* pParent) : QObject(pParent) {}

void TPerformanceReport::addEntry(const TPerformanceReportEntry& Entry)
{
    // `entry` may refer into the list itself, which append could move; copy it first.
    const TPerformanceReportEntry copy = Entry;
    m_Entries.append(copy);
    emit performanceReportEntryAdded();
}

TPerformanceReportEntry TPerformanceReport::lastEntry() const
{
    if (m_Entries.isEmpty())
    {
        return TPerformanceReportEntry{};
    }
    return m_Entries.last();
}

TPerformanceReportEntry TPerformanceReport::summary() const
{
    TPerformanceReportEntry result;
    // Wider than the field, so a long benchmark cannot wrap the sum.
    std::uint64_t drawCommandsSum = 0;
    std::int64_t worldMapSum = 0;
    // The average frame rate weighs each entry by the time its rates measured: a short tail or a
    // stall then counts for the time it took, and the average stays between the extremes.
    double weightedFrameRateSum = 0.0;
    std::int64_t measuredMilliseconds = 0;
    for (const TPerformanceReportEntry& entry : m_Entries)
    {
        if (entry.frameRateMeasuredMilliseconds > 0)
        {
            result.frameRateMinimum = std::min(result.frameRateMinimum, entry.frameRateMinimum);
            result.frameRateMaximum = std::max(result.frameRateMaximum, entry.frameRateMaximum);
            weightedFrameRateSum +=
                entry.frameRateAverage * static_cast<double>(entry.frameRateMeasuredMilliseconds);
            measuredMilliseconds += entry.frameRateMeasuredMilliseconds;
        }
        result.drawCommandsMinimum = std::min(result.drawCommandsMinimum, entry.drawCommandsMinimum);
        result.drawCommandsMaximum = std::max(result.drawCommandsMaximum, entry.drawCommandsMaximum);
        drawCommandsSum += entry.drawCommandsAverage;
        result.worldMapFrameDurationMinimum =
            std::min(result.worldMapFrameDurationMinimum, entry.worldMapFrameDurationMinimum);
        result.worldMapFrameDurationMaximum =
            std::max(result.worldMapFrameDurationMaximum, entry.worldMapFrameDurationMaximum);
        worldMapSum += entry.worldMapFrameDurationAverage;
    }
    // No entry measured a frame rate (an empty report, or a run shorter than its first whole
    // second): 0 throughout rather than the start values of the search.
    if (measuredMilliseconds == 0)
    {
        result.frameRateMinimum = 0.0;
        result.frameRateMaximum = 0.0;
        result.frameRateAverage = 0.0;
    }
    else
    {
        result.frameRateAverage = weightedFrameRateSum / static_cast<double>(measuredMilliseconds);
        result.frameRateMeasuredMilliseconds = measuredMilliseconds;
    }
    if (!m_Entries.isEmpty())
    {
        const auto count = static_cast<std::uint32_t>(m_Entries.size());
        result.drawCommandsAverage = static_cast<std::uint32_t>(drawCommandsSum / count);
        result.worldMapFrameDurationAverage = worldMapSum / static_cast<std::int64_t>(count);
    }
    return result;
}

} // namespace quelm::shared
