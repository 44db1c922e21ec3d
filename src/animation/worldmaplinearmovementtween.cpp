/*
 * Moves a map coordinate in a straight line. Each update lets the base tween advance its progress,
 * then places x and y at that fraction of the movement from the start, rounded, with z kept from
 * the start.
 */
#include "animation/worldmaplinearmovementtween.h"

namespace quelm::animation
{

TWorldMapLinearMovementTween::TWorldMapLinearMovementTween(qint64 StartTime, qint64 EndTime,
                                                           const ::shared::TCoordinate& StartPosition,
                                                           qint32 MovementX, qint32 MovementY)
    : TDurationTween(StartTime, EndTime), m_StartPosition(StartPosition), m_CurrentPosition(StartPosition),
      m_MovementX(MovementX), m_MovementY(MovementY)
{
}

bool TWorldMapLinearMovementTween::update(qint64 Time)
{
    const bool Finished = TDurationTween::update(Time);
    // Adds 0.5 and then truncates toward zero: a movement of 10 at progress 0.25 gives 2.5 + 0.5 =
    // 3, and -10 gives -2.5 + 0.5 = -2.
    m_CurrentPosition.x = m_StartPosition.x + qint32(double(m_MovementX) * progress() + 0.5);
    m_CurrentPosition.y = m_StartPosition.y + qint32(double(m_MovementY) * progress() + 0.5);
    m_CurrentPosition.z = m_StartPosition.z;
    return Finished;
}

::shared::TCoordinate TWorldMapLinearMovementTween::currentPosition() const
{
    return m_CurrentPosition;
}

} // namespace quelm::animation
