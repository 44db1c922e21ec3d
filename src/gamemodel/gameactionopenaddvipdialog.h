/*
 * Holds only a fixed type code; the dialog starts without a preset player.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionOpenAddVipDialog : public TGameActionSimple
{
public:
    TGameActionOpenAddVipDialog() : TGameActionSimple(GameActionOpenAddVipDialog) {}
};

} // namespace quelm::input
