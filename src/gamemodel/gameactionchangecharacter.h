/*
 * An action with no data: only its fixed type asks to change character.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionChangeCharacter : public TGameActionSimple
{
public:
    TGameActionChangeCharacter() : TGameActionSimple(GameActionChangeCharacter) {}
};

} // namespace quelm::input
