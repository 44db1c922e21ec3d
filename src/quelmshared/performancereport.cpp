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
    if (m_Entries.isEmpty())
    {
        result.frameRateMinimum = 0.0;
        result.frameRateMaximum = 0.0;
        result.frameRateAverage = 0.0;
        return result;
    }
    double frameRateSum = 0.0;
    // Wider than the field, so a long benchmark cannot wrap the sum.
    std::uint64_t drawCommandsSum = 0;
    std::int64_t worldMapSum = 0;
    for (const TPerformanceReportEntry& entry : m_Entries)
    {
        result.frameRateMinimum = std::min(result.frameRateMinimum, entry.frameRateMinimum);
        result.frameRateMaximum = std::max(result.frameRateMaximum, entry.frameRateMaximum);
        frameRateSum += entry.frameRateAverage;
        result.drawCommandsMinimum = std::min(result.drawCommandsMinimum, entry.drawCommandsMinimum);
        result.drawCommandsMaximum = std::max(result.drawCommandsMaximum, entry.drawCommandsMaximum);
        drawCommandsSum += entry.drawCommandsAverage;
        result.worldMapFrameDurationMinimum =
            std::min(result.worldMapFrameDurationMinimum, entry.worldMapFrameDurationMinimum);
        result.worldMapFrameDurationMaximum =
            std::max(result.worldMapFrameDurationMaximum, entry.worldMapFrameDurationMaximum);
        worldMapSum += entry.worldMapFrameDurationAverage;
    }
    // No entry had a frame with a rate (a run shorter than the counter's first whole second): no
    // extremes rather than the start values of the search.
    if (result.frameRateMinimum > result.frameRateMaximum)
    {
        result.frameRateMinimum = 0.0;
        result.frameRateMaximum = 0.0;
    }
    const auto count = static_cast<std::uint32_t>(m_Entries.size());
    result.frameRateAverage = frameRateSum / static_cast<double>(count);
    result.drawCommandsAverage = static_cast<std::uint32_t>(drawCommandsSum / count);
    result.worldMapFrameDurationAverage = worldMapSum / static_cast<std::int64_t>(count);
    return result;
}

} // namespace quelm::shared
