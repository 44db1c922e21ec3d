/*
 * Holds only a fixed type code; the dialog collects the player and channel itself.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionOpenInviteToChatChannelDialog : public TGameActionSimple
{
public:
    TGameActionOpenInviteToChatChannelDialog() : TGameActionSimple(GameActionOpenInviteToChatChannelDialog) {}
};

} // namespace quelm::input
