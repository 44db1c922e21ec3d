#pragma once

#include <QtCore/QString>

namespace shared
{

// The text when it has at most MaximumLength characters; otherwise its beginning followed by an
// ellipsis, MaximumLength characters in all (one fewer when the cut would split a surrogate pair).
// The shortened copy owns storage of its own length, so it keeps none of a longer original alive.
// MaximumLength must be at least 2.
QString shortenedText(const QString& Text, int MaximumLength);

} // namespace shared
