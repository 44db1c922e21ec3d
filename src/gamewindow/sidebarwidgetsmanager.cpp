#include "gamewindow/sidebarwidgetsmanager.h"

#include "config/clientoptions.h"
#include "config/optionnametables.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/imousecursorregions.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "session/igamesession.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/playertradeprotocolmessagehandler.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <utility>

namespace quelm::gamewindow
{

namespace
{

// Each further column needs its width, and the map keeps this much at the least.
constexpr int SidebarColumnWidth = 176;
constexpr int MinimumMapWidth = 240;
// The widget frame's header, all that a minimised widget shows, and the height a widget without a
// saved height opens with.
constexpr int WidgetHeaderHeight = 19;
constexpr int FallbackWidgetHeight = 57;

std::size_t indexOf(EWidgetType Type)
{
    return static_cast<std::size_t>(Type);
}

// The height a restored widget first shows at: the saved one, but no taller than the player's height
// with its header. The column keeps the height a widget showed at before it shrank it for room as
// the player's, so a taller saved height would become the player's.
int restoredShownHeight(int SavedHeight, int PlayerContentHeight)
{
    const long long PlayerHeight =
        static_cast<long long>(std::max(PlayerContentHeight, 0)) + WidgetHeaderHeight;
    return static_cast<int>(std::clamp<long long>(SavedHeight, 0, PlayerHeight));
}

// As the saved layout names it.
QString widgetName(EWidgetType Type)
{
    return config::optionnames::sidebarWidgets().nameOf(static_cast<int>(Type)).value_or(QStringLiteral("?"));
}

} // namespace

TSidebarWidgetsManager::TSidebarWidgetsManager(
    std::shared_ptr<TSidebarManager> pSidebarManager, std::shared_ptr<input::TGameActionRuleSet> pMouseMapper,
    std::shared_ptr<config::TClientOptions> pOptions,
    std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper, QQuickItem* pGameWindowQuickItem)
    : m_pSidebarManager(std::move(pSidebarManager)), m_pMouseMapper(std::move(pMouseMapper)),
      m_pOptions(std::move(pOptions)), m_pFileSystemHelper(std::move(pFileSystemHelper)),
      m_pGameWindowQuickItem(pGameWindowQuickItem)
{
    m_MinimumHeights.fill(FallbackWidgetHeight);
}

TSidebarWidgetsManager::~TSidebarWidgetsManager()
{
    // At exit the other controllers may have lost their documents already: the layout is stored
    // quietly and written with the options' last save.
    const QSignalBlocker Quiet(m_pOptions.get());
    if (m_pGameSession)
    {
        saveOpenWidgets();
    }
    closeAllWidgets(true);
    if (m_pSidebarManager)
    {
        m_pSidebarManager->forgetAllWaitingOf(this);
    }
    forgetTradeWidgets();
}

void TSidebarWidgetsManager::setWidgetKind(EWidgetType Type, TSidebarWidgetKind Kind)
{
    m_Kinds[indexOf(Type)] = std::move(Kind);
}

void TSidebarWidgetsManager::setPremiumTimeStorage(
    std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage)
{
    m_pPremiumTimeStorage = std::move(pPremiumTimeStorage);
}

TSidebarWidgetControllerBase* TSidebarWidgetsManager::openWidget(EWidgetType Type) const
{
    return m_Widgets[indexOf(Type)].get();
}

void TSidebarWidgetsManager::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    if (m_pGameSession)
    {
        saveOpenWidgets();
    }
    closeAllWidgets(true);
    // The widgets still waiting stay in the saved layout for the next login; nothing opens without a
    // game to show.
    m_pSidebarManager->forgetAllWaitingOf(this);
    m_KeptPlaces = {};
    m_PlacesBeforeOpening = {};
    forgetTradeWidgets();
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        return;
    }
    if (const auto pNpcTrade = m_pGameSession->getNPCTradeProtocolMessageHandler())
    {
        m_Connections.add(connect(pNpcTrade.get(),
                                  &trade::TNPCTradeProtocolMessageHandler::requestOpenNPCTradeWidget, this,
                                  &TSidebarWidgetsManager::onNPCTradeWidgetOpenRequest));
        m_Connections.add(connect(pNpcTrade.get(),
                                  &trade::TNPCTradeProtocolMessageHandler::requestCloseNPCTradeWidget, this,
                                  &TSidebarWidgetsManager::onNPCTradeWidgetCloseRequest));
    }
    if (const auto pPlayerTrade = m_pGameSession->getPlayerTradeProtocolMessageHandler())
    {
        m_Connections.add(connect(pPlayerTrade.get(),
                                  &trade::TPlayerTradeProtocolMessageHandler::requestOpenPlayerTradeWidget,
                                  this, &TSidebarWidgetsManager::onPlayerTradeWidgetOpenRequest));
        m_Connections.add(connect(pPlayerTrade.get(),
                                  &trade::TPlayerTradeProtocolMessageHandler::requestClosePlayerTradeWidget,
                                  this, &TSidebarWidgetsManager::onPlayerTradeWidgetCloseRequest));
    }
    restoreRecentlyOpenedWidgets();
}

