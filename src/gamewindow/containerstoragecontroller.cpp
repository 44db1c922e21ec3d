#include "gamewindow/containerstoragecontroller.h"

#include "container/containerrenderprovider.h"
#include "container/containerstorage.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "session/igamesession.h"

#include <QtCore/QDebug>

#include <utility>

namespace quelm::gamewindow
{

TContainerStorageController::TContainerStorageController(std::shared_ptr<TSidebarManager> pSidebarManager,
                                                         TSlotInteractionServices Services,
                                                         QQuickItem* pGameWindowQuickItem)
    : m_pSidebarManager(std::move(pSidebarManager)), m_Services(std::move(Services)),
      m_pGameWindowQuickItem(pGameWindowQuickItem)
{
}

TContainerStorageController::~TContainerStorageController() = default;

void TContainerStorageController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    m_PendingUpdates.clear();
    m_Refresh.cancel();
    m_ContainerWidgets.clear();
    if (!m_pGameSession)
    {
        return;
    }
    if (const auto pStorage = m_pGameSession->getContainerStorage())
    {
        m_Connections.add(connect(pStorage.get(), &container::TContainerStorage::containerUpdated, this,
                                  &TContainerStorageController::onContainerUpdated));
        m_Connections.add(connect(pStorage.get(), &container::TContainerStorage::containerRemoved, this,
                                  &TContainerStorageController::onContainerRemoved));
    }
}

TContainerController* TContainerStorageController::containerWidget(container::TContainerID ContainerID)
{
    m_Refresh.runIfRequested();
    const auto Found = m_ContainerWidgets.find(ContainerID);
    return Found != m_ContainerWidgets.end() ? Found->second.get() : nullptr;
}

std::size_t TContainerStorageController::numberOfContainerWidgets()
{
    m_Refresh.runIfRequested();
    return m_ContainerWidgets.size();
}

void TContainerStorageController::onContainerUpdated(container::TContainerID ContainerID, bool IsNewContainer)
{
    bool& IsNew = m_PendingUpdates[ContainerID];
    IsNew = IsNew || IsNewContainer;
    m_Refresh.request();
}

void TContainerStorageController::refreshPendingWidgets()
{
    const std::map<container::TContainerID, bool> Updates = std::exchange(m_PendingUpdates, {});
    for (const auto& [ContainerID, IsNewContainer] : Updates)
    {
        refreshWidget(ContainerID, IsNewContainer);
    }
}

void TContainerStorageController::refreshWidget(container::TContainerID ContainerID, bool IsNewContainer)
{
    if (!m_pGameSession || !m_pSidebarManager)
    {
        return;
    }
    const auto pRenderProvider = m_pGameSession->getContainerRenderProvider();
    const std::optional<container::TContainerViewData> ViewData =
        pRenderProvider ? pRenderProvider->containerViewData(ContainerID, IsNewContainer) : std::nullopt;
    if (!ViewData)
    {
        return;
    }
    const auto Found = m_ContainerWidgets.find(ContainerID);
    TContainerController* pController = Found != m_ContainerWidgets.end() ? Found->second.get() : nullptr;
    if (pController != nullptr)
    {
        pController->update(*ViewData);
        return;
    }
    auto pNew = std::make_unique<TContainerController>(ContainerID, m_Services, m_pGameWindowQuickItem,
                                                       m_pSidebarManager->engine());
    pController = pNew.get();
    m_ContainerWidgets.emplace(ContainerID, std::move(pNew));
    pController->update(*ViewData);
    pController->setGameSession(m_pGameSession);
    connect(pController, &TContainerController::publishGameAction, this,
            &TContainerStorageController::publishGameAction);
    m_pSidebarManager->addWidgetToFittingSidebar(pController);
}

void TContainerStorageController::onContainerRemoved(container::TContainerID ContainerID)
{
    m_PendingUpdates.erase(ContainerID);
    m_ContainerWidgets.erase(ContainerID);
}

} // namespace quelm::gamewindow
