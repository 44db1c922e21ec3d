#include "gamewindow/sidebarmanager.h"

#include "gamemodel/gameactionsetstatusline.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"

#include <QtQuick/QQuickItem>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quelm::gamewindow
{

namespace
{

// One column's width: the map must leave more than this for another column to fit.
constexpr int SidebarWidth = 175;

} // namespace

TSidebarManager::TSidebarManager(QQmlEngine* pEngine, QQuickItem* pSidebarContainerItem,
                                 QQuickItem* pManagerItem)
    : m_pEngine(pEngine), m_pSidebarContainerItem(pSidebarContainerItem), m_pManagerItem(pManagerItem)
{
    registerSidebarMetaTypes();
    m_ReopenTimer.setSingleShot(true);
    m_ReopenTimer.setInterval(0);
    connect(&m_ReopenTimer, &QTimer::timeout, this, &TSidebarManager::reopenAWaitingWidget);
    appendSidebar();
    if (m_pManagerItem != nullptr)
    {
        m_pManagerItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
    }
}

TSidebarManager::~TSidebarManager()
{
    if (m_pManagerItem != nullptr)
    {
        m_pManagerItem->setProperty("controller", QVariant::fromValue<QObject*>(nullptr));
    }
    m_Waiting.clear();
    // Last opened first, so the widgets of a closing column never land in one that goes next.
    while (!m_Sidebars.empty())
    {
        m_Sidebars.pop_back();
    }
}

void TSidebarManager::appendSidebar()
{
    const auto Id = static_cast<TSidebarID>(m_Sidebars.size());
    m_Sidebars.push_back(std::make_shared<TSidebarController>(Id, m_pEngine, m_pSidebarContainerItem));
    m_Waiting.resize(m_Sidebars.size());
    connect(m_Sidebars.back().get(), &TSidebarController::roomChanged, this,
            [this, Id]
            {
                if (numberOfWaitingWidgets() > 0)
                {
                    m_ReopenTimer.start();
                }
                emit sidebarRoomChanged(Id);
            });
}

void TSidebarManager::openAdditionalSidebar()
{
    appendSidebar();
    emit numberOfSidebarsChanged(m_Sidebars.size());
    // Whether a column may be closed has changed with the count.
    emit sidebarMangerOptionsChanged();
}

void TSidebarManager::closeLeftMostSidebar()
{
    if (m_Sidebars.size() < 2)
    {
        return;
    }
    m_Sidebars.pop_back();
    // The widgets waiting in the closed column wait last in the one that is now the last.
    std::deque<TWaitingWidget> Orphans = std::move(m_Waiting.back());
    m_Waiting.pop_back();
    std::move(Orphans.begin(), Orphans.end(), std::back_inserter(m_Waiting.back()));
    emit numberOfSidebarsChanged(m_Sidebars.size());
    emit sidebarMangerOptionsChanged();
    m_ReopenTimer.start();
}

void TSidebarManager::keepWaiting(TSidebarID SidebarId, TWaitingWidget Waiting, bool AtFront)
{
    if (m_Waiting.empty())
    {
        return;
    }
    forgetWaiting(Waiting.pOwner, Waiting.key);
    auto& Queue = m_Waiting[std::min<std::size_t>(SidebarId, m_Waiting.size() - 1)];
    AtFront ? Queue.push_front(std::move(Waiting)) : Queue.push_back(std::move(Waiting));
    m_ReopenTimer.start();
}

void TSidebarManager::forgetWaiting(const QObject* pOwner, int Key)
{
    for (auto& Queue : m_Waiting)
    {
        Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                                   [&](const TWaitingWidget& Waiting)
                                   { return Waiting.pOwner == pOwner && Waiting.key == Key; }),
                    Queue.end());
    }
}

