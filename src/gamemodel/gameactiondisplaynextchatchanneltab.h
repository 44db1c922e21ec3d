/*
 * Holds only a fixed type code; the handler decides which tab counts as the next one.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionDisplayNextChatChannelTab : public TGameActionSimple
{
public:
    TGameActionDisplayNextChatChannelTab() : TGameActionSimple(GameActionDisplayNextChatChannelTab) {}
};

} // namespace quelm::input
