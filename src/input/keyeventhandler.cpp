/*
 * Forwards every key press and release to the keyboard status, with the keypad flag taken from the
 * event's modifiers.
 */
#include "input/keyeventhandler.h"

#include "input/keyboardstatusstorage.h"

#include <QtGui/QKeyEvent>

namespace quelm::input
{

TKeyEventHandler::TKeyEventHandler(std::shared_ptr<TKeyboardStatusStorage> pKeyboardStatusStorage)
    : m_pKeyboardStatusStorage(std::move(pKeyboardStatusStorage))
{
}

TKeyEventHandler::~TKeyEventHandler() = default;

bool TKeyEventHandler::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::KeyRelease)
    {
        const auto* pKeyEvent = static_cast<QKeyEvent*>(pEvent);
        const bool Keypad = pKeyEvent->modifiers().testFlag(Qt::KeypadModifier);
        if (pEvent->type() == QEvent::KeyPress)
        {
            m_pKeyboardStatusStorage->onKeyPressed(pKeyEvent->key(), Keypad, pKeyEvent->modifiers());
        }
        else
        {
            m_pKeyboardStatusStorage->onKeyReleased(pKeyEvent->key(), Keypad, pKeyEvent->modifiers());
        }
    }
    // The event is never consumed here, so later filters and widgets still receive it.
    return QObject::eventFilter(pWatched, pEvent);
}

} // namespace quelm::input
