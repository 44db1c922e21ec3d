#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

// Asks the player to pick a target. A map field can offer both a creature and the object it stands
// on: CreatureWanted names the creature as the pick there (a trade partner, a rune or a potion for
// someone), otherwise the field's object is picked.
class TGameActionStartTargetSelection : public TGameActionSimple
{
public:
    explicit TGameActionStartTargetSelection(bool CreatureWanted = false)
        : TGameActionSimple(GameActionStartTargetSelection), m_CreatureWanted(CreatureWanted)
    {
    }

    bool isCreatureWanted() const { return m_CreatureWanted; }

private:
    bool m_CreatureWanted;
};

} // namespace quelm::input