template <typename TWidget> void TSidebarWidgetsManager::openTradeWidget(std::unique_ptr<TWidget>& pWidget)
{
    if (pWidget || !m_pSidebarManager)
    {
        return;
    }
    pWidget = std::make_unique<TWidget>(m_pGameWindowQuickItem, m_pSidebarManager->engine());
    ++m_TradeDocumentsBuilt;
    pWidget->setMenuHost(m_MenuHost);
    TWidget* pOpened = pWidget.get();
    // Queued: the widget's own signal may still be running when it is deleted.
    connect(
        pOpened, &TSidebarWidgetControllerBase::widgetClosed, this,
        [this, &pWidget, pOpened]
        {
            if (pWidget.get() == pOpened)
            {
                pWidget.reset();
            }
        },
        Qt::QueuedConnection);
    m_pSidebarManager->addWidgetToFittingSidebar(pOpened);
    pOpened->setGameSession(m_pGameSession);
}

void TSidebarWidgetsManager::openRequestedTradeWidgets()
{
    if (std::exchange(m_NPCTradeRequested, false))
    {
        openTradeWidget(m_pNPCTradeWidget);
    }
    if (std::exchange(m_PlayerTradeRequested, false))
    {
        openTradeWidget(m_pPlayerTradeWidget);
    }
}

void TSidebarWidgetsManager::forgetTradeWidgets()
{
    m_OpenTrades.cancel();
    m_NPCTradeRequested = false;
    m_PlayerTradeRequested = false;
    m_pNPCTradeWidget.reset();
    m_pPlayerTradeWidget.reset();
}

TNPCTradeController* TSidebarWidgetsManager::npcTradeWidget()
{
    m_OpenTrades.runIfRequested();
    return m_pNPCTradeWidget.get();
}

TPlayerTradeController* TSidebarWidgetsManager::playerTradeWidget()
{
    m_OpenTrades.runIfRequested();
    return m_pPlayerTradeWidget.get();
}

// An open window follows the storage by itself: a further offer asks for nothing.
void TSidebarWidgetsManager::onNPCTradeWidgetOpenRequest()
{
    if (!m_pNPCTradeWidget)
    {
        m_NPCTradeRequested = true;
        m_OpenTrades.request();
    }
}

void TSidebarWidgetsManager::onNPCTradeWidgetCloseRequest()
{
    m_NPCTradeRequested = false;
    m_pNPCTradeWidget.reset();
}

void TSidebarWidgetsManager::onPlayerTradeWidgetOpenRequest()
{
    if (!m_pPlayerTradeWidget)
    {
        m_PlayerTradeRequested = true;
        m_OpenTrades.request();
    }
}

void TSidebarWidgetsManager::onPlayerTradeWidgetCloseRequest()
{
    m_PlayerTradeRequested = false;
    m_pPlayerTradeWidget.reset();
}

void TSidebarWidgetsManager::closeAllWidgets(bool SaveOptions)
{
    onBattleListWidgetClosed(SaveOptions);
    onVipWidgetClosed(SaveOptions);
    onSkillsWidgetClosed(SaveOptions);
    onUnjustifiedPointsWidgetClosed();
    onPreyWidgetClosed(SaveOptions);
}

