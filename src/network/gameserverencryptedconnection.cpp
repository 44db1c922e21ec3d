#include "network/gameserverencryptedconnection.h"

#include <QtNetwork/QTcpSocket>

#include <stdexcept>
#include <utility>

namespace quelm::network
{

TGameserverEncryptedConnection::TGameserverEncryptedConnection(std::shared_ptr<QTcpSocket> Socket)
    : m_socket(std::move(Socket))
{
    if (!m_socket)
    {
        throw std::invalid_argument("TGameserverEncryptedConnection needs a socket");
    }
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");

    connect(m_socket.get(), &QTcpSocket::connected, this, &TGameserverEncryptedConnection::onConnected);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &TGameserverEncryptedConnection::disconnected,
            Qt::DirectConnection);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &TGameserverEncryptedConnection::onError);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &TGameserverEncryptedConnection::onReadyRead);
}

TGameserverEncryptedConnection::~TGameserverEncryptedConnection()
{
    // The socket may outlive us in another owner's hands; it must not call into a destroyed object.
    m_socket->disconnect(this);
}

std::shared_ptr<QTcpSocket> TGameserverEncryptedConnection::socket() const
{
    return m_socket;
}

void TGameserverEncryptedConnection::setGreeting(const QString& Greeting)
{
    m_greeting = Greeting;
}

QString TGameserverEncryptedConnection::greeting() const
{
    return m_greeting;
}

void TGameserverEncryptedConnection::abortWithConnectionError(const QString& ErrorDescription)
{
    if (m_connectionErrorReported)
    {
        return;
    }
    m_connectionErrorReported = true;
    emit error(ErrorDescription);
    m_socket->abort();
}

bool TGameserverEncryptedConnection::hasConnectionError() const
{
    return m_connectionErrorReported;
}

void TGameserverEncryptedConnection::onConnected()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 0);
    emit connected();
    // A listener of connected may already have ended the connection.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
    {
        return;
    }
    QByteArray line = m_greeting.toLatin1();
    line.append('\n');
    m_socket->write(line);
}

void TGameserverEncryptedConnection::onError(QAbstractSocket::SocketError SocketError)
{
    Q_UNUSED(SocketError);
    if (m_connectionErrorReported)
    {
        return;
    }
    emit error(m_socket->errorString());
}

void TGameserverEncryptedConnection::onReadyRead()
{
    emit readyRead();
}

} // namespace quelm::network
