/*
 * Handles the login phase of the game protocol. A challenge produces the login message: the
 * challenge values and the info's character, session key and login value, plus a freshly generated
 * key. The info is then marked to receive encrypted and marked as login sent, and the message
 * leaves through sendLoginMessage. Error, wait and advice messages become signals carrying their
 * texts. m_LoggedIn is cleared by each challenge and set only by a success that follows a sent
 * login.
 */
#include "authentication/loginprotocolmessagehandler.h"

#include "authentication/authenticationandencryptioninfo.h"
#include "shared/gamerules.h"

#include <stdexcept>
#include <utility>

namespace quelm::authentication
{

namespace pb = quelm::protobuf::protocol;

TLoginProtocolMessageHandler::TLoginProtocolMessageHandler(
    std::shared_ptr<TAuthenticationAndEncryptionInfo> Info)
    : m_pInfo(std::move(Info))
{
    if (!m_pInfo)
    {
        throw std::invalid_argument(
            "TLoginProtocolMessageHandler needs an authentication and encryption info");
    }
}

TLoginProtocolMessageHandler::~TLoginProtocolMessageHandler() = default;

// Maps id 2 to macOS and 3 to Linux; any other id counts as Windows.
pb::ClientOs TLoginProtocolMessageHandler::clientOsForOperatingSystem(int OperatingSystemId)
{
    switch (OperatingSystemId)
    {
    case 2:
        return pb::CLIENT_OS_MACOS;
    case 3:
        return pb::CLIENT_OS_LINUX;
    default:
        return pb::CLIENT_OS_WINDOWS;
    }
}

void TLoginProtocolMessageHandler::handleLoginChallengeMessage(
    const pb::GameserverMessageLoginChallenge& Message)
{
    // A repeated challenge starts the handshake over, logged out.
    m_LoggedIn = false;

    pb::GameclientMessageLogin login;
    login.set_client_os(clientOsForOperatingSystem(::shared::operatingSystemId()));
    login.set_protocol_version(ProtocolVersion);
    login.set_client_version(
        static_cast<std::uint32_t>(::shared::clientVersionNumber(QString::fromLatin1(ClientVersion))));
    login.set_content_version(static_cast<std::uint32_t>(m_pInfo->loginValue()));
    login.set_login_kind(pb::LOGIN_KIND_0);

    pb::LoginRSAEncryptedBlock* block = login.mutable_encrypted_block();
    block->set_character_name(m_pInfo->characterName().toStdString());
    block->set_session_key(m_pInfo->sessionKey().toStdString());
    block->set_challenge_number(Message.challenge_number());
    // Only the low 8 bits of the challenge byte are sent.
    block->set_challenge_byte(Message.challenge_byte() & 0xFF);

    // Every challenge gets a key of its own.
    m_pInfo->generateNewKey();
    const QByteArray key = m_pInfo->key();
    block->set_xtea_key(key.constData(), static_cast<std::size_t>(key.size()));

    // The server encrypts from its answer to the login on; the login frame itself leaves plain
    // and switches sending to encrypted as it is written.
    m_pInfo->setReceiveEncrypted(true);
    m_pInfo->setLoginSent();

    // Listeners of the challenge signal run before the login is handed on for sending, when their
    // connections are direct.
    emit gameLoginChallengeMessage();
    publishLoginMessage(login);
}

void TLoginProtocolMessageHandler::handleLoginErrorMessage(const pb::GameserverMessageLoginError& Message)
{
    emit gameLoginErrorMessage(QString::fromStdString(Message.error_message()));
}

void TLoginProtocolMessageHandler::handleLoginWaitMessage(const pb::GameserverMessageLoginWait& Message)
{
    emit gameLoginWaitMessage(QString::fromStdString(Message.wait_message()),
                              ::shared::TSeconds(Message.wait_seconds_until_next_try()));
}

void TLoginProtocolMessageHandler::handleLoginAdviceMessage(const pb::GameserverMessageLoginAdvice& Message)
{
    emit gameLoginAdviceMessage(QString::fromStdString(Message.advice_message()));
}

void TLoginProtocolMessageHandler::handleLoginSuccessMessage(const pb::GameserverMessageLoginSuccess& Message)
{
    Q_UNUSED(Message);
    // Relies on the flag set by setLoginSent during the challenge.
    if (!m_pInfo->isLoginSent())
    {
        emit connectionError(
            QStringLiteral("The game server reported a successful login before it sent the login challenge"));
        return;
    }
    m_LoggedIn = true;
}

// Virtual so the sending path can be replaced; here it only emits.
void TLoginProtocolMessageHandler::publishLoginMessage(const pb::GameclientMessageLogin& Message)
{
    emit sendLoginMessage(Message);
}

bool TLoginProtocolMessageHandler::isLoggedIn() const
{
    return m_LoggedIn;
}

} // namespace quelm::authentication
