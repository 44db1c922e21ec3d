#include "client/benchmarkframestatistics.h"

#include <algorithm>

namespace quelm::client
{

void TBenchmarkFrameStatistics::addFrame(const TBenchmarkFrame& Frame, std::int64_t NowMilliseconds)
{
    if (!m_SampleStartMilliseconds)
    {
        m_SampleStartMilliseconds = NowMilliseconds;
    }
    ++m_FrameCount;
    if (Frame.frameRate)
    {
        m_Entry.frameRateMinimum = std::min(m_Entry.frameRateMinimum, *Frame.frameRate);
        m_Entry.frameRateMaximum = std::max(m_Entry.frameRateMaximum, *Frame.frameRate);
    }
    m_Entry.drawCommandsMinimum = std::min(m_Entry.drawCommandsMinimum, Frame.drawCommands);
    m_Entry.drawCommandsMaximum = std::max(m_Entry.drawCommandsMaximum, Frame.drawCommands);
    m_DrawCommandsSum += Frame.drawCommands;
    m_Entry.worldMapFrameDurationMinimum =
        std::min(m_Entry.worldMapFrameDurationMinimum, Frame.worldMapFrameMicroseconds);
    m_Entry.worldMapFrameDurationMaximum =
        std::max(m_Entry.worldMapFrameDurationMaximum, Frame.worldMapFrameMicroseconds);
    m_WorldMapSum += Frame.worldMapFrameMicroseconds;
    m_Entry.storageUpdateDurationMaximum =
        std::max(m_Entry.storageUpdateDurationMaximum, Frame.storageUpdateMicroseconds);
    m_StorageSum += Frame.storageUpdateMicroseconds;
    m_Entry.creatureHudUpdateDurationMaximum =
        std::max(m_Entry.creatureHudUpdateDurationMaximum, Frame.creatureHudUpdateMicroseconds);
    m_CreatureHudSum += Frame.creatureHudUpdateMicroseconds;
}

std::optional<shared::TPerformanceReportEntry>
TBenchmarkFrameStatistics::takeEntry(std::int64_t NowMilliseconds)
{
    if (!m_SampleStartMilliseconds)
    {
        return std::nullopt;
    }
    const std::int64_t elapsedMilliseconds = NowMilliseconds - *m_SampleStartMilliseconds;
    shared::TPerformanceReportEntry entry = m_Entry;
    if (m_FrameCount > 0)
    {
        entry.frameRateAverage =
            elapsedMilliseconds > 0 ? m_FrameCount * 1000.0 / static_cast<double>(elapsedMilliseconds) : 0.0;
        entry.drawCommandsAverage =
            static_cast<std::uint32_t>(m_DrawCommandsSum / static_cast<std::uint64_t>(m_FrameCount));
        entry.worldMapFrameDurationAverage = m_WorldMapSum / m_FrameCount;
        entry.storageUpdateDurationAverage = m_StorageSum / m_FrameCount;
        entry.creatureHudUpdateDurationAverage = m_CreatureHudSum / m_FrameCount;
    }
    *this = TBenchmarkFrameStatistics();
    m_SampleStartMilliseconds = NowMilliseconds;
    return entry;
}

} // namespace quelm::client
