/*
 * Predicts when the frame being prepared will be shown: the clock's elapsed microseconds plus a
 * settable offset, converted to milliseconds.
 */
#include "worldmap/nextframetimestamppredictor.h"

#include "shared/iclockservice.h"

namespace quelm::worldmap
{

TNextFrameTimestampPredictor::TNextFrameTimestampPredictor(std::shared_ptr<::shared::IClockService> pClock)
    : m_pClock(std::move(pClock))
{
}

qint64 TNextFrameTimestampPredictor::nextFrameTimestamp() const
{
    return (m_pClock->getElapsedMicroseconds() + m_Offset) / 1000;
}

void TNextFrameTimestampPredictor::setOffset(qint64 Microseconds)
{
    m_Offset = Microseconds;
}

} // namespace quelm::worldmap
