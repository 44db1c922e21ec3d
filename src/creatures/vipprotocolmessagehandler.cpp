/*
 * Turns the server's buddy, buddy-status and buddy-group messages into writes on the VIP storage,
 * narrowing protobuf fields to the client's types. Buddy data replaces an entry whole. A status
 * change touches only the state of a stored id. Group data replaces the whole group table.
 */
#include "creatures/vipprotocolmessagehandler.h"

#include "creatures/vipstorage.h"
#include "protocol/protocolconversions.h"
#include "shared/keptname.h"

namespace quelm::creatures
{

TVipProtocolMessageHandler::TVipProtocolMessageHandler(std::shared_ptr<TVipStorage> pVipStorage)
    : m_pVipStorage(std::move(pVipStorage))
{
}

TVipProtocolMessageHandler::~TVipProtocolMessageHandler() = default;

void TVipProtocolMessageHandler::handleBuddyData(
    quelm::protobuf::protocol::GameserverMessageBuddyData BuddyDataMessage)
{
    const auto& Buddy = BuddyDataMessage.buddy();
    // Converted before anything is written, so a state the conversion rejects leaves the storage
    // unchanged.
    const auto State = static_cast<EVipState>(protocol::buddyStatusFromProtobuf(Buddy.state()));
    std::vector<quint8> GroupIds;
    GroupIds.reserve(static_cast<std::size_t>(Buddy.group_ids_size()));
    // Each id is narrowed to 8 bits; the storage later drops duplicates and ids past its per-entry
    // limit.
    for (const auto GroupID : Buddy.group_ids())
    {
        GroupIds.push_back(static_cast<quint8>(GroupID));
    }
    // The name as the creature of that player keeps it, so that the list shows the same name and
    // finds the entry by a speaker's or a creature's name.
    m_pVipStorage->setVipData(Buddy.id(), ::shared::keptName(QString::fromStdString(Buddy.name())),
                              QString::fromStdString(Buddy.description()), static_cast<quint8>(Buddy.icon()),
                              Buddy.notify(), State, GroupIds);
}

void TVipProtocolMessageHandler::handleBuddyStatusChange(
    quelm::protobuf::protocol::GameserverMessageBuddyStatusChange BuddyStatusChangeMessage)
{
    const auto& Buddy = BuddyStatusChangeMessage.buddy();
    // The storage ignores an id it does not hold.
    m_pVipStorage->setVipState(Buddy.id(),
                               static_cast<EVipState>(protocol::buddyStatusFromProtobuf(Buddy.state())));
}

void TVipProtocolMessageHandler::handleBuddyGroupData(
    quelm::protobuf::protocol::GameserverMessageBuddyGroupData BuddyGroupData)
{
    std::vector<TVipGroupData> Groups;
    Groups.reserve(static_cast<std::size_t>(BuddyGroupData.groups_size()));
    for (const auto& Group : BuddyGroupData.groups())
    {
        TVipGroupData Record;
        Record.id = static_cast<quint8>(Group.id());
        // A group with a repeated id overwrites the earlier one in the storage.
        Record.name = QString::fromStdString(Group.name());
        Record.editable = Group.editable();
        Groups.push_back(Record);
    }
    // The remaining count is stored as given and returned by getRemainingVipGroups.
    m_pVipStorage->setVipGroups(Groups, BuddyGroupData.remaining_user_groups());
}

} // namespace quelm::creatures
