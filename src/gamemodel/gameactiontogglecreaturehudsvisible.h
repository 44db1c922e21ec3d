/*
 * A data-free action: TGameActionSimple holds the fixed code GameActionToggleCreatureHudsVisible
 * and nothing else.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionToggleCreatureHudsVisible : public TGameActionSimple
{
public:
    TGameActionToggleCreatureHudsVisible() : TGameActionSimple(GameActionToggleCreatureHudsVisible) {}
};

} // namespace quelm::input
