/*
 * Holds the whole edited VIP record in a member of its own, next to a fixed type code.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/vipdata.h"

namespace quelm::input
{

// Send an edited VIP entry to the server.
class TGameActionRequestVipDataUpdate : public IGameAction
{
public:
    // Later changes to the caller's VipData do not affect this action.
    explicit TGameActionRequestVipDataUpdate(const creatures::TVipData& VipData) : m_VipData(VipData) {}

    std::int32_t getType() const override { return GameActionRequestVipDataUpdate; }
    // Valid only while the action lives; copy it to keep it longer.
    const creatures::TVipData& getVipData() const { return m_VipData; }

private:
    creatures::TVipData m_VipData;
};

} // namespace quelm::input
