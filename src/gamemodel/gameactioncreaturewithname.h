/*
 * Adds a creature name to the ID-based creature action. The type code still comes from the caller.
 */
#pragma once

#include "gamemodel/gameactioncreature.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionCreatureWithName : public TGameActionCreature
{
public:
    // Name and ID are stored independently; nothing here checks that they belong together.
    TGameActionCreatureWithName(std::int32_t Type, std::uint32_t CreatureID, const QString& CreatureName)
        : TGameActionCreature(Type, CreatureID), m_CreatureName(CreatureName)
    {
    }

    // Returns the name by value, and is virtual so subclasses may supply it another way.
    virtual QString getCreatureName() const { return m_CreatureName; }

private:
    QString m_CreatureName;
};

} // namespace quelm::input
