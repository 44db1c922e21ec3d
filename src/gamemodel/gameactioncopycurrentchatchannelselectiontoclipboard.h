/*
 * Carries only a type code and no text, so whoever handles it must find the current chat channel's
 * selection on its own.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionCopyCurrentChatChannelSelectionToClipboard : public TGameActionSimple
{
public:
    TGameActionCopyCurrentChatChannelSelectionToClipboard()
        : TGameActionSimple(GameActionCopyCurrentChatChannelSelectionToClipboard)
    {
    }
};

} // namespace quelm::input
