#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace quelm::test
{

// Runs the Qt event loop until `done` returns true or `timeoutMilliseconds` of real time pass.
// Returns whether `done` became true. Used for network tests, which must never hang.
bool waitUntil(const std::function<bool()>& Done, int TimeoutMilliseconds = 5000);

// Where a drawing test keeps a grab: "<Name>-<renderer>.png" in the folder, which it makes.
QString drawingArtifactPath(const QString& Directory, const QString& Name);

// Bytes from a string of hexadecimal digits; spaces are ignored ("0a 1B ff").
QByteArray fromHex(const char* pHexDigits);

} // namespace quelm::test
