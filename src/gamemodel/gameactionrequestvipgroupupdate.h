/*
 * Wraps one VIP group's data as a game action with its own fixed type code; the constructor stores
 * a copy of the data, and handlers that match the code read it back through getVipGroupData.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/vipgroupdata.h"

namespace quelm::input
{

// Send a renamed VIP group to the server.
class TGameActionRequestVipGroupUpdate : public IGameAction
{
public:
    explicit TGameActionRequestVipGroupUpdate(const creatures::TVipGroupData& VipGroupData)
        : m_VipGroupData(VipGroupData)
    {
    }

    std::int32_t getType() const override { return GameActionRequestVipGroupUpdate; }
    const creatures::TVipGroupData& getVipGroupData() const { return m_VipGroupData; }

private:
    creatures::TVipGroupData m_VipGroupData;
};

} // namespace quelm::input
