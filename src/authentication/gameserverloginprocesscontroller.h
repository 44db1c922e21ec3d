#pragma once

#include "authentication/gameserverloginrequestdata.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QAbstractSocket>

#include <memory>

namespace quelm::network
{
class TGameserverEncryptedConnection;
}

namespace quelm::authentication
{

class TAuthenticationAndEncryptionInfo;

// Opens the connection to the chosen game server, records the login data in the session's crypto
// state and reports connect, disconnect and connection errors.
//
// The password of the request is not kept: only a salted digest of it stays, so that the chat
// can still warn before a message that contains it (isLoginPasswordContainedIn).
class TGameserverLoginProcessController : public QObject
{
    Q_OBJECT

public:
    TGameserverLoginProcessController(std::shared_ptr<network::TGameserverEncryptedConnection> pConnection,
                                      std::shared_ptr<TAuthenticationAndEncryptionInfo> Info);
    ~TGameserverLoginProcessController() override;

    // Connects to the character's game server. Refused with connectionError, before any traffic,
    // when the server's RSA public key is not installed in the info, when the port is outside
    // 1 to 65535 or when the world name cannot be sent as the greeting line (only Latin-1
    // characters that are not control characters).
    void requestGameserverLogin(const TGameserverLoginRequestData& LoginRequestData);
    // Whether the text holds the password of the requested login, compared without regard to
    // case; false before any request or with an empty password.
    bool isLoginPasswordContainedIn(const QString& Text) const;
    // The request as it was given, without its password.
    std::shared_ptr<const TGameserverLoginRequestData> loginRequestData() const;

    // Empty when the world name can be sent as the greeting line, otherwise the reason.
    static QString checkWorldName(const QString& WorldName);

signals:
    void connected();
    void disconnected();
    void connectionError(const QString& SocketErrorDescription);

private slots:
    void onGameserverEncryptedConnectionConnected();
    void onGameserverEncryptedConnectionDisconnected();
    void onGameserverEncryptedConnectionSocketStateChanged(QAbstractSocket::SocketState SocketState);

private:
    void rememberPassword(const QString& Password);
    QByteArray passwordDigest(const QString& CaseFoldedText) const;

    std::shared_ptr<network::TGameserverEncryptedConnection> m_pConnection;
    std::shared_ptr<TGameserverLoginRequestData> m_pLoginRequestData;
    std::shared_ptr<TAuthenticationAndEncryptionInfo> m_pInfo;
    QByteArray m_PasswordSalt;
    QByteArray m_PasswordDigest;
    int m_PasswordLength = 0;
};

} // namespace quelm::authentication
