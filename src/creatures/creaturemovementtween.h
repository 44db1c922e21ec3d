#pragma once

#include "gamemodel/worldmapcuboid.h"
#include "gamemodel/worldmapsubfieldextent.h"

#include <QtGlobal>

#include <memory>

namespace quelm::animation
{
class TDurationTween;
}

namespace quelm::creatures
{

// The walk of one step from a field to its neighbour: where the creature is drawn while the step
// is under way, which field it counts as standing on and which elevation applies. A step that
// begins before the previous one has ended takes over the unwalked rest of it, so that a creature
// walking on and on never jumps back.
class TCreatureMovementTween
{
public:
    TCreatureMovementTween();
    virtual ~TCreatureMovementTween();

    // Freezes the step: an unconfirmed one falls back to its origin, a confirmed one ends on its
    // destination.
    virtual void stop();
    // True only on the update at which the step finishes.
    virtual bool update(qint64 Now);
    virtual worldmap::TWorldMapExtent getFieldOffset() const;
    virtual worldmap::TWorldMapSubfieldExtent getPixelOffset() const;
    virtual quint32 getCurrentElevation() const;
    virtual void setConfirmed(quint32 Confirmed);
    virtual quint32 getConfirmed() const;
    // Confirmed 1: the server has made the step and the creature stands on the destination;
    // 0: the step was begun locally and the creature still stands on the origin.
    virtual void start(qint64 Start, qint64 End, const worldmap::TWorldMapCoordinate& From,
                       quint32 MoveDirection, quint32 FromElevation, quint32 ToElevation, quint32 Confirmed);
    virtual qint64 getStartTime() const;
    virtual qint64 getEndTime() const;
    virtual bool isConfirmedAndFinished() const;
    virtual bool isFinished() const;
    virtual bool isPastHalfway() const;
    virtual worldmap::TWorldMapCoordinate getOrigin() const;
    virtual worldmap::TWorldMapCoordinate getDestination() const;
    virtual worldmap::TWorldMapSubfieldExtent getPixelOffsetFromDestination() const;
    virtual worldmap::TWorldMapSubfieldExtent getPixelOffsetFromOrigin() const;
    // How far beyond one field the remaining walk reaches, in fields.
    virtual double getOvershoot() const;

private:
    double progress() const;

    std::shared_ptr<animation::TDurationTween> m_pDurationTween;
    worldmap::TWorldMapCoordinate m_Origin;
    quint32 m_OriginElevation = 0;
    quint32 m_DestinationElevation = 0;
    worldmap::TWorldMapExtent m_Step;
    worldmap::TWorldMapExtent m_Back;
    worldmap::TWorldMapExtent m_PreviousBack;
    double m_LengthFactor = 1.0;
    quint32 m_Confirmed = 1;
};

} // namespace quelm::creatures
