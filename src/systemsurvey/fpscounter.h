#pragma once

#include <QtCore/QObject>

#include <cstdint>
#include <limits>
#include <memory>

namespace shared
{
class IClockService;
}

namespace systemsurvey
{

// Collects the frames between two samples of the frame-rate history: count, first and last
// time stamp and the longest and shortest frame interval, all in nanoseconds of the clock.
class TFPSCounter : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int64_t ResetShortestInterval = std::numeric_limits<std::int64_t>::max();

    explicit TFPSCounter(std::shared_ptr<shared::IClockService> pClock, QObject* pParent = nullptr);

public slots:
    virtual void startNewFrame();

public:
    virtual void reset();
    virtual double maxFps() const;
    virtual double minFps() const;
    virtual double averageFps() const;
    virtual std::int32_t frameCount() const;
    virtual std::int64_t totalTime() const;
    virtual double fpsOfInterval(std::int64_t IntervalNanoseconds) const;

private:
    std::shared_ptr<shared::IClockService> m_pClock;
    std::int32_t m_FrameCount = 0;
    std::int64_t m_FirstFrameTime = 0;
    std::int64_t m_LastFrameTime = 0;
    std::int64_t m_LongestInterval = 0;
    std::int64_t m_ShortestInterval = ResetShortestInterval;
};

} // namespace systemsurvey
