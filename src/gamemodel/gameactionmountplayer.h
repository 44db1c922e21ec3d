/*
 * Holds only a fixed type code; which mount to use is left to the handler.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionMountPlayer : public TGameActionSimple
{
public:
    TGameActionMountPlayer() : TGameActionSimple(GameActionMountPlayer) {}
};

} // namespace quelm::input
