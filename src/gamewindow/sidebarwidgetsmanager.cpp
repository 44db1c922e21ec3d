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
#include <tuple>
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
    m_ReopenTimer.setSingleShot(true);
    m_ReopenTimer.setInterval(0);
    connect(&m_ReopenTimer, &QTimer::timeout, this, &TSidebarWidgetsManager::reopenAWidgetClosedForRoom);
    if (m_pSidebarManager)
    {
        connect(m_pSidebarManager.get(), &TSidebarManager::sidebarRoomChanged, this,
                [this]
                {
                    if (m_pGameSession && std::any_of(m_KeptPlaces.begin(), m_KeptPlaces.end(),
                                                      [](const auto& Kept) { return Kept.has_value(); }))
                    {
                        m_ReopenTimer.start();
                    }
                });
        connect(m_pSidebarManager.get(), &TSidebarManager::numberOfSidebarsChanged, this,
                &TSidebarWidgetsManager::forgetPlacesInSidebarsFrom);
    }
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
    m_pNPCTradeWidget.reset();
    m_pPlayerTradeWidget.reset();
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
    m_pNPCTradeWidget.reset();
    m_pPlayerTradeWidget.reset();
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

void TSidebarWidgetsManager::onNPCTradeWidgetOpenRequest()
{
    openTradeWidget(m_pNPCTradeWidget);
}

void TSidebarWidgetsManager::onNPCTradeWidgetCloseRequest()
{
    m_pNPCTradeWidget.reset();
}

void TSidebarWidgetsManager::onPlayerTradeWidgetOpenRequest()
{
    openTradeWidget(m_pPlayerTradeWidget);
}

void TSidebarWidgetsManager::onPlayerTradeWidgetCloseRequest()
{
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
    if (m_Widgets[indexOf(Type)])
    {
        closeWidget(Type, true);
        return;
    }
    m_PlacesBeforeOpening[indexOf(Type)] = std::exchange(m_KeptPlaces[indexOf(Type)], std::nullopt);
    createWidget(Type, TargetSidebar, nullptr);
}

void TSidebarWidgetsManager::createWidget(EWidgetType Type, TSidebarID TargetSidebar,
                                          const TKeptPlace* pKeptPlace)
{
    const TSidebarWidgetKind& Kind = m_Kinds[indexOf(Type)];
    if (!Kind.create)
    {
        qWarning() << "No sidebar widget of kind" << static_cast<int>(Type) << "can be opened yet";
        return;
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
    qInfo().noquote() << "Sidebar widget" << widgetName(Type) << "opened";
    m_Widgets[indexOf(Type)] = std::move(pWidget);
    const int ContentHeight = storedContentHeight(Type);
    if (ContentHeight > 0)
    {
        pOpened->setInitialContentHeight(ContentHeight);
    }
    if (pKeptPlace != nullptr)
    {
        if (pKeptPlace->openingContentHeight > 0)
        {
            pOpened->setInitialContentHeight(pKeptPlace->openingContentHeight);
        }
        else if (QQuickItem* pItem = pOpened->widgetQuickItem();
                 pItem != nullptr && pKeptPlace->mostContentHeight > 0 &&
                 pItem->property("initialContentHeight").toInt() > pKeptPlace->mostContentHeight)
        {
            pOpened->setInitialContentHeight(pKeptPlace->mostContentHeight);
        }
        if (!pKeptPlace->maximized)
        {
            pOpened->minimize();
        }
    }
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
        m_pSidebarManager->addWidgetToSidebar(pKeptPlace->sidebar, pOpened, pKeptPlace->identifier);
    }
    else
    {
        m_pSidebarManager->addWidget(TargetSidebar, pOpened);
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
        return;
    }
    emit widgetVisible(Type);
}

// One widget at a time, the top-most first (the column closed them from the bottom up), and only
// into a column that has its room free: the next one waits until the column has laid the first out
// and reports its room again.
void TSidebarWidgetsManager::reopenAWidgetClosedForRoom()
{
    // After a logout the closed widgets free their room: the places still waiting stay in the saved
    // layout for the next login, and nothing opens without a game to show.
    if (!m_pGameSession)
    {
        return;
    }
    const auto& Sidebars = m_pSidebarManager->sidebars();
    std::optional<EWidgetType> chosen;
    for (const EWidgetType Type : {EWidgetType::BattleList, EWidgetType::Vip, EWidgetType::Skills,
                                   EWidgetType::UnjustifiedPoints, EWidgetType::Prey})
    {
        const auto& Kept = m_KeptPlaces[indexOf(Type)];
        if (!Kept || m_Widgets[indexOf(Type)] || Kept->sidebar >= Sidebars.size() ||
            !Sidebars[Kept->sidebar]->checksBounds() ||
            Sidebars[Kept->sidebar]->remainingHeight() < Kept->closedHeight)
        {
            continue;
        }
        const auto& Best = chosen ? m_KeptPlaces[indexOf(*chosen)] : std::nullopt;
        if (!Best || std::tie(Kept->sidebar, Kept->identifier) < std::tie(Best->sidebar, Best->identifier))
        {
            chosen = Type;
        }
    }
    if (!chosen)
    {
        return;
    }
    TKeptPlace place = *std::exchange(m_KeptPlaces[indexOf(*chosen)], std::nullopt);
    if (place.maximized)
    {
        // As tall as it was when the column closed it at the least, as it opened at the most, and
        // leaving the others that wait for this column the room they had.
        int room = Sidebars[place.sidebar]->remainingHeight() - place.headerHeight;
        for (const auto& Other : m_KeptPlaces)
        {
            room -= Other && Other->sidebar == place.sidebar ? Other->closedHeight : 0;
        }
        const int Least = place.closedHeight - place.headerHeight;
        if (place.openingContentHeight > 0)
        {
            place.openingContentHeight = std::max(Least, std::min(place.openingContentHeight, room));
        }
        else
        {
            place.mostContentHeight = std::max(Least, room);
        }
    }
    createWidget(*chosen, place.sidebar, &place);
}

