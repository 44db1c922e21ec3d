/*
 * Holds only a fixed type code; the group name is entered in the dialog itself.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionOpenAddVipGroupDialog : public TGameActionSimple
{
public:
    TGameActionOpenAddVipGroupDialog() : TGameActionSimple(GameActionOpenAddVipGroupDialog) {}
};

} // namespace quelm::input
