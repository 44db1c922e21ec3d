#pragma once

#include <QtCore/QString>

namespace quelm::config
{
class TQuelmConfig;
}

namespace quelm::authentication
{

class TAuthenticationAndEncryptionInfo;

// Installs the game server's RSA public key from config.ini in the session's info. There is no
// key in the code: an empty, malformed or invalid modulus leaves the info without a key, and the
// reason is returned for the player (the login then refuses to start). Empty on success.
QString installGameserverRsaPublicKey(config::TQuelmConfig& Config, TAuthenticationAndEncryptionInfo& Info);

} // namespace quelm::authentication
