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
// The notes of the server windows open in one column: each copies the column, and a window whose
// note went is left to the column's own rules when it goes.
constexpr std::size_t MaximumNotesPerColumn = 32;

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
    m_Notes.resize(m_Sidebars.size());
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
    m_Notes.pop_back();
    std::move(Orphans.begin(), Orphans.end(), std::back_inserter(m_Waiting.back()));
    updateWaitingCounts();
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
    updateWaitingCounts();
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
    updateWaitingCounts();
}

void TSidebarManager::forgetAllWaitingOf(const QObject* pOwner)
{
    for (auto& Queue : m_Waiting)
    {
        Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                                   [&](const TWaitingWidget& Waiting) { return Waiting.pOwner == pOwner; }),
                    Queue.end());
    }
    updateWaitingCounts();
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

std::size_t TSidebarManager::waitingWidgets(TSidebarID SidebarId) const
{
    return SidebarId < m_Waiting.size() ? m_Waiting[SidebarId].size() : 0;
}

const TSidebarManager::TWaitingWidget* TSidebarManager::firstWaiting(TSidebarID SidebarId) const
{
    return SidebarId < m_Waiting.size() && !m_Waiting[SidebarId].empty() ? &m_Waiting[SidebarId].front()
                                                                         : nullptr;
}

void TSidebarManager::updateWaitingCounts()
{
    for (std::size_t index = 0; index < m_Waiting.size() && index < m_Sidebars.size(); ++index)
    {
        m_Sidebars[index]->setWaitingWidgets(m_Waiting[index].size());
    }
}

