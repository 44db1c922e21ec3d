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
    m_Notes.resize(m_Sidebars.size());
    m_RunsNoted.resize(m_Sidebars.size());
    connect(m_Sidebars.back().get(), &TSidebarController::roomChanged, this,
            [this, Id]
            {
                if (numberOfWaitingWidgets() > 0)
                {
                    m_ReopenTimer.start();
                }
                emit sidebarRoomChanged(Id);
            });
    connect(m_Sidebars.back().get(), &TSidebarController::showsAgainWhatItShowedBeforeGrowing, this,
            [this, Id](const QVariant& Waiting, int RunsNoted)
            { onColumnShowsAgainWhatItShowedBeforeGrowing(Id, Waiting.toList(), RunsNoted); });
    m_Sidebars.back()->setWaitingLookup([this, Id](const QString& Identity)
                                        { return waitingIn(Id, Identity) != nullptr; });
    m_Sidebars.back()->setRunsNotedLookup([this, Id] { return m_RunsNoted[Id]; });
    connect(m_Sidebars.back()->sidebarItem(), &QQuickItem::heightChanged, this,
            &TSidebarManager::lookAtRunsLater);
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
    m_RunsNoted.pop_back();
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
    const std::size_t Index = std::min<std::size_t>(SidebarId, m_Waiting.size() - 1);
    // A server window that waits before it ever showed came into the column all the same.
    if (Waiting.opensAndClosesWithTheServer && Index < m_Notes.size())
    {
        noteColumnBefore(Index, TServerWindow{nullptr, Waiting.pOwner, Waiting.key});
    }
    auto& Queue = m_Waiting[Index];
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
    // A server window that waited may have been the last of its run.
    lookAtRunsLater();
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
    lookAtRunsLater();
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

