/*
 * Filters key presses while a hotkey is recorded: each non-repeating press of a known key becomes
 * a key sequence sent through shortcutPressed and is swallowed, while other events pass on.
 */
#include "input/recordkeyboardshortcuthandler.h"

#include <QtGui/QKeyEvent>

namespace quelm::input
{

bool TRecordKeyboardShortcutHandler::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    const auto* pKeyEvent = static_cast<QKeyEvent*>(pEvent);
    if (pKeyEvent->key() == Qt::Key_unknown)
    {
        return QObject::eventFilter(pWatched, pEvent);
    }
    if (pKeyEvent->isAutoRepeat())
    {
        return true;
    }
    const int Key = pKeyEvent->key();
    const int Modifiers = int(pKeyEvent->modifiers());
    // When only a modifier is pressed, the sequence holds just the modifier flags, without the key
    // code.
    const bool IsModifier =
        Key == Qt::Key_Shift || Key == Qt::Key_Control || Key == Qt::Key_Meta || Key == Qt::Key_Alt;
    emit shortcutPressed(IsModifier ? QKeySequence(Modifiers) : QKeySequence(Modifiers | Key));
    return true;
}

} // namespace quelm::input
