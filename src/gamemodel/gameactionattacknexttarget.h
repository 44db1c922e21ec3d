/*
 * An action with no data: only its fixed type asks to attack the next target.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionAttackNextTarget : public TGameActionSimple
{
public:
    TGameActionAttackNextTarget() : TGameActionSimple(GameActionAttackNextTarget) {}
};

} // namespace quelm::input