void TSidebarWidgetsManager::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    if (pGameAction->getType() == input::GameActionToggleWidget)
    {
        const auto* pToggle = static_cast<const input::TGameActionToggleWidget*>(pGameAction.get());
        const int Kind = pToggle->getWidgetKind();
        if (Kind >= 0 && Kind < WidgetTypeCount)
        {
            toggleWidget(static_cast<EWidgetType>(Kind), pToggle->getSidebarIndex());
        }
    }
    for (const EWidgetType Type : {EWidgetType::Vip, EWidgetType::BattleList})
    {
        const auto& Kind = m_Kinds[indexOf(Type)];
        if (m_Widgets[indexOf(Type)] && Kind.handleGameAction)
        {
            Kind.handleGameAction(*m_Widgets[indexOf(Type)], pGameAction);
        }
    }
}

void TSidebarWidgetsManager::triggerUpdate()
{
    const auto& Kind = m_Kinds[indexOf(EWidgetType::BattleList)];
    if (m_Widgets[indexOf(EWidgetType::BattleList)] && Kind.triggerUpdate)
    {
        Kind.triggerUpdate(*m_Widgets[indexOf(EWidgetType::BattleList)]);
    }
}

void TSidebarWidgetsManager::onToggleBattleList(TSidebarID TargetSidebar)
{
    toggleWidget(EWidgetType::BattleList, TargetSidebar);
}

void TSidebarWidgetsManager::onToggleVipWidget(TSidebarID TargetSidebar)
{
    toggleWidget(EWidgetType::Vip, TargetSidebar);
}

void TSidebarWidgetsManager::onToggleSkillsWidget(TSidebarID TargetSidebar)
{
    toggleWidget(EWidgetType::Skills, TargetSidebar);
}

void TSidebarWidgetsManager::onToggleUnjustifiedPointsWidget(TSidebarID TargetSidebar)
{
    toggleWidget(EWidgetType::UnjustifiedPoints, TargetSidebar);
}

void TSidebarWidgetsManager::onTogglePreyWidget(TSidebarID TargetSidebar)
{
    toggleWidget(EWidgetType::Prey, TargetSidebar);
}

void TSidebarWidgetsManager::toggleWidget(EWidgetType Type, TSidebarID TargetSidebar)
{
    m_pSidebarManager->onPlayerStep();
    if (m_Widgets[indexOf(Type)])
    {
        closeWidget(Type, true);
        return;
    }
    m_pSidebarManager->forgetWaiting(this, static_cast<int>(Type));
    m_PlacesBeforeOpening[indexOf(Type)] = std::exchange(m_KeptPlaces[indexOf(Type)], std::nullopt);
    createWidget(Type, TargetSidebar, nullptr);
}