// A queue that changed may have a new head, which the room there may hold already: it is offered the
// room again, whatever way the queue changed.
void TSidebarManager::updateWaitingCounts()
{
    for (std::size_t index = 0; index < m_Waiting.size() && index < m_Sidebars.size(); ++index)
    {
        m_Sidebars[index]->setWaitingWidgets(m_Waiting[index].size());
    }
    if (numberOfWaitingWidgets() > 0)
    {
        m_ReopenTimer.start();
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
    connect(pWidget, &TSidebarWidgetControllerBase::playerChangedColumn, this, &TSidebarManager::onPlayerStep,
            Qt::UniqueConnection);
    if (pWidget->opensAndClosesWithTheServer())
    {
        Returning
            ? onReturningServerWindow(*pWidget)
            : noteColumnBefore(Index, TServerWindow{pWidget, pWidget->waitingOwner(), pWidget->waitingKey()});
        connect(pWidget, &QObject::destroyed, this, &TSidebarManager::lookAtRunsLater, Qt::UniqueConnection);
    }
    if (Returning)
    {
        applyReturning(pWidget, true);
    }
    std::optional<int> Row;
    if (Returning && m_Returning && m_Returning->exactly && pWidget->waitingOwner() == m_Returning->pOwner &&
        pWidget->waitingKey() == m_Returning->key)
    {
        Row = m_Returning->exactly->identifier;
    }
    m_Sidebars[Index]->addWidget(pWidget, Returning, Row);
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

TSidebarManager::TColumnNote TSidebarManager::noteOfColumn(std::size_t Index,
                                                           std::vector<TServerWindow> Windows) const
{
    const TSidebarController& Sidebar = *m_Sidebars[Index];
    TColumnNote note;
    note.windows = std::move(Windows);
    note.columnHeight = static_cast<int>(Sidebar.sidebarItem()->height());
    note.upperHeight = Sidebar.upperPaneHeight();
    const auto OfRun = [&note](const QQuickItem* pItem)
    {
        const QObject* pController = pItem->property("widgetController").value<QObject*>();
        const auto* pWidget = qobject_cast<const TSidebarWidgetControllerBase*>(pController);
        return pWidget != nullptr && isOfRun(note, pWidget, pWidget->waitingOwner(), pWidget->waitingKey());
    };
    for (QQuickItem* pItem : Sidebar.shownWidgetItems())
    {
        if (!OfRun(pItem))
        {
            note.shown.push_back(shownWidget(pItem));
        }
    }
    note.waiting = waitingBesidesTheRun(Index, note);
    return note;
}

// Those the column has just closed for room wait once their closing is handled, ahead of the others
// and the top-most first.
std::vector<std::pair<const QObject*, int>>
TSidebarManager::waitingBesidesTheRun(std::size_t Index, const TColumnNote& Note) const
{
    std::vector<const TSidebarWidgetControllerBase*> closing;
    if (const auto* pPane =
            m_Sidebars[Index]->sidebarItem()->findChild<QQuickItem*>(QStringLiteral("sidebarLowerPane")))
    {
        for (QQuickItem* pItem : pPane->childItems())
        {
            const auto* pWidget = qobject_cast<const TSidebarWidgetControllerBase*>(
                pItem->property("widgetController").value<QObject*>());
            if (pWidget != nullptr && pWidget->isHidden() && pWidget->closedToMakeRoom() &&
                pWidget->waitingOwner() != nullptr &&
                !isOfRun(Note, pWidget, pWidget->waitingOwner(), pWidget->waitingKey()))
            {
                closing.push_back(pWidget);
            }
        }
    }
    std::sort(closing.begin(), closing.end(),
              [](const TSidebarWidgetControllerBase* pUpper, const TSidebarWidgetControllerBase* pLower)
              { return pUpper->identifier() < pLower->identifier(); });
    std::vector<std::pair<const QObject*, int>> waiting;
    for (const TSidebarWidgetControllerBase* pWidget : closing)
    {
        waiting.emplace_back(pWidget->waitingOwner(), pWidget->waitingKey());
    }
    for (const TWaitingWidget& Waiting : m_Waiting[Index])
    {
        if (!isOfRun(Note, nullptr, Waiting.pOwner, Waiting.key))
        {
            waiting.emplace_back(Waiting.pOwner, Waiting.key);
        }
    }
    return waiting;
}

bool TSidebarManager::isOfRun(const TColumnNote& Note, const QObject* pController, const QObject* pOwner,
                              int Key)
{
    return std::any_of(Note.windows.begin(), Note.windows.end(),
                       [&](const TServerWindow& Window)
                       {
                           return (pController != nullptr && Window.pWidget.data() == pController) ||
                                  (pOwner != nullptr && Window.pOwner == pOwner && Window.key == Key);
                       });
}

const TSidebarManager::TWaitingWidget* TSidebarManager::waitingIn(std::size_t Index,
                                                                  const QString& Identity) const
{
    if (Index >= m_Waiting.size())
    {
        return nullptr;
    }
    const auto Found = std::find_if(
        m_Waiting[Index].begin(), m_Waiting[Index].end(),
        [&Identity](const TWaitingWidget& Waiting)
        { return TSidebarWidgetControllerBase::waitingIdentity(Waiting.pOwner, Waiting.key) == Identity; });
    return Found != m_Waiting[Index].end() ? &*Found : nullptr;
}

bool TSidebarManager::waits(const QObject* pOwner, int Key) const
{
    return std::any_of(m_Waiting.begin(), m_Waiting.end(),
                       [&](const std::deque<TWaitingWidget>& Queue)
                       {
                           return std::any_of(Queue.begin(), Queue.end(),
                                              [&](const TWaitingWidget& Waiting)
                                              { return Waiting.pOwner == pOwner && Waiting.key == Key; });
                       });
}

// A window closed for room is still open for the server: the run lasts while it waits.
bool TSidebarManager::runIsOver(const TColumnNote& Note) const
{
    return std::none_of(Note.windows.begin(), Note.windows.end(),
                        [this](const TServerWindow& Window) {
                            return Window.pWidget != nullptr ||
                                   (Window.pOwner != nullptr && waits(Window.pOwner, Window.key));
                        });
}

// A window that comes while the column shows what the run's note and windows account for joins the
// run; one that comes after the player changed the column starts a new run from the column as it is.
// The windows that came since the note: those of the note and of every note after it.
TSidebarManager::TColumnNote TSidebarManager::runFrom(const std::vector<TColumnNote>& Notes,
                                                      std::size_t First)
{
    TColumnNote run = Notes[First];
    for (std::size_t later = First + 1; later < Notes.size(); ++later)
    {
        run.windows.insert(run.windows.end(), Notes[later].windows.begin(), Notes[later].windows.end());
    }
    return run;
}

// Each server window that comes notes the column before it: the windows that come while it is open
// are nested in its run, which ends once it and they have all gone.
void TSidebarManager::noteColumnBefore(std::size_t Index, TServerWindow Window)
{
    auto& Notes = m_Notes[Index];
    // One the server closed and opens again by the same identity is a window of its own.
    const auto CameAlready = [this, &Window](const TServerWindow& Noted)
    {
        const bool Same =
            (Window.pWidget != nullptr && Noted.pWidget == Window.pWidget) ||
            (Window.pOwner != nullptr && Noted.pOwner == Window.pOwner && Noted.key == Window.key);
        return Same && (Noted.pWidget != nullptr || waits(Noted.pOwner, Noted.key));
    };
    if (!Notes.empty() &&
        std::any_of(Notes.begin(), Notes.end(),
                    [&CameAlready](const TColumnNote& Note)
                    { return std::any_of(Note.windows.begin(), Note.windows.end(), CameAlready); }))
    {
        // It waited before it showed: it came already.
        if (Window.pWidget != nullptr)
        {
            onReturningServerWindow(*Window.pWidget);
        }
        return;
    }
    Notes.push_back(noteOfColumn(Index, {std::move(Window)}));
    Notes.back().number = m_RunsNoted[Index]++;
}

// A window of a run that comes back after waiting for room is the run's again.
void TSidebarManager::onReturningServerWindow(TSidebarWidgetControllerBase& Window)
{
    for (auto& Notes : m_Notes)
    {
        for (TColumnNote& Note : Notes)
        {
            for (TServerWindow& Noted : Note.windows)
            {
                if (Noted.pOwner != nullptr && Noted.pOwner == Window.waitingOwner() &&
                    Noted.key == Window.waitingKey())
                {
                    Noted.pWidget = &Window;
                }
            }
        }
    }
}

// Once the widgets a window closed for room have gone to wait.
void TSidebarManager::lookAtRunsLater()
{
    if (m_LookAtRunsPending ||
        std::all_of(m_Notes.begin(), m_Notes.end(), [](const auto& Notes) { return Notes.empty(); }))
    {
        return;
    }
    m_LookAtRunsPending = true;
    QMetaObject::invokeMethod(this, &TSidebarManager::leaveColumnsAsTheyWere, Qt::QueuedConnection);
}

// The last window of a run has gone: the column shows what it showed before the first came, when
// nothing but the run's windows changed it meanwhile; otherwise the column's own rules bring back
// what they closed.
void TSidebarManager::leaveColumnsAsTheyWere()
{
    m_LookAtRunsPending = false;
    for (std::size_t index = 0; index < m_Notes.size() && index < m_Sidebars.size(); ++index)
    {
        auto& Notes = m_Notes[index];
        // A run is over once its windows and those of the runs nested in it have all gone.
        std::size_t first = Notes.size();
        while (first > 0 && runIsOver(Notes[first - 1]))
        {
            --first;
        }
        if (first == Notes.size())
        {
            continue;
        }
        // A run that ended while the column stood at another height than it found it is shown again
        // once the column comes back to that height, whatever heights came between: the run's windows
        // came into the column at that height. The runs nested in it that began at this height are
        // shown now.
        const int Height = static_cast<int>(m_Sidebars[index]->sidebarItem()->height());
        while (first < Notes.size() && !Notes[first].playerStepped && Height != Notes[first].columnHeight)
        {
            ++first;
        }
        if (first == Notes.size())
        {
            continue;
        }
        std::vector<TColumnNote> over;
        for (std::size_t note = first; note < Notes.size(); ++note)
        {
            over.push_back(runFrom(Notes, note));
        }
        Notes.erase(Notes.begin() + static_cast<std::ptrdiff_t>(first), Notes.end());
        // The outermost run that the player left alone: an inner one where he acted before it.
        for (const TColumnNote& Run : over)
        {
            std::vector<TShownWidget> closed;
            std::vector<QQuickItem*> cameBack;
            if (!Run.playerStepped && onlyTheRunChangedSince(index, Run, closed, &cameBack))
            {
                showAgain(index, Run, closed, cameBack);
                break;
            }
        }
    }
}

void TSidebarManager::onPlayerStep()
{
    for (const auto& pSidebar : m_Sidebars)
    {
        QMetaObject::invokeMethod(pSidebar->sidebarItem(), "forgetWhatItShowedBeforeGrowing");
    }
    for (auto& Notes : m_Notes)
    {
        for (TColumnNote& Note : Notes)
        {
            Note.playerStepped = true;
        }
    }
}

// The runs end with the session as they end when their windows go: the outermost one the player
// left alone decides.
std::optional<TSidebarManager::TColumnWithoutServerWindows>
TSidebarManager::columnWithoutServerWindows(TSidebarID SidebarId) const
{
    if (SidebarId >= m_Notes.size() || SidebarId >= m_Sidebars.size())
    {
        return std::nullopt;
    }
    const auto& Notes = m_Notes[SidebarId];
    for (std::size_t note = 0; note < Notes.size(); ++note)
    {
        // The session's end changes the panels above the widgets, which the saved layout is fitted
        // under again at the next login.
        TColumnNote Run = runFrom(Notes, note);
        Run.upperHeight = m_Sidebars[SidebarId]->upperPaneHeight();
        std::vector<TShownWidget> closed;
        if (!Run.playerStepped && onlyTheRunChangedSince(SidebarId, Run, closed))
        {
            return TColumnWithoutServerWindows{Run.shown, Run.waiting};
        }
    }
    return std::nullopt;
}

// The column came back to a height it had left and shows again what it showed there, but for the
// server windows that came meanwhile: that is what the run's windows came into. The widgets a window
// closed for room at the other height come back to their places first, so that the notes hold them;
// the column then makes room for the windows as any column does.
void TSidebarManager::onColumnShowsAgainWhatItShowedBeforeGrowing(std::size_t Index,
                                                                  const QVariantList& Waiting, int RunsNoted)
{
    if (Index >= m_Notes.size() || Index >= m_Sidebars.size())
    {
        return;
    }
    QQuickItem* pColumn = m_Sidebars[Index]->sidebarItem();
    const QVariant ChecksBounds = pColumn->property("checkBoundsEnabled");
    pColumn->setProperty("checkBoundsEnabled", false);
    bool cameBack = false;
    for (const QVariant& Entry : Waiting)
    {
        const QVariantMap Kept = Entry.toMap();
        const TWaitingWidget* pFound = waitingIn(Index, Kept.value(QStringLiteral("identity")).toString());
        if (pFound == nullptr)
        {
            continue;
        }
        TShownWidget noted;
        noted.pOwner = pFound->pOwner;
        noted.key = pFound->key;
        noted.identifier = Kept.value(QStringLiteral("identifier")).toInt();
        noted.widgetHeight = Kept.value(QStringLiteral("widgetHeight")).toInt();
        noted.maximized = Kept.value(QStringLiteral("maximized")).toBool();
        noted.maximizedHeight = Kept.value(QStringLiteral("maximizedHeight")).toInt();
        noted.minimisedForRoom = Kept.value(QStringLiteral("minimisedForRoom")).toBool();
        noted.heightBeforeShrinkingForRoom =
            Kept.value(QStringLiteral("heightBeforeShrinkingForRoom")).toInt();
        noted.keptContentHeight = Kept.value(QStringLiteral("keptContentHeight")).toInt();
        cameBack = bringBackExactly(Index, noted) || cameBack;
    }
    if (cameBack)
    {
        updateWaitingCounts();
    }
    auto& Notes = m_Notes[Index];
    const int Height = static_cast<int>(m_Sidebars[Index]->sidebarItem()->height());
    for (std::size_t note = 0; note < Notes.size(); ++note)
    {
        // Those whose windows came while the column was away from this height. One that began before
        // it left keeps the column it came into, at its own height, and so does one that is over and
        // waits for the column to come back to its height.
        if (Notes[note].columnHeight != Height && Notes[note].number >= RunsNoted && !runIsOver(Notes[note]))
        {
            TColumnNote renoted = noteOfColumn(Index, runFrom(Notes, note).windows);
            renoted.windows = std::move(Notes[note].windows);
            renoted.playerStepped = Notes[note].playerStepped;
            renoted.number = Notes[note].number;
            Notes[note] = std::move(renoted);
        }
    }
    pColumn->setProperty("checkBoundsEnabled", ChecksBounds);
}

QQuickItem* TSidebarManager::shownItemOf(const TShownWidget& Noted, const std::vector<QQuickItem*>& Shown)
{
    for (QQuickItem* pItem : Shown)
    {
        const auto* pWidget = qobject_cast<const TSidebarWidgetControllerBase*>(
            pItem->property("widgetController").value<QObject*>());
        if (pWidget == nullptr)
        {
            continue;
        }
        // One that went to wait and came back from the queue meanwhile is the same widget to the
        // player; one he opened again is his step.
        if ((Noted.pWidget != nullptr && Noted.pWidget.data() == pWidget) ||
            (Noted.pOwner != nullptr && Noted.pOwner == pWidget->waitingOwner() &&
             Noted.key == pWidget->waitingKey() && pItem->property("returnedForRoom").toBool()))
        {
            return pItem;
        }
    }
    return nullptr;
}

bool TSidebarManager::onlyTheRunChangedSince(std::size_t Index, const TColumnNote& Note,
                                             std::vector<TShownWidget>& Closed,
                                             std::vector<QQuickItem*>* pCameBack) const
{
    const TSidebarController& Sidebar = *m_Sidebars[Index];
    if (!Sidebar.checksBounds() || static_cast<int>(Sidebar.sidebarItem()->height()) != Note.columnHeight ||
        Sidebar.upperPaneHeight() != Note.upperHeight)
    {
        return false;
    }
    std::vector<QQuickItem*> shown;
    for (QQuickItem* pItem : Sidebar.shownWidgetItems())
    {
        const auto* pWidget = qobject_cast<const TSidebarWidgetControllerBase*>(
            pItem->property("widgetController").value<QObject*>());
        if (pWidget == nullptr || !isOfRun(Note, pWidget, pWidget->waitingOwner(), pWidget->waitingKey()))
        {
            shown.push_back(pItem);
        }
    }
    std::vector<QQuickItem*> matched;
    // Those that stood through the run: the others went to wait and came back at the bottom, and
    // take the rows they had again.
    std::vector<QQuickItem*> stood;
    for (const TShownWidget& Noted : Note.shown)
    {
        QQuickItem* pNow = shownItemOf(Noted, shown);
        if (pNow == nullptr)
        {
            // Gone: it is to wait, closed for room, or the player or the server closed it.
            if (Noted.pOwner == nullptr)
            {
                return false;
            }
            Closed.push_back(Noted);
            continue;
        }
        const TShownWidget Now = shownWidget(pNow);
        if (Now.keptContentHeight != Noted.keptContentHeight ||
            (Now.maximized || Now.minimisedForRoom) != (Noted.maximized || Noted.minimisedForRoom))
        {
            return false;
        }
        matched.push_back(pNow);
        if (Noted.pWidget != nullptr &&
            Noted.pWidget.data() == pNow->property("widgetController").value<QObject*>())
        {
            stood.push_back(pNow);
        }
    }
    // The noted widgets stand in their order; any other is one that waited before the run and came
    // back for the room a window of the run left meanwhile, which it gives back.
    // One that came back stands below the player's widgets, above the server's at most: one above a
    // player's widget was moved there.
    std::vector<QQuickItem*> inOrder;
    std::vector<std::pair<const QObject*, int>> cameBack;
    for (QQuickItem* pItem : shown)
    {
        const auto* pWidget = qobject_cast<const TSidebarWidgetControllerBase*>(
            pItem->property("widgetController").value<QObject*>());
        if (std::find(matched.begin(), matched.end(), pItem) != matched.end())
        {
            if (!cameBack.empty() && (pWidget == nullptr || !pWidget->opensAndClosesWithTheServer()))
            {
                return false;
            }
            if (std::find(stood.begin(), stood.end(), pItem) != stood.end())
            {
                inOrder.push_back(pItem);
            }
            continue;
        }
        const std::pair<const QObject*, int> Identity{pWidget != nullptr ? pWidget->waitingOwner() : nullptr,
                                                      pWidget != nullptr ? pWidget->waitingKey() : 0};
        if (pWidget == nullptr || Identity.first == nullptr || !pItem->property("returnedForRoom").toBool() ||
            !pWidget->closableToMakeRoom() ||
            std::find(Note.waiting.begin(), Note.waiting.end(), Identity) == Note.waiting.end())
        {
            return false;
        }
        cameBack.push_back(Identity);
        if (pCameBack != nullptr)
        {
            pCameBack->push_back(pItem);
        }
    }
    if (inOrder != stood)
    {
        return false;
    }
    // What the run closed waits first, in the order it stood; behind it what waited before, but for
    // what came back.
    std::vector<std::pair<const QObject*, int>> expected;
    for (const TShownWidget& Noted : Closed)
    {
        expected.emplace_back(Noted.pOwner, Noted.key);
    }
    for (const auto& Waiting : Note.waiting)
    {
        if (std::find(cameBack.begin(), cameBack.end(), Waiting) == cameBack.end())
        {
            expected.push_back(Waiting);
        }
    }

    return waitingBesidesTheRun(Index, Note) == expected;
}

// The column's bounds checks rest meanwhile: each step on its own would make room the next one gives
// back.
void TSidebarManager::showAgain(std::size_t Index, const TColumnNote& Note,
                                const std::vector<TShownWidget>& Closed,
                                const std::vector<QQuickItem*>& CameBack)
{
    TSidebarController& Sidebar = *m_Sidebars[Index];
    QQuickItem* pColumn = Sidebar.sidebarItem();
    pColumn->setProperty("checkBoundsEnabled", false);
    // The bottom one first: each waits ahead of those closed before it, which keeps their order.
    for (auto pItem = CameBack.rbegin(); pItem != CameBack.rend(); ++pItem)
    {
        if (auto* pWidget = qobject_cast<TSidebarWidgetControllerBase*>(
                (*pItem)->property("widgetController").value<QObject*>()))
        {
            pWidget->onRequestCloseToMakeRoom();
        }
    }
    const std::vector<QQuickItem*> Shown = Sidebar.shownWidgetItems();
    for (const TShownWidget& Noted : Note.shown)
    {
        if (QQuickItem* pItem = shownItemOf(Noted, Shown))
        {
            applyShown(pItem, Noted);
        }
    }
    for (const TShownWidget& Noted : Closed)
    {
        bringBackExactly(Index, Noted);
    }
    updateWaitingCounts();
    // A widget that came back above a window still below it moved the rows: each takes its own again.
    const std::vector<QQuickItem*> Now = Sidebar.shownWidgetItems();
    for (const TShownWidget& Noted : Note.shown)
    {
        if (QQuickItem* pItem = shownItemOf(Noted, Now))
        {
            pItem->setProperty("identifier", Noted.identifier);
        }
    }
    pColumn->setProperty("checkBoundsEnabled", true);
}

bool TSidebarManager::bringsBackExactly(const QObject* pOwner, int Key) const
{
    return m_Returning && m_Returning->exactly && m_Returning->pOwner == pOwner && m_Returning->key == Key;
}

bool TSidebarManager::bringBackExactly(std::size_t Index, const TShownWidget& Noted)
{
    auto& Queue = m_Waiting[Index];
    const auto Found = std::find_if(Queue.begin(), Queue.end(),
                                    [&Noted](const TWaitingWidget& Waiting)
                                    { return Waiting.pOwner == Noted.pOwner && Waiting.key == Noted.key; });
    if (Found == Queue.end())
    {
        return false;
    }
    TWaitingWidget Returning = std::move(*Found);
    Queue.erase(Found);
    m_Returning =
        TReturning{Returning.pOwner, Returning.key, Noted.widgetHeight, Returning.playerHeight, Noted};
    Returning.reopen(static_cast<TSidebarID>(Index));
    m_Returning.reset();
    return true;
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
    onPlayerStep();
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
