#pragma once

#include "config/sidebarwidgetsmanageroptions.h"
#include "gamewindow/checkablemenuentry.h"
#include "gamewindow/sidebarid.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
class TPremiumTimeStorage;
} // namespace quelm::game
namespace quelm::input
{
class IGameAction;
class TGameActionRuleSet;
} // namespace quelm::input
namespace quelm::shared
{
class TQuelmFileSystemHelper;
}

namespace quelm::gamewindow
{

class IMouseCursorRegions;
class TSidebarManager;
class TSidebarPanelsManager;
class TSidebarWidgetControllerBase;
class TNPCTradeController;
class TPlayerTradeController;

// What a toggleable widget kind needs to be made and fed; each kind that exists fills one row.
struct TSidebarWidgetKind
{
    struct TContext
    {
        std::shared_ptr<config::TClientOptions> pOptions;
        std::shared_ptr<input::TGameActionRuleSet> pMouseMapper;
        std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage;
        QQuickItem* pGameWindowQuickItem = nullptr;
        QQmlEngine* pEngine = nullptr;
        TWidgetMenuHost menuHost;
        std::shared_ptr<IMouseCursorRegions> pMouseCursorRegions;
    };
    std::function<std::unique_ptr<TSidebarWidgetControllerBase>(const TContext&)> create;
    std::function<void(TSidebarWidgetControllerBase&, const std::shared_ptr<game::IGameSession>&)>
        setGameSession;
    // Empty for kinds that neither publish nor handle game actions.
    std::function<void(TSidebarWidgetControllerBase&, const std::shared_ptr<input::IGameAction>&)>
        handleGameAction;
    // Empty for kinds without a per-frame update.
    std::function<void(TSidebarWidgetControllerBase&)> triggerUpdate;
    // Writes the widget's own options with its content height when it closes with saving; empty for
    // kinds whose only stored option is the height.
    std::function<void(TSidebarWidgetControllerBase&)> saveWidgetOptions;
    bool relaysGameActions = false;
};

// Opens and closes the optional sidebar widgets, gives them the game session and keeps the layout
// of open widgets across sessions in the client options.
class TSidebarWidgetsManager : public QObject
{
    Q_OBJECT

public:
    TSidebarWidgetsManager(std::shared_ptr<TSidebarManager> pSidebarManager,
                           std::shared_ptr<input::TGameActionRuleSet> pMouseMapper,
                           std::shared_ptr<config::TClientOptions> pOptions,
                           std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
                           QQuickItem* pGameWindowQuickItem);
    ~TSidebarWidgetsManager() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void setPremiumTimeStorage(std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage);
    void setPanelsManager(TSidebarPanelsManager* pPanelsManager) { m_pPanelsManager = pPanelsManager; }
    // How widgets opened from now on show their menus and set the mouse cursor.
    void setMenuHost(TWidgetMenuHost MenuHost) { m_MenuHost = std::move(MenuHost); }
    void setMouseCursorRegions(std::shared_ptr<IMouseCursorRegions> pMouseCursorRegions)
    {
        m_pMouseCursorRegions = std::move(pMouseCursorRegions);
    }
    // The kinds whose controllers exist; a kind without a row cannot be opened.
    void setWidgetKind(EWidgetType Type, TSidebarWidgetKind Kind);
    void saveOpenWidgets();

