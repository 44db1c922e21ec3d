/*
 * A data-free action; TGameActionSimple stores the fixed code
 * GameActionToggleServerLogSubscriptionInCurrentChatChannel, which is all a handler can read.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionToggleServerLogSubscriptionInCurrentChatChannel : public TGameActionSimple
{
public:
    TGameActionToggleServerLogSubscriptionInCurrentChatChannel()
        : TGameActionSimple(GameActionToggleServerLogSubscriptionInCurrentChatChannel)
    {
    }
};

} // namespace quelm::input
