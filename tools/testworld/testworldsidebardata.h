#pragma once

#include "support/servermessagescenarios.h"
#include "support/sidebarwidgetmessages.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>
#include <map>

namespace quelm::testworld
{

// What the test world tells of the player beyond the map: a VIP list with a friend who logs in
// and out every minute, and the unjustified points.
// It answers the client's requests to add and edit VIPs.
class TTestWorldSidebarData : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t FriendId = 0x10000101;
    static constexpr const char* FriendName = "Brenna";

    using TSend = std::function<void(const test::TServerMessages& Messages)>;

    TTestWorldSidebarData(TSend Send, int FriendIntervalMilliseconds);
    ~TTestWorldSidebarData() override;

    // Everything the widgets show, as the player enters the world.
    void sendAll();
    void stop();
    // Answers the VIP requests; false for every other message.
    bool handleClientMessage(std::uint8_t Opcode, const QByteArray& Payload);

private slots:
    void onFriendTimeout();

private:
    TSend m_Send;
    QTimer m_FriendTimer;
    std::map<std::uint32_t, test::TTestVip> m_Vips;
    std::uint32_t m_NextVipId = FriendId + 1;
};

} // namespace quelm::testworld
