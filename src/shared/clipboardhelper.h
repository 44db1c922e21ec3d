#pragma once

#include <QtCore/QString>

namespace shared
{

// Puts text on the system clipboard; a class so that tests and callers can replace it.
class TClipboardHelper
{
public:
    virtual ~TClipboardHelper() = default;

    virtual void setText(const QString& Text);
};

} // namespace shared
