#pragma once

#include "gamewindow/sidebarid.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <vector>

class QQmlEngine;
class QQuickItem;

namespace quelm::gamewindow
{

// Base of every movable, resizable sidebar widget: owns the widget document, knows its sidebar and
// forwards the widget frame's close, move and drag requests to the managers.
class TSidebarWidgetControllerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* gameWindowQuickItem READ gameWindowQuickItem CONSTANT)
    Q_PROPERTY(uint parentSidebarId READ parentSidebarIdValue NOTIFY sidebarIdChanged)
    Q_PROPERTY(bool closableToMakeRoom READ closableToMakeRoom NOTIFY closableToMakeRoomChanged)
    Q_PROPERTY(bool opensAndClosesWithTheServer READ opensAndClosesWithTheServer CONSTANT)
    // Who brings the widget back and its key, as text; empty for a widget nobody brings back.
    Q_PROPERTY(QString waitingIdentity READ waitingIdentity NOTIFY waitingIdentityChanged)

public:
    // Throws std::runtime_error when the document cannot be created.
    TSidebarWidgetControllerBase(const QUrl& DocumentUrl, QQuickItem* pGameWindowQuickItem,
                                 QQmlEngine* pEngine);
    ~TSidebarWidgetControllerBase() override;

    virtual void hideWidget();
    virtual void showWidget();
    // Hidden by its column (for room) or before it was placed, whether or not the window shows the
    // column now.
    bool isHidden() const { return m_Hidden; }
    virtual QQmlEngine* qmlEngine() const;
    virtual QQuickItem* widgetQuickItem() const;
    virtual void setParentSidebarId(TSidebarID SidebarId);
    virtual void resetParentSidebarId();
    virtual TSidebarID parentSidebarId() const;
    virtual void setMinContentHeight(int Height);
    virtual void setMaxContentHeight(int Height);
    virtual void setInitialContentHeight(int Height);
    virtual int initialHeight() const;
    virtual void minimize();
    virtual void maximize();
    virtual int maximizedContentHeight() const;
    // The content height the player set: the one kept in the options and opened with next time, not
    // one the column forced on the widget for room.
    int keptContentHeight() const;
    virtual int identifier() const;

    QQuickItem* gameWindowQuickItem() const { return m_pGameWindowQuickItem; }
    // False for a widget whose closing ends something with the server: the column then never closes
    // it to make room for another widget.
    virtual bool closableToMakeRoom() const { return true; }
    // True for a window the server opened for the moment (a trade): the player's widgets that come
    // back after waiting for room come back above it.
    virtual bool staysBelowReturningWidgets() const { return false; }
    // True for a window the server opens and closes (a trade, a container): the column leaves itself
    // as it was before such a window came, once it goes again.
    virtual bool opensAndClosesWithTheServer() const { return false; }
    // Who brings the widget back after the column closed it for room, and by which key it waits.
    void setWaitingIdentity(const QObject* pOwner, int Key);
    QString waitingIdentity() const;
    // The identity of whatever waits by that owner and key, shown or not.
    static QString waitingIdentity(const QObject* pOwner, int Key);
    const QObject* waitingOwner() const { return m_pWaitingOwner; }
    int waitingKey() const { return m_WaitingKey; }
    // Whether the column, not the player, closed the widget.
    bool closedToMakeRoom() const { return m_ClosedToMakeRoom; }
    // The columns that found no room for the widget since it was last placed by a player's or the
    // server's request.
    const std::vector<TSidebarID>& sidebarsWithoutRoom() const { return m_SidebarsWithoutRoom; }
    void forgetSidebarsWithoutRoom() { m_SidebarsWithoutRoom.clear(); }
    // No column has room for the widget: it closes as its close button closes it.
    void closeForLackOfRoom();
    bool closedForLackOfRoom() const { return m_ClosedForLackOfRoom; }

    Q_INVOKABLE void setCursorToResizeVertical(bool ResizeVertical);

signals:
    void widgetClosed();
    void widgetWantsToMoveToSidebar(quelm::gamewindow::TSidebarID TargetSidebar,
                                    quelm::gamewindow::TSidebarWidgetControllerBase* pWidget);
    void widgetDragChanged(quelm::gamewindow::TSidebarID SidebarId, bool DragActive);
    void sidebarIdChanged();
    void closableToMakeRoomChanged();
    void waitingIdentityChanged();
    // The widget's column had no room for it, not even for its header; it is hidden meanwhile.
    void widgetFindsNoRoom(quelm::gamewindow::TSidebarWidgetControllerBase* pWidget);
    // The player moved the widget within its column, resized or minimised it, or closed one of his own.
    void playerChangedColumn();

public slots:
    virtual void onCloseClicked();
    virtual void onRequestClose();
    // The column closes the widget because room ran out.
    void onRequestCloseToMakeRoom();
    // The column it just arrived in cannot take the widget.
    void onNoRoomInSidebar();
    virtual void onRequestMoveToSidebar(int TargetSidebar);
    virtual void onSetDragActive(bool DragActive);
    virtual void onSidebarDestroyed();
    virtual void onLevelUpClicked();
    void onPlayerChangedColumn();

private slots:
    void onWidgetQuickItemDestroyed();

private:
    uint parentSidebarIdValue() const { return parentSidebarId(); }
    void setItemProperty(const char* pName, const QVariant& Value);

    QQuickItem* m_pGameWindowQuickItem;
    QQmlEngine* m_pEngine;
    QQuickItem* m_pWidgetItem = nullptr;
    TSidebarID m_ParentSidebarId = AnySidebar;
    bool m_Hidden = false;
    bool m_ClosedToMakeRoom = false;
    bool m_ClosedForLackOfRoom = false;
    const QObject* m_pWaitingOwner = nullptr;
    int m_WaitingKey = 0;
    std::vector<TSidebarID> m_SidebarsWithoutRoom;
};

} // namespace quelm::gamewindow
