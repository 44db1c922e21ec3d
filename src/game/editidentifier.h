#pragma once

#include <QtGlobal>

namespace quelm::game
{

// Chosen by the server for one edit request and returned unchanged with the answer.
using TEditIdentifier = quint32;

} // namespace quelm::game
