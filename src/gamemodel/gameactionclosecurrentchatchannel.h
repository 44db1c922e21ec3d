/*
 * An action with no data: it names no channel, and only its fixed type asks to close the current
 * one.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionCloseCurrentChatChannel : public TGameActionSimple
{
public:
    TGameActionCloseCurrentChatChannel() : TGameActionSimple(GameActionCloseCurrentChatChannel) {}
};

} // namespace quelm::input
