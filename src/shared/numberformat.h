#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace shared
{

// Whole numbers as the game's English texts show them: digit grouping, no decimals ("1,234,567").
QString formatUnsigned32(quint32 Value);
QString formatUnsigned64(quint64 Value);

} // namespace shared
