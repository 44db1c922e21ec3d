#pragma once

#include "protocol/servermessages.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::creatures
{

class TVipStorage;

// Writes the server's buddy messages into the VIP storage.
class TVipProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    explicit TVipProtocolMessageHandler(std::shared_ptr<TVipStorage> pVipStorage);
    ~TVipProtocolMessageHandler() override;

public slots:
    // A state outside 0 to 2 throws std::runtime_error before the storage is touched.
    void handleBuddyData(quelm::protobuf::protocol::GameserverMessageBuddyData BuddyDataMessage);
    void handleBuddyStatusChange(
        quelm::protobuf::protocol::GameserverMessageBuddyStatusChange BuddyStatusChangeMessage);
    void handleBuddyGroupData(quelm::protobuf::protocol::GameserverMessageBuddyGroupData BuddyGroupData);

private:
    std::shared_ptr<TVipStorage> m_pVipStorage;
};

} // namespace quelm::creatures
