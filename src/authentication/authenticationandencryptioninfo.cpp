/*
 * Holds the per-session XTEA key, the RSA public key, the two encryption flags and the login data
 * behind plain setters and getters. The key buffer is sized in the constructor and filled only by
 * generateNewKey, which also passes the same bytes to the XTEA helper, so the helper and key()
 * agree after each call. Both helpers are shared pointers, so every holder of xteaHelper() or
 * rsaHelper() works on the same crypto objects.
 */
#include "authentication/authenticationandencryptioninfo.h"

#include "shared/rsahelper.h"
#include "shared/xteahelper.h"

#include <QtCore/QDataStream>

namespace quelm::authentication
{

// m_Key gets its size of KeyLength bytes here, and the XTEA helper is set to little-endian byte
// order; the key bytes themselves are set only by generateNewKey.
TAuthenticationAndEncryptionInfo::TAuthenticationAndEncryptionInfo()
    : m_Key(KeyLength), m_pXtea(std::make_shared<::shared::TXteaHelper>(QDataStream::LittleEndian)),
      m_pRsa(std::make_shared<::shared::TRsaHelper>())
{
}

TAuthenticationAndEncryptionInfo::~TAuthenticationAndEncryptionInfo() = default;

void TAuthenticationAndEncryptionInfo::generateNewKey()
{
    // Fills the block in place. Calling this again also replaces the key in the helper, so earlier
    // copies from key() no longer match it.
    m_RandomPool.GenerateBlock(m_Key.data(), m_Key.size());
    m_pXtea->setKey(key());
}

void TAuthenticationAndEncryptionInfo::setRsaPublicKey(const QByteArray& Modulus)
{
    m_pRsa->setPublicKey(Modulus);
    // The flag is set only after the helper call returns, so a modulus that fails validation and
    // throws leaves hasRsaPublicKey unchanged.
    m_HasRsaPublicKey = true;
}

bool TAuthenticationAndEncryptionInfo::hasRsaPublicKey() const
{
    return m_HasRsaPublicKey;
}

QByteArray TAuthenticationAndEncryptionInfo::key() const
{
    // Copies the bytes into a new QByteArray. The int cast cannot lose anything for a 16-byte
    // block.
    return QByteArray(reinterpret_cast<const char*>(m_Key.data()), static_cast<int>(m_Key.size()));
}

void TAuthenticationAndEncryptionInfo::setReceiveEncrypted(bool ReceiveEncrypted)
{
    m_ReceiveEncrypted = ReceiveEncrypted;
}

bool TAuthenticationAndEncryptionInfo::isReceiveEncrypted() const
{
    return m_ReceiveEncrypted;
}

void TAuthenticationAndEncryptionInfo::setSendEncrypted(bool SendEncrypted)
{
    m_SendEncrypted = SendEncrypted;
}

bool TAuthenticationAndEncryptionInfo::isSendEncrypted() const
{
    return m_SendEncrypted;
}

std::shared_ptr<::shared::TXteaHelper> TAuthenticationAndEncryptionInfo::xteaHelper() const
{
    return m_pXtea;
}

std::shared_ptr<::shared::TRsaHelper> TAuthenticationAndEncryptionInfo::rsaHelper() const
{
    return m_pRsa;
}

void TAuthenticationAndEncryptionInfo::setCharacterName(const QString& CharacterName)
{
    m_CharacterName = CharacterName;
}

QString TAuthenticationAndEncryptionInfo::characterName() const
{
    return m_CharacterName;
}

void TAuthenticationAndEncryptionInfo::setSessionKey(const QString& SessionKey)
{
    m_SessionKey = SessionKey;
}

QString TAuthenticationAndEncryptionInfo::sessionKey() const
{
    return m_SessionKey;
}

void TAuthenticationAndEncryptionInfo::setLoginValue(std::int32_t LoginValue)
{
    m_LoginValue = LoginValue;
}

std::int32_t TAuthenticationAndEncryptionInfo::loginValue() const
{
    return m_LoginValue;
}

void TAuthenticationAndEncryptionInfo::setLoginSent()
{
    m_LoginSent = true;
}

bool TAuthenticationAndEncryptionInfo::isLoginSent() const
{
    return m_LoginSent;
}

} // namespace quelm::authentication