void TSidebarWidgetsManager::forgetPlacesInSidebarsFrom(std::size_t FirstGone)
{
    for (auto* pPlaces : {&m_KeptPlaces, &m_PlacesBeforeOpening})
    {
        for (auto& Kept : *pPlaces)
        {
            if (Kept && Kept->sidebar >= FirstGone)
            {
                Kept.reset();
            }
        }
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
        // still comes back there.
        m_KeptPlaces[indexOf(Type)] = PlaceBeforeOpening;
        SaveOptions = false;
    }
    else if (pWidget && pWidget->closedToMakeRoom())
    {
        // The player never chose to close it: it comes back where it stood once there is room, as
        // tall as he set it where the room allows, and the next start finds it there at the height it
        // was saved with.
        QQuickItem* pItem = pWidget->widgetQuickItem();
        const bool Maximized = pItem == nullptr || pItem->property("maximized").toBool();
        const int Height = pItem != nullptr ? pItem->property("widgetHeight").toInt() : 0;
        m_KeptPlaces[indexOf(Type)] =
            TKeptPlace{pWidget->parentSidebarId(),
                       pWidget->identifier(),
                       Height,
                       Maximized ? Height - pWidget->maximizedContentHeight() : Height,
                       pWidget->keptContentHeight(),
                       Maximized};
        SaveOptions = false;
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
    // The widgets shown come first, in the order they stand; those the column closed for room follow,
    // in the order of their places. The next start opens them in this order, each only where there is
    // room for it, so that the column shows what it showed and not what it closed.
    const std::size_t SidebarCount = m_pSidebarManager->sidebars().size();
    using TPlaced = std::tuple<bool, int, EWidgetType>;
    std::vector<std::vector<TPlaced>> perSidebar(SidebarCount);
    for (const EWidgetType Type : {EWidgetType::BattleList, EWidgetType::Vip, EWidgetType::Skills,
                                   EWidgetType::UnjustifiedPoints, EWidgetType::Prey})
    {
        const auto& pWidget = m_Widgets[indexOf(Type)];
        if (pWidget && pWidget->parentSidebarId() < SidebarCount)
        {
            perSidebar[pWidget->parentSidebarId()].emplace_back(false, pWidget->identifier(), Type);
        }
        const auto& Kept = m_KeptPlaces[indexOf(Type)];
        if (!pWidget && Kept && Kept->sidebar < SidebarCount)
        {
            perSidebar[Kept->sidebar].emplace_back(true, Kept->identifier, Type);
        }
    }
    config::TSidebarWidgetsManagerOptions options;
    for (auto& widgets : perSidebar)
    {
        std::stable_sort(widgets.begin(), widgets.end(),
                         [](const TPlaced& Left, const TPlaced& Right)
                         {
                             return std::tie(std::get<0>(Left), std::get<1>(Left)) <
                                    std::tie(std::get<0>(Right), std::get<1>(Right));
                         });
        std::vector<EWidgetType> order;
        for (const auto& [ClosedForRoom, Identifier, Type] : widgets)
        {
            if (Identifier > 0)
            {
                order.push_back(Type);
            }
        }
        options.openWidgetsOrderPerSidebar.push_back(std::move(order));
    }
    m_pOptions->setSidebarWidgetsManagerOptions(options);
}

void TSidebarWidgetsManager::restoreRecentlyOpenedWidgets()
{
    m_KeptPlaces = {};
    m_PlacesBeforeOpening = {};
    onBattleListWidgetClosed(false);
    onVipWidgetClosed(false);
    onSkillsWidgetClosed(false);
    onPreyWidgetClosed(false);
    onUnjustifiedPointsWidgetClosed();
    if (!m_pOptions)
    {
        return;
    }
    const auto Saved = m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar;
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
    // Every saved widget waits for room in its column as one the column closed does, in the saved
    // order: a column that is not laid out yet takes them once it is, and one that is too low for
    // all of them shows the first and keeps the others for when it has room, rather than close the
    // first ones for the last.
    const std::size_t Columns = m_pSidebarManager->sidebars().size();
    for (std::size_t sidebar = 0; sidebar < Saved.size() && Columns > 0; ++sidebar)
    {
        const auto Column = static_cast<TSidebarID>(std::min(sidebar, Columns - 1));
        int rank = 0;
        for (const auto& Kept : m_KeptPlaces)
        {
            rank = Kept && Kept->sidebar == Column ? std::max(rank, Kept->identifier) : rank;
        }
        for (const EWidgetType Type : Saved[sidebar])
        {
            if (m_KeptPlaces[indexOf(Type)])
            {
                qWarning() << "The saved sidebar layout names widget" << static_cast<int>(Type)
                           << "more than once; only its first place is kept";
                continue;
            }
            const int ContentHeight = storedContentHeight(Type);
            TKeptPlace place;
            place.sidebar = Column;
            place.identifier = ++rank;
            place.headerHeight = WidgetHeaderHeight;
            // Without a saved height the document's own opening height counts: it is not known here.
            place.closedHeight =
                ContentHeight > 0 ? WidgetHeaderHeight + ContentHeight : FallbackWidgetHeight;
            place.openingContentHeight = ContentHeight;
            m_KeptPlaces[indexOf(Type)] = place;
        }
    }
    reopenAWidgetClosedForRoom();
}

} // namespace quelm::gamewindow
