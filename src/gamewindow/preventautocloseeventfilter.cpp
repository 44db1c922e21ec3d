/*
 * Watches input events on the objects it is installed on and raises preventAutoClose for key,
 * shortcut-override, wheel and mouse-button events, never consuming any.
 */
#include "gamewindow/preventautocloseeventfilter.h"

#include <QtCore/QEvent>

namespace quelm::gamewindow
{

bool TPreventAutoCloseEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        emit preventAutoClose();
        break;
    default:
        break;
    }
    // QObject's own filter returns false, so the event still reaches its target.
    return QObject::eventFilter(pWatched, pEvent);
}

} // namespace quelm::gamewindow
