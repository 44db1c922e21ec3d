#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace quelm::gamewindow
{

// The remaining time of a countdown: whole seconds rounded up, and whole minutes rounded up
// above one minute.
QString formatWaitDuration(std::int64_t Milliseconds);

} // namespace quelm::gamewindow
