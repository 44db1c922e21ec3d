#pragma once

#include <QtGui/QColor>

namespace quelm::input
{

// The colour of status-line and text-message actions unless the producer wants another.
inline QColor defaultMessageColor()
{
    return QColor(240, 240, 240);
}

} // namespace quelm::input