    TSidebarWidgetControllerBase* openWidget(EWidgetType Type) const;
    TNPCTradeController* npcTradeWidget() const { return m_pNPCTradeWidget.get(); }
    TPlayerTradeController* playerTradeWidget() const { return m_pPlayerTradeWidget.get(); }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void widgetVisible(quelm::gamewindow::EWidgetType Type);
    void widgetHidden(quelm::gamewindow::EWidgetType Type);

public slots:
    void restoreRecentlyOpenedWidgets();
    void onToggleBattleList(quelm::gamewindow::TSidebarID TargetSidebar);
    void onToggleVipWidget(quelm::gamewindow::TSidebarID TargetSidebar);
    void onToggleSkillsWidget(quelm::gamewindow::TSidebarID TargetSidebar);
    void onToggleUnjustifiedPointsWidget(quelm::gamewindow::TSidebarID TargetSidebar);
    void onTogglePreyWidget(quelm::gamewindow::TSidebarID TargetSidebar);
    void onNPCTradeWidgetOpenRequest();
    void onNPCTradeWidgetCloseRequest();
    void onPlayerTradeWidgetOpenRequest();
    void onPlayerTradeWidgetCloseRequest();
    void triggerUpdate();
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private slots:
    void onBattleListWidgetClosed(bool SaveOptions);
    void onVipWidgetClosed(bool SaveOptions);
    void onSkillsWidgetClosed(bool SaveOptions);
    void onPreyWidgetClosed(bool SaveOptions);
    void onUnjustifiedPointsWidgetClosed();

private:
    // What a widget waiting for room in its column comes back with: the content height the player
    // set, never one the column forced on it, and whether he had it minimised.
    struct TKeptPlace
    {
        TSidebarID sidebar = 0;
        int contentHeight = 0;
        bool maximized = true;
        // It showed when the session ended: it comes back as a newcomer does, so that the next login
        // shows what the last one did.
        bool shown = false;
        // How tall it last showed, header included: it comes back at that height. 0 for the height
        // the player set.
        int shownHeight = 0;
        // The column, not the player, showed it as a header: it comes back so, and is maximised to
        // `shownHeight` once the room holds it.
        bool minimisedForRoom = false;
    };

    void toggleWidget(EWidgetType Type, TSidebarID TargetSidebar);
    // False when the kept place's column has no room for the widget at its smallest: it is not made.
    bool createWidget(EWidgetType Type, TSidebarID TargetSidebar, const TKeptPlace* pKeptPlace);
    // Where a widget the column closed for room waits, and how it showed.
    TKeptPlace placeClosedForRoom(const TSidebarWidgetControllerBase& Widget) const;
    // The free room the column needs for the widget to come back: its smallest height, its header
    // when minimised, none for one that showed when the session ended.
    int heightToComeBack(EWidgetType Type, const TKeptPlace& Place) const;
    void waitForRoom(EWidgetType Type, const TKeptPlace& Place, bool AtFront);
    void reopenWaitingWidget(EWidgetType Type, TSidebarID Sidebar);
    void closeWidget(EWidgetType Type, bool SaveOptions);
    void closeAllWidgets(bool SaveOptions);
    // Places a trade window the server opened; its own close deletes it, unless it went before.
    template <typename TWidget> void openTradeWidget(std::unique_ptr<TWidget>& pWidget);
    void storeContentHeight(EWidgetType Type, int ContentHeight);
    int storedContentHeight(EWidgetType Type) const;

    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    std::shared_ptr<input::TGameActionRuleSet> m_pMouseMapper;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    QPointer<QQuickItem> m_pGameWindowQuickItem;
    std::shared_ptr<game::TPremiumTimeStorage> m_pPremiumTimeStorage;
    TSidebarPanelsManager* m_pPanelsManager = nullptr;
    TWidgetMenuHost m_MenuHost;
    std::shared_ptr<IMouseCursorRegions> m_pMouseCursorRegions;
    std::array<TSidebarWidgetKind, WidgetTypeCount> m_Kinds;
    std::array<std::unique_ptr<TSidebarWidgetControllerBase>, WidgetTypeCount> m_Widgets;
    // The widgets waiting for room; their order is their columns' queues in the sidebar manager.
    std::array<std::optional<TKeptPlace>, WidgetTypeCount> m_KeptPlaces;
    // The kept place of a widget the player opens, until it shows: it waits again when no column has
    // room for it.
    std::array<std::optional<TKeptPlace>, WidgetTypeCount> m_PlacesBeforeOpening;
    // The smallest height each kind's document has shown, what a waiting widget needs to come back;
    // the frame's smallest until a document of the kind was made.
    std::array<int, WidgetTypeCount> m_MinimumHeights;
    std::unique_ptr<TNPCTradeController> m_pNPCTradeWidget;
    std::unique_ptr<TPlayerTradeController> m_pPlayerTradeWidget;
};

} // namespace quelm::gamewindow
