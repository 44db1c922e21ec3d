/*
 * An action with no data: only its fixed type asks to attack the previous target.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionAttackPreviousTarget : public TGameActionSimple
{
public:
    TGameActionAttackPreviousTarget() : TGameActionSimple(GameActionAttackPreviousTarget) {}
};

} // namespace quelm::input
