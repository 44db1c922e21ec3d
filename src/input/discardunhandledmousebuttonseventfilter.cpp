/*
 * Filters mouse presses, releases, double clicks and moves. An event whose button or held buttons
 * include anything beyond left and right is swallowed, and a copy carrying only those two buttons
 * is posted to the same receiver.
 */
#include "input/discardunhandledmousebuttonseventfilter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

namespace quelm::input
{

bool TDiscardUnhandledMouseButtonsEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type Type = pEvent->type();
    if (Type != QEvent::MouseButtonPress && Type != QEvent::MouseButtonRelease &&
        Type != QEvent::MouseButtonDblClick && Type != QEvent::MouseMove)
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    const auto* pMouseEvent = static_cast<QMouseEvent*>(pEvent);
    // A move reports no button(), but buttons() can still hold, say, the middle button, so both
    // values are masked.
    const bool Unhandled =
        (pMouseEvent->button() & ~HandledButtons) != 0 || (pMouseEvent->buttons() & ~HandledButtons) != 0;
    if (!Unhandled)
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    // Posted, so the receiver sees the cleaned event after the current dispatch has ended.
    QCoreApplication::postEvent(
        pWatched,
        new QMouseEvent(Type, pMouseEvent->localPos(), pMouseEvent->windowPos(), pMouseEvent->screenPos(),
                        Qt::MouseButton(int(pMouseEvent->button() & HandledButtons)),
                        pMouseEvent->buttons() & HandledButtons, pMouseEvent->modifiers()));
    // True stops the original event, so only the posted copy reaches the receiver.
    return true;
}

} // namespace quelm::input
