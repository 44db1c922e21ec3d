/*
 * The VIP-group base action with a fixed type code, naming the group to remove.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionvipgroup.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionRemoveVipGroup : public TGameActionVipGroup
{
public:
    // Type code first and group name second, as TGameActionVipGroup expects.
    explicit TGameActionRemoveVipGroup(const QString& GroupName)
        : TGameActionVipGroup(GameActionRemoveVipGroup, GroupName)
    {
    }
};

} // namespace quelm::input
