#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

namespace quelm::input
{

// Where the movement handler shows why a walk is refused; the session's text storage takes it.
class IStatusLineMessageTarget
{
public:
    virtual ~IStatusLineMessageTarget() = default;

    virtual void setStatusLineMessage(const QString& Text, const QColor& Color) = 0;
};

} // namespace quelm::input
