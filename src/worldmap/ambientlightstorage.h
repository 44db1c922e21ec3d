#pragma once

#include <QColor>
#include <QtGlobal>

#include <memory>

namespace quelm::worldmap
{

// The ambient light the server sets. A change after the first moves the current light towards
// the new value by one unit of level and of each colour channel every 40 ms of frame time, so a
// full change of 255 takes 10.2 seconds.
class TAmbientLightStorage
{
public:
    struct TAmbientLight
    {
        quint8 level = 0;
        QColor colour;
    };

    // One advance never counts more than this (milliseconds); a step of the transition is 40.
    static constexpr qint64 LongestAdvance = 10200;
    static constexpr qint64 StepMilliseconds = LongestAdvance / 255;

    TAmbientLightStorage();
    virtual ~TAmbientLightStorage();

    virtual void advance(qint64 Now);
    virtual void setAmbientLight(quint8 Level, const QColor& Colour);
    virtual TAmbientLight ambientLight() const;
    // The colour scaled by the level, opaque.
    virtual QColor ambientColour() const;

private:
    TAmbientLight m_Current;
    std::unique_ptr<TAmbientLight> m_pTarget;
    qint64 m_AccumulatedTime = 0;
    qint64 m_LastAdvance = 0;
};

} // namespace quelm::worldmap
