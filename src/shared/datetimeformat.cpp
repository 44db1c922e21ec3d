/*
 * Renders a date-time as text, milliseconds after a comma.
 */
#include "shared/datetimeformat.h"

namespace shared
{

QString formatDateTime(const QDateTime& DateTime)
{
    return DateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss,zzz"));
}

} // namespace shared
