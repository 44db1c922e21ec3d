/*
 * Carries what a lenshelp needs: a kind, a world-map coordinate and a target rectangle, under the
 * fixed code GameActionShowLenshelp; it implements IGameAction directly rather than going through
 * TGameActionSimple.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/worldmapcoordinate.h"

#include <QtCore/QRectF>

#include <cstdint>

namespace quelm::input
{

class TGameActionShowLenshelp : public IGameAction
{
public:
    TGameActionShowLenshelp(std::int32_t LenshelpKind, const worldmap::TWorldMapCoordinate& Coordinate,
                            const QRectF& TargetRect)
        : m_LenshelpKind(LenshelpKind), m_Coordinate(Coordinate), m_TargetRect(TargetRect)
    {
    }

    std::int32_t getType() const override { return GameActionShowLenshelp; }

    std::int32_t getLenshelpKind() const { return m_LenshelpKind; }
    const worldmap::TWorldMapCoordinate& getCoordinate() const { return m_Coordinate; }
    const QRectF& getTargetRect() const { return m_TargetRect; }

private:
    std::int32_t m_LenshelpKind;
    worldmap::TWorldMapCoordinate m_Coordinate;
    // Copied as given; an empty or null QRectF is stored without complaint.
    QRectF m_TargetRect;
};

} // namespace quelm::input
