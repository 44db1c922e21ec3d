/*
 * Consumes key presses whose modifier-plus-key sequence is bound and reports each one with its
 * auto-repeat flag; every other event goes to the default filter.
 */
#include "input/keyboardshortcuthandlereventfilter.h"

#include <QtGui/QKeyEvent>

namespace quelm::input
{

void TKeyboardShortcutHandlerEventFilter::setKeySequences(std::set<QKeySequence> KeySequences)
{
    m_KeySequences = std::move(KeySequences);
}

bool TKeyboardShortcutHandlerEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Releases, other event types and an empty binding set pass straight through.
    if (pEvent->type() != QEvent::KeyPress || m_KeySequences.empty())
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    const auto* pKeyEvent = static_cast<QKeyEvent*>(pEvent);
    const int Key = pKeyEvent->key();
    // A press of a modifier key by itself never forms a sequence to match.
    if (Key == Qt::Key_Shift || Key == Qt::Key_Control || Key == Qt::Key_Meta || Key == Qt::Key_Alt)
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    // The keypad bit stays in, so "Num+Enter" and "Return" are different sequences.
    const QKeySequence Sequence(int(pKeyEvent->modifiers()) | Key);
    if (m_KeySequences.count(Sequence) == 0)
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    emit shortcutPressed(Sequence, pKeyEvent->isAutoRepeat());
    // Returning true keeps the bound press from reaching any widget.
    return true;
}

} // namespace quelm::input