bool TSidebarWidgetsManager::createWidget(EWidgetType Type, TSidebarID TargetSidebar,
                                          const TKeptPlace* pKeptPlace)
{
    const TSidebarWidgetKind& Kind = m_Kinds[indexOf(Type)];
    if (!Kind.create)
    {
        qWarning() << "No sidebar widget of kind" << static_cast<int>(Type) << "can be opened yet";
        return false;
    }
    TSidebarWidgetKind::TContext context{m_pOptions,
                                         m_pMouseMapper,
                                         m_pPremiumTimeStorage,
                                         m_pGameWindowQuickItem,
                                         m_pSidebarManager->engine(),
                                         m_MenuHost,
                                         m_pMouseCursorRegions};
    std::unique_ptr<TSidebarWidgetControllerBase> pWidget = Kind.create(context);
    TSidebarWidgetControllerBase* pOpened = pWidget.get();
    pOpened->setWaitingIdentity(this, static_cast<int>(Type));
    if (QQuickItem* pItem = pOpened->widgetQuickItem();
        pItem != nullptr && pItem->property("minHeight").toInt() > 0)
    {
        m_MinimumHeights[indexOf(Type)] = pItem->property("minHeight").toInt();
    }
    // The player's height; a waiting widget that comes back is given the height it last showed at
    // by its column, which keeps this one for it to grow back to.
    const int ContentHeight = pKeptPlace != nullptr && pKeptPlace->contentHeight > 0
                                  ? pKeptPlace->contentHeight
                                  : storedContentHeight(Type);
    if (ContentHeight > 0)
    {
        pOpened->setInitialContentHeight(ContentHeight);
    }
    if (pKeptPlace != nullptr)
    {
        const auto& Sidebars = m_pSidebarManager->sidebars();
        if (TargetSidebar >= Sidebars.size() ||
            (Sidebars[TargetSidebar]->freeHeight() < heightToComeBack(Type, *pKeptPlace) &&
             !m_pSidebarManager->bringsBackExactly(this, static_cast<int>(Type))))
        {
            return false;
        }
        if (!pKeptPlace->maximized)
        {
            pOpened->minimize();
        }
    }
    qInfo().noquote() << "Sidebar widget" << widgetName(Type) << "opened";
    m_Widgets[indexOf(Type)] = std::move(pWidget);
    // Queued, so the widget is never deleted inside its own signal; the check makes a second
    // `widgetClosed` of the same widget, or one that arrives after it was replaced, harmless.
    connect(
        pOpened, &TSidebarWidgetControllerBase::widgetClosed, this,
        [this, Type, pWidget = QPointer<TSidebarWidgetControllerBase>(pOpened)]
        {
            if (pWidget != nullptr && m_Widgets[indexOf(Type)].get() == pWidget)
            {
                closeWidget(Type, true);
            }
        },
        Qt::QueuedConnection);
    if (Kind.relaysGameActions)
    {
        connect(pOpened, SIGNAL(publishGameAction(std::shared_ptr<quelm::input::IGameAction>)), this,
                SIGNAL(publishGameAction(std::shared_ptr<quelm::input::IGameAction>)));
    }
    if (pKeptPlace != nullptr)
    {
        // Below every widget shown: the waiting ones come after them in the player's order.
        m_pSidebarManager->addWidgetToSidebar(TargetSidebar, pOpened, true);
    }
    else
    {
        m_pSidebarManager->addWidget(TargetSidebar, pOpened);
    }
    if (QQuickItem* pItem = pOpened->widgetQuickItem();
        pItem != nullptr && pKeptPlace != nullptr && pKeptPlace->minimisedForRoom)
    {
        // A kind whose height is its content's is maximised to that.
        if (pKeptPlace->shownHeight > 0)
        {
            pItem->setProperty("maximizedHeight", pKeptPlace->shownHeight);
        }
        pItem->setProperty("minimisedForRoom", true);
    }
    if (Kind.setGameSession)
    {
        Kind.setGameSession(*pOpened, m_pGameSession);
    }
    // A widget its column had no room for is hidden until another column takes it: its button
    // shows it open only once it shows.
    if (QQuickItem* pItem = pOpened->widgetQuickItem(); pItem != nullptr && !pItem->isVisible())
    {
        connect(pItem, &QQuickItem::visibleChanged, this,
                [this, Type, pItem]
                {
                    const auto& pWidget = m_Widgets[indexOf(Type)];
                    if (pItem->isVisible() && pWidget && pWidget->widgetQuickItem() == pItem)
                    {
                        emit widgetVisible(Type);
                    }
                });
        return true;
    }
    emit widgetVisible(Type);
    return true;
}

TSidebarWidgetsManager::TKeptPlace
TSidebarWidgetsManager::placeClosedForRoom(const TSidebarWidgetControllerBase& Widget) const
{
    TKeptPlace place{Widget.parentSidebarId(), Widget.keptContentHeight()};
    if (const QQuickItem* pItem = Widget.widgetQuickItem())
    {
        // One the column had minimised comes back maximised, at its smallest at first.
        const bool MinimisedForRoom = pItem->property("minimisedForRoom").toBool();
        place.maximized = pItem->property("maximized").toBool() || MinimisedForRoom;
        place.shownHeight =
            MinimisedForRoom ? pItem->property("minHeight").toInt() : pItem->property("widgetHeight").toInt();
    }
    return place;
}

int TSidebarWidgetsManager::heightToComeBack(EWidgetType Type, const TKeptPlace& Place) const
{
    return Place.shown ? 0 : Place.maximized ? m_MinimumHeights[indexOf(Type)] : WidgetHeaderHeight;
}

void TSidebarWidgetsManager::waitForRoom(EWidgetType Type, const TKeptPlace& Place, bool AtFront)
{
    m_KeptPlaces[indexOf(Type)] = Place;
    TSidebarManager::TWaitingWidget Waiting;
    Waiting.pOwner = this;
    Waiting.key = static_cast<int>(Type);
    Waiting.minimumHeight = heightToComeBack(Type, Place);
    Waiting.shownHeight = Place.maximized ? Place.shownHeight : 0;
    Waiting.playerHeight = Place.contentHeight > 0 ? Place.contentHeight + WidgetHeaderHeight : 0;
    Waiting.reopen = [this, Type](TSidebarID Sidebar) { reopenWaitingWidget(Type, Sidebar); };
    m_pSidebarManager->keepWaiting(Place.sidebar, std::move(Waiting), AtFront);
}

