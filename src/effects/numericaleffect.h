#pragma once

#include "animation/durationtween.h"
#include "gamemodel/worldmapcoordinate.h"

#include <QColor>

namespace quelm::effects
{

// A number (damage, healing) that rises over a field and fades during the display duration.
class TNumericalEffect
{
public:
    TNumericalEffect(const worldmap::TWorldMapCoordinate& Coordinate, qint32 Value, const QColor& Color,
                     qint64 StartTime);
    virtual ~TNumericalEffect() = default;

    virtual worldmap::TWorldMapCoordinate coordinate() const { return m_Coordinate; }
    virtual QColor color() const { return m_Color; }
    virtual qint32 value() const { return m_Value; }
    virtual qint64 startTime() const { return m_Tween.startTime(); }
    virtual void update(qint64 Time) { m_Tween.update(Time); }
    virtual bool isFinished() const { return m_Tween.isFinished(); }
    virtual double progress() const { return m_Tween.progress(); }
    // Adds the other's value when it can merge; this effect keeps its own start and tween.
    virtual bool mergeWith(const TNumericalEffect& Other);
    // Same colour, same field, and the other starts within the merge window after this one.
    virtual bool canMergeWith(const TNumericalEffect& Other) const;

    // Process-wide durations in milliseconds, set from config.ini before the first session.
    static qint64 displayDuration();
    static void setDisplayDuration(qint64 Milliseconds);
    static qint64 mergeDuration();
    static void setMergeDuration(qint64 Milliseconds);

private:
    worldmap::TWorldMapCoordinate m_Coordinate;
    qint32 m_Value;
    QColor m_Color;
    animation::TDurationTween m_Tween;
};

} // namespace quelm::effects
