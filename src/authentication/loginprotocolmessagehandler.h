#pragma once

#include "shared/durations.h"

#include "quelmprotobuf/client-messages.pb.h"
// A server message class has a field named `slots`, which Qt's keyword macro would rewrite.
#pragma push_macro("slots")
#undef slots
#include "quelmprotobuf/server-messages.pb.h"
#pragma pop_macro("slots")

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace quelm::authentication
{

class TAuthenticationAndEncryptionInfo;

// Answers the game server's login challenge with the login message (its block encrypted with
// the server's RSA public key, a fresh XTEA key inside) and relays the server's login texts.
class TLoginProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    // The client version whose digits go into the login message.
    static constexpr const char* ClientVersion = "11.10";
    static constexpr std::uint32_t ProtocolVersion = 1110;

    explicit TLoginProtocolMessageHandler(std::shared_ptr<TAuthenticationAndEncryptionInfo> Info);
    ~TLoginProtocolMessageHandler() override;

    virtual void
    handleLoginChallengeMessage(const quelm::protobuf::protocol::GameserverMessageLoginChallenge& Message);
    virtual void
    handleLoginErrorMessage(const quelm::protobuf::protocol::GameserverMessageLoginError& Message);
    virtual void handleLoginWaitMessage(const quelm::protobuf::protocol::GameserverMessageLoginWait& Message);
    virtual void
    handleLoginAdviceMessage(const quelm::protobuf::protocol::GameserverMessageLoginAdvice& Message);
    // A LoginSuccess that no login of ours preceded is a broken or hostile server: reported
    // through connectionError, and the handler stays logged out.
    virtual void
    handleLoginSuccessMessage(const quelm::protobuf::protocol::GameserverMessageLoginSuccess& Message);
    virtual void publishLoginMessage(const quelm::protobuf::protocol::GameclientMessageLogin& Message);
    virtual bool isLoggedIn() const;

    // The operating-system code of the login message: 6 macOS, 7 Linux, 5 Windows and unknown.
    static quelm::protobuf::protocol::ClientOs clientOsForOperatingSystem(int OperatingSystemId);

signals:
    void sendLoginMessage(const quelm::protobuf::protocol::GameclientMessageLogin& Message);
    void gameLoginChallengeMessage();
    void gameLoginErrorMessage(const QString& ErrorMessage);
    void gameLoginWaitMessage(const QString& WaitMessage, ::shared::TSeconds WaitSecondsUntilNextTry);
    void gameLoginAdviceMessage(const QString& AdviceMessage);
    // The server broke the login handshake; the session ends the connection.
    void connectionError(const QString& ErrorDescription);

private:
    std::shared_ptr<TAuthenticationAndEncryptionInfo> m_pInfo;
    bool m_LoggedIn = false;
};

} // namespace quelm::authentication
