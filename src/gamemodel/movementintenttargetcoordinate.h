#pragma once

#include "gamemodel/playermovementintent.h"
#include "gamemodel/worldmapcoordinate.h"

namespace quelm::input
{

// Walk to a field. The origin flag is true for a click on the world map, false for the minimap.
class TMovementIntentTargetCoordinate : public TPlayerMovementIntent
{
public:
    TMovementIntentTargetCoordinate(const worldmap::TWorldMapCoordinate& Target, bool FromWorldMap)
        : m_Target(Target), m_FromWorldMap(FromWorldMap)
    {
    }

    std::int32_t getType() const override { return PlayerMovementIntentTargetCoordinate; }
    bool equals(const TPlayerMovementIntent& Other) const override
    {
        if (Other.getType() != getType())
        {
            return false;
        }
        const auto& other = static_cast<const TMovementIntentTargetCoordinate&>(Other);
        return m_Target == other.m_Target && m_FromWorldMap == other.m_FromWorldMap;
    }

    const worldmap::TWorldMapCoordinate& getTarget() const { return m_Target; }
    bool isFromWorldMap() const { return m_FromWorldMap; }

private:
    worldmap::TWorldMapCoordinate m_Target;
    bool m_FromWorldMap;
};

} // namespace quelm::input
