#pragma once

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class IGameAction;
class TGameActionAddNewVip;
class TGameActionAddNewVipGroup;
class TGameActionRemoveVip;
class TGameActionRemoveVipGroup;
class TGameActionRequestVipDataUpdate;
class TGameActionRequestVipGroupUpdate;
} // namespace quelm::input

namespace quelm::creatures
{

class TVipStorage;

// Turns the VIP actions of the widget and its dialogs into client messages. Removing and editing
// an entry change the storage first, since the server does not echo them.
class TVipGameActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit TVipGameActionHandler(std::shared_ptr<TVipStorage> pVipStorage);
    ~TVipGameActionHandler() override;

signals:
    void sendAddBuddy(quelm::protobuf::protocol::GameclientMessageAddBuddy AddBuddyMessage);
    void sendRemoveBuddy(quelm::protobuf::protocol::GameclientMessageRemoveBuddy RemoveBuddyMessage);
    void sendEditBuddy(quelm::protobuf::protocol::GameclientMessageEditBuddy EditBuddyMessage);
    void sendBuddyGroup(quelm::protobuf::protocol::GameclientMessageBuddyGroup BuddyGroupMessage);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void handleAddNewVipGameAction(std::shared_ptr<quelm::input::TGameActionAddNewVip> pGameAction);
    void handleRemoveVipGameAction(std::shared_ptr<quelm::input::TGameActionRemoveVip> pGameAction);
    void handleRequestVipDataUpdateGameAction(
        std::shared_ptr<quelm::input::TGameActionRequestVipDataUpdate> pGameAction);
    void handleAddNewVipGroupGameAction(std::shared_ptr<quelm::input::TGameActionAddNewVipGroup> pGameAction);
    // A group name that no group bears sends nothing.
    void handleRemoveVipGroupGameAction(std::shared_ptr<quelm::input::TGameActionRemoveVipGroup> pGameAction);
    void handleRequestVipGroupUpdateGameAction(
        std::shared_ptr<quelm::input::TGameActionRequestVipGroupUpdate> pGameAction);

private:
    std::shared_ptr<TVipStorage> m_pVipStorage;
};

} // namespace quelm::creatures
