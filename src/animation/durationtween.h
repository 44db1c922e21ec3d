#pragma once

#include <QtGlobal>

namespace quelm::animation
{

// The progress 0 to 1 of a timed motion from a start to an end time.
class TDurationTween
{
public:
    TDurationTween(qint64 StartTime, qint64 EndTime);
    virtual ~TDurationTween() = default;

    // True exactly on the call that finishes the tween.
    virtual bool update(qint64 Time);
    virtual bool isFinished() const;
    virtual double progress() const;
    virtual qint64 startTime() const;
    virtual qint64 endTime() const;

private:
    qint64 m_StartTime;
    qint64 m_EndTime;
    double m_ReciprocalDuration;
    double m_Progress = 0.0;
    bool m_Finished;
};

} // namespace quelm::animation
