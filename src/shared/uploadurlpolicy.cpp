/*
 * Decides whether a URL may receive uploads: it must be valid, absolute and have a host. It must
 * also use https, or use http to "localhost" or a literal loopback address. The refusal message
 * omits user info and query.
 */
#include "shared/uploadurlpolicy.h"

#include <QtNetwork/QHostAddress>

namespace shared
{

namespace
{

bool isLoopbackHost(const QString& Host)
{
    if (Host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
    {
        return true;
    }
    QHostAddress Address;
    // Host names fail setAddress, so apart from "localhost" only literal loopback addresses pass.
    return Address.setAddress(Host) && Address.isLoopback();
}

} // namespace

bool isUploadUrlAllowed(const QUrl& Url)
{
    if (!Url.isValid() || Url.isRelative() || Url.host().isEmpty())
    {
        return false;
    }
    const QString Scheme = Url.scheme().toLower();
    if (Scheme == QLatin1String("https"))
    {
        return true;
    }
    return Scheme == QLatin1String("http") && isLoopbackHost(Url.host());
}

QString refusedUploadUrlMessage(const QUrl& Url)
{
    return QStringLiteral("Upload refused: %1 is neither an https URL nor a loopback address")
        .arg(Url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
}

} // namespace shared
