/*
 * The VIP base action with a fixed type code; the player name picks the entry to remove.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionvip.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionRemoveVip : public TGameActionVip
{
public:
    // Name first and type second, as TGameActionVip expects.
    explicit TGameActionRemoveVip(const QString& PlayerName) : TGameActionVip(PlayerName, GameActionRemoveVip)
    {
    }
};

} // namespace quelm::input