void TSidebarWidgetsManager::reopenWaitingWidget(EWidgetType Type, TSidebarID Sidebar)
{
    std::optional<TKeptPlace> place = std::exchange(m_KeptPlaces[indexOf(Type)], std::nullopt);
    if (!place || !m_pGameSession || m_Widgets[indexOf(Type)])
    {
        return;
    }
    place->sidebar = Sidebar;
    // Should no column have room for it after all, it waits again.
    m_PlacesBeforeOpening[indexOf(Type)] = place;
    if (!createWidget(Type, Sidebar, &*place))
    {
        // Its document needs more than the kind was known to: it waits, now knowing what for.
        m_PlacesBeforeOpening[indexOf(Type)].reset();
        waitForRoom(Type, *place, true);
    }
}

void TSidebarWidgetsManager::closeWidget(EWidgetType Type, bool SaveOptions)
{
    std::unique_ptr<TSidebarWidgetControllerBase>& pWidget = m_Widgets[indexOf(Type)];
    const std::optional<TKeptPlace> PlaceBeforeOpening =
        std::exchange(m_PlacesBeforeOpening[indexOf(Type)], std::nullopt);
    if (pWidget && pWidget->closedForLackOfRoom())
    {
        // It never showed: the player was told, and where the column had closed it before, it
        // still waits there.
        if (PlaceBeforeOpening)
        {
            waitForRoom(Type, *PlaceBeforeOpening, true);
        }
        SaveOptions = false;
    }
    else if (pWidget && pWidget->closedToMakeRoom())
    {
        // The player never chose to close it: it waits first in its column, as tall as he set it,
        // which is the height kept for the next start too. The column closes from the bottom up, so
        // the one closed last stood above those closed before.
        waitForRoom(Type, placeClosedForRoom(*pWidget), true);
        SaveOptions = true;
    }
    if (pWidget && SaveOptions && m_Kinds[indexOf(Type)].saveWidgetOptions)
    {
        m_Kinds[indexOf(Type)].saveWidgetOptions(*pWidget);
    }
    else if (pWidget && SaveOptions && Type != EWidgetType::UnjustifiedPoints)
    {
        storeContentHeight(Type, pWidget->keptContentHeight());
    }
    if (pWidget)
    {
        qInfo().noquote() << "Sidebar widget" << widgetName(Type) << "closed";
    }
    pWidget.reset();
    emit widgetHidden(Type);
}

void TSidebarWidgetsManager::onBattleListWidgetClosed(bool SaveOptions)
{
    closeWidget(EWidgetType::BattleList, SaveOptions);
}

void TSidebarWidgetsManager::onVipWidgetClosed(bool SaveOptions)
{
    closeWidget(EWidgetType::Vip, SaveOptions);
}

void TSidebarWidgetsManager::onSkillsWidgetClosed(bool SaveOptions)
{
    closeWidget(EWidgetType::Skills, SaveOptions);
}

void TSidebarWidgetsManager::onPreyWidgetClosed(bool SaveOptions)
{
    closeWidget(EWidgetType::Prey, SaveOptions);
}

void TSidebarWidgetsManager::onUnjustifiedPointsWidgetClosed()
{
    closeWidget(EWidgetType::UnjustifiedPoints, false);
}

void TSidebarWidgetsManager::storeContentHeight(EWidgetType Type, int ContentHeight)
{
    if (!m_pOptions)
    {
        return;
    }
    switch (Type)
    {
    case EWidgetType::Skills:
    {
        auto options = m_pOptions->skillsWidgetOptions();
        options.contentHeight = ContentHeight;
        m_pOptions->setSkillsWidgetOptions(options);
        break;
    }
    case EWidgetType::BattleList:
    {
        auto options = m_pOptions->battleListWidgetOptions();
        options.contentHeight = ContentHeight;
        m_pOptions->setBattleListWidgetOptions(options);
        break;
    }
    case EWidgetType::Vip:
    {
        auto options = m_pOptions->vipWidgetOptions();
        options.contentHeight = ContentHeight;
        m_pOptions->setVipWidgetOptions(options);
        break;
    }
    case EWidgetType::Prey:
    {
        auto options = m_pOptions->preyWidgetOptions();
        options.contentHeight = ContentHeight;
        m_pOptions->setPreyWidgetOptions(options);
        break;
    }
    case EWidgetType::UnjustifiedPoints:
        break;
    }
}

