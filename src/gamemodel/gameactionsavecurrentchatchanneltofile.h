/*
 * A data-free action: TGameActionSimple is given the fixed code
 * GameActionSaveCurrentChatChannelToFile, and that code is all a handler receives.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionSaveCurrentChatChannelToFile : public TGameActionSimple
{
public:
    TGameActionSaveCurrentChatChannelToFile() : TGameActionSimple(GameActionSaveCurrentChatChannelToFile) {}
};

} // namespace quelm::input
