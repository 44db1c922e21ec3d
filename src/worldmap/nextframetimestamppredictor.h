#pragma once

#include <QtGlobal>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::worldmap
{

// The time at which the frame being prepared will be shown, so that every per-frame service
// animates to the same moment.
class TNextFrameTimestampPredictor
{
public:
    explicit TNextFrameTimestampPredictor(std::shared_ptr<::shared::IClockService> pClock);
    virtual ~TNextFrameTimestampPredictor() = default;

    // Milliseconds, truncated toward zero.
    virtual qint64 nextFrameTimestamp() const;
    virtual void setOffset(qint64 Microseconds);

private:
    std::shared_ptr<::shared::IClockService> m_pClock;
    qint64 m_Offset = 0;
};

} // namespace quelm::worldmap
