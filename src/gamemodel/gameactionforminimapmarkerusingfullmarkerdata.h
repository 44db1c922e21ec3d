/*
 * Shared base for minimap-marker actions that need the whole marker rather than just its place.
 * The type code comes from the subclass or caller.
 */
#pragma once

#include "gamemodel/igameaction.h"
#include "gamemodel/minimapmarker.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionForMinimapMarkerUsingFullMarkerData : public IGameAction
{
public:
    // The marker is held in a member of its own, so later changes to the caller's marker do not
    // reach this action.
    TGameActionForMinimapMarkerUsingFullMarkerData(std::int32_t Type, const minimap::TMinimapMarker& Marker)
        : m_Type(Type), m_Marker(Marker)
    {
    }

    std::int32_t getType() const override { return m_Type; }
    // The reference points into this action and lives only as long as the action does.
    const minimap::TMinimapMarker& getMarker() const { return m_Marker; }

private:
    std::int32_t m_Type;
    minimap::TMinimapMarker m_Marker;
};

} // namespace quelm::input
