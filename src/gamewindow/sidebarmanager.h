#pragma once

#include "gamewindow/sidebarid.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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
    // A widget returning after waiting for room goes above the windows that stay below such widgets.
    void addWidgetToSidebar(std::size_t Index, TSidebarWidgetControllerBase* pWidget, bool Returning = false);
    void setTriggerCheckBoundsEnabled(bool Enabled);

    // A widget the column closed for room, or one it had no room for yet, waits in its column's queue
    // without a document: the head comes back at the column's bottom once the column has room for it
    // at its smallest, and none overtakes one before it, so that the column shows what the player's
    // order and its room give, whatever way the room came.
    struct TWaitingWidget
    {
        const QObject* pOwner = nullptr;
        int key = 0;
        // 0 for a widget that comes back as a newcomer does, taking its room from the others.
        int minimumHeight = 0;
        // The height it last showed at, header included, which it comes back at; 0 for the height
        // its owner opens it with.
        int shownHeight = 0;
        // The height the player set, which it grows back to once nothing waits behind it.
        int playerHeight = 0;
        // A window the server opened (a container) that waits before it ever showed.
        bool opensAndClosesWithTheServer = false;
        // Makes the widget and puts it into the column; it may queue the widget again at the front.
        std::function<void(TSidebarID)> reopen;
    };
    void keepWaiting(TSidebarID SidebarId, TWaitingWidget Waiting, bool AtFront);
    void forgetWaiting(const QObject* pOwner, int Key);
    // The waiting widget comes back now to a place the column noted: it takes the room it had there,
    // which the column makes again as it fits the others in, rather than wait for room.
    bool bringsBackExactly(const QObject* pOwner, int Key) const;
    void forgetAllWaitingOf(const QObject* pOwner);
    // The keys of the owner's widgets waiting in the column, in their order.
    std::vector<int> waitingKeys(const QObject* pOwner, TSidebarID SidebarId) const;
    std::size_t numberOfWaitingWidgets() const;
    std::size_t waitingWidgets(TSidebarID SidebarId) const;
    // The next to come back in the column, if any.
    const TWaitingWidget* firstWaiting(TSidebarID SidebarId) const;
    // The head of the first column that has room for it, if any, comes back now.
    void reopenAWaitingWidget();

    // How a widget showed: what a column that a server window leaves again gives back.
    struct TShownWidget
    {
        QPointer<TSidebarWidgetControllerBase> pWidget;
        const QObject* pOwner = nullptr;
        int key = 0;
        int identifier = 0;
        int widgetHeight = 0;
        bool maximized = true;
        int maximizedHeight = 0;
        bool minimisedForRoom = false;
        int heightBeforeShrinkingForRoom = 0;
        int keptContentHeight = 0;
    };
    static TShownWidget shownWidget(QQuickItem* pItem);
    // What the column shows once the server windows open in it have gone: what it showed before the
    // first of them came, when nothing but they changed it since; nothing when it shows what it shows.
    // A layout saved meanwhile keeps this, as the windows go with the session.
    struct TColumnWithoutServerWindows
    {
        // Top first.
        std::vector<TShownWidget> shown;
        std::vector<std::pair<const QObject*, int>> waiting;
    };
    std::optional<TColumnWithoutServerWindows> columnWithoutServerWindows(TSidebarID SidebarId) const;
    // The player changed a column: none goes back to what it showed before the server windows open
    // now, nor to what it showed at a height it left, though it may later look as if only they changed
    // it.
    void onPlayerStep();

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
    // A window the server opened: it is in the run while its controller lives or while it waits for
    // room, which it does by its waiting identity (a trade has none and never waits).
    struct TServerWindow
    {
        QPointer<TSidebarWidgetControllerBase> pWidget;
        const QObject* pOwner = nullptr;
        int key = 0;
    };
    // What a column showed before a server window came into it. The window's run lasts until it and
    // every window that came after it have gone; the column is then shown as noted, unless anything
    // but those windows changed it meanwhile.
    struct TColumnNote
    {
        std::vector<TServerWindow> windows;
        int columnHeight = 0;
        int upperHeight = 0;
        std::vector<TShownWidget> shown;
        std::vector<std::pair<const QObject*, int>> waiting;
        bool playerStepped = false;
        // Its place among the runs noted in the column, counted from the first.
        int number = 0;
    };
    // How a widget that comes back is to show.
    struct TReturning
    {
        const QObject* pOwner = nullptr;
        int key = 0;
        int shownHeight = 0;
        int playerHeight = 0;
        // Set where the column gives back exactly what it showed.
        std::optional<TShownWidget> exactly;
    };

    void appendSidebar();
    void noteColumnBefore(std::size_t Index, TServerWindow Window);
    static TColumnNote runFrom(const std::vector<TColumnNote>& Notes, std::size_t First);
    TColumnNote noteOfColumn(std::size_t Index, std::vector<TServerWindow> Windows) const;
    void onReturningServerWindow(TSidebarWidgetControllerBase& Window);
    void lookAtRunsLater();
    void leaveColumnsAsTheyWere();
    void onColumnShowsAgainWhatItShowedBeforeGrowing(std::size_t Index, const QVariantList& Waiting,
                                                     int RunsNoted);
    bool waits(const QObject* pOwner, int Key) const;
    // What waits in the column by that waiting identity, if anything.
    const TWaitingWidget* waitingIn(std::size_t Index, const QString& Identity) const;
    // The widget waiting in the column comes back showing exactly what was noted of it; false when it
    // does not wait there.
    bool bringBackExactly(std::size_t Index, const TShownWidget& Noted);
    // What waits in the column, or is about to, but for the run's windows.
    std::vector<std::pair<const QObject*, int>> waitingBesidesTheRun(std::size_t Index,
                                                                     const TColumnNote& Note) const;
    static bool isOfRun(const TColumnNote& Note, const QObject* pController, const QObject* pOwner, int Key);
    bool runIsOver(const TColumnNote& Note) const;
    // False when the player or anything but the run's windows changed the column since the note.
    // The widgets that waited before the run and came back meanwhile go to `pCameBack`, top first.
    bool onlyTheRunChangedSince(std::size_t Index, const TColumnNote& Note, std::vector<TShownWidget>& Closed,
                                std::vector<QQuickItem*>* pCameBack = nullptr) const;
    void showAgain(std::size_t Index, const TColumnNote& Note, const std::vector<TShownWidget>& Closed,
                   const std::vector<QQuickItem*>& CameBack);
    static QQuickItem* shownItemOf(const TShownWidget& Noted, const std::vector<QQuickItem*>& Shown);
    static void applyShown(QQuickItem* pItem, const TShownWidget& Shown);
    void applyReturning(TSidebarWidgetControllerBase* pWidget, bool BeforePlacing);
    void updateWaitingCounts();
    std::size_t fittingSidebarIndex(const TSidebarWidgetControllerBase& Widget) const;
    void placeWidget(std::size_t Index, TSidebarWidgetControllerBase* pWidget, bool Returning);

    QQmlEngine* m_pEngine;
    // The game window's items may go before the manager does.
    QPointer<QQuickItem> m_pSidebarContainerItem;
    QPointer<QQuickItem> m_pManagerItem;
    std::vector<std::shared_ptr<TSidebarController>> m_Sidebars;
    int m_UnusedWidth = 0;
    std::vector<std::deque<TWaitingWidget>> m_Waiting;
    // Per column, a note for each server window still in its run, the newest last.
    std::vector<std::vector<TColumnNote>> m_Notes;
    // Per column, how many runs have been noted in it.
    std::vector<int> m_RunsNoted;
    bool m_LookAtRunsPending = false;
    std::optional<TReturning> m_Returning;
    // The columns report every change of their room; one look per turn of the event loop.
    QTimer m_ReopenTimer;
};

} // namespace quelm::gamewindow
