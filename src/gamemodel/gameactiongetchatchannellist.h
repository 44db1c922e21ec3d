/*
 * Holds only a fixed type code; it carries no filter or paging data.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionGetChatChannelList : public TGameActionSimple
{
public:
    TGameActionGetChatChannelList() : TGameActionSimple(GameActionGetChatChannelList) {}
};

} // namespace quelm::input
