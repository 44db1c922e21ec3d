#pragma once

#include <QtCore/QString>

namespace shared
{

// The machine's id: SHA-1 over a fixed salt and the hardware addresses of all network interfaces,
// as 40 lower-case hexadecimal digits. Computed on the first call; later calls return the same
// text even when interfaces change.
QString hardwareId();

} // namespace shared
