/*
 * Keeps the server's ambient light as a target and a current value. setAmbientLight changes only
 * the target, and readers see only the current value, which moves only inside advance, so a caller
 * has to advance every frame for a transition to show.
 */
#include "worldmap/ambientlightstorage.h"

#include <algorithm>

namespace quelm::worldmap
{

namespace
{

int stepTowards(int Value, int Target)
{
    // Moves one unit towards the target and stops there, so extra steps never overshoot.
    return Value < Target ? Value + 1 : Value > Target ? Value - 1 : Value;
}

} // namespace

TAmbientLightStorage::TAmbientLightStorage() = default;

TAmbientLightStorage::~TAmbientLightStorage() = default;

void TAmbientLightStorage::advance(qint64 Now)
{
    // A clock that went back counts as no time; a long gap as at most one full transition.
    const qint64 Delta = Now >= m_LastAdvance ? std::min(Now - m_LastAdvance, LongestAdvance) : 0;
    m_AccumulatedTime += Delta;
    m_LastAdvance = Now;
    if (!m_pTarget)
    {
        return;
    }
    // Leftover time below one step is kept for the next call: 100 ms accumulated gives 2 steps and
    // keeps 20 ms.
    const qint64 Steps = m_AccumulatedTime / StepMilliseconds;
    m_AccumulatedTime -= Steps * StepMilliseconds;
    // After 255 steps every value has reached its target.
    for (qint64 Step = 0; Step < std::min<qint64>(Steps, 255); ++Step)
    {
        m_Current.level = quint8(stepTowards(m_Current.level, m_pTarget->level));
        m_Current.colour.setRgb(stepTowards(m_Current.colour.red(), m_pTarget->colour.red()),
                                stepTowards(m_Current.colour.green(), m_pTarget->colour.green()),
                                stepTowards(m_Current.colour.blue(), m_pTarget->colour.blue()),
                                m_pTarget->colour.alpha());
    }
}

void TAmbientLightStorage::setAmbientLight(quint8 Level, const QColor& Colour)
{
    if (!m_pTarget)
    {
        // The first light is taken at once, with no transition from the default.
        m_pTarget = std::make_unique<TAmbientLight>();
        m_Current = TAmbientLight{Level, Colour};
    }
    *m_pTarget = TAmbientLight{Level, Colour};
}

TAmbientLightStorage::TAmbientLight TAmbientLightStorage::ambientLight() const
{
    return m_Current;
}

QColor TAmbientLightStorage::ambientColour() const
{
    const int Level = m_Current.level;
    // The scaling is in integers: at level 128, a red of 200 becomes 200 * 128 / 255 = 100.
    return QColor(m_Current.colour.red() * Level / 255, m_Current.colour.green() * Level / 255,
                  m_Current.colour.blue() * Level / 255, 255);
}

} // namespace quelm::worldmap
