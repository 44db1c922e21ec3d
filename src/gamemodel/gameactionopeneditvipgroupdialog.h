/*
 * The VIP-group base action with a fixed type code; it names the group to edit.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionvipgroup.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionOpenEditVipGroupDialog : public TGameActionVipGroup
{
public:
    // TGameActionVipGroup takes the type code first and the group name second.
    explicit TGameActionOpenEditVipGroupDialog(const QString& GroupName)
        : TGameActionVipGroup(GameActionOpenEditVipGroupDialog, GroupName)
    {
    }
};

} // namespace quelm::input
