#pragma once

#include <QtCore/QString>

namespace shared
{

// A text from a server or a player as one line that a text item draws with every character it
// holds. Line breaks (LF, CR, U+2028, U+2029) and tabs become spaces: a line of many would be as tall
// as many, and a tab as wide as a tab stop. Every other control character (C0, DEL and C1) becomes
// U+FFFD: the text item draws most of them as nothing, takes U+0085 for a break and U+009C for the end
// of a text's first length variant, hiding everything after it. A text without any of them is
// returned as it is, sharing its storage.
QString visibleLine(const QString& Text);

// A text from a server as a text item draws it with every character it holds, on the lines the text
// itself separates: CR LF, a lone CR and the line and paragraph separators become LF, the one break a
// text item and a plain-text editor both take alike. A tab becomes a space and every other control
// character U+FFFD, as in visibleLine. A text without any of them is returned as it is, sharing its
// storage.
QString visibleText(const QString& Text);

} // namespace shared
