/*
 * Delegates to QString::toHtmlEscaped.
 */
#include "shared/markupescape.h"

namespace shared
{

QString escapedForMarkup(const QString& Text)
{
    return Text.toHtmlEscaped();
}

} // namespace shared
