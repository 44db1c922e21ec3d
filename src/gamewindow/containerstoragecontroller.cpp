/*
 * Keeps one container widget per open container and places those widgets in the sidebars. Storage
 * signals only record pending updates, with their order of arrival and whether any was new, and
 * then request a refresh. The refresh runs once per drawn frame, or earlier when a query forces
 * it. It updates existing widgets, creates new ones, or queues containers with the sidebar manager
 * when the columns lack room. A widget closed to make room is destroyed and queued at the front,
 * and reopenWaitingContainer makes it again when the manager gives it a sidebar.
 */
#include "gamewindow/containerstoragecontroller.h"

#include "container/containerrenderprovider.h"
#include "container/containerstorage.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <utility>
#include <vector>

namespace quelm::gamewindow
{

TContainerStorageController::TContainerStorageController(std::shared_ptr<TSidebarManager> pSidebarManager,
                                                         TSlotInteractionServices Services,
                                                         QQuickItem* pGameWindowQuickItem)
    : m_pSidebarManager(std::move(pSidebarManager)), m_Services(std::move(Services)),
      m_pGameWindowQuickItem(pGameWindowQuickItem)
{
    // The storage's changes reach the open containers through this gate, once per drawn frame.
    m_Refresh.setDrawnFrames(m_pSidebarManager ? ::shared::TDrawnFrames::of(m_pSidebarManager->engine())
                                               : nullptr);
}

TContainerStorageController::~TContainerStorageController()
{
    if (m_pSidebarManager)
    {
        // Every waiting entry's reopen callback captures this, so all of them are withdrawn before
        // the controller is gone.
        m_pSidebarManager->forgetAllWaitingOf(this);
    }
}

void TContainerStorageController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // A new session resets everything: pending updates, the requested refresh, every widget
    // (destroyed with its unique_ptr) and every queued entry.
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    m_PendingUpdates.clear();
    m_NextArrival = 0;
    m_Refresh.cancel();
    m_ContainerWidgets.clear();
    m_WaitingContainers.clear();
    if (m_pSidebarManager)
    {
        m_pSidebarManager->forgetAllWaitingOf(this);
    }
    if (!m_pGameSession)
    {
        return;
    }
    if (const auto pStorage = m_pGameSession->getContainerStorage())
    {
        // Only a session with a storage gets connected; otherwise no updates arrive at all.
        m_Connections.add(connect(pStorage.get(), &container::TContainerStorage::containerUpdated, this,
                                  &TContainerStorageController::onContainerUpdated));
        m_Connections.add(connect(pStorage.get(), &container::TContainerStorage::containerRemoved, this,
                                  &TContainerStorageController::onContainerRemoved));
    }
}

TContainerController* TContainerStorageController::containerWidget(container::TContainerID ContainerID)
{
    // Each query first runs a requested refresh, so its answer already includes the updates of
    // this frame.
    m_Refresh.runIfRequested();
    const auto Found = m_ContainerWidgets.find(ContainerID);
    return Found != m_ContainerWidgets.end() ? Found->second.get() : nullptr;
}

std::size_t TContainerStorageController::numberOfContainerWidgets()
{
    m_Refresh.runIfRequested();
    return m_ContainerWidgets.size();
}

std::size_t TContainerStorageController::numberOfWaitingContainers()
{
    m_Refresh.runIfRequested();
    return m_WaitingContainers.size();
}

void TContainerStorageController::onContainerUpdated(container::TContainerID ContainerID, bool IsNewContainer)
{
    // try_emplace keeps the first arrival number of an id. Example: updates for 5, 7, 5 give 5 the
    // arrival 0 and 7 the arrival 1, and the second update of 5 only ORs in its isNewContainer
    // flag.
    const auto [Pending, Inserted] =
        m_PendingUpdates.try_emplace(ContainerID, TPendingUpdate{IsNewContainer, m_NextArrival});
    // Counted apart from the map's size, which a close in the same turn lowers again.
    m_NextArrival += Inserted ? 1 : 0;
    Pending->second.isNewContainer = Pending->second.isNewContainer || IsNewContainer;
    m_Refresh.request();
}

