/*
 * Declares the plain structs that tests fill and the builders that turn them into ready
 * GameserverMessage envelopes. The structs hold only data and defaults, and every conversion into
 * protocol fields happens in the builders.
 */
#pragma once

#include "protocol/servermessages.h"

#include <cstdint>
#include <string>
#include <vector>

// Server messages of what the optional sidebar widgets show: the VIP list, the unjustified points
// and the prey slots.
namespace quelm::test
{

// One VIP entry as passed to makeVipEntry; every field is copied into the buddy as it is.
struct TTestVip
{
    std::uint32_t id = 0;
    std::string name;
    std::string description;
    std::uint32_t icon = 0;
    bool notify = false;
    // 0 offline, 1 online, 2 pending
    std::uint32_t state = 0;
    // Ids of the groups the entry belongs to, appended in this order.
    std::vector<std::uint32_t> groupIds;
};

struct TTestVipGroup
{
    std::uint32_t id = 0;
    std::string name;
    // True by default, so a group is editable unless a test clears it.
    bool editable = true;
};

struct TTestPreyMonster
{
    std::string name;
    // Written to the prey monster's outfit id.
    std::uint32_t lookType = 0;
};

protobuf::protocol::GameserverMessage makeVipGroups(const std::vector<TTestVipGroup>& Groups,
                                                    std::uint32_t RemainingUserGroups);
protobuf::protocol::GameserverMessage makeVipEntry(const TTestVip& Vip);
protobuf::protocol::GameserverMessage makeVipState(std::uint32_t VipId, std::uint32_t State);
// Index 0 of each array is the day, 1 the week and 2 the month.
protobuf::protocol::GameserverMessage makeUnjustifiedPoints(const std::uint32_t (&Progress)[3],
                                                            const std::uint32_t (&KillsToNextSkull)[3],
                                                            std::uint32_t SkullDuration);
protobuf::protocol::GameserverMessage makePvpSituations(std::uint32_t OpenSituations);
protobuf::protocol::GameserverMessage makePreyLocked(std::uint32_t Slot, std::uint32_t UnlockOption);
protobuf::protocol::GameserverMessage makePreyInactive(std::uint32_t Slot);
protobuf::protocol::GameserverMessage makePreyActive(std::uint32_t Slot, const TTestPreyMonster& Monster,
                                                     std::uint32_t BonusType, std::uint32_t BonusValue,
                                                     std::uint32_t BonusGrade, std::uint32_t SecondsLeft);
protobuf::protocol::GameserverMessage makePreySelection(std::uint32_t Slot,
                                                        const std::vector<TTestPreyMonster>& Monsters);

} // namespace quelm::test
