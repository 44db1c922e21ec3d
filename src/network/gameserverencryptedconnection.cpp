/*
 * Wraps a shared QTcpSocket and forwards its signals. On connect it sets socket options and then
 * sends the greeting line. Once abortWithConnectionError has reported an error, later socket
 * errors are no longer emitted through error.
 */
#include "network/gameserverencryptedconnection.h"

#include <QtNetwork/QTcpSocket>

#include <sys/ioctl.h>

#include <stdexcept>
#include <utility>

namespace quelm::network
{

TGameserverEncryptedConnection::TGameserverEncryptedConnection(std::shared_ptr<QTcpSocket> pSocket)
    : m_pSocket(std::move(pSocket))
{
    if (!m_pSocket)
    {
        throw std::invalid_argument("TGameserverEncryptedConnection needs a socket");
    }
    // Registered so that the socket's error and state types can travel through queued signal
    // connections.
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");

    connect(m_pSocket.get(), &QTcpSocket::connected, this, &TGameserverEncryptedConnection::onConnected);
    // A direct connection, so disconnected reaches listeners while the socket emits it.
    connect(m_pSocket.get(), &QTcpSocket::disconnected, this, &TGameserverEncryptedConnection::disconnected,
            Qt::DirectConnection);
    connect(m_pSocket.get(), &QTcpSocket::errorOccurred, this, &TGameserverEncryptedConnection::onError);
    connect(m_pSocket.get(), &QTcpSocket::readyRead, this, &TGameserverEncryptedConnection::onReadyRead);
}

TGameserverEncryptedConnection::~TGameserverEncryptedConnection()
{
    // The socket may outlive us in another owner's hands; it must not call into a destroyed object.
    m_pSocket->disconnect(this);
}

std::shared_ptr<QTcpSocket> TGameserverEncryptedConnection::socket() const
{
    return m_pSocket;
}

void TGameserverEncryptedConnection::setGreeting(const QString& Greeting)
{
    m_Greeting = Greeting;
}

QString TGameserverEncryptedConnection::greeting() const
{
    return m_Greeting;
}

void TGameserverEncryptedConnection::abortWithConnectionError(const QString& ErrorDescription)
{
    if (m_ConnectionErrorReported)
    {
        return;
    }
    // Set before emitting and aborting, so a nested call and any socket error raised by the abort
    // are both silenced.
    m_ConnectionErrorReported = true;
    emit error(ErrorDescription);
    m_pSocket->abort();
}

bool TGameserverEncryptedConnection::hasConnectionError() const
{
    return m_ConnectionErrorReported;
}

qint64 TGameserverEncryptedConnection::bytesWaitingInSystem() const
{
    const qintptr descriptor = m_pSocket->socketDescriptor();
    // No descriptor, or a socket that is not connected, counts as nothing waiting.
    if (descriptor < 0 || m_pSocket->state() != QAbstractSocket::ConnectedState)
    {
        return 0;
    }
    int waiting = 0;
    // FIONREAD asks the system how many received bytes are still unread; a failing call or a
    // negative count gives 0.
    if (::ioctl(static_cast<int>(descriptor), FIONREAD, &waiting) != 0 || waiting < 0)
    {
        return 0;
    }
    return waiting;
}

void TGameserverEncryptedConnection::onConnected()
{
    // Low delay sends small writes at once; keep-alive probing is turned off.
    m_pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_pSocket->setSocketOption(QAbstractSocket::KeepAliveOption, 0);
    emit connected();
    // A listener of connected may already have ended the connection.
    if (m_pSocket->state() != QAbstractSocket::ConnectedState)
    {
        return;
    }
    QByteArray line = m_Greeting.toLatin1();
    line.append('\n');
    m_pSocket->write(line);
}

void TGameserverEncryptedConnection::onError(QAbstractSocket::SocketError SocketError)
{
    Q_UNUSED(SocketError);
    if (m_ConnectionErrorReported)
    {
        return;
    }
    emit error(m_pSocket->errorString());
}

void TGameserverEncryptedConnection::onReadyRead()
{
    emit readyRead();
}

} // namespace quelm::network
