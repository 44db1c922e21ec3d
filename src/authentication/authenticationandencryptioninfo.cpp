#include "authentication/authenticationandencryptioninfo.h"

#include "shared/rsahelper.h"
#include "shared/xteahelper.h"

#include <QtCore/QDataStream>

namespace quelm::authentication
{

TAuthenticationAndEncryptionInfo::TAuthenticationAndEncryptionInfo()
    : m_key(KeyLength), m_xtea(std::make_shared<::shared::TXteaHelper>(QDataStream::LittleEndian)),
      m_rsa(std::make_shared<::shared::TRsaHelper>())
{
}

TAuthenticationAndEncryptionInfo::~TAuthenticationAndEncryptionInfo() = default;

void TAuthenticationAndEncryptionInfo::generateNewKey()
{
    m_randomPool.GenerateBlock(m_key.data(), m_key.size());
    m_xtea->setKey(key());
}

void TAuthenticationAndEncryptionInfo::setRsaPublicKey(const QByteArray& Modulus)
{
    m_rsa->setPublicKey(Modulus);
    m_hasRsaPublicKey = true;
}

bool TAuthenticationAndEncryptionInfo::hasRsaPublicKey() const
{
    return m_hasRsaPublicKey;
}

QByteArray TAuthenticationAndEncryptionInfo::key() const
{
    return QByteArray(reinterpret_cast<const char*>(m_key.data()), static_cast<int>(m_key.size()));
}

void TAuthenticationAndEncryptionInfo::setReceiveEncrypted(bool ReceiveEncrypted)
{
    m_receiveEncrypted = ReceiveEncrypted;
}

bool TAuthenticationAndEncryptionInfo::isReceiveEncrypted() const
{
    return m_receiveEncrypted;
}

void TAuthenticationAndEncryptionInfo::setSendEncrypted(bool SendEncrypted)
{
    m_sendEncrypted = SendEncrypted;
}

bool TAuthenticationAndEncryptionInfo::isSendEncrypted() const
{
    return m_sendEncrypted;
}

std::shared_ptr<::shared::TXteaHelper> TAuthenticationAndEncryptionInfo::xteaHelper() const
{
    return m_xtea;
}

std::shared_ptr<::shared::TRsaHelper> TAuthenticationAndEncryptionInfo::rsaHelper() const
{
    return m_rsa;
}

void TAuthenticationAndEncryptionInfo::setCharacterName(const QString& CharacterName)
{
    m_characterName = CharacterName;
}

QString TAuthenticationAndEncryptionInfo::characterName() const
{
    return m_characterName;
}

void TAuthenticationAndEncryptionInfo::setSessionKey(const QString& SessionKey)
{
    m_sessionKey = SessionKey;
}

QString TAuthenticationAndEncryptionInfo::sessionKey() const
{
    return m_sessionKey;
}

void TAuthenticationAndEncryptionInfo::setLoginValue(std::int32_t LoginValue)
{
    m_loginValue = LoginValue;
}

std::int32_t TAuthenticationAndEncryptionInfo::loginValue() const
{
    return m_loginValue;
}

void TAuthenticationAndEncryptionInfo::setLoginSent()
{
    m_loginSent = true;
}

bool TAuthenticationAndEncryptionInfo::isLoginSent() const
{
    return m_loginSent;
}

} // namespace quelm::authentication
