/*
 * A data-free action whose only content is the fixed code GameActionSelectAllText passed to
 * TGameActionSimple.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionSelectAllText : public TGameActionSimple
{
public:
    TGameActionSelectAllText() : TGameActionSimple(GameActionSelectAllText) {}
};

} // namespace quelm::input
