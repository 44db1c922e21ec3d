#pragma once

#include <memory>

namespace shared
{
class TXteaHelper;
}

namespace quelm::network
{

// What the frame reader and writer need of a session's login and crypto state. The state itself
// (quelm::authentication::TAuthenticationAndEncryptionInfo) lives in a folder built after this one.
class IConnectionEncryptionState
{
public:
    virtual ~IConnectionEncryptionState() = default;

    virtual bool isReceiveEncrypted() const = 0;
    virtual void setSendEncrypted(bool SendEncrypted) = 0;
    virtual bool isSendEncrypted() const = 0;
    virtual bool isLoginSent() const = 0;
    virtual std::shared_ptr<::shared::TXteaHelper> xteaHelper() const = 0;
};

} // namespace quelm::network
