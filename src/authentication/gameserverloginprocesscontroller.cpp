/*
 * Starts a game-server login and relays the connection's events. requestGameserverLogin first
 * keeps the password only as a salted digest plus its case-folded length, then checks the request.
 * Only if every check passes does it write the login values into the shared info, set the
 * connection's greeting and open the socket. Connected, disconnected and error events of the
 * connection come back as this object's own signals. isLoginPasswordContainedIn uses the stored
 * salt, digest and length, so it answers for the most recent request, including one that was
 * refused.
 */
#include "authentication/gameserverloginprocesscontroller.h"

#include "authentication/authenticationandencryptioninfo.h"
#include "network/gameserverencryptedconnection.h"
#include "shared/hashhelper.h"

#include <QtCore/QDebug>
#include <QtNetwork/QTcpSocket>

#include <cryptopp/osrng.h>

#include <stdexcept>
#include <utility>

namespace quelm::authentication
{

namespace
{

// Bytes of random salt, drawn anew for each request, so digests from different requests never
// compare equal.
constexpr int PasswordSaltLength = 16;

bool isSendableGreetingCharacter(QChar Character)
{
    const ushort code = Character.unicode();
    // Accepts 0x20 to 0x7E and 0xA0 to 0xFF. For example 'é' (0xE9) passes, while tab (0x09), DEL
    // (0x7F), 0x85 and '€' (0x20AC) are refused.
    return code <= 0xFF && code >= 0x20 && !(code >= 0x7F && code <= 0x9F);
}

} // namespace

TGameserverLoginProcessController::TGameserverLoginProcessController(
    std::shared_ptr<network::TGameserverEncryptedConnection> pConnection,
    std::shared_ptr<TAuthenticationAndEncryptionInfo> Info)
    : m_pConnection(std::move(pConnection)), m_pInfo(std::move(Info))
{
    // Throws before any connect call, so no slot is ever wired to a null object.
    if (!m_pConnection || !m_pInfo)
    {
        throw std::invalid_argument(
            "TGameserverLoginProcessController needs a connection and an authentication and encryption info");
    }
    connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::connected, this,
            &TGameserverLoginProcessController::onGameserverEncryptedConnectionConnected);
    // Signal-to-signal connection: the connection's error is re-emitted as connectionError within
    // the same call, because it is direct.
    connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::error, this,
            &TGameserverLoginProcessController::connectionError, Qt::DirectConnection);
    connect(m_pConnection.get(), &network::TGameserverEncryptedConnection::disconnected, this,
            &TGameserverLoginProcessController::onGameserverEncryptedConnectionDisconnected);
    // Only feeds the debug log of socket states.
    connect(m_pConnection->socket().get(), &QTcpSocket::stateChanged, this,
            &TGameserverLoginProcessController::onGameserverEncryptedConnectionSocketStateChanged);
}

TGameserverLoginProcessController::~TGameserverLoginProcessController() = default;

QString TGameserverLoginProcessController::checkWorldName(const QString& WorldName)
{
    // Iterates UTF-16 units; each surrogate half is above 0xFF, so characters outside the basic
    // plane are refused too.
    for (const QChar character : WorldName)
    {
        if (!isSendableGreetingCharacter(character))
        {
            return QStringLiteral(
                "The world name cannot be sent to the game server: it holds a control character or a "
                "character outside Latin-1.");
        }
    }
    return QString();
}

