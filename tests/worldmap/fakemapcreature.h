/*
 * A creature double that logs each startMovement call with its arguments and counts resetMovement
 * calls, then forwards both to TCreature so the real movement state still changes. Tests read
 * m_Movements and m_Resets afterwards to see which walks the world map started or stopped.
 */
#pragma once

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturemovementtween.h"

#include <memory>
#include <vector>

namespace quelm::test
{

// A creature that records the walks the world map starts and stops.
class TRecordingCreature : public creatures::TCreature
{
public:
    // One entry per startMovement call, holding its arguments in call order.
    struct TMovement
    {
        qint64 m_Start;
        qint64 m_End;
        worldmap::TWorldMapCoordinate m_From;
        quint32 m_Direction;
        quint8 m_FromElevation;
        quint8 m_ToElevation;
    };

    // As the creature storage makes creatures: placeholder and tween first, then the id.
    static std::shared_ptr<TRecordingCreature> make(quint32 ID, quint8 Type = 1, bool Unpassable = false)
    {
        auto pCreature = std::make_shared<TRecordingCreature>();
        // The placeholder instance and movement tween are set before the ID, matching the order in
        // which the creature storage sets them up.
        pCreature->createPlaceholderInstance();
        pCreature->setMovementTween(std::make_shared<creatures::TCreatureMovementTween>());
        pCreature->setID(ID);
        pCreature->setType(Type);
        pCreature->setUnpassable(Unpassable);
        return pCreature;
    }

    void startMovement(qint64 Start, qint64 End, const worldmap::TWorldMapCoordinate& From, quint32 Direction,
                       quint8 FromElevation, quint8 ToElevation) override
    {
        // Recorded before forwarding, so even a call the base handles oddly is logged.
        m_Movements.push_back({Start, End, From, Direction, FromElevation, ToElevation});
        creatures::TCreature::startMovement(Start, End, From, Direction, FromElevation, ToElevation);
    }
    void resetMovement() override
    {
        // Counted before forwarding, so every reset counts, including one with no walk to stop.
        ++m_Resets;
        creatures::TCreature::resetMovement();
    }

    std::vector<TMovement> m_Movements;
    int m_Resets = 0;
};

} // namespace quelm::test
