/*
 * Filters application events during target selection. Escape presses are swallowed, and an Escape
 * release that is not auto-repeated ends the selection. Mouse presses and double clicks are
 * swallowed. A mouse release either hands a left click to the target-selection item under it or
 * cancels, and then ends the selection. All other events pass.
 */
#include "gamewindow/targetselectioneventfilter.h"

#include "qmlcomponents/itemhittests.h"
#include "qmlcomponents/targetselectionquickitem.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtQuick/QQuickItem>

#include <cmath>

namespace quelm::gamewindow
{

TTargetSelectionEventFilter::TTargetSelectionEventFilter(QQuickItem* pRootItem, QObject* pParent)
    : QObject(pParent), m_pRootItem(pRootItem)
{
}

bool TTargetSelectionEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::KeyPress:
        // Only Escape is swallowed; every other key still reaches the game.
        return static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape;
    case QEvent::KeyRelease:
    {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() != Qt::Key_Escape)
        {
            return false;
        }
        // Auto-repeated releases are swallowed without ending the selection, so a held Escape ends
        // it only once.
        if (!pKey->isAutoRepeat())
        {
            emit targetSelectionFinished();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease:
    {
        // Window positions are only meaningful for the window's own copy of the event.
        if (!pWatched->isWindowType())
        {
            return true;
        }
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        qmlcomponents::TTargetSelectionQuickItem* pTarget =
            pMouse->button() == Qt::LeftButton
                ? qmlcomponents::findTargetSelectionItemAt(pMouse->windowPos(), m_pRootItem)
                : nullptr;
        if (pTarget != nullptr)
        {
            // The point is in the target's own coordinates and truncated toward zero, e.g. 12.7
            // becomes 12 and -0.4 becomes 0.
            const QPointF point = pTarget->mapFromScene(pMouse->windowPos());
            emit pTarget->targetSelected(static_cast<int>(std::trunc(point.x())),
                                         static_cast<int>(std::trunc(point.y())));
        }
        emit targetSelectionFinished();
        return true;
    }
    default:
        return false;
    }
}

} // namespace quelm::gamewindow
