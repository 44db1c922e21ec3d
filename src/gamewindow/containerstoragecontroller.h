#pragma once

#include "container/containerid.h"
#include "gamewindow/objectslotinteraction.h"
#include "shared/onceperturn.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <map>
#include <memory>

class QQuickItem;

namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TContainerController;
class TSidebarManager;

// One container widget per container the server keeps open for the player: made on the first
// update of its id, refreshed on further ones, gone when the container or the session is. The
// updates of one turn of the event loop (a burst of messages, a frame's animations) refresh each
// widget once.
class TContainerStorageController : public QObject
{
    Q_OBJECT

public:
    TContainerStorageController(std::shared_ptr<TSidebarManager> pSidebarManager,
                                TSlotInteractionServices Services, QQuickItem* pGameWindowQuickItem);
    ~TContainerStorageController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);

    // The widget as every update so far leaves it; null when the container is not open.
    TContainerController* containerWidget(container::TContainerID ContainerID);
    std::size_t numberOfContainerWidgets();

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private slots:
    void onContainerUpdated(quelm::container::TContainerID ContainerID, bool IsNewContainer);
    void onContainerRemoved(quelm::container::TContainerID ContainerID);

private:
    void refreshPendingWidgets();
    void refreshWidget(container::TContainerID ContainerID, bool IsNewContainer);

    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    std::map<container::TContainerID, std::unique_ptr<TContainerController>> m_ContainerWidgets;
    TSlotInteractionServices m_Services;
    QPointer<QQuickItem> m_pGameWindowQuickItem;
    // The containers updated since the last refresh, each with whether it was opened anew.
    std::map<container::TContainerID, bool> m_PendingUpdates;
    ::shared::TOncePerTurn m_Refresh{[this] { refreshPendingWidgets(); }};
};

} // namespace quelm::gamewindow
