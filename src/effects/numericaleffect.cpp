/*
 * Implements the rising number. Its tween runs from the start time for the display duration read
 * at construction. Merging adds the value of an effect with the same colour and field that starts
 * no later than the merge window after this one. Both durations are process-wide atomics: a change
 * reaches only effects constructed later (display) and merge checks made later (merge).
 */
#include "effects/numericaleffect.h"

#include <atomic>
#include <limits>

namespace quelm::effects
{

namespace
{
// Defaults in milliseconds, used until the setters are called.
std::atomic<qint64> DisplayDuration{1000};
std::atomic<qint64> MergeDuration{100};
} // namespace

TNumericalEffect::TNumericalEffect(const worldmap::TWorldMapCoordinate& Coordinate, qint32 Value,
                                   const QColor& Color, qint64 StartTime)
    : m_Coordinate(Coordinate), m_Value(Value), m_Color(Color),
      m_Tween(StartTime, StartTime + displayDuration())
{
}

bool TNumericalEffect::canMergeWith(const TNumericalEffect& Other) const
{
    // Only an upper bound is checked. With start 5000 and merge duration 100, an effect starting
    // at 5099 merges, one at 5100 does not, and one starting earlier than 5000 also merges.
    return Other.color() == m_Color && Other.coordinate() == m_Coordinate &&
           Other.startTime() < startTime() + mergeDuration();
}

bool TNumericalEffect::mergeWith(const TNumericalEffect& Other)
{
    if (!canMergeWith(Other))
    {
        return false;
    }
    // A sum beyond 32 bits stays at the limit instead of turning into its opposite.
    const qint64 Sum = qint64(m_Value) + Other.value();
    // For example, the qint32 maximum plus 1 stays at the maximum, and the minimum plus -1 stays
    // at the minimum.
    m_Value =
        qint32(qBound<qint64>(std::numeric_limits<qint32>::min(), Sum, std::numeric_limits<qint32>::max()));
    return true;
}

qint64 TNumericalEffect::displayDuration()
{
    return DisplayDuration;
}

void TNumericalEffect::setDisplayDuration(qint64 Milliseconds)
{
    DisplayDuration = Milliseconds;
}

qint64 TNumericalEffect::mergeDuration()
{
    return MergeDuration;
}

void TNumericalEffect::setMergeDuration(qint64 Milliseconds)
{
    MergeDuration = Milliseconds;
}

} // namespace quelm::effects
