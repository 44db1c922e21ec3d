#pragma once

#include "gamewindow/sidebarid.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include <memory>
#include <vector>

class QQmlEngine;

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TSidebarController;
class TSidebarPanelControllerBase;
class TSidebarWidgetControllerBase;

// Owns the sidebar columns, opens and closes them, chooses the column of a new widget and moves
// widgets between columns.
class TSidebarManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canOpenSidebar READ canOpenSidebar NOTIFY sidebarMangerOptionsChanged)
    Q_PROPERTY(bool canCloseSidebar READ canCloseSidebar NOTIFY sidebarMangerOptionsChanged)

public:
    TSidebarManager(QQmlEngine* pEngine, QQuickItem* pSidebarContainerItem, QQuickItem* pManagerItem);
    ~TSidebarManager() override;

    Q_INVOKABLE void openAdditionalSidebar();
    Q_INVOKABLE void closeLeftMostSidebar();

    bool canOpenSidebar() const;
    bool canCloseSidebar() const;

    void addPanel(TSidebarPanelControllerBase* pPanel);
    void renumberPanel(TSidebarPanelControllerBase* pPanel);
    // A panel number of sidebar 0 for a panel place kept empty; -1 without sidebars.
    int reservePanelIdentifier();
    void addWidget(TSidebarID SidebarId, TSidebarWidgetControllerBase* pWidget);
    void addWidgetToFittingSidebar(TSidebarWidgetControllerBase* pWidget);
    // A kept identifier (above 0) puts the widget back at the place it held in that column.
    void addWidgetToSidebar(std::size_t Index, TSidebarWidgetControllerBase* pWidget, int KeptIdentifier = 0);
    void setTriggerCheckBoundsEnabled(bool Enabled);

    QQmlEngine* engine() const { return m_pEngine; }
    const std::vector<std::shared_ptr<TSidebarController>>& sidebars() const { return m_Sidebars; }

signals:
    void sidebarMangerOptionsChanged();
    void numberOfSidebarsChanged(size_t NewNumber);
    // The free height of the column may have changed, or its bounds checks were switched.
    void sidebarRoomChanged(quelm::gamewindow::TSidebarID SidebarId);
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onUnusedWidthChanged(int UnusedWidth);
    void onWidgetWantsToMoveToSidebar(quelm::gamewindow::TSidebarID TargetSidebar,
                                      quelm::gamewindow::TSidebarWidgetControllerBase* pWidget);
    void onWidgetDragChanged(quelm::gamewindow::TSidebarID StartSidebar, bool Dragging);

private slots:
    void onWidgetFindsNoRoom(quelm::gamewindow::TSidebarWidgetControllerBase* pWidget);

private:
    void appendSidebar();
    std::size_t fittingSidebarIndex(const TSidebarWidgetControllerBase& Widget) const;
    void placeWidget(std::size_t Index, TSidebarWidgetControllerBase* pWidget, int KeptIdentifier);

    QQmlEngine* m_pEngine;
    // The game window's items may go before the manager does.
    QPointer<QQuickItem> m_pSidebarContainerItem;
    QPointer<QQuickItem> m_pManagerItem;
    std::vector<std::shared_ptr<TSidebarController>> m_Sidebars;
    int m_UnusedWidth = 0;
};

} // namespace quelm::gamewindow
