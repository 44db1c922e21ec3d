/*
 * Imitates a native drag inside Qt Quick using plain mouse events. While installed on the
 * application, it looks at each event, finds the drop area that accepts the game object's MIME
 * type under the window-level mouse position, and posts enter, move, leave and drop events to it.
 * It remembers the last area entered and watches for that area's destruction, so it never posts to
 * a deleted item. Escape, any press, a release of another button or an application state change
 * ends the drag with a leave event and the finished signal. A left release over an area confirms,
 * drops and finishes.
 */
#include "gamewindow/draganddropcontrollereventfilter.h"

#include "qmlcomponents/itemhittests.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtQuick/QQuickItem>

#include <cmath>

namespace quelm::gamewindow
{

namespace
{

const QString GameObjectMimeType = QStringLiteral("application/x-move-quelm-object");

} // namespace

TDragAndDropControllerEventFilter::TDragAndDropControllerEventFilter(QQuickItem* pRootItem, QObject* pParent)
    : QObject(pParent), m_pRootItem(pRootItem), m_pDragData(std::make_unique<QMimeData>())
{
    // What is moved travels in the controller; the drag data only names the kind.
    m_pDragData->setData(GameObjectMimeType, QByteArray());
}

TDragAndDropControllerEventFilter::~TDragAndDropControllerEventFilter() = default;

bool TDragAndDropControllerEventFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape)
        {
            finish();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    // A change of the application's state cancels the drag just as a mouse press does.
    case QEvent::ApplicationStateChange:
        finish();
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    {
        // The window's own copy carries window positions; the copies the items receive do not.
        if (!pWatched->isWindowType())
        {
            break;
        }
        const auto& Mouse = static_cast<const QMouseEvent&>(*pEvent);
        // Releasing any button other than the left one cancels the drag instead of dropping.
        if (pEvent->type() == QEvent::MouseButtonRelease && Mouse.button() != Qt::LeftButton)
        {
            finish();
            break;
        }
        followMouse(Mouse, pEvent->type() == QEvent::MouseButtonRelease);
        break;
    }
    default:
        break;
    }
    return false;
}

void TDragAndDropControllerEventFilter::followMouse(const QMouseEvent& Event, bool Released)
{
    QQuickItem* pDropArea =
        qmlcomponents::findDropAreaForKeysAt(Event.windowPos(), m_pRootItem, {GameObjectMimeType});
    // Moving from one area to another area, or to none, sends the old area its leave before the
    // new area gets its enter.
    if (m_pLastDropArea != nullptr && m_pLastDropArea != pDropArea)
    {
        QCoreApplication::postEvent(m_pLastDropArea, new QDragLeaveEvent());
        forgetLastDropArea();
    }
    if (pDropArea != nullptr)
    {
        const QPointF Local = pDropArea->mapFromScene(Event.windowPos());
        // Each coordinate is truncated toward zero: a local point of (12.7, -0.4) becomes (12, 0).
        const QPoint Point(static_cast<int>(std::trunc(Local.x())), static_cast<int>(std::trunc(Local.y())));
        if (pDropArea != m_pLastDropArea)
        {
            QCoreApplication::postEvent(pDropArea,
                                        new QDragEnterEvent(Point, Qt::MoveAction, m_pDragData.get(),
                                                            Qt::LeftButton, Event.modifiers()));
            m_pLastDropArea = pDropArea;
            // This connection clears the pointer if the area is destroyed between events;
            // forgetLastDropArea removes the connection again.
            connect(pDropArea, &QObject::destroyed, this,
                    &TDragAndDropControllerEventFilter::onLastFoundDropAreaDestroyed);
        }
        else
        {
            QCoreApplication::postEvent(pDropArea,
                                        new QDragMoveEvent(Point, Qt::MoveAction, m_pDragData.get(),
                                                           Qt::LeftButton, Event.modifiers()));
        }
        if (Released)
        {
            // The signal is emitted at once, while the drop event waits in the queue, so listeners
            // see the modifiers before the area handles the drop.
            emit dragAndDropConfirmed(Event.modifiers());
            QCoreApplication::postEvent(pDropArea,
                                        new QDropEvent(QPointF(Point), Qt::MoveAction, m_pDragData.get(),
                                                       Qt::LeftButton, Event.modifiers()));
            // The area is forgotten without a leave event, so finish below sends none after a
            // drop.
            forgetLastDropArea();
        }
    }
    // A release outside any drop area also ends the drag.
    if (Released)
    {
        finish();
    }
}

void TDragAndDropControllerEventFilter::onLastFoundDropAreaDestroyed()
{
    m_pLastDropArea = nullptr;
}

void TDragAndDropControllerEventFilter::forgetLastDropArea()
{
    if (m_pLastDropArea != nullptr)
    {
        disconnect(m_pLastDropArea, &QObject::destroyed, this,
                   &TDragAndDropControllerEventFilter::onLastFoundDropAreaDestroyed);
        m_pLastDropArea = nullptr;
    }
}

void TDragAndDropControllerEventFilter::finish()
{
    // Only an area that is still entered gets a leave event; after a drop there is none.
    if (m_pLastDropArea != nullptr)
    {
        QCoreApplication::postEvent(m_pLastDropArea, new QDragLeaveEvent());
    }
    forgetLastDropArea();
    emit dragAndDropEventFilterFinished();
}

} // namespace quelm::gamewindow
