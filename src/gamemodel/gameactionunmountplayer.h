/*
 * A data-free action holding only the fixed code GameActionUnmountPlayer.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionUnmountPlayer : public TGameActionSimple
{
public:
    TGameActionUnmountPlayer() : TGameActionSimple(GameActionUnmountPlayer) {}
};

} // namespace quelm::input
