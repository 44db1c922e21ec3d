/*
 * Holds only a fixed type code; the handler works out which tab comes before the current one.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionDisplayPreviousChatChannelTab : public TGameActionSimple
{
public:
    TGameActionDisplayPreviousChatChannelTab() : TGameActionSimple(GameActionDisplayPreviousChatChannelTab) {}
};

} // namespace quelm::input
