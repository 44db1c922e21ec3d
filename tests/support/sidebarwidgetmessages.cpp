/*
 * Builds complete GameserverMessage envelopes for tests from plain test structs, with one function
 * per server message kind for VIP lists, unjustified points, PvP situations and prey slots. Each
 * builder starts from an empty envelope and calls typedWidgetMessage, which sets the envelope type
 * and hands back the matching extension. The builder then fills that extension and returns the
 * envelope by value. The prey builders all go through preyData, which sets slot and state and
 * passes the extension pointer out through a reference so each caller can add its own
 * state-specific fields. Enum-typed fields take raw integers from the callers and are cast as
 * given.
 */
#include "sidebarwidgetmessages.h"

namespace quelm::test
{

namespace pp = quelm::protobuf::protocol;

namespace
{

// Sets the envelope type and returns the mutable extension for TMessage. Type and extension are
// chosen separately, so the caller must pass the Type that belongs to TMessage.
template <typename TMessage>
TMessage* typedWidgetMessage(pp::GameserverMessage& Envelope, pp::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}

// Copies only the name and the look type; the look type goes into the outfit's outfit_id, and the
// other outfit fields stay at their defaults.
void fillPreyMonster(pp::PreyMonster* pMonster, const TTestPreyMonster& Monster)
{
    pMonster->set_name(Monster.name);
    pMonster->mutable_outfit()->set_outfit_id(Monster.lookType);
}

// Creates a prey-data envelope with slot and state already set and hands the extension back
// through pMessage, so each prey builder adds only the fields its state needs.
pp::GameserverMessage preyData(std::uint32_t Slot, pp::PreyState State,
                               pp::GameserverMessagePreyData*& pMessage)
{
    pp::GameserverMessage envelope;
    pMessage =
        typedWidgetMessage<pp::GameserverMessagePreyData>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PREY_DATA);
    pMessage->set_prey_slot(Slot);
    pMessage->set_state(State);
    return envelope;
}

} // namespace

// Adds one group entry per element, in the given order. An empty vector still gives a valid
// message with no groups that carries RemainingUserGroups.
pp::GameserverMessage makeVipGroups(const std::vector<TTestVipGroup>& Groups,
                                    std::uint32_t RemainingUserGroups)
{
    pp::GameserverMessage envelope;
    auto* message = typedWidgetMessage<pp::GameserverMessageBuddyGroupData>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_BUDDY_GROUP_DATA);
    for (const TTestVipGroup& Group : Groups)
    {
        pp::BuddyGroupInfo* pGroup = message->add_groups();
        pGroup->set_id(Group.id);
        pGroup->set_name(Group.name);
        pGroup->set_editable(Group.editable);
    }
    message->set_remaining_user_groups(RemainingUserGroups);
    return envelope;
}

// Fills the buddy nested in a buddy-data message. Vip.state is cast to BuddyState unchanged, and
// each group id is appended in order, duplicates included.
pp::GameserverMessage makeVipEntry(const TTestVip& Vip)
{
    pp::GameserverMessage envelope;
    pp::BuddyInfo* pBuddy =
        typedWidgetMessage<pp::GameserverMessageBuddyData>(envelope, pp::GAMESERVER_MESSAGE_TYPE_BUDDY_DATA)
            ->mutable_buddy();
    pBuddy->set_id(Vip.id);
    pBuddy->set_name(Vip.name);
    pBuddy->set_description(Vip.description);
    pBuddy->set_icon(Vip.icon);
    pBuddy->set_notify(Vip.notify);
    pBuddy->set_state(static_cast<pp::BuddyState>(Vip.state));
    for (const std::uint32_t GroupId : Vip.groupIds)
    {
        pBuddy->add_group_ids(GroupId);
    }
    return envelope;
}

// A status change carries only the id and the new state, so every other buddy field stays at its
// default.
pp::GameserverMessage makeVipState(std::uint32_t VipId, std::uint32_t State)
{
    pp::GameserverMessage envelope;
    pp::BuddyInfo* pBuddy = typedWidgetMessage<pp::GameserverMessageBuddyStatusChange>(
                                envelope, pp::GAMESERVER_MESSAGE_TYPE_BUDDY_STATUS_CHANGE)
                                ->mutable_buddy();
    pBuddy->set_id(VipId);
    pBuddy->set_state(static_cast<pp::BuddyState>(State));
    return envelope;
}

