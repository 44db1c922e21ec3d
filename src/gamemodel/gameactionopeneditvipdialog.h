/*
 * The VIP base action with a fixed type code; it carries the player whose entry is to be edited.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionvip.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionOpenEditVipDialog : public TGameActionVip
{
public:
    // TGameActionVip takes the name first and the type second, the reverse of TGameActionVipGroup.
    explicit TGameActionOpenEditVipDialog(const QString& PlayerName)
        : TGameActionVip(PlayerName, GameActionOpenEditVipDialog)
    {
    }
};

} // namespace quelm::input
