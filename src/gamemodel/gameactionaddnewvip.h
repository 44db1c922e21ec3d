/*
 * An action that carries a player name under the fixed add-new-VIP type; the base class stores
 * both.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionvip.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionAddNewVip : public TGameActionVip
{
public:
    explicit TGameActionAddNewVip(const QString& PlayerName) : TGameActionVip(PlayerName, GameActionAddNewVip)
    {
    }
};

} // namespace quelm::input
