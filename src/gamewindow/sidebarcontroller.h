#pragma once

#include "gamewindow/sidebarid.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QQmlEngine;
class QQuickItem;

namespace quelm::gamewindow
{

class TSidebarPanelControllerBase;
class TSidebarWidgetControllerBase;

// One sidebar column: the fixed panels in its upper pane, the movable widgets in its lower pane.
class TSidebarController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint sidebarId READ sidebarIdValue CONSTANT)
    Q_PROPERTY(bool acceptsWidgetDrops READ acceptsWidgetDrops NOTIFY acceptsWidgetDropsChanged)

public:
    // Throws std::runtime_error when the sidebar document cannot be created.
    TSidebarController(TSidebarID SidebarId, QQmlEngine* pEngine, QQuickItem* pSidebarContainerItem);
    ~TSidebarController() override;

    // The widget goes below the others; one that returns after waiting for room goes above the
    // windows that stay below returning widgets (a trade), or, where the column shows again what it
    // showed, into the row it had there.
    void addWidget(TSidebarWidgetControllerBase* pWidget, bool Returning = false,
                   std::optional<int> Row = std::nullopt);
    void addPanel(TSidebarPanelControllerBase* pPanel);
    // False when the widget is not in this sidebar.
    bool removeWidget(TSidebarWidgetControllerBase* pWidget);
    // Gives the panel the next panel number without moving it.
    void renumberPanel(TSidebarPanelControllerBase* pPanel);
    // The next panel number, for a place kept for a panel that does not exist yet.
    int takePanelIdentifier() { return m_NextPanelIdentifier++; }

    TSidebarID sidebarId() const { return m_SidebarId; }
    bool acceptsWidgetDrops() const { return m_AcceptsWidgetDrops; }
    void setAcceptsWidgetDrops(bool AcceptsWidgetDrops);
    QQuickItem* sidebarItem() const { return m_pSidebarItem; }
    QQuickItem* upperPane() const { return m_pUpperPane; }
    QQuickItem* lowerPane() const { return m_pLowerPane; }
    int remainingHeight() const;
    // The room below the widgets from their own heights: the laid-out room follows only when the
    // column is laid out again.
    int freeHeight() const;
    // False while the window changes its state: the column then neither shrinks nor closes widgets.
    bool checksBounds() const;
    // The widgets the column shows, top first.
    std::vector<QQuickItem*> shownWidgetItems() const;
    // How many widgets wait in the column for room.
    void setWaitingWidgets(std::size_t Count);
    // The height the fixed panels above the widgets take.
    int upperPaneHeight() const;
    // Whether the widget of that waiting identity waits in this column for room: the queue is the
    // manager's, which answers through the lookup.
    Q_INVOKABLE bool waitsForRoom(const QString& Identity) const;
    void setWaitingLookup(std::function<bool(const QString&)> Lookup) { m_WaitingLookup = std::move(Lookup); }
    // How many runs of server windows the manager has noted in this column so far: a note the column
    // takes of what it shows keeps it, to tell the runs that began before it from those that came
    // after.
    Q_INVOKABLE int runsNoted() const;
    void setRunsNotedLookup(std::function<int()> Lookup) { m_RunsNotedLookup = std::move(Lookup); }

signals:
    void checkBounds();
    void acceptsWidgetDropsChanged();
    // The free height below the widgets changed, or the bounds checks were switched on or off.
    void roomChanged();
    // The column came back to a height it had left, growing or shrinking, and shows again what it
    // showed there, but for the server's windows that came since. `Waiting` lists what it showed of
    // the widgets that wait for room now, which come back to that: each a map of the frame's
    // properties and the widget's "identity". `RunsNoted` is what `runsNoted` gave when the column left
    // the height.
    void showsAgainWhatItShowedBeforeGrowing(const QVariant& Waiting, int RunsNoted);

private:
    uint sidebarIdValue() const { return m_SidebarId; }

    QQmlEngine* m_pEngine;
    TSidebarID m_SidebarId;
    bool m_AcceptsWidgetDrops = false;
    int m_NextWidgetIdentifier = 1;
    int m_NextPanelIdentifier = 1;
    QQuickItem* m_pSidebarItem = nullptr;
    QQuickItem* m_pUpperPane = nullptr;
    QQuickItem* m_pLowerPane = nullptr;
    std::function<bool(const QString&)> m_WaitingLookup;
    std::function<int()> m_RunsNotedLookup;
};

} // namespace quelm::gamewindow