// Index 0, 1 and 2 of both arrays go to the day, week and month entries. For example, Progress {3,
// 5, 9} puts 3 on day, 5 on week and 9 on month.
pp::GameserverMessage makeUnjustifiedPoints(const std::uint32_t (&Progress)[3],
                                            const std::uint32_t (&KillsToNextSkull)[3],
                                            std::uint32_t SkullDuration)
{
    pp::GameserverMessage envelope;
    auto* message = typedWidgetMessage<pp::GameserverMessageUnjustifiedPoints>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_UNJUSTIFIED_POINTS);
    // The order of this array is what ties an array index to its period.
    pp::UnjustifiedPointsInfo* Periods[] = {message->mutable_day(), message->mutable_week(),
                                            message->mutable_month()};
    for (int Period = 0; Period < 3; ++Period)
    {
        Periods[Period]->set_progress(Progress[Period]);
        Periods[Period]->set_kills_to_next_skull(KillsToNextSkull[Period]);
    }
    message->set_skull_duration(SkullDuration);
    return envelope;
}

pp::GameserverMessage makePvpSituations(std::uint32_t OpenSituations)
{
    pp::GameserverMessage envelope;
    typedWidgetMessage<pp::GameserverMessagePvpSituations>(envelope,
                                                           pp::GAMESERVER_MESSAGE_TYPE_PVP_SITUATIONS)
        ->set_open_situations(OpenSituations);
    return envelope;
}

// A locked slot carries only slot, state and the unlock option, which is cast from the raw
// integer.
pp::GameserverMessage makePreyLocked(std::uint32_t Slot, std::uint32_t UnlockOption)
{
    pp::GameserverMessagePreyData* pMessage = nullptr;
    pp::GameserverMessage envelope = preyData(Slot, pp::PREY_STATE_LOCKED, pMessage);
    pMessage->set_unlock_option(static_cast<pp::PreyUnlockOption>(UnlockOption));
    return envelope;
}

// An inactive slot carries nothing but slot and state, so pMessage is not used after the call.
pp::GameserverMessage makePreyInactive(std::uint32_t Slot)
{
    pp::GameserverMessagePreyData* pMessage = nullptr;
    return preyData(Slot, pp::PREY_STATE_INACTIVE, pMessage);
}

// An active slot always gets exactly one monster. The bonus type is cast from the raw integer,
// while value, grade and seconds left are copied.
pp::GameserverMessage makePreyActive(std::uint32_t Slot, const TTestPreyMonster& Monster,
                                     std::uint32_t BonusType, std::uint32_t BonusValue,
                                     std::uint32_t BonusGrade, std::uint32_t SecondsLeft)
{
    pp::GameserverMessagePreyData* pMessage = nullptr;
    pp::GameserverMessage envelope = preyData(Slot, pp::PREY_STATE_ACTIVE, pMessage);
    fillPreyMonster(pMessage->add_monsters(), Monster);
    pMessage->set_bonus_type(static_cast<pp::PreyBonusType>(BonusType));
    pMessage->set_bonus_value(BonusValue);
    pMessage->set_bonus_grade(BonusGrade);
    pMessage->set_seconds_left(SecondsLeft);
    return envelope;
}

// Adds one monster entry per element, in order; an empty vector gives a selection state with no
// monsters.
pp::GameserverMessage makePreySelection(std::uint32_t Slot, const std::vector<TTestPreyMonster>& Monsters)
{
    pp::GameserverMessagePreyData* pMessage = nullptr;
    pp::GameserverMessage envelope = preyData(Slot, pp::PREY_STATE_SELECTION, pMessage);
    for (const TTestPreyMonster& Monster : Monsters)
    {
        fillPreyMonster(pMessage->add_monsters(), Monster);
    }
    return envelope;
}

} // namespace quelm::test
