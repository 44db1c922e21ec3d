/*
 * Base controller of a sidebar widget. It loads the widget's QML item, passing itself as the item
 * factory's last argument, and keeps the item pointer until the item is destroyed. Heights,
 * maximized state and the identifier are read from and written to the item's properties, with
 * fixed answers once the item is gone. Player and column events become signals: closing, closing
 * to make room or for lack of room, moving to another column, drag changes and finding no room,
 * the last sent a turn of the event loop later. A waiting identity, built from an owner and a key,
 * names the widget while it waits for room.
 */
#include "gamewindow/sidebarwidgetcontrollerbase.h"

#include "qmlcomponents/qmlitemfactory.h"

#include <QtCore/QTimer>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

// Used by initialHeight when the item is gone or reports neither a positive initial height nor a
// minimum height.
constexpr int FallbackInitialHeight = 57;

} // namespace

TSidebarWidgetControllerBase::TSidebarWidgetControllerBase(const QUrl& DocumentUrl,
                                                           QQuickItem* pGameWindowQuickItem,
                                                           QQmlEngine* pEngine)
    : m_pGameWindowQuickItem(pGameWindowQuickItem), m_pEngine(pEngine)
{
    m_pWidgetItem = qmlcomponents::createQmlItem(DocumentUrl, pEngine, nullptr, this);
    // Once the item dies, the pointer is cleared and widgetClosed fires, so every later property
    // access takes its no-item branch.
    connect(m_pWidgetItem, &QObject::destroyed, this,
            &TSidebarWidgetControllerBase::onWidgetQuickItemDestroyed);
}

TSidebarWidgetControllerBase::~TSidebarWidgetControllerBase()
{
    if (m_pWidgetItem != nullptr)
    {
        // This link is cut first so that the item's deferred deletion does not report a close for
        // a controller that no longer exists.
        disconnect(m_pWidgetItem, &QObject::destroyed, this,
                   &TSidebarWidgetControllerBase::onWidgetQuickItemDestroyed);
        m_pWidgetItem->setVisible(false);
        // The item leaves this object's children so that it outlives the signal that may have
        // brought us here, and goes with the next turn of the event loop.
        m_pWidgetItem->setParentItem(nullptr);
        m_pWidgetItem->setParent(nullptr);
        m_pWidgetItem->deleteLater();
        m_pWidgetItem = nullptr;
    }
}

void TSidebarWidgetControllerBase::setWaitingIdentity(const QObject* pOwner, int Key)
{
    // Emits even when the owner and key are unchanged.
    m_pWaitingOwner = pOwner;
    m_WaitingKey = Key;
    emit waitingIdentityChanged();
}

QString TSidebarWidgetControllerBase::waitingIdentity() const
{
    return waitingIdentity(m_pWaitingOwner, m_WaitingKey);
}

QString TSidebarWidgetControllerBase::waitingIdentity(const QObject* pOwner, int Key)
{
    // Joins the owner's address and the key; for example, address 4096 and key 3 give "4096:3". A
    // null owner gives an empty string.
    return pOwner != nullptr ? QStringLiteral("%1:%2").arg(reinterpret_cast<quintptr>(pOwner)).arg(Key)
                             : QString();
}

void TSidebarWidgetControllerBase::hideWidget()
{
    m_Hidden = true;
    if (m_pWidgetItem != nullptr)
    {
        m_pWidgetItem->setVisible(false);
    }
}

void TSidebarWidgetControllerBase::showWidget()
{
    m_Hidden = false;
    if (m_pWidgetItem != nullptr)
    {
        m_pWidgetItem->setVisible(true);
    }
}

QQmlEngine* TSidebarWidgetControllerBase::qmlEngine() const
{
    return m_pEngine;
}

QQuickItem* TSidebarWidgetControllerBase::widgetQuickItem() const
{
    return m_pWidgetItem;
}

void TSidebarWidgetControllerBase::setParentSidebarId(TSidebarID SidebarId)
{
    // Signals only on a real change, so placing the widget again in the same column stays quiet.
    if (SidebarId == m_ParentSidebarId)
    {
        return;
    }
    m_ParentSidebarId = SidebarId;
    emit sidebarIdChanged();
}

void TSidebarWidgetControllerBase::resetParentSidebarId()
{
    setParentSidebarId(AnySidebar);
}

TSidebarID TSidebarWidgetControllerBase::parentSidebarId() const
{
    return m_ParentSidebarId;
}

void TSidebarWidgetControllerBase::setItemProperty(const char* pName, const QVariant& Value)
{
    if (m_pWidgetItem != nullptr)
    {
        m_pWidgetItem->setProperty(pName, Value);
    }
}

void TSidebarWidgetControllerBase::setMinContentHeight(int Height)
{
    setItemProperty("minContentHeight", Height);
}

void TSidebarWidgetControllerBase::setMaxContentHeight(int Height)
{
    setItemProperty("maxContentHeight", Height);
}

void TSidebarWidgetControllerBase::setInitialContentHeight(int Height)
{
    setItemProperty("initialContentHeight", Height);
}