int TSidebarWidgetsManager::storedContentHeight(EWidgetType Type) const
{
    if (!m_pOptions)
    {
        return 0;
    }
    switch (Type)
    {
    case EWidgetType::Skills:
        return m_pOptions->skillsWidgetOptions().contentHeight;
    case EWidgetType::BattleList:
        return m_pOptions->battleListWidgetOptions().contentHeight;
    case EWidgetType::Vip:
        return m_pOptions->vipWidgetOptions().contentHeight;
    case EWidgetType::Prey:
        return m_pOptions->preyWidgetOptions().contentHeight;
    case EWidgetType::UnjustifiedPoints:
        break;
    }
    return 0;
}

void TSidebarWidgetsManager::saveOpenWidgets()
{
    if (!m_pOptions)
    {
        return;
    }
    // How each widget is saved: a height only where it showed at one, or was minimised by the column
    // and keeps the height it is maximised to.
    struct TSaved
    {
        bool minimised = false;
        int shownHeight = 0;
    };
    const auto SavedAsShown = [](const TSidebarManager::TShownWidget& Shown)
    {
        return TSaved{!Shown.maximized, Shown.maximized          ? Shown.widgetHeight
                                        : Shown.minimisedForRoom ? Shown.maximizedHeight
                                                                 : 0};
    };
    std::array<TSaved, WidgetTypeCount> saved{};
    for (std::size_t index = 0; index < WidgetTypeCount; ++index)
    {
        const auto& pWidget = m_Widgets[index];
        if (QQuickItem* pItem = pWidget ? pWidget->widgetQuickItem() : nullptr)
        {
            saved[index] = SavedAsShown(TSidebarManager::shownWidget(pItem));
        }
        else if (const auto& Kept = m_KeptPlaces[index])
        {
            // A widget waiting for room comes back at the height it last showed at.
            saved[index] = TSaved{!Kept->maximized, Kept->maximized ? Kept->shownHeight : 0};
        }
    }
    // The widgets shown come first, in the order they stand; those waiting for room follow, in the
    // order they wait. The next start opens them in this order, each only where there is room for it,
    // so that the column shows what it showed and not what it closed.
    const std::size_t SidebarCount = m_pSidebarManager->sidebars().size();
    config::TSidebarWidgetsManagerOptions options;
    for (std::size_t sidebar = 0; sidebar < SidebarCount; ++sidebar)
    {
        const auto Column = static_cast<TSidebarID>(sidebar);
        std::vector<EWidgetType> order;
        std::vector<int> waiting;
        if (const auto Before = m_pSidebarManager->columnWithoutServerWindows(Column))
        {
            for (const auto& Shown : Before->shown)
            {
                if (Shown.pOwner == this)
                {
                    order.push_back(static_cast<EWidgetType>(Shown.key));
                    saved[indexOf(order.back())] = SavedAsShown(Shown);
                }
            }
            for (const auto& [pOwner, Key] : Before->waiting)
            {
                if (pOwner == this)
                {
                    waiting.push_back(Key);
                }
            }
        }
        else
        {
            std::vector<std::pair<int, EWidgetType>> shown;
            for (std::size_t index = 0; index < WidgetTypeCount; ++index)
            {
                const auto& pWidget = m_Widgets[index];
                if (pWidget && pWidget->parentSidebarId() == Column && pWidget->identifier() > 0 &&
                    !pWidget->closedToMakeRoom())
                {
                    shown.emplace_back(pWidget->identifier(), static_cast<EWidgetType>(index));
                }
            }
            std::sort(shown.begin(), shown.end());
            for (const auto& Shown : shown)
            {
                order.push_back(Shown.second);
            }
            waiting = m_pSidebarManager->waitingKeys(this, Column);
        }
        options.shownWidgetsPerSidebar.push_back(static_cast<int>(order.size()));
        for (const int Key : waiting)
        {
            order.push_back(static_cast<EWidgetType>(Key));
        }
        options.openWidgetsOrderPerSidebar.push_back(std::move(order));
    }
    for (const EWidgetType Type : {EWidgetType::BattleList, EWidgetType::Vip, EWidgetType::Skills,
                                   EWidgetType::UnjustifiedPoints, EWidgetType::Prey})
    {
        const TSaved& Saved = saved[indexOf(Type)];
        if (Saved.shownHeight > 0)
        {
            options.shownWidgetHeights[Type] = Saved.shownHeight;
        }
        if (Saved.minimised)
        {
            options.minimisedWidgets.push_back(Type);
        }
    }
    m_pOptions->setSidebarWidgetsManagerOptions(options);
}

