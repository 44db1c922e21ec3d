#pragma once

#include <QtCore/QString>

namespace shared
{

// The text of the exception being handled, for the log at an event-loop boundary (a slot, a
// timer, a QML call). Call it only inside a catch block; anything not derived from
// std::exception reads "unknown exception".
QString describeCurrentException();

} // namespace shared
