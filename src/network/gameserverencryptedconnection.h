#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QAbstractSocket>

#include <memory>

class QTcpSocket;

namespace quelm::network
{

// Owns the game server's socket: sets its options once it is up, sends the greeting line and
// republishes the socket's signals. It never closes or retries on its own for a socket error;
// the one exception is a peer that breaks the protocol (abortWithConnectionError).
class TGameserverEncryptedConnection : public QObject
{
    Q_OBJECT

public:
    explicit TGameserverEncryptedConnection(std::shared_ptr<QTcpSocket> pSocket);
    ~TGameserverEncryptedConnection() override;

    std::shared_ptr<QTcpSocket> socket() const;

    // Sent as one line right after connecting: Latin-1 bytes and a line feed (an empty greeting
    // still sends the line feed). The login process checks the text before it sets it.
    void setGreeting(const QString& Greeting);
    QString greeting() const;

    // Ends the connection because the server sent something no sound server sends: emits error
    // with the description (once per connection), then aborts the socket, dropping what is
    // buffered. Safe to call from inside the socket's own signals.
    void abortWithConnectionError(const QString& ErrorDescription);
    bool hasConnectionError() const;
    // Bytes the system has received for the socket that the socket has not taken in yet: it
    // takes them only when the event loop runs, so a client busy with earlier messages learns
    // here that the server has spoken since.
    qint64 bytesWaitingInSystem() const;

signals:
    void connected();
    void disconnected();
    void error(const QString& ErrorDescription);
    void readyRead();

private slots:
    void onConnected();
    void onError(QAbstractSocket::SocketError SocketError);
    void onReadyRead();

private:
    std::shared_ptr<QTcpSocket> m_pSocket;
    QString m_Greeting;
    bool m_ConnectionErrorReported = false;
};

} // namespace quelm::network
