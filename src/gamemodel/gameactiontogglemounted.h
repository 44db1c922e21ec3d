/*
 * A data-free action whose only content is the fixed code GameActionToggleMounted.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionToggleMounted : public TGameActionSimple
{
public:
    TGameActionToggleMounted() : TGameActionSimple(GameActionToggleMounted) {}
};

} // namespace quelm::input
