#include "support/testgameserver.h"
#include "support/testhelpers.h"

#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// A server's burst of 10,000 markers is far longer than one frame can be: it reaches the client as
// whole frames, each with its checksum, whose payloads hold the messages in order.
TEST(TestGameServerTest, ABurstLongerThanAFrameGoesOutAsWholeFramesSplitBetweenMessages)
{
    TTestGameServer server;
    auto pClient = greetedClient(server);
    ASSERT_NE(pClient, nullptr);
    pClient->readAll();
    quelm::test::TServerMessages burst;
    for (int index = 0; index < 10000; ++index)
    {
        burst.push_back(quelm::test::makeAutomapFlag({32000 + index % 100, 32000 + index / 100, 7}, 1,
                                                     "marker " + std::to_string(index)));
    }
    const QByteArray expected = TTestGameServer().encode(burst);
    ASSERT_GT(expected.size(), 2 * TTestGameServer::MaximumFramePayload);

    server.sendMessages(burst);

    QByteArray received;
    QByteArray payloads;
    int frames = 0;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            received += pClient->readAll();
            while (received.size() >= 2)
            {
                const int size = qFromLittleEndian<quint16>(received.constData());
                if (received.size() < 2 + size)
                {
                    break;
                }
                const QByteArray body = received.mid(6, size - 4);
                EXPECT_EQ(qFromLittleEndian<quint32>(received.constData() + 2),
                          TTestGameServer::adler32(body));
                const int length = qFromLittleEndian<quint16>(body.constData());
                if (2 + length > body.size())
                {
                    ADD_FAILURE() << "a payload longer than its frame";
                    return true;
                }
                // Each frame starts with a whole message: the marker's opcode.
                EXPECT_EQ(quint8(body.at(2)), 221);
                payloads += body.mid(2, length);
                received.remove(0, 2 + size);
                ++frames;
            }
            return payloads.size() >= expected.size();
        }));
    EXPECT_EQ(payloads, expected);
    EXPECT_GT(frames, 2);
    EXPECT_TRUE(received.isEmpty());
}

} // namespace
