#pragma once

#include <QtCore/QString>

namespace shared
{

// A text from the server or another player, made safe to place inside our own rich or styled text:
// every character that markup would read (less-than, greater-than, ampersand, double quote) becomes
// its entity, so the text shows exactly as written and can neither restyle the rest nor name an
// image or link for the engine to fetch.
QString escapedForMarkup(const QString& Text);

} // namespace shared