void TSidebarManager::forgetAllWaitingOf(const QObject* pOwner)
{
    for (auto& Queue : m_Waiting)
    {
        Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                                   [&](const TWaitingWidget& Waiting) { return Waiting.pOwner == pOwner; }),
                    Queue.end());
    }
}

std::vector<int> TSidebarManager::waitingKeys(const QObject* pOwner, TSidebarID SidebarId) const
{
    std::vector<int> keys;
    if (SidebarId < m_Waiting.size())
    {
        for (const TWaitingWidget& Waiting : m_Waiting[SidebarId])
        {
            if (Waiting.pOwner == pOwner)
            {
                keys.push_back(Waiting.key);
            }
        }
    }
    return keys;
}

std::size_t TSidebarManager::numberOfWaitingWidgets() const
{
    std::size_t count = 0;
    for (const auto& Queue : m_Waiting)
    {
        count += Queue.size();
    }
    return count;
}

// One widget a turn, so that the column has fitted the one before in when it is asked for its room.
void TSidebarManager::reopenAWaitingWidget()
{
    for (std::size_t index = 0; index < m_Waiting.size() && index < m_Sidebars.size(); ++index)
    {
        auto& Queue = m_Waiting[index];
        const TSidebarController& Sidebar = *m_Sidebars[index];
        if (Queue.empty() || !Sidebar.checksBounds() || Sidebar.sidebarItem()->height() <= 0 ||
            Sidebar.freeHeight() < Queue.front().minimumHeight)
        {
            continue;
        }
        TWaitingWidget Head = std::move(Queue.front());
        Queue.pop_front();
        Head.reopen(static_cast<TSidebarID>(index));
        m_ReopenTimer.start();
        return;
    }
}

bool TSidebarManager::canOpenSidebar() const
{
    return m_UnusedWidth > SidebarWidth;
}

bool TSidebarManager::canCloseSidebar() const
{
    return m_Sidebars.size() >= 2;
}

void TSidebarManager::onUnusedWidthChanged(int UnusedWidth)
{
    if (UnusedWidth == m_UnusedWidth)
    {
        return;
    }
    m_UnusedWidth = UnusedWidth;
    emit sidebarMangerOptionsChanged();
}

void TSidebarManager::addPanel(TSidebarPanelControllerBase* pPanel)
{
    if (!m_Sidebars.empty())
    {
        m_Sidebars.front()->addPanel(pPanel);
    }
}

void TSidebarManager::renumberPanel(TSidebarPanelControllerBase* pPanel)
{
    if (!m_Sidebars.empty())
    {
        m_Sidebars.front()->renumberPanel(pPanel);
    }
}

int TSidebarManager::reservePanelIdentifier()
{
    return m_Sidebars.empty() ? -1 : m_Sidebars.front()->takePanelIdentifier();
}

void TSidebarManager::addWidget(TSidebarID SidebarId, TSidebarWidgetControllerBase* pWidget)
{
    if (SidebarId == AnySidebar || SidebarId >= m_Sidebars.size())
    {
        addWidgetToFittingSidebar(pWidget);
        return;
    }
    addWidgetToSidebar(SidebarId, pWidget);
}

void TSidebarManager::addWidgetToFittingSidebar(TSidebarWidgetControllerBase* pWidget)
{
    if (m_Sidebars.empty())
    {
        return;
    }
    addWidgetToSidebar(fittingSidebarIndex(*pWidget), pWidget);
}

std::size_t TSidebarManager::fittingSidebarIndex(const TSidebarWidgetControllerBase& Widget) const
{
    const int Needed = Widget.initialHeight();
    for (std::size_t index = 0; index + 1 < m_Sidebars.size(); ++index)
    {
        if (m_Sidebars[index]->remainingHeight() >= Needed)
        {
            return index;
        }
    }
    return m_Sidebars.size() - 1;
}

void TSidebarManager::addWidgetToSidebar(std::size_t Index, TSidebarWidgetControllerBase* pWidget,
                                         bool Returning)
{
    // A new request: every column may be asked again.
    pWidget->forgetSidebarsWithoutRoom();
    placeWidget(Index, pWidget, Returning);
}

