/*
 * Keeps a queue of marks, each a stream offset and the clock time it was noted, ordered by offset.
 * noteArrivedUpTo adds a mark only for a larger offset while room is left. takeArrivalOf, called
 * per frame in stream order, discards earlier marks and returns the first mark at or after the
 * frame's end.
 */
#include "network/framearrivaltimes.h"

#include "shared/iclockservice.h"

#include <stdexcept>
#include <utility>

namespace quelm::network
{

TFrameArrivalTimes::TFrameArrivalTimes(std::shared_ptr<::shared::IClockService> pClock)
    : m_pClock(std::move(pClock))
{
    if (!m_pClock)
    {
        throw std::invalid_argument("TFrameArrivalTimes needs a clock");
    }
}

void TFrameArrivalTimes::noteArrivedUpTo(std::uint64_t StreamEnd)
{
    // A mark that covers no new byte says nothing the earlier marks do not.
    if (!m_Marks.empty() && StreamEnd <= m_Marks.back().streamEnd)
    {
        return;
    }
    if (m_Marks.size() >= MaximumMarks)
    {
        return;
    }
    m_Marks.push_back(TMark{StreamEnd, m_pClock->getElapsedMilliseconds()});
}

std::int64_t TFrameArrivalTimes::takeArrivalOf(std::uint64_t FrameEnd)
{
    // Example: with marks at 100 and 250, a frame ending at 180 drops the 100 mark and gets the
    // 250 mark's time, which stays for a frame ending at 250.
    while (!m_Marks.empty() && m_Marks.front().streamEnd < FrameEnd)
    {
        m_Marks.pop_front();
    }
    if (m_Marks.empty())
    {
        return m_pClock->getElapsedMilliseconds();
    }
    const std::int64_t time = m_Marks.front().time;
    if (m_Marks.front().streamEnd == FrameEnd)
    {
        m_Marks.pop_front();
    }
    return time;
}

} // namespace quelm::network
