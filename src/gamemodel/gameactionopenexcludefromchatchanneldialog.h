/*
 * Carries only a fixed type code; the dialog gathers the player and channel itself.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionOpenExcludeFromChatChannelDialog : public TGameActionSimple
{
public:
    TGameActionOpenExcludeFromChatChannelDialog()
        : TGameActionSimple(GameActionOpenExcludeFromChatChannelDialog)
    {
    }
};

} // namespace quelm::input
