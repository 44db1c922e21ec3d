/*
 * An action that carries a group name under the fixed add-new-VIP-group type; this base takes the
 * type first, while the VIP base takes the name first.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionvipgroup.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionAddNewVipGroup : public TGameActionVipGroup
{
public:
    explicit TGameActionAddNewVipGroup(const QString& GroupName)
        : TGameActionVipGroup(GameActionAddNewVipGroup, GroupName)
    {
    }
};

} // namespace quelm::input
