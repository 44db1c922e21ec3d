#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace shared
{
class IClockService;
}

namespace systemsurvey
{

// The frame rate of the last window (one second for the on-screen indicator). The value changes
// only when a new second of the clock begins, so the indicator does not flicker.
class TSlidingFPSCounter
{
public:
    TSlidingFPSCounter(std::int64_t WindowLengthMilliseconds, std::shared_ptr<shared::IClockService> pClock);
    virtual ~TSlidingFPSCounter() = default;

    virtual void startNewFrame();
    virtual double currentFps() const;

private:
    std::shared_ptr<shared::IClockService> m_pClock;
    std::int64_t m_WindowLength;
    double m_CurrentFps = 0.0;
    std::deque<std::int64_t> m_FrameTimes;
    std::optional<std::int64_t> m_LastFrameBeforeWindow;
};

} // namespace systemsurvey