void TContainerStorageController::refreshPendingWidgets()
{
    // The map is emptied before any widget is touched, so updates that arrive during this refresh
    // form the next batch.
    const std::map<container::TContainerID, TPendingUpdate> Updates = std::exchange(m_PendingUpdates, {});
    m_NextArrival = 0;
    std::vector<std::pair<std::size_t, container::TContainerID>> arrivals;
    std::size_t newcomers = 0;
    for (const auto& [ContainerID, Update] : Updates)
    {
        arrivals.emplace_back(Update.arrival, ContainerID);
        const bool Known =
            m_ContainerWidgets.count(ContainerID) > 0 || m_WaitingContainers.count(ContainerID) > 0;
        newcomers += Known ? 0 : 1;
    }
    // The map iterates by id; sorting by arrival restores the order in which the updates came.
    std::sort(arrivals.begin(), arrivals.end());
    // The column's newcomer rule would hide the older newcomers of a burst again at once: only the
    // newest it could show get a widget, the older ones wait in the order they came.
    std::size_t newcomersToWait = newcomers - std::min(newcomers, containersTheColumnsCanShow());
    // Example: with 5 newcomers and room for 3, newcomersToWait is 2, so the two earliest
    // newcomers wait and the three latest open; std::min keeps the subtraction from wrapping.
    for (const auto& [Arrival, ContainerID] : arrivals)
    {
        const bool HadWidget = m_ContainerWidgets.count(ContainerID) > 0;
        const bool Newcomer = !HadWidget && m_WaitingContainers.count(ContainerID) == 0;
        const bool MayOpen = !Newcomer || newcomersToWait == 0;
        newcomersToWait -= MayOpen ? 0 : 1;
        // refreshWidget also returns true for a widget that it only updated, so only a widget
        // created just now is placed in a sidebar.
        if (refreshWidget(ContainerID, Updates.at(ContainerID).isNewContainer, MayOpen) && !HadWidget)
        {
            m_pSidebarManager->addWidgetToFittingSidebar(m_ContainerWidgets.at(ContainerID).get());
        }
    }
}

std::size_t TContainerStorageController::containersTheColumnsCanShow() const
{
    int height = 0;
    for (const auto& pSidebar : m_pSidebarManager->sidebars())
    {
        height += static_cast<int>(pSidebar->sidebarItem()->height());
    }
    // Example: sidebars of 600 and 400 pixels with a minimum of 100 give 10 + 1 = 11; the std::max
    // with 1 avoids dividing by zero before any document has reported a minimum height.
    return static_cast<std::size_t>(std::max(height, 0) / std::max(m_MinimumWidgetHeight, 1)) + 1;
}

bool TContainerStorageController::refreshWidget(container::TContainerID ContainerID, bool IsNewContainer,
                                                bool MayOpen)
{
    if (!m_pGameSession || !m_pSidebarManager)
    {
        return false;
    }
    if (m_WaitingContainers.count(ContainerID) > 0)
    {
        // Its data stays in the storage until its widget is made.
        return false;
    }
    const auto Found = m_ContainerWidgets.find(ContainerID);
    TContainerController* pController = Found != m_ContainerWidgets.end() ? Found->second.get() : nullptr;
    const auto pRenderProvider = m_pGameSession->getContainerRenderProvider();
    if (pController == nullptr && !MayOpen)
    {
        // Queued only if the provider has data for it, at the back of the last sidebar.
        if (pRenderProvider && pRenderProvider->containerViewData(ContainerID, IsNewContainer))
        {
            waitForRoom(ContainerID, static_cast<TSidebarID>(m_pSidebarManager->sidebars().size() - 1),
                        false);
        }
        return false;
    }
    const std::optional<container::TContainerViewData> ViewData =
        pRenderProvider ? pRenderProvider->containerViewData(ContainerID, IsNewContainer) : std::nullopt;
    if (!ViewData)
    {
        return false;
    }
    if (pController != nullptr)
    {
        pController->update(*ViewData);
        return true;
    }
    // The waiting identity (this, id) lets the manager match this widget to its queue entries.
    auto pNew = std::make_unique<TContainerController>(ContainerID, m_Services, m_pGameWindowQuickItem,
                                                       m_pSidebarManager->engine());
    pController = pNew.get();
    pController->setWaitingIdentity(this, static_cast<int>(ContainerID));
    m_ContainerWidgets.emplace(ContainerID, std::move(pNew));
    pController->update(*ViewData);
    pController->setGameSession(m_pGameSession);
    // The latest positive minHeight of a document becomes the minimum used for room checks and for
    // queue entries.
    if (const int Minimum = pController->widgetQuickItem()->property("minHeight").toInt(); Minimum > 0)
    {
        m_MinimumWidgetHeight = Minimum;
    }
    connect(pController, &TContainerController::publishGameAction, this,
            &TContainerStorageController::publishGameAction);
    // Queued, so that the widget is never deleted inside its own signal.
    connect(
        pController, &TSidebarWidgetControllerBase::widgetClosed, this,
        [this, ContainerID, pWidget = QPointer<TContainerController>(pController)]
        { onWidgetClosed(ContainerID, pWidget); },
        Qt::QueuedConnection);
    return true;
}

