#pragma once

#include <cstdint>

namespace quelm::client
{

// The frame-rate limit's arithmetic, apart from timers and clocks so that it can be checked with
// plain numbers (all times in microseconds of one clock). Frames start on a grid of the frame
// interval counted from the moment the limit took effect; a late frame is not made up.
class TFramePacer
{
public:
    static constexpr std::int64_t MinimumFrameInterval = 1000;
    static constexpr std::int64_t MaximumFrameInterval = 10000000;
    // Waits of this length or more go through a timer, so that the thread handles events
    // meanwhile; shorter ones are slept for a precise start.
    static constexpr std::int64_t MinimumTimerWait = 2000;

    enum class EAction
    {
        // The frame is due: prepare it now, then call snapToGrid.
        PrepareNow,
        // Come back through a single-shot timer of `timerMilliseconds`; nothing is prepared now.
        WaitWithTimer,
        // Sleep `sleepMicroseconds`, then prepare the frame and call snapToGrid.
        SleepThenPrepare,
    };

    struct TDecision
    {
        EAction action = EAction::PrepareNow;
        int timerMilliseconds = 0;
        std::int64_t sleepMicroseconds = 0;
    };

    // A limit that differs from the applied one restarts the grid at Now.
    TDecision decide(std::uint8_t FrameRateLimit, std::int64_t NowMicroseconds);
    // Moves the due time to the last grid point at or before Now.
    void snapToGrid(std::int64_t NowMicroseconds);

    std::uint8_t appliedLimit() const { return m_AppliedLimit; }
    std::int64_t pacingEpoch() const { return m_PacingEpoch; }
    std::int64_t nextFrameDue() const { return m_NextFrameDue; }
    std::int64_t frameInterval() const { return m_FrameInterval; }

    static std::int64_t frameIntervalOf(std::uint8_t FrameRateLimit);

private:
    std::uint8_t m_AppliedLimit = 0;
    std::int64_t m_PacingEpoch = 0;
    std::int64_t m_NextFrameDue = 0;
    std::int64_t m_FrameInterval = MinimumFrameInterval;
};

} // namespace quelm::client