void TGameserverLoginProcessController::requestGameserverLogin(
    const TGameserverLoginRequestData& LoginRequestData)
{
    auto data = std::make_shared<TGameserverLoginRequestData>(LoginRequestData);
    // Runs before the checks, so a refused request still replaces the stored digest. The stored
    // copy has no password, so loginRequestData never exposes it.
    rememberPassword(data->credentials.password);
    data->credentials.password.clear();
    m_pLoginRequestData = data;

    if (!m_pInfo->hasRsaPublicKey())
    {
        emit connectionError(
            QStringLiteral("The game server's RSA public key is missing or invalid; the login cannot "
                           "start. Check the setting in config.ini."));
        return;
    }
    // Checked before the cast to quint16 below; without it 70000 would wrap to port 4464.
    if (data->port < 1 || data->port > 65535)
    {
        emit connectionError(
            QStringLiteral("The game server's port %1 is not a valid TCP port.").arg(data->port));
        return;
    }
    const QString worldNameProblem = checkWorldName(data->worldName);
    if (!worldNameProblem.isEmpty())
    {
        emit connectionError(worldNameProblem);
        return;
    }

    // The address goes to the socket as a host name only; it is never parsed together with the
    // port, so it cannot name a different port or scheme.
    qInfo().noquote() << "Connection to gameserver"
                      << QStringLiteral("tcp://%1:%2").arg(data->address).arg(data->port)
                      << "requested (Charakter" << data->characterName + QLatin1Char(')');

    // The info gets the character, session key and login value before connectToHost, so they are
    // in place before any server traffic can arrive.
    m_pInfo->setCharacterName(data->characterName);
    m_pInfo->setSessionKey(data->credentials.sessionKey);
    m_pInfo->setLoginValue(data->loginValue);
    m_pConnection->setGreeting(data->worldName);
    m_pConnection->socket()->connectToHost(data->address, static_cast<quint16>(data->port),
                                           QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

bool TGameserverLoginProcessController::isLoginPasswordContainedIn(const QString& Text) const
{
    // An empty password, or no request yet, never matches.
    if (m_PasswordLength == 0)
    {
        return false;
    }
    const QString folded = Text.toCaseFolded();
    // Slides a window the length of the folded password over the folded text and compares digests.
    // A 4-unit password in a 10-unit text gives 7 windows (starts 0 to 6).
    for (int start = 0; start + m_PasswordLength <= folded.size(); ++start)
    {
        if (passwordDigest(folded.mid(start, m_PasswordLength)) == m_PasswordDigest)
        {
            return true;
        }
    }
    return false;
}

std::shared_ptr<const TGameserverLoginRequestData> TGameserverLoginProcessController::loginRequestData() const
{
    return m_pLoginRequestData;
}

void TGameserverLoginProcessController::rememberPassword(const QString& Password)
{
    const QString folded = Password.toCaseFolded();
    // Fresh salt on every call, so the previous digest no longer matches anything.
    m_PasswordSalt = QByteArray(PasswordSaltLength, '\0');
    CryptoPP::AutoSeededRandomPool randomPool;
    randomPool.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(m_PasswordSalt.data()),
                             static_cast<size_t>(m_PasswordSalt.size()));
    // Length of the folded form, because the windows are cut from folded text.
    m_PasswordLength = folded.size();
    m_PasswordDigest = m_PasswordLength == 0 ? QByteArray() : passwordDigest(folded);
}

QByteArray TGameserverLoginProcessController::passwordDigest(const QString& CaseFoldedText) const
{
    // Hashes the salt followed by the UTF-8 bytes of the text.
    return ::shared::THashHelper().sha256(m_PasswordSalt + CaseFoldedText.toUtf8());
}

void TGameserverLoginProcessController::onGameserverEncryptedConnectionConnected()
{
    // The address and world are logged only when a request was recorded.
    if (m_pLoginRequestData)
    {
        qInfo().noquote() << "Connected to Gameserver" << m_pLoginRequestData->address
                          << m_pLoginRequestData->worldName;
    }
    emit connected();
}

void TGameserverLoginProcessController::onGameserverEncryptedConnectionDisconnected()
{
    qInfo() << "Disconnected from Gameserver";
    emit disconnected();
}

void TGameserverLoginProcessController::onGameserverEncryptedConnectionSocketStateChanged(
    QAbstractSocket::SocketState SocketState)
{
    qDebug() << "Socket state changed" << SocketState;
}

} // namespace quelm::authentication
