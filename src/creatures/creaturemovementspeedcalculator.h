#pragma once

#include "gamemodel/worldmapcuboid.h"

#include <QtGlobal>

namespace quelm::creatures
{

class TCreature;

// How long one step of a creature takes, from its speed, the ground it steps onto and the formula
// constants and tick that the server sends at login.
class TCreatureMovementSpeedCalculator
{
public:
    virtual ~TCreatureMovementSpeedCalculator() = default;

    // a * ln(speed + b) + c + 0.5, truncated toward zero.
    virtual int getSpeedValue(quint16 Speed) const;
    virtual void setParameters(double A, double B, double C);
    virtual void setTick(quint16 Tick);
    virtual double getA() const;
    virtual double getB() const;
    virtual double getC() const;
    virtual quint16 getTick() const;
    // A diagonal step counts three times the ground speed. An extent that is not one step to a
    // neighbour on the same floor throws std::invalid_argument. A speed value of 0 gives 0: the
    // formula has no finite answer then.
    virtual qint64 getStepDurationWithDiagonal(const TCreature& Creature,
                                               const worldmap::TWorldMapExtent& Step,
                                               quint16 GroundSpeed) const;
    virtual qint64 getStepDuration(const TCreature& Creature, const worldmap::TWorldMapExtent& Step,
                                   quint16 GroundSpeed) const;

private:
    qint64 stepDuration(const TCreature& Creature, const worldmap::TWorldMapExtent& Step, quint16 GroundSpeed,
                        bool Diagonal) const;

    double m_A = 0.0;
    double m_B = 0.0;
    double m_C = 0.0;
    quint16 m_Tick = 1;
};

} // namespace quelm::creatures
