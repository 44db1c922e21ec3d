#pragma once

#include <QtCore/QObject>

namespace quelm::input
{

// The chat mode as the key bindings follow it: the chat mode manager derives from this, so that
// input comes before chat in the build.
class IChatModeSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True while the chat mode is on, also when it is on for one message only.
    virtual bool isChatModeOn() const = 0;

signals:
    void chatModeChanged();
};

} // namespace quelm::input
