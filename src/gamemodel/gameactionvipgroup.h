/*
 * A group name under a caller-chosen type code, so several VIP-group codes share this class
 * through TGameActionSimple.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionVipGroup : public TGameActionSimple
{
public:
    TGameActionVipGroup(std::int32_t Type, const QString& GroupName)
        : TGameActionSimple(Type), m_GroupName(GroupName)
    {
    }

    const QString& getGroupName() const { return m_GroupName; }

private:
    QString m_GroupName;
};

} // namespace quelm::input
