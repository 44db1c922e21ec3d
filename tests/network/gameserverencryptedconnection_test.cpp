/*
 * Runs the encrypted game-server connection over a real TCP socket against a local QTcpServer.
 * SetUp makes the server listen, keeps the first accepted peer socket and collects what it
 * receives, and counts the connection's connected, disconnected and error signals. The tests check
 * the greeting line sent on connect, the socket options that are set, and how aborts and socket
 * errors are reported.
 */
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
        // Port 0 lets the system pick a free port, which is read back through serverPort().
        ASSERT_TRUE(m_Server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_Server, &QTcpServer::newConnection,
                         [this]
                         {
                             m_pPeer = m_Server.nextPendingConnection();
                             QObject::connect(m_pPeer, &QTcpSocket::readyRead,
                                              [this] { m_Received.append(m_pPeer->readAll()); });
                         });
        // m_pConnection already exists here because members are initialised before SetUp runs, and
        // the socket it wraps is declared, and so built, first.
        QObject::connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::connected,
                         [this] { ++m_ConnectedCount; });
        QObject::connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::disconnected,
                         [this] { ++m_DisconnectedCount; });
        QObject::connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::error,
                         [this](const QString& Text) { m_Errors.append(Text); });
    }

    void connectToServer()
    {
        m_pSocket->connectToHost(QHostAddress::LocalHost, m_Server.serverPort());
        // Both the connection's signal and the server-side peer must be in place before a test
        // sends or reads.
        ASSERT_TRUE(waitUntil([this] { return m_ConnectedCount == 1 && m_pPeer != nullptr; }));
    }

    QTcpServer m_Server;
    QTcpSocket* m_pPeer = nullptr;
    QByteArray m_Received;
    std::shared_ptr<QTcpSocket> m_pSocket = std::make_shared<QTcpSocket>();
    std::shared_ptr<network::TGameserverEncryptedConnection> m_pConnection =
        std::make_shared<network::TGameserverEncryptedConnection>(m_pSocket);
    int m_ConnectedCount = 0;
    int m_DisconnectedCount = 0;
    QStringList m_Errors;
};

TEST_F(GameserverEncryptedConnectionTest, SendsALineFeedForAnEmptyGreeting)
{
    connectToServer();
    ASSERT_TRUE(waitUntil([this] { return !m_Received.isEmpty(); }));
    // An empty greeting is still sent as a line feed.
    EXPECT_EQ(m_Received, QByteArray("\n"));
    EXPECT_EQ(m_pSocket->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
    EXPECT_EQ(m_pSocket->socketOption(QAbstractSocket::KeepAliveOption).toInt(), 0);
}

TEST_F(GameserverEncryptedConnectionTest, SendsTheGreetingAsLatin1)
{
    m_pConnection->setGreeting(QString::fromUtf8("Zéra"));
    connectToServer();
    ASSERT_TRUE(waitUntil([this] { return m_Received.endsWith('\n'); }));
    // é becomes the single Latin-1 byte e9, not its two UTF-8 bytes.
    EXPECT_EQ(m_Received, fromHex("5a e9 72 61 0a"));
}

TEST_F(GameserverEncryptedConnectionTest, AbortsOnceWithTheReasonAsConnectionError)
{
    connectToServer();
    m_pConnection->abortWithConnectionError(QStringLiteral("broken frame"));
    // The second call must change nothing: there is one error, carrying the first reason.
    m_pConnection->abortWithConnectionError(QStringLiteral("second reason"));

    EXPECT_EQ(m_Errors, QStringList{QStringLiteral("broken frame")});
    EXPECT_EQ(m_pSocket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(m_pConnection->hasConnectionError());
    // The peer also sees the connection close.
    ASSERT_TRUE(waitUntil([this] { return m_pPeer->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(GameserverEncryptedConnectionTest, ReportsASocketErrorWithTheSocketsText)
{
    const quint16 closedPort = m_Server.serverPort();
    // Closing the server leaves its port refusing connections, so the connect attempt fails.
    m_Server.close();
    m_pSocket->connectToHost(QHostAddress::LocalHost, closedPort);
    ASSERT_TRUE(waitUntil([this] { return !m_Errors.isEmpty(); }));
    // The error text is the socket's own error string, and connected never fires.
    EXPECT_EQ(m_Errors.front(), m_pSocket->errorString());
    EXPECT_EQ(m_ConnectedCount, 0);
}

} // namespace
} // namespace quelm::test
