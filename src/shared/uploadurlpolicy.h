#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace shared
{

// Where the client may post data (JSON documents, crash reports). Only https URLs leave the
// machine; plain http is accepted for loopback hosts alone (127.0.0.0/8, ::1, "localhost"), which
// is what local test services use. Everything else is refused before a request is made.
bool isUploadUrlAllowed(const QUrl& Url);

// The error text reported for a refused URL.
QString refusedUploadUrlMessage(const QUrl& Url);

} // namespace shared
