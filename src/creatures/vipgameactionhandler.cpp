/*
 * Turns VIP-list game actions into client protocol messages. handleGameAction dispatches on the
 * action's type code and downcasts to the matching class. Each typed handler also works as a slot
 * on its own, returns on an empty pointer, builds at most one protobuf message and emits it
 * through the signal for that message kind. Removing a buddy and editing one write to the storage
 * before sending. Removing a group asks the storage to turn the group name into an id.
 */
#include "creatures/vipgameactionhandler.h"

#include "creatures/vipstorage.h"
#include "gamemodel/gameactionaddnewvip.h"
#include "gamemodel/gameactionaddnewvipgroup.h"
#include "gamemodel/gameactionremovevip.h"
#include "gamemodel/gameactionremovevipgroup.h"
#include "gamemodel/gameactionrequestvipdataupdate.h"
#include "gamemodel/gameactionrequestvipgroupupdate.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::creatures
{

TVipGameActionHandler::TVipGameActionHandler(std::shared_ptr<TVipStorage> pVipStorage)
    : m_pVipStorage(std::move(pVipStorage))
{
}

TVipGameActionHandler::~TVipGameActionHandler() = default;

void TVipGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Any other type code is ignored.
    switch (pGameAction->getType())
    {
    case input::GameActionAddNewVip:
        // dynamic_pointer_cast gives an empty pointer when the object is not of the class its type
        // code names, and the handler then does nothing.
        handleAddNewVipGameAction(std::dynamic_pointer_cast<input::TGameActionAddNewVip>(pGameAction));
        break;
    case input::GameActionRemoveVip:
        handleRemoveVipGameAction(std::dynamic_pointer_cast<input::TGameActionRemoveVip>(pGameAction));
        break;
    case input::GameActionRequestVipDataUpdate:
        handleRequestVipDataUpdateGameAction(
            std::dynamic_pointer_cast<input::TGameActionRequestVipDataUpdate>(pGameAction));
        break;
    case input::GameActionAddNewVipGroup:
        handleAddNewVipGroupGameAction(
            std::dynamic_pointer_cast<input::TGameActionAddNewVipGroup>(pGameAction));
        break;
    case input::GameActionRemoveVipGroup:
        handleRemoveVipGroupGameAction(
            std::dynamic_pointer_cast<input::TGameActionRemoveVipGroup>(pGameAction));
        break;
    case input::GameActionRequestVipGroupUpdate:
        handleRequestVipGroupUpdateGameAction(
            std::dynamic_pointer_cast<input::TGameActionRequestVipGroupUpdate>(pGameAction));
        break;
    default:
        break;
    }
}

void TVipGameActionHandler::handleAddNewVipGameAction(
    std::shared_ptr<input::TGameActionAddNewVip> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    protobuf::protocol::GameclientMessageAddBuddy Message;
    // The name is sent as given; the storage is not touched here.
    Message.set_name(pGameAction->getPlayerName().toStdString());
    emit sendAddBuddy(Message);
}

void TVipGameActionHandler::handleRemoveVipGameAction(
    std::shared_ptr<input::TGameActionRemoveVip> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // The lookup is by exact name. An unknown name yields the default record, and an empty record
    // sends nothing.
    const TVipData VipData = m_pVipStorage->getVipDataByName(pGameAction->getPlayerName());
    if (VipData.isEmpty())
    {
        return;
    }
    // Removed locally first, so listeners get vipDataRemoved before the message goes out.
    m_pVipStorage->removeVip(VipData.id);
    protobuf::protocol::GameclientMessageRemoveBuddy Message;
    Message.set_buddy_id(VipData.id);
    emit sendRemoveBuddy(Message);
}

void TVipGameActionHandler::handleRequestVipDataUpdateGameAction(
    std::shared_ptr<input::TGameActionRequestVipDataUpdate> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    const TVipData& VipData = pGameAction->getVipData();
    m_pVipStorage->addOrUpdateVipData(VipData);
    protobuf::protocol::GameclientMessageEditBuddy Message;
    // mutable_buddy creates the nested record on first access, so the fields set below always land
    // in the sent message.
    auto& Buddy = *Message.mutable_buddy();
    Buddy.set_id(VipData.id);
    Buddy.set_description(VipData.description.toStdString());
    Buddy.set_icon(VipData.icon);
    Buddy.set_notify(VipData.notify);
    // Each group id of the action is copied in order as one repeated-field entry.
    for (const quint8 GroupID : VipData.groupIds)
    {
        Buddy.add_group_ids(GroupID);
    }
    emit sendEditBuddy(Message);
}

void TVipGameActionHandler::handleAddNewVipGroupGameAction(
    std::shared_ptr<input::TGameActionAddNewVipGroup> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    protobuf::protocol::GameclientMessageBuddyGroup Message;
    // One message type carries add, remove and edit of a group; only add is filled here.
    Message.mutable_add()->set_name(pGameAction->getGroupName().toStdString());
    emit sendBuddyGroup(Message);
}

void TVipGameActionHandler::handleRemoveVipGroupGameAction(
    std::shared_ptr<input::TGameActionRemoveVipGroup> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Exact-name lookup over the group map. When names repeat, the lowest id wins, because the map
    // iterates in id order.
    const TVipGroupData Group = m_pVipStorage->getVipGroupByName(pGameAction->getGroupName());
    // The server would be asked to remove the placeholder id of a group that does not exist.
    if (Group == TVipStorage::DefaultVipGroupData)
    {
        return;
    }
    protobuf::protocol::GameclientMessageBuddyGroup Message;
    Message.mutable_remove()->set_group_id(Group.id);
    emit sendBuddyGroup(Message);
}

void TVipGameActionHandler::handleRequestVipGroupUpdateGameAction(
    std::shared_ptr<input::TGameActionRequestVipGroupUpdate> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Unlike a buddy edit, the group edit is not written to the storage here.
    const TVipGroupData& Group = pGameAction->getVipGroupData();
    protobuf::protocol::GameclientMessageBuddyGroup Message;
    auto& Edit = *Message.mutable_edit();
    Edit.set_group_id(Group.id);
    Edit.set_name(Group.name.toStdString());
    emit sendBuddyGroup(Message);
}

} // namespace quelm::creatures