int TSidebarWidgetControllerBase::initialHeight() const
{
    // Tries the item's initialHeight, then its minHeight, then the fallback: initialHeight 0 and
    // minHeight 40 give 40, and both 0 give 57.
    if (m_pWidgetItem == nullptr)
    {
        return FallbackInitialHeight;
    }
    const int Initial = m_pWidgetItem->property("initialHeight").toInt();
    if (Initial > 0)
    {
        return Initial;
    }
    const int Minimum = m_pWidgetItem->property("minHeight").toInt();
    return Minimum >= 1 ? Minimum : FallbackInitialHeight;
}

void TSidebarWidgetControllerBase::minimize()
{
    setItemProperty("maximized", false);
}

void TSidebarWidgetControllerBase::maximize()
{
    setItemProperty("maximized", true);
}

int TSidebarWidgetControllerBase::maximizedContentHeight() const
{
    return m_pWidgetItem != nullptr ? m_pWidgetItem->property("maximizedContentHeight").toInt() : 0;
}

int TSidebarWidgetControllerBase::keptContentHeight() const
{
    return m_pWidgetItem != nullptr ? m_pWidgetItem->property("keptContentHeight").toInt() : 0;
}

int TSidebarWidgetControllerBase::identifier() const
{
    // Returns -1 once the item is gone.
    return m_pWidgetItem != nullptr ? m_pWidgetItem->property("identifier").toInt() : -1;
}

void TSidebarWidgetControllerBase::setCursorToResizeVertical(bool ResizeVertical)
{
    if (m_pEngine == nullptr)
    {
        return;
    }
    // The cursor controller is looked up by name in the root context and called by method name; a
    // missing engine or context property leaves the cursor as it is.
    QObject* pCursorController = m_pEngine->rootContext()
                                     ->contextProperty(QStringLiteral("quelmMouseCursorController"))
                                     .value<QObject*>();
    if (pCursorController != nullptr)
    {
        QMetaObject::invokeMethod(pCursorController, "setResizeVertical", Q_ARG(bool, ResizeVertical));
    }
}

void TSidebarWidgetControllerBase::onCloseClicked()
{
    // A window of the server's that the player closes leaves the column as the server's own close
    // does: the widgets it made room for are still the ones the player set.
    if (!opensAndClosesWithTheServer())
    {
        emit playerChangedColumn();
    }
    onRequestClose();
}

void TSidebarWidgetControllerBase::onPlayerChangedColumn()
{
    emit playerChangedColumn();
}

void TSidebarWidgetControllerBase::onRequestClose()
{
    emit widgetClosed();
}

void TSidebarWidgetControllerBase::onRequestCloseToMakeRoom()
{
    // A widget that cannot be closed for room is left as it is; otherwise the flag records the
    // reason before widgetClosed goes out.
    if (!closableToMakeRoom())
    {
        return;
    }
    m_ClosedToMakeRoom = true;
    // Gone from the column at once, so that it counts no more when the column fits the others.
    hideWidget();
    onRequestClose();
}

void TSidebarWidgetControllerBase::onNoRoomInSidebar()
{
    hideWidget();
    // A widget in no column records nothing; the same column can be listed more than once.
    if (m_ParentSidebarId != AnySidebar)
    {
        m_SidebarsWithoutRoom.push_back(m_ParentSidebarId);
    }
    // The column is still fitting its widgets in: the widget moves once it is done.
    QTimer::singleShot(0, this, [this] { emit widgetFindsNoRoom(this); });
}

void TSidebarWidgetControllerBase::closeForLackOfRoom()
{
    // The flag is already set when widgetClosed goes out.
    m_ClosedForLackOfRoom = true;
    onRequestClose();
}

void TSidebarWidgetControllerBase::onRequestMoveToSidebar(int TargetSidebar)
{
    // Negative targets cancel the request; others keep only their low eight bits, so 258 becomes
    // column 2.
    if (TargetSidebar < 0)
    {
        return;
    }
    // The drag is reported as over, from the current column, before the move is requested.
    onSetDragActive(false);
    emit widgetWantsToMoveToSidebar(static_cast<TSidebarID>(TargetSidebar & 0xff), this);
}

void TSidebarWidgetControllerBase::onSetDragActive(bool DragActive)
{
    emit widgetDragChanged(m_ParentSidebarId, DragActive);
}

void TSidebarWidgetControllerBase::onSidebarDestroyed()
{
    // Nothing happens once the item is gone; otherwise the item is detached from the column's
    // visual tree.
    if (m_pWidgetItem == nullptr)
    {
        return;
    }
    onRequestClose();
    m_pWidgetItem->setParentItem(nullptr);
    emit widgetClosed();
}

// Does nothing in the base class.
void TSidebarWidgetControllerBase::onLevelUpClicked() {}

void TSidebarWidgetControllerBase::onWidgetQuickItemDestroyed()
{
    m_pWidgetItem = nullptr;
    emit widgetClosed();
}

} // namespace quelm::gamewindow
