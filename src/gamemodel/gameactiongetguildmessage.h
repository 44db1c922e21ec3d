/*
 * Carries only a fixed type code; the handler must already know which guild to ask about.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionGetGuildMessage : public TGameActionSimple
{
public:
    TGameActionGetGuildMessage() : TGameActionSimple(GameActionGetGuildMessage) {}
};

} // namespace quelm::input
