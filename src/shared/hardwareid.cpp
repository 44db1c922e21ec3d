#include "shared/hardwareid.h"

#include <QtCore/QCryptographicHash>
#include <QtNetwork/QNetworkInterface>

namespace shared
{

namespace
{

// Keeps the id from being the plain hash of the MAC addresses.
const char* const HardwareIdSalt = "5f0c2a7e-93b1-4d6e-a8c4-1b7e2f9d0c36";

QString computeHardwareId()
{
    QCryptographicHash Hash(QCryptographicHash::Sha1);
    Hash.addData(QString::fromLatin1(HardwareIdSalt).toLocal8Bit());
    for (const QNetworkInterface& Interface : QNetworkInterface::allInterfaces())
    {
        Hash.addData(Interface.hardwareAddress().toLocal8Bit());
    }
    return QString::fromLatin1(Hash.result().toHex());
}

} // namespace

QString hardwareId()
{
    static const QString Id = computeHardwareId();
    return Id;
}

} // namespace shared
