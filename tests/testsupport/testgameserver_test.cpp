#include "support/testgameserver.h"
#include "support/testhelpers.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using quelm::test::TTestGameServer;
using quelm::test::waitUntil;

// A client that sends the greeting line and waits for the challenge frame.
std::unique_ptr<QTcpSocket> greetedClient(const TTestGameServer& Server)
{
    auto pSocket = std::make_unique<QTcpSocket>();
    pSocket->connectToHost(QHostAddress::LocalHost, Server.port());
    if (!pSocket->waitForConnected(5000))
    {
        return nullptr;
    }
    pSocket->write("greeting\n");
    pSocket->flush();
    if (!waitUntil([&]() { return pSocket->bytesAvailable() > 0; }))
    {
        return nullptr;
    }
    return pSocket;
}

TEST(TestGameServerTest, ServesTheNextClientAfterTheFirstHasGone)
{
    TTestGameServer server;
    server.setServesClientsInTurn(true);
    int disconnects = 0;
    QObject::connect(&server, &TTestGameServer::clientDisconnected, [&]() { ++disconnects; });

    auto pFirst = greetedClient(server);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(server.greeting(), QByteArray("greeting"));
    pFirst->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&]() { return disconnects == 1; }));
    EXPECT_FALSE(server.hasClient());
    EXPECT_TRUE(server.clientMessages().empty());

    // The second client starts from the greeting again and gets its own challenge.
    auto pSecond = greetedClient(server);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(server.isGreetingReceived());
    EXPECT_TRUE(server.protocolErrors().isEmpty()) << server.protocolErrors().join('\n').toStdString();
}

// Without the switch a second client is refused as a fault of the test, even after the first left.
TEST(TestGameServerTest, RefusesASecondClientByDefault)
{
    TTestGameServer server;
    auto pFirst = greetedClient(server);
    ASSERT_NE(pFirst, nullptr);
    pFirst->disconnectFromHost();
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(second.waitForConnected(5000));
    EXPECT_TRUE(waitUntil([&]() { return !server.protocolErrors().isEmpty(); }));
}

} // namespace
