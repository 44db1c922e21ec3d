#include "network/gameserverencryptedconnection.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <memory>

namespace quelm::test
{
namespace
{

class GameserverEncryptedConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection,
                         [this]
                         {
                             peer = server.nextPendingConnection();
                             QObject::connect(peer, &QTcpSocket::readyRead,
                                              [this] { received.append(peer->readAll()); });
                         });
        QObject::connect(connection.get(), &network::TGameserverEncryptedConnection::connected,
                         [this] { ++connectedCount; });
        QObject::connect(connection.get(), &network::TGameserverEncryptedConnection::disconnected,
                         [this] { ++disconnectedCount; });
        QObject::connect(connection.get(), &network::TGameserverEncryptedConnection::error,
                         [this](const QString& text) { errors.append(text); });
    }

    void connectToServer()
    {
        socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(waitUntil([this] { return connectedCount == 1 && peer != nullptr; }));
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QByteArray received;
    std::shared_ptr<QTcpSocket> socket = std::make_shared<QTcpSocket>();
    std::shared_ptr<network::TGameserverEncryptedConnection> connection =
        std::make_shared<network::TGameserverEncryptedConnection>(socket);
    int connectedCount = 0;
    int disconnectedCount = 0;
    QStringList errors;
};

TEST_F(GameserverEncryptedConnectionTest, SendsALineFeedForAnEmptyGreeting)
{
    connectToServer();
    ASSERT_TRUE(waitUntil([this] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QByteArray("\n"));
    EXPECT_EQ(socket->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
    EXPECT_EQ(socket->socketOption(QAbstractSocket::KeepAliveOption).toInt(), 0);
}

TEST_F(GameserverEncryptedConnectionTest, SendsTheGreetingAsLatin1)
{
    connection->setGreeting(QString::fromUtf8("Zéra"));
    connectToServer();
    ASSERT_TRUE(waitUntil([this] { return received.endsWith('\n'); }));
    EXPECT_EQ(received, fromHex("5a e9 72 61 0a"));
}

TEST_F(GameserverEncryptedConnectionTest, AbortsOnceWithTheReasonAsConnectionError)
{
    connectToServer();
    connection->abortWithConnectionError(QStringLiteral("broken frame"));
    connection->abortWithConnectionError(QStringLiteral("second reason"));

    EXPECT_EQ(errors, QStringList{QStringLiteral("broken frame")});
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(connection->hasConnectionError());
    ASSERT_TRUE(waitUntil([this] { return peer->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(GameserverEncryptedConnectionTest, ReportsASocketErrorWithTheSocketsText)
{
    const quint16 closedPort = server.serverPort();
    server.close();
    socket->connectToHost(QHostAddress::LocalHost, closedPort);
    ASSERT_TRUE(waitUntil([this] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.front(), socket->errorString());
    EXPECT_EQ(connectedCount, 0);
}

} // namespace
} // namespace quelm::test
