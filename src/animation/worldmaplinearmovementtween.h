#pragma once

#include "animation/durationtween.h"
#include "shared/coordinate.h"

namespace quelm::animation
{

// A straight motion in map pixels over a tween's time, such as a flying missile; z stays the start floor.
class TWorldMapLinearMovementTween : public TDurationTween
{
public:
    TWorldMapLinearMovementTween(qint64 StartTime, qint64 EndTime, const ::shared::TCoordinate& StartPosition,
                                 qint32 MovementX, qint32 MovementY);

    bool update(qint64 Time) override;
    virtual ::shared::TCoordinate currentPosition() const;

private:
    ::shared::TCoordinate m_StartPosition;
    ::shared::TCoordinate m_CurrentPosition;
    qint32 m_MovementX;
    qint32 m_MovementY;
};

} // namespace quelm::animation
