#pragma once

#include "animation/animationstaticdata.h"

#include <QtGlobal>

namespace quelm::animation
{

// Says which phase of an animated frame group is shown at a given time; advanced by its owner.
class TAnimator
{
public:
    TAnimator(const TAnimationStaticData& Data, qint64 Time);
    // The walking animator derives from it and both are held as TAnimator pointers.
    virtual ~TAnimator() = default;

    virtual qint32 currentPhase() const;
    virtual void advance(qint64 Time);

    bool isFinished() const { return m_Finished; }
    const TAnimationStaticData& data() const { return m_Data; }
    // Makes the animation loop without end, whatever its own loop setting.
    void loopForever();

protected:
    qint32 lastPhase() const;

    qint64 m_StartTime = 0;
    qint32 m_CurrentPhase = 0;
    qint64 m_EndOfCurrentPhase = 0;
    TAnimationStaticData m_Data;
    quint32 m_LoopCounter = 0;
    qint32 m_Direction = 1;
    bool m_Finished = false;

private:
    qint64 phaseDuration(qint32 Phase) const;
};

} // namespace quelm::animation
