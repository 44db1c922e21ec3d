#include "shared/datetimeformat.h"

namespace shared
{

QString formatDateTime(const QDateTime& dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss,zzz"));
}

} // namespace shared
