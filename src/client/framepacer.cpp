/*
 * Works out when the next paced frame may start and how to wait for it. decide recomputes the
 * interval and restarts the grid whenever the limit changes, then compares Now with the due time.
 * After preparing a frame, the caller calls snapToGrid, which moves the due time to the grid point
 * just passed.
 */
#include "client/framepacer.h"

#include <algorithm>

namespace quelm::client
{

std::int64_t TFramePacer::frameIntervalOf(std::uint8_t FrameRateLimit)
{
    // A limit of 0 cannot come from the options (10 to 200); it gets the longest interval rather
    // than a division by zero.
    if (FrameRateLimit == 0)
    {
        return MaximumFrameInterval;
    }
    // Example: a limit of 60 gives 1000000 / 60 = 16666 microseconds, and 200 gives 5000; the
    // clamp keeps the result between 1 ms and 10 s.
    return std::clamp<std::int64_t>(1000000 / std::int64_t{FrameRateLimit}, MinimumFrameInterval,
                                    MaximumFrameInterval);
}

TFramePacer::TDecision TFramePacer::decide(std::uint8_t FrameRateLimit, std::int64_t NowMicroseconds)
{
    if (FrameRateLimit != m_AppliedLimit)
    {
        m_AppliedLimit = FrameRateLimit;
        m_PacingEpoch = NowMicroseconds;
        m_NextFrameDue = NowMicroseconds;
        m_FrameInterval = frameIntervalOf(FrameRateLimit);
    }
    TDecision decision;
    const std::int64_t sinceDue = NowMicroseconds - m_NextFrameDue;
    // The due time is the last grid point, so the frame may start once a whole interval has passed
    // since it.
    if (sinceDue >= m_FrameInterval)
    {
        return decision;
    }
    const std::int64_t remaining = m_FrameInterval - sinceDue;
    if (remaining >= MinimumTimerWait)
    {
        decision.action = EAction::WaitWithTimer;
        // Example: 5000 microseconds remaining give a 4 ms timer. Taking off one millisecond makes
        // the timer wake early rather than late, and the next decide handles what is left.
        decision.timerMilliseconds = static_cast<int>(remaining / 1000 - 1);
        return decision;
    }
    decision.action = EAction::SleepThenPrepare;
    decision.sleepMicroseconds = remaining;
    return decision;
}

void TFramePacer::snapToGrid(std::int64_t NowMicroseconds)
{
    // For Now at or after the epoch, the division floors: with epoch 0, an interval of 16666 and
    // Now 40000, the due time becomes 2 * 16666 = 33332, so a late frame does not shift the grid.
    m_NextFrameDue = m_PacingEpoch + ((NowMicroseconds - m_PacingEpoch) / m_FrameInterval) * m_FrameInterval;
}

} // namespace quelm::client
