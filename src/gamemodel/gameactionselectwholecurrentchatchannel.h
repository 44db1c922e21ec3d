/*
 * A data-free action: only the fixed code GameActionSelectWholeCurrentChatChannel, set through
 * TGameActionSimple, reaches the handler.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionSelectWholeCurrentChatChannel : public TGameActionSimple
{
public:
    TGameActionSelectWholeCurrentChatChannel() : TGameActionSimple(GameActionSelectWholeCurrentChatChannel) {}
};

} // namespace quelm::input
