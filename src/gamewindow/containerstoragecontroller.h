#pragma once

#include "container/containerid.h"
#include "gamewindow/objectslotinteraction.h"
#include "gamewindow/sidebarid.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <map>
#include <memory>
#include <set>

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

// One container widget per container the server keeps open for the player and the column has room
// for: made on the first update of its id, refreshed on further ones, gone when the container or
// the session is. A container the column has no room for, or hid for room, waits in the column's
// queue without a widget, its data in the session's storage, and gets its widget when its turn and
// the room come. The updates of one turn of the event loop (a burst of messages, a frame's
// animations) refresh each widget once.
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
    // The containers open with the server that wait for room in the column.
    std::size_t numberOfWaitingContainers();

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private slots:
    void onContainerUpdated(quelm::container::TContainerID ContainerID, bool IsNewContainer);
    void onContainerRemoved(quelm::container::TContainerID ContainerID);

private:
    void refreshPendingWidgets();
    // False when the container waits for room instead.
    bool refreshWidget(container::TContainerID ContainerID, bool IsNewContainer, bool MayOpen);
    // Heights of 0: it comes back as a new container opens.
    void waitForRoom(container::TContainerID ContainerID, TSidebarID SidebarId, bool AtFront,
                     int ShownHeight = 0, int PlayerHeight = 0);
    void reopenWaitingContainer(container::TContainerID ContainerID, TSidebarID SidebarId, int ShownHeight,
                                int PlayerHeight);
    void onWidgetClosed(container::TContainerID ContainerID, TContainerController* pController);
    // How many of the newest containers of a burst the columns could show at their smallest: the
    // column's newcomer rule would hide the older ones again at once.
    std::size_t containersTheColumnsCanShow() const;

    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    std::map<container::TContainerID, std::unique_ptr<TContainerController>> m_ContainerWidgets;
    TSlotInteractionServices m_Services;
    QPointer<QQuickItem> m_pGameWindowQuickItem;
    std::set<container::TContainerID> m_WaitingContainers;
    // The containers updated since the last refresh, each with whether it was opened anew and when
    // it was first updated in this turn.
    struct TPendingUpdate
    {
        bool isNewContainer = false;
        std::size_t arrival = 0;
    };
    std::map<container::TContainerID, TPendingUpdate> m_PendingUpdates;
    // Only grows while updates are pending: the arrival the next container of this turn gets.
    std::size_t m_NextArrival = 0;
    // The smallest height a container widget has had; the frame's smallest before the first one.
    int m_MinimumWidgetHeight = 57;
    ::shared::TRefreshGate m_Refresh{[this] { refreshPendingWidgets(); }};
};

} // namespace quelm::gamewindow