void TContainerStorageController::onWidgetClosed(container::TContainerID ContainerID,
                                                 TContainerController* pController)
{
    // The QPointer from the queued connection is null if the widget was destroyed before the call
    // ran, and such a call then returns here.
    const auto Found = m_ContainerWidgets.find(ContainerID);
    // A widget closed by a close request stays in the map, only hidden; only a widget closed to
    // make room is destroyed and queued.
    if (pController == nullptr || Found == m_ContainerWidgets.end() || Found->second.get() != pController ||
        !pController->closedToMakeRoom())
    {
        return;
    }
    // The column closes from the bottom up: the one hidden last stood above those hidden before. It
    // comes back at the height it showed at.
    const TSidebarID Sidebar = pController->parentSidebarId();
    int shownHeight = 0;
    int playerHeight = 0;
    if (const QQuickItem* pItem = pController->widgetQuickItem(); pItem != nullptr)
    {
        // A widget that isn't maximized records a shown height of 0.
        shownHeight = pItem->property("maximized").toBool() ? pItem->property("widgetHeight").toInt() : 0;
        // Example: keptContentHeight 200, minHeight 80 and minContentHeight 50 give a player
        // height of 230.
        playerHeight = pItem->property("keptContentHeight").toInt() + pItem->property("minHeight").toInt() -
                       pItem->property("minContentHeight").toInt();
    }
    // This destroys the controller; it runs from a queued call, not inside the controller's own
    // widgetClosed emission.
    m_ContainerWidgets.erase(Found);
    waitForRoom(ContainerID, Sidebar, true, shownHeight, playerHeight);
}

void TContainerStorageController::waitForRoom(container::TContainerID ContainerID, TSidebarID SidebarId,
                                              bool AtFront, int ShownHeight, int PlayerHeight)
{
    m_WaitingContainers.insert(ContainerID);
    TSidebarManager::TWaitingWidget Waiting;
    Waiting.pOwner = this;
    Waiting.key = static_cast<int>(ContainerID);
    Waiting.minimumHeight = m_MinimumWidgetHeight;
    Waiting.shownHeight = ShownHeight;
    Waiting.playerHeight = PlayerHeight;
    // Only one the server opened while the column has no room for it yet waits at the back.
    Waiting.opensAndClosesWithTheServer = !AtFront;
    // The heights are captured in the callback, so the reopened widget returns at the height it
    // showed at.
    Waiting.reopen = [this, ContainerID, ShownHeight, PlayerHeight](TSidebarID Sidebar)
    { reopenWaitingContainer(ContainerID, Sidebar, ShownHeight, PlayerHeight); };
    m_pSidebarManager->keepWaiting(SidebarId, std::move(Waiting), AtFront);
}

void TContainerStorageController::reopenWaitingContainer(container::TContainerID ContainerID,
                                                         TSidebarID SidebarId, int ShownHeight,
                                                         int PlayerHeight)
{
    // A count of 0 means the container was already removed or reopened. Having just erased the id,
    // refreshWidget with MayOpen true can create the widget.
    if (m_WaitingContainers.erase(ContainerID) == 0 || !refreshWidget(ContainerID, false, true))
    {
        return;
    }
    TContainerController* pController = m_ContainerWidgets.at(ContainerID).get();
    const auto& Sidebars = m_pSidebarManager->sidebars();
    // If that sidebar no longer exists, or has less free height than a container's minimum and the
    // manager won't bring this one back exactly, the new widget is destroyed and queued again.
    if (SidebarId >= Sidebars.size() ||
        (Sidebars[SidebarId]->freeHeight() < m_MinimumWidgetHeight &&
         !m_pSidebarManager->bringsBackExactly(this, static_cast<int>(ContainerID))))
    {
        // Its document needs more than a container was known to: it waits, now knowing what for, and
        // still to come back at the height it showed at.
        m_ContainerWidgets.erase(ContainerID);
        waitForRoom(ContainerID, SidebarId, true, ShownHeight, PlayerHeight);
        return;
    }
    m_pSidebarManager->addWidgetToSidebar(SidebarId, pController, true);
}

void TContainerStorageController::onContainerRemoved(container::TContainerID ContainerID)
{
    // Removal clears all three records of the container: its pending update, its widget and its
    // place in the queue.
    m_PendingUpdates.erase(ContainerID);
    m_ContainerWidgets.erase(ContainerID);
    if (m_WaitingContainers.erase(ContainerID) > 0)
    {
        m_pSidebarManager->forgetWaiting(this, static_cast<int>(ContainerID));
    }
}

} // namespace quelm::gamewindow