void TSidebarManager::placeWidget(std::size_t Index, TSidebarWidgetControllerBase* pWidget, bool Returning)
{
    connect(pWidget, &TSidebarWidgetControllerBase::widgetWantsToMoveToSidebar, this,
            &TSidebarManager::onWidgetWantsToMoveToSidebar, Qt::UniqueConnection);
    connect(pWidget, &TSidebarWidgetControllerBase::widgetDragChanged, this,
            &TSidebarManager::onWidgetDragChanged, Qt::UniqueConnection);
    connect(pWidget, &TSidebarWidgetControllerBase::widgetFindsNoRoom, this,
            &TSidebarManager::onWidgetFindsNoRoom, Qt::UniqueConnection);
    m_Sidebars[Index]->addWidget(pWidget, Returning);
}

// The column that had no room tried first what it could give up; the widget goes to the first
// other column with room for it as it opens, else to any other column not yet tried, which fits it
// in as its own column would have. Where none is left, the player is told and the widget closes.
void TSidebarManager::onWidgetFindsNoRoom(TSidebarWidgetControllerBase* pWidget)
{
    const auto Holder =
        std::find_if(m_Sidebars.begin(), m_Sidebars.end(),
                     [pWidget](const auto& pSidebar) { return pSidebar->removeWidget(pWidget); });
    if (Holder == m_Sidebars.end())
    {
        return;
    }
    const std::vector<TSidebarID>& Tried = pWidget->sidebarsWithoutRoom();
    const auto untried = [&Tried](std::size_t Index)
    { return std::find(Tried.begin(), Tried.end(), static_cast<TSidebarID>(Index)) == Tried.end(); };
    std::optional<std::size_t> target;
    for (std::size_t index = 0; index < m_Sidebars.size() && !target; ++index)
    {
        if (untried(index) && m_Sidebars[index]->remainingHeight() >= pWidget->initialHeight())
        {
            target = index;
        }
    }
    for (std::size_t index = 0; index < m_Sidebars.size() && !target; ++index)
    {
        if (untried(index))
        {
            target = index;
        }
    }
    if (target)
    {
        pWidget->showWidget();
        placeWidget(*target, pWidget, false);
        return;
    }
    emit publishGameAction(input::makeStatusLineGameAction(qtTrId("sidebar_no_room_for_widget")));
    pWidget->closeForLackOfRoom();
}

void TSidebarManager::setTriggerCheckBoundsEnabled(bool Enabled)
{
    for (const auto& pSidebar : m_Sidebars)
    {
        pSidebar->sidebarItem()->setProperty("triggerCheckBoundsEnabled", Enabled);
    }
}

void TSidebarManager::onWidgetWantsToMoveToSidebar(TSidebarID TargetSidebar,
                                                   TSidebarWidgetControllerBase* pWidget)
{
    if (pWidget == nullptr || TargetSidebar >= m_Sidebars.size())
    {
        return;
    }
    bool removed = false;
    for (const auto& pSidebar : m_Sidebars)
    {
        if (pSidebar->removeWidget(pWidget))
        {
            removed = true;
            break;
        }
    }
    if (!removed)
    {
        return;
    }
    disconnect(pWidget, &TSidebarWidgetControllerBase::widgetWantsToMoveToSidebar, this,
               &TSidebarManager::onWidgetWantsToMoveToSidebar);
    addWidget(TargetSidebar, pWidget);
}

void TSidebarManager::onWidgetDragChanged(TSidebarID StartSidebar, bool Dragging)
{
    for (const auto& pSidebar : m_Sidebars)
    {
        pSidebar->setAcceptsWidgetDrops(pSidebar->sidebarId() != StartSidebar && Dragging);
    }
}

} // namespace quelm::gamewindow
