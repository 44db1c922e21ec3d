/*
 * Consumes every key press on the watched objects and emits escapePressed when the key is Escape;
 * every other event type passes on unchanged.
 */
#include "input/discardallkeyboardinputandsignalescapepressedeventfilter.h"

#include <QtGui/QKeyEvent>

namespace quelm::input
{

bool TDiscardAllKeyboardInputAndSignalEscapePressedEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape)
    {
        emit escapePressed();
    }
    return true;
}

} // namespace quelm::input
