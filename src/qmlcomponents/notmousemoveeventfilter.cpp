/*
 * Turns clicks, double clicks, wheel turns, mouse tracking changes, key presses and close requests
 * into one signal, and swallows only the mouse and wheel kinds; every other event passes on
 * untouched.
 */
#include "qmlcomponents/notmousemoveeventfilter.h"

#include <QEvent>

namespace quelm::qmlcomponents
{

bool TNotMouseMoveEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::MouseTrackingChange:
        emit notMouseMoveEventHappend();
        return true;
    case QEvent::KeyPress:
    case QEvent::Close:
        emit notMouseMoveEventHappend();
        return QObject::eventFilter(pWatched, pEvent);
    default:
        return QObject::eventFilter(pWatched, pEvent);
    }
}

} // namespace quelm::qmlcomponents
