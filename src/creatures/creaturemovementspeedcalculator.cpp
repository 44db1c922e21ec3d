#include "creatures/creaturemovementspeedcalculator.h"

#include "creatures/creature.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelm::creatures
{

int TCreatureMovementSpeedCalculator::getSpeedValue(quint16 Speed) const
{
    const double Value = m_A * std::log(static_cast<double>(Speed) + m_B) + m_C + 0.5;
    // A speed of 0 before the constants arrive gives 0 * ln 0, which has no value; constants from
    // the server can push the value past int. Neither may reach the conversion.
    if (std::isnan(Value))
    {
        return 0;
    }
    return static_cast<int>(std::clamp(Value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void TCreatureMovementSpeedCalculator::setParameters(double A, double B, double C)
{
    m_A = A;
    m_B = B;
    m_C = C;
}

void TCreatureMovementSpeedCalculator::setTick(quint16 Tick)
{
    m_Tick = Tick;
}

double TCreatureMovementSpeedCalculator::getA() const
{
    return m_A;
}

double TCreatureMovementSpeedCalculator::getB() const
{
    return m_B;
}

double TCreatureMovementSpeedCalculator::getC() const
{
    return m_C;
}

quint16 TCreatureMovementSpeedCalculator::getTick() const
{
    return m_Tick;
}

qint64 TCreatureMovementSpeedCalculator::getStepDurationWithDiagonal(const TCreature& Creature,
                                                                     const worldmap::TWorldMapExtent& Step,
                                                                     quint16 GroundSpeed) const
{
    return stepDuration(Creature, Step, GroundSpeed, true);
}

qint64 TCreatureMovementSpeedCalculator::getStepDuration(const TCreature& Creature,
                                                         const worldmap::TWorldMapExtent& Step,
                                                         quint16 GroundSpeed) const
{
    return stepDuration(Creature, Step, GroundSpeed, false);
}

qint64 TCreatureMovementSpeedCalculator::stepDuration(const TCreature& Creature,
                                                      const worldmap::TWorldMapExtent& Step,
                                                      quint16 GroundSpeed, bool Diagonal) const
{
    const int Direction = ::shared::toSingleStepDirection(Step);
    quint16 Ground = GroundSpeed;
    if (Diagonal && Direction % 2 == 1)
    {
        Ground = static_cast<quint16>(GroundSpeed * 3);
    }
    // Before the login constants arrive there is no finite step time; the step then takes no time
    // instead of dividing by zero. A player of speed 0 is not walked at all (the movement intent
    // handler).
    const bool constantsKnown = m_A != 0.0 || m_B != 0.0 || m_C != 0.0;
    if (!constantsKnown)
    {
        return 0;
    }
    // The usual constants give the slowest creatures (speeds up to 7) a value of 0 or less; they
    // still move, at the slowest step there is, never in no time or by a wrapped value.
    const int SpeedValue = std::max(getSpeedValue(Creature.getSpeed()), 1);
    const double Raw = std::floor(Ground * 1000.0 / SpeedValue);
    // A tick of 0 from the server would divide by zero as well; the raw time stands then.
    if (m_Tick == 0)
    {
        return static_cast<qint64>(Raw);
    }
    return static_cast<qint64>(std::ceil(Raw / m_Tick) * m_Tick);
}

} // namespace quelm::creatures
