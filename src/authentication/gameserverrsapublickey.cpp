/*
 * Installs the game server's RSA modulus from the config into the info. The config's own check
 * vets the text first. An odd-length hex string gets a leading zero. Any exception from
 * setRsaPublicKey is turned into a returned message instead of escaping.
 */
#include "authentication/gameserverrsapublickey.h"

#include "authentication/authenticationandencryptioninfo.h"
#include "config/quelmconfig.h"

#include <stdexcept>

namespace quelm::authentication
{

QString installGameserverRsaPublicKey(config::TQuelmConfig& Config, TAuthenticationAndEncryptionInfo& Info)
{
    const QString problem = Config.checkGameserverRsaPublicKeyModulus();
    if (!problem.isEmpty())
    {
        return problem;
    }
    QString modulus = Config.getGameserverRsaPublicKeyModulus();
    // fromHex reads digits in pairs; an odd count gets its missing leading zero.
    if (modulus.size() % 2 != 0)
    {
        modulus.prepend(QLatin1Char('0'));
    }
    try
    {
        // For example, "abc" padded to "0abc" becomes the two bytes 0x0A 0xBC.
        Info.setRsaPublicKey(QByteArray::fromHex(modulus.toLatin1()));
    }
    catch (const std::exception& exception)
    {
        return QStringLiteral("The game server's RSA public key in config.ini cannot be used: %1")
            .arg(QString::fromUtf8(exception.what()));
    }
    return QString();
}

} // namespace quelm::authentication