// One widget a turn, so that the column has fitted the one before in when it is asked for its room.
// A column that is not shown has no room to offer: its widgets would count for nothing.
void TSidebarManager::reopenAWaitingWidget()
{
    for (std::size_t index = 0; index < m_Waiting.size() && index < m_Sidebars.size(); ++index)
    {
        auto& Queue = m_Waiting[index];
        TSidebarController& Sidebar = *m_Sidebars[index];
        if (Queue.empty() || !Sidebar.checksBounds() || !Sidebar.sidebarItem()->isVisible() ||
            Sidebar.sidebarItem()->height() <= 0)
        {
            continue;
        }
        // A widget the column minimised for room is maximised again before an older one comes back.
        QMetaObject::invokeMethod(Sidebar.sidebarItem(), "giveBackRoomNow");
        if (Sidebar.freeHeight() < Queue.front().minimumHeight)
        {
            continue;
        }
        TWaitingWidget Head = std::move(Queue.front());
        Queue.pop_front();
        updateWaitingCounts();
        m_Returning = TReturning{Head.pOwner, Head.key, Head.shownHeight, Head.playerHeight, std::nullopt};
        Head.reopen(static_cast<TSidebarID>(index));
        m_Returning.reset();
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
    if (!Returning && pWidget->opensAndClosesWithTheServer())
    {
        noteColumnBefore(Index, *pWidget);
        connect(pWidget, &QObject::destroyed, this, &TSidebarManager::onServerWindowGone,
                Qt::UniqueConnection);
    }
    if (Returning)
    {
        applyReturning(pWidget, true);
    }
    m_Sidebars[Index]->addWidget(pWidget, Returning);
    if (Returning)
    {
        applyReturning(pWidget, false);
    }
}

TSidebarManager::TShownWidget TSidebarManager::shownWidget(QQuickItem* pItem)
{
    TShownWidget shown;
    auto* pController =
        qobject_cast<TSidebarWidgetControllerBase*>(pItem->property("widgetController").value<QObject*>());
    shown.pWidget = pController;
    if (pController != nullptr)
    {
        shown.pOwner = pController->waitingOwner();
        shown.key = pController->waitingKey();
    }
    shown.identifier = pItem->property("identifier").toInt();
    shown.widgetHeight = pItem->property("widgetHeight").toInt();
    shown.maximized = pItem->property("maximized").toBool();
    shown.maximizedHeight = pItem->property("maximizedHeight").toInt();
    shown.minimisedForRoom = pItem->property("minimisedForRoom").toBool();
    shown.heightBeforeShrinkingForRoom = pItem->property("heightBeforeShrinkingForRoom").toInt();
    shown.keptContentHeight = pItem->property("keptContentHeight").toInt();
    return shown;
}

// The widget's own handlers react to each property: the state is set first, the heights after, and
// the height to grow back to last, as a height at or above it clears it.
void TSidebarManager::applyShown(QQuickItem* pItem, const TShownWidget& Shown)
{
    if (pItem->property("maximized").toBool() != Shown.maximized)
    {
        pItem->setProperty("maximized", Shown.maximized);
    }
    pItem->setProperty("identifier", Shown.identifier);
    pItem->setProperty("maximizedHeight", Shown.maximizedHeight);
    pItem->setProperty("widgetHeight", Shown.widgetHeight);
    pItem->setProperty("minimisedForRoom", Shown.minimisedForRoom);
    pItem->setProperty("heightBeforeShrinkingForRoom", Shown.heightBeforeShrinkingForRoom);
}

// A widget comes back at the height it last showed at, and keeps the player's height to grow back to.
void TSidebarManager::applyReturning(TSidebarWidgetControllerBase* pWidget, bool BeforePlacing)
{
    QQuickItem* pItem = pWidget->widgetQuickItem();
    if (!m_Returning || pItem == nullptr || pWidget->waitingOwner() != m_Returning->pOwner ||
        pWidget->waitingKey() != m_Returning->key)
    {
        return;
    }
    const TReturning& Returning = *m_Returning;
    if (BeforePlacing)
    {
        if (Returning.exactly && !Returning.exactly->maximized && pItem->property("maximized").toBool())
        {
            pWidget->minimize();
        }
        const int Header = pItem->property("minHeight").toInt() - pItem->property("minContentHeight").toInt();
        if (Returning.shownHeight > Header && pItem->property("maximized").toBool())
        {
            pWidget->setInitialContentHeight(Returning.shownHeight - Header);
        }
        return;
    }
    if (Returning.exactly)
    {
        applyShown(pItem, *Returning.exactly);
        return;
    }
    if (pItem->property("maximized").toBool() &&
        Returning.playerHeight > std::max(pItem->property("widgetHeight").toInt(),
                                          pItem->property("heightBeforeShrinkingForRoom").toInt()))
    {
        pItem->setProperty("heightBeforeShrinkingForRoom", Returning.playerHeight);
    }
}

void TSidebarManager::noteColumnBefore(std::size_t Index, const TSidebarWidgetControllerBase& Window)
{
    const TSidebarController& Sidebar = *m_Sidebars[Index];
    TColumnNote note;
    note.pWindow = &Window;
    note.columnHeight = static_cast<int>(Sidebar.sidebarItem()->height());
    note.upperHeight = Sidebar.upperPaneHeight();
    for (QQuickItem* pItem : Sidebar.shownWidgetItems())
    {
        note.shown.push_back(shownWidget(pItem));
    }
    for (const TWaitingWidget& Waiting : m_Waiting[Index])
    {
        note.waiting.emplace_back(Waiting.pOwner, Waiting.key);
    }
    auto& Notes = m_Notes[Index];
    if (Notes.size() == MaximumNotesPerColumn)
    {
        Notes.erase(Notes.begin());
    }
    Notes.push_back(std::move(note));
}

// The window's controller is gone; what it was is not to be asked. The column is looked at once the
// widgets it closed for room have gone to wait.
void TSidebarManager::onServerWindowGone(QObject* pWindow)
{
    bool noted = false;
    for (auto& Notes : m_Notes)
    {
        for (TColumnNote& Note : Notes)
        {
            if (Note.pWindow == pWindow && !Note.windowGone)
            {
                Note.windowGone = true;
                noted = true;
            }
        }
    }
    if (noted)
    {
        QMetaObject::invokeMethod(this, &TSidebarManager::leaveColumnsAsTheyWere, Qt::QueuedConnection);
    }
}

// A server window that goes as the newest one in its column leaves the column as it was before the
// window came, when nothing but the window changed it meanwhile. A window closed for room waits, and
// one that goes below a newer window has its note dropped: the column's own rules then bring back
// what it closed.
void TSidebarManager::leaveColumnsAsTheyWere()
{
    for (std::size_t index = 0; index < m_Notes.size() && index < m_Sidebars.size(); ++index)
    {
        auto& Notes = m_Notes[index];
        while (!Notes.empty() && Notes.back().windowGone)
        {
            const TColumnNote Note = std::move(Notes.back());
            Notes.pop_back();
            std::vector<TShownWidget> closed;
            if (onlyTheWindowChangedSince(index, Note, closed))
            {
                showAgain(index, Note, closed);
            }
        }
        Notes.erase(std::remove_if(Notes.begin(), Notes.end(),
                                   [](const TColumnNote& Note) { return Note.windowGone; }),
                    Notes.end());
    }
}

bool TSidebarManager::onlyTheWindowChangedSince(std::size_t Index, const TColumnNote& Note,
                                                std::vector<TShownWidget>& Closed) const
{
    const TSidebarController& Sidebar = *m_Sidebars[Index];
    if (!Sidebar.checksBounds() || static_cast<int>(Sidebar.sidebarItem()->height()) != Note.columnHeight ||
        Sidebar.upperPaneHeight() != Note.upperHeight)
    {
        return false;
    }
    const std::vector<QQuickItem*> Shown = Sidebar.shownWidgetItems();
    std::size_t next = 0;
    for (const TShownWidget& Noted : Note.shown)
    {
        if (Noted.pWidget == nullptr)
        {
            // Gone: it is to wait, closed for room, or the player or the server closed it.
            if (Noted.pOwner == nullptr)
            {
                return false;
            }
            Closed.push_back(Noted);
            continue;
        }
        if (next >= Shown.size() || Shown[next] != Noted.pWidget->widgetQuickItem())
        {
            return false;
        }
        const TShownWidget Now = shownWidget(Shown[next]);
        if (Now.keptContentHeight != Noted.keptContentHeight ||
            (Now.maximized || Now.minimisedForRoom) != (Noted.maximized || Noted.minimisedForRoom))
        {
            return false;
        }
        ++next;
    }
    if (next != Shown.size())
    {
        return false;
    }
    // What the window closed waits first, in the order it stood; behind it what waited before.
    const auto& Queue = m_Waiting[Index];
    if (Queue.size() != Closed.size() + Note.waiting.size())
    {
        return false;
    }
    for (std::size_t place = 0; place < Queue.size(); ++place)
    {
        const std::pair<const QObject*, int> Expected =
            place < Closed.size() ? std::pair{Closed[place].pOwner, Closed[place].key}
                                  : Note.waiting[place - Closed.size()];
        if (Queue[place].pOwner != Expected.first || Queue[place].key != Expected.second)
        {
            return false;
        }
    }
    return true;
}

// The column's bounds checks rest meanwhile: each step on its own would make room the next one gives
// back.
void TSidebarManager::showAgain(std::size_t Index, const TColumnNote& Note,
                                const std::vector<TShownWidget>& Closed)
{
    TSidebarController& Sidebar = *m_Sidebars[Index];
    QQuickItem* pColumn = Sidebar.sidebarItem();
    pColumn->setProperty("checkBoundsEnabled", false);
    for (const TShownWidget& Noted : Note.shown)
    {
        if (Noted.pWidget != nullptr && Noted.pWidget->widgetQuickItem() != nullptr)
        {
            applyShown(Noted.pWidget->widgetQuickItem(), Noted);
        }
    }
    for (const TShownWidget& Noted : Closed)
    {
        auto& Queue = m_Waiting[Index];
        const auto Found = std::find_if(Queue.begin(), Queue.end(),
                                        [&Noted](const TWaitingWidget& Waiting) {
                                            return Waiting.pOwner == Noted.pOwner && Waiting.key == Noted.key;
                                        });
        if (Found == Queue.end())
        {
            continue;
        }
        TWaitingWidget Returning = std::move(*Found);
        Queue.erase(Found);
        m_Returning =
            TReturning{Returning.pOwner, Returning.key, Noted.widgetHeight, Returning.playerHeight, Noted};
        Returning.reopen(static_cast<TSidebarID>(Index));
        m_Returning.reset();
    }
    updateWaitingCounts();
    // A widget that came back above a window still below it moved the rows: each takes its own again.
    for (QQuickItem* pItem : Sidebar.shownWidgetItems())
    {
        const TShownWidget Now = shownWidget(pItem);
        for (const TShownWidget& Noted : Note.shown)
        {
            const bool Same = Noted.pWidget != nullptr ? Noted.pWidget.data() == Now.pWidget.data()
                                                       : Noted.pOwner == Now.pOwner && Noted.key == Now.key;
            if (Now.pWidget != nullptr && Same)
            {
                pItem->setProperty("identifier", Noted.identifier);
            }
        }
    }
    pColumn->setProperty("checkBoundsEnabled", true);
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
