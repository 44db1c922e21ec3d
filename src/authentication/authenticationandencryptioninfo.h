#pragma once

#include "network/iconnectionencryptionstate.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cryptopp/osrng.h>
#include <cryptopp/secblock.h>

#include <cstdint>
#include <memory>

namespace shared
{
class TRsaHelper;
class TXteaHelper;
} // namespace shared

namespace quelm::authentication
{

// The login and crypto state of one live session, shared by the frame reader and writer, the
// login process and the login handler. The flags only ever switch on: a new connection belongs
// to a new session with a new instance. Neither key is ever logged.
class TAuthenticationAndEncryptionInfo : public network::IConnectionEncryptionState
{
public:
    static constexpr int KeyLength = 16;

    TAuthenticationAndEncryptionInfo();
    ~TAuthenticationAndEncryptionInfo() override;

    TAuthenticationAndEncryptionInfo(const TAuthenticationAndEncryptionInfo&) = delete;
    TAuthenticationAndEncryptionInfo& operator=(const TAuthenticationAndEncryptionInfo&) = delete;

    // 16 new bytes from the object's own random pool, installed in the XTEA helper at once.
    virtual void generateNewKey();
    // The modulus as big-endian bytes; std::runtime_error from the RSA helper when the key
    // fails validation (the previous key, if any, stays).
    virtual void setRsaPublicKey(const QByteArray& Modulus);
    virtual bool hasRsaPublicKey() const;
    virtual QByteArray key() const;
    virtual void setReceiveEncrypted(bool ReceiveEncrypted);
    bool isReceiveEncrypted() const override;
    void setSendEncrypted(bool SendEncrypted) override;
    bool isSendEncrypted() const override;
    std::shared_ptr<::shared::TXteaHelper> xteaHelper() const override;
    virtual std::shared_ptr<::shared::TRsaHelper> rsaHelper() const;
    virtual void setCharacterName(const QString& CharacterName);
    virtual QString characterName() const;
    virtual void setSessionKey(const QString& SessionKey);
    virtual QString sessionKey() const;
    virtual void setLoginValue(std::int32_t LoginValue);
    virtual std::int32_t loginValue() const;
    // There is no way back.
    virtual void setLoginSent();
    bool isLoginSent() const override;

private:
    CryptoPP::SecByteBlock m_Key;
    CryptoPP::AutoSeededRandomPool m_RandomPool;
    bool m_ReceiveEncrypted = false;
    bool m_SendEncrypted = false;
    std::shared_ptr<::shared::TXteaHelper> m_pXtea;
    std::shared_ptr<::shared::TRsaHelper> m_pRsa;
    bool m_HasRsaPublicKey = false;
    QString m_CharacterName;
    QString m_SessionKey;
    std::int32_t m_LoginValue = 0;
    bool m_LoginSent = false;
};

} // namespace quelm::authentication
