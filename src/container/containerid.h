#pragma once

#include <QtGlobal>

namespace quelm::container
{

// The server's number of an open container, 0 to 31.
using TContainerID = quint8;

} // namespace quelm::container
