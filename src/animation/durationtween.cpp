/*
 * Maps a time to a progress between 0 and 1 by multiplying the elapsed time by the reciprocal of
 * the duration, which is computed once. update stores the progress and the finished flag that the
 * getters return.
 */
#include "animation/durationtween.h"

#include <algorithm>
#include <cmath>

namespace quelm::animation
{

// An EndTime equal to StartTime makes the reciprocal infinite and the tween finished from the
// start.
TDurationTween::TDurationTween(qint64 StartTime, qint64 EndTime)
    : m_StartTime(StartTime), m_EndTime(EndTime), m_ReciprocalDuration(1.0 / double(EndTime - StartTime)),
      m_Finished(StartTime >= EndTime)
{
}

bool TDurationTween::update(qint64 Time)
{
    const bool WasFinished = m_Finished;
    m_Finished = Time >= m_EndTime;
    const double Progress = double(Time - m_StartTime) * m_ReciprocalDuration;
    // A tween of length 0 at its start time gives 0 * infinity.
    m_Progress = std::isnan(Progress) ? 0.0 : std::clamp(Progress, 0.0, 1.0);
    return !WasFinished && m_Finished;
}

bool TDurationTween::isFinished() const
{
    return m_Finished;
}

double TDurationTween::progress() const
{
    return m_Progress;
}

qint64 TDurationTween::startTime() const
{
    return m_StartTime;
}

qint64 TDurationTween::endTime() const
{
    return m_EndTime;
}

} // namespace quelm::animation