void TSidebarWidgetsManager::restoreRecentlyOpenedWidgets()
{
    m_pSidebarManager->forgetAllWaitingOf(this);
    m_KeptPlaces = {};
    m_PlacesBeforeOpening = {};
    onBattleListWidgetClosed(false);
    onVipWidgetClosed(false);
    onSkillsWidgetClosed(false);
    onPreyWidgetClosed(false);
    onUnjustifiedPointsWidgetClosed();
    // Those the column had hidden for room are queued again by their closing: the saved layout
    // decides.
    m_pSidebarManager->forgetAllWaitingOf(this);
    m_KeptPlaces = {};
    if (!m_pOptions)
    {
        return;
    }
    const config::TSidebarWidgetsManagerOptions Layout = m_pOptions->sidebarWidgetsManagerOptions();
    const auto& Saved = Layout.openWidgetsOrderPerSidebar;
    const std::vector<int>& ShownCounts = Layout.shownWidgetsPerSidebar;
    std::size_t wanted = std::max<std::size_t>(Saved.size(), 1);
    const int WindowWidth =
        m_pGameWindowQuickItem != nullptr ? static_cast<int>(m_pGameWindowQuickItem->width()) : 0;
    if (wanted > m_pSidebarManager->sidebars().size() &&
        WindowWidth < static_cast<int>(wanted) * SidebarColumnWidth + MinimumMapWidth)
    {
        wanted = 1;
    }
    while (m_pSidebarManager->sidebars().size() < wanted)
    {
        m_pSidebarManager->openAdditionalSidebar();
    }
    while (m_pSidebarManager->sidebars().size() > wanted)
    {
        m_pSidebarManager->closeLeftMostSidebar();
    }
    // Every saved widget waits for room in its column, in the saved order: a column that is not laid
    // out yet takes them once it is, and one that is too low for all of them shows the first and
    // keeps the others for when it has room, rather than close the first ones for the last.
    const std::size_t Columns = m_pSidebarManager->sidebars().size();
    for (std::size_t sidebar = 0; sidebar < Saved.size() && Columns > 0; ++sidebar)
    {
        const auto Column = static_cast<TSidebarID>(std::min(sidebar, Columns - 1));
        const std::size_t Shown = sidebar < ShownCounts.size() && Columns == Saved.size()
                                      ? static_cast<std::size_t>(ShownCounts[sidebar])
                                      : 0;
        for (std::size_t index = 0; index < Saved[sidebar].size(); ++index)
        {
            const EWidgetType Type = Saved[sidebar][index];
            if (m_KeptPlaces[indexOf(Type)])
            {
                qWarning() << "The saved sidebar layout names widget" << static_cast<int>(Type)
                           << "more than once; only its first place is kept";
                continue;
            }
            const bool Minimised = std::find(Layout.minimisedWidgets.begin(), Layout.minimisedWidgets.end(),
                                             Type) != Layout.minimisedWidgets.end();
            const int ContentHeight = storedContentHeight(Type);
            const auto ShownHeight = Layout.shownWidgetHeights.find(Type);
            const bool HasShownHeight = ShownHeight != Layout.shownWidgetHeights.end();
            // The unjustified points keep no height of their own: theirs is their content's.
            const bool KeepsAHeight = Type != EWidgetType::UnjustifiedPoints;
            waitForRoom(Type,
                        TKeptPlace{Column, ContentHeight, !Minimised, index < Shown,
                                   HasShownHeight && KeepsAHeight
                                       ? restoredShownHeight(ShownHeight->second, ContentHeight)
                                       : 0,
                                   Minimised && HasShownHeight},
                        false);
        }
    }
    m_pSidebarManager->reopenAWaitingWidget();
}

} // namespace quelm::gamewindow
