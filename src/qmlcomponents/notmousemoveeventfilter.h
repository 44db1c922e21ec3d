#pragma once

#include <QObject>

namespace quelm::qmlcomponents
{

// Reports any user input except mouse movement. Installed on the application while lens-help
// mode is on; mouse clicks and wheel turns that end the mode are swallowed, key presses and close
// requests go on to their receivers.
class TNotMouseMoveEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    // The name is kept as the documents and controllers know it.
    void notMouseMoveEventHappend();
};

} // namespace quelm::qmlcomponents
