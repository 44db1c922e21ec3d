#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionStartTargetSelection : public TGameActionSimple
{
public:
    TGameActionStartTargetSelection() : TGameActionSimple(GameActionStartTargetSelection) {}
};

} // namespace quelm::input
