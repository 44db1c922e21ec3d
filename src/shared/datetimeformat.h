#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace shared
{

// "yyyy-MM-dd hh:mm:ss,zzz", the time-stamp form of the frame-rate history.
QString formatDateTime(const QDateTime& DateTime);

} // namespace shared
