#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace shared
{

// Where a redirect answer to a request for From leads, with Location as the answer gave it
// (absolute or relative) and RedirectsLeft the number of further redirects the request may follow.
// Returns an invalid URL and sets Refusal when the redirect must not be followed: it has no target,
// no redirect is left, the target is not http or https, or it steps down from https to plain http.
QUrl followableRedirectTarget(const QUrl& From, const QUrl& Location, int RedirectsLeft, QString& Refusal);

} // namespace shared
