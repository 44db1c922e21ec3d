/*
 * An action with no data: only its fixed type asks to drop the oldest message from the map window.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionClearOldestMessageFromMapwindow : public TGameActionSimple
{
public:
    TGameActionClearOldestMessageFromMapwindow()
        : TGameActionSimple(GameActionClearOldestMessageFromMapwindow)
    {
    }
};

} // namespace quelm::input
