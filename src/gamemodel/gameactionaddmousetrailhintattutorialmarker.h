/*
 * An action that asks for a mouse-trail hint between two tutorial markers named by id, with a
 * trail kind that chooses its form.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionAddMouseTrailHintAtTutorialMarker : public TGameActionSimple
{
public:
    // All three arguments are plain integers, so swapped arguments still compile; the order is
    // kind, then source, then destination marker.
    TGameActionAddMouseTrailHintAtTutorialMarker(std::int32_t TrailKind, std::int32_t SourceMarkerID,
                                                 std::int32_t DestinationMarkerID)
        : TGameActionSimple(GameActionAddMouseTrailHintAtTutorialMarker), m_TrailKind(TrailKind),
          m_SourceMarkerID(SourceMarkerID), m_DestinationMarkerID(DestinationMarkerID)
    {
    }

    std::int32_t getTrailKind() const { return m_TrailKind; }
    std::int32_t getSourceMarkerID() const { return m_SourceMarkerID; }
    std::int32_t getDestinationMarkerID() const { return m_DestinationMarkerID; }

private:
    std::int32_t m_TrailKind;
    std::int32_t m_SourceMarkerID;
    std::int32_t m_DestinationMarkerID;
};

} // namespace quelm::input
