#pragma once

#include <QtCore/QString>

namespace quelm::prey
{

// Joins the length variants of one text in the prey views (U+009C).
inline QString preyTextSeparator()
{
    return QString::fromUtf8("\xC2\x9C");
}

} // namespace quelm::prey
