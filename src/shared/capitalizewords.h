#pragma once

#include <QtCore/QString>

namespace shared
{

// Upper-cases the first character of every space-separated word and leaves everything else,
// including runs of spaces and spaces at either end, as it was ("mcDonald" -> "McDonald").
QString capitalizeWords(const QString& Text);

} // namespace shared
