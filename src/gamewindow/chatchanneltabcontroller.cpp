/*
 * Keeps one TChatChannelTabRenderInfo per channel of a chat storage as the rows of a list model,
 * and keeps the current row, the tab highlights and the two scroll-button highlights in step as
 * channels open, close, move and receive lines. setStorage clears everything, loads the storage's
 * identifiers in their order with row 0 current, and then follows the storage's signals. Each tab
 * reports its own highlight changes back through onTabHighlightChanged, which turns them into
 * dataChanged and button signals. Every change of the current row passes through makeRowCurrent,
 * which idles the previous tab, marks the new one and emits both current-row signals.
 */
#include "gamewindow/chatchanneltabcontroller.h"

#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "gamewindow/chatchanneltabrenderinfo.h"

#include <algorithm>

namespace quelm::gamewindow
{

using Highlight = TChatChannelTabRenderInfo;

TChatChannelTabController::TChatChannelTabController(QObject* pParent) : QAbstractListModel(pParent) {}

// The storage is shared and can outlive this model, so its connections to this object are dropped
// explicitly.
TChatChannelTabController::~TChatChannelTabController()
{
    if (m_pStorage)
    {
        m_pStorage->disconnect(this);
    }
}

int TChatChannelTabController::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : m_Tabs.size();
}

// Any row outside the list and any role other than the two declared ones yield an empty QVariant;
// the highlight comes back as the tab's int32_t state.
QVariant TChatChannelTabController::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid() || Index.row() < 0 || Index.row() >= m_Tabs.size())
    {
        return {};
    }
    const auto& pTab = m_Tabs.at(Index.row());
    switch (Role)
    {
    case ChannelNameRole:
        return pTab->identifier()->name();
    case TabHighlightRole:
        return pTab->highlight();
    default:
        return {};
    }
}

QHash<int, QByteArray> TChatChannelTabController::roleNames() const
{
    return {{ChannelNameRole, "channelName"}, {TabHighlightRole, "tabHighlight"}};
}

// reset runs first even for a null storage, so passing null leaves the model empty and
// unconnected. setRows then fills the tabs and makes row 0 current before any connection exists,
// so the storage's signals only see a fully loaded list.
void TChatChannelTabController::setStorage(const std::shared_ptr<chat::TChatChannelStorage>& pStorage)
{
    reset();
    if (!pStorage)
    {
        return;
    }
    m_pStorage = pStorage;
    setRows(pStorage->chatChannelIdentifiers());
    using chat::TChatChannelStorage;
    connect(pStorage.get(), &TChatChannelStorage::newChatChannelOpened, this,
            &TChatChannelTabController::onAddNewChatChannelTab);
    // A reopened channel takes the current tab unless m_KeepCurrentTabOnReopen is set; an
    // identifier with no row is ignored by onMakeChannelWithChatChannelIdentifierCurrent.
    connect(pStorage.get(), &TChatChannelStorage::chatChannelReopend, this,
            [this](const TIdentifier& pIdentifier)
            {
                if (!m_KeepCurrentTabOnReopen)
                {
                    onMakeChannelWithChatChannelIdentifierCurrent(pIdentifier);
                }
            });
    connect(pStorage.get(), &TChatChannelStorage::chatChannelRemoved, this,
            &TChatChannelTabController::onChatChannelRemoved);
    // Only the channel of a new entry matters here: its tab starts flashing, and setHighlight
    // leaves the current tab unchanged.
    connect(pStorage.get(), &TChatChannelStorage::entryAddedToChatChannel, this,
            [this](const chat::TChatEntry& /*Entry*/, const TIdentifier& pIdentifier)
            { onEntryAddedToChatChannel(pIdentifier); });
}

// Disconnecting before clearing the rows keeps late storage signals from reaching a half-emptied
// list; clearRows also emits the current-channel change with a null identifier.
void TChatChannelTabController::reset()
{
    if (m_pStorage)
    {
        m_pStorage->disconnect(this);
        m_pStorage.reset();
    }
    clearRows();
}

// Returns null when no tab is current, which every caller must handle.
TChatChannelTabController::TIdentifier TChatChannelTabController::currentIdentifier() const
{
    if (m_CurrentRowId < 0 || m_CurrentRowId >= m_Tabs.size())
    {
        return nullptr;
    }
    return m_Tabs.at(m_CurrentRowId)->identifier();
}

// The identifiers come back in tab order, which is the order the chat options are stored in.
chat::TChatChannelIdentifierList TChatChannelTabController::identifiers() const
{
    chat::TChatChannelIdentifierList result;
    result.reserve(static_cast<std::size_t>(m_Tabs.size()));
    for (const auto& pTab : m_Tabs)
    {
        result.push_back(pTab->identifier());
    }
    return result;
}

// A row outside the list reads as idle instead of failing.
int32_t TChatChannelTabController::highlightOfRow(int Row) const
{
    return Row >= 0 && Row < m_Tabs.size() ? m_Tabs.at(Row)->highlight() : Highlight::HighlightIdle;
}

// Flashing beats Unread, which beats everything else; a Current tab counts as idle. Example: rows
// Idle, Unread, Current give Unread; one Flashing row returns at once. The range is clamped to the
// list, so an empty or inverted range gives Idle.
uint TChatChannelTabController::buttonHighlight(int FirstRow, int AfterLastRow) const
{
    uint result = Highlight::HighlightIdle;
    for (int row = std::max(FirstRow, 0); row < std::min(AfterLastRow, int(m_Tabs.size())); ++row)
    {
        const int32_t highlight = m_Tabs.at(row)->highlight();
        if (highlight == Highlight::HighlightFlashing)
        {
            return Highlight::HighlightFlashing;
        }
        if (highlight == Highlight::HighlightUnread)
        {
            result = Highlight::HighlightUnread;
        }
    }
    return result;
}

uint TChatChannelTabController::leftButtonHighlight() const
{
    return buttonHighlight(0, int(m_HiddenLeft));
}

// The right button covers the last m_HiddenRight rows: with 5 tabs and 2 hidden on the right, rows
// 3 and 4.
uint TChatChannelTabController::rightButtonHighlight() const
{
    return buttonHighlight(int(m_Tabs.size()) - int(m_HiddenRight), int(m_Tabs.size()));
}

// The raw ints from the view are cast back to Qt's mouse button and modifier types; an invalid row
// emits nothing.
void TChatChannelTabController::onChannelTabClicked(int RowId, int MouseButtonRaw, int KeyboardModifiersRaw)
{
    if (RowId < 0 || RowId >= m_Tabs.size())
    {
        return;
    }
    emit chatChannelTabClicked(m_Tabs.at(RowId)->identifier(), static_cast<Qt::MouseButton>(MouseButtonRaw),
                               Qt::KeyboardModifiers(KeyboardModifiersRaw));
}

// Both counts are clamped to the number of tabs, and each button's signal is emitted only when its
// own count changes.
void TChatChannelTabController::setNumberOfHiddenTabs(uint HiddenLeft, uint HiddenRight)
{
    const uint rows = static_cast<uint>(m_Tabs.size());
    const uint left = std::min(HiddenLeft, rows);
    const uint right = std::min(HiddenRight, rows);
    if (left != m_HiddenLeft)
    {
        m_HiddenLeft = left;
        emit leftButtonHighlightChanged();
    }
    if (right != m_HiddenRight)
    {
        m_HiddenRight = right;
        emit rightButtonHighlightChanged();
    }
}

// A move to the same place or from or to a row outside the list is ignored.
void TChatChannelTabController::moveTab(int SourceIndex, int TargetIndex)
{
    const int rows = m_Tabs.size();
    if (SourceIndex == TargetIndex || SourceIndex < 0 || SourceIndex >= rows || TargetIndex < 0 ||
        TargetIndex >= rows)
    {
        return;
    }
    // The current tab is followed by its object, not by its row: the moved rows shift it.
    const std::shared_ptr<TChatChannelTabRenderInfo> pCurrent =
        m_CurrentRowId >= 0 ? m_Tabs.at(m_CurrentRowId) : nullptr;
    // Qt wants the destination before which the row lands in the old numbering, so a downward move
    // from 1 to 3 passes 4.
    beginMoveRows(QModelIndex(), SourceIndex, SourceIndex, QModelIndex(),
                  SourceIndex < TargetIndex ? TargetIndex + 1 : TargetIndex);
    m_Tabs.move(SourceIndex, TargetIndex);
    endMoveRows();
    // The current row is found again by object, and then the moved tab itself becomes current,
    // which idles whatever tab was current.
    m_CurrentRowId = pCurrent ? m_Tabs.indexOf(pCurrent) : -1;
    makeRowCurrent(TargetIndex);
}

// New tabs always go to the end; they become current only while m_SelectNewTabs is set, which the
// chat controller holds off for a while after each session start and world entry.
void TChatChannelTabController::onAddNewChatChannelTab(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier)
{
    const int row = m_Tabs.size();
    beginInsertRows(QModelIndex(), row, row);
    appendRow(pIdentifier);
    endInsertRows();
    if (m_SelectNewTabs)
    {
        makeRowCurrent(row);
    }
}

void TChatChannelTabController::onMakeChannelWithRowIdCurrent(int RowId)
{
    makeRowCurrent(RowId);
}

void TChatChannelTabController::onMakeNextChannelCurrent()
{
    if (m_CurrentRowId >= 0 && !m_Tabs.isEmpty())
    {
        // Wraps around: with 3 tabs and row 2 current, row 0 becomes current. Nothing happens
        // while no tab is current.
        makeRowCurrent((m_CurrentRowId + 1) % m_Tabs.size());
    }
}

void TChatChannelTabController::onMakePreviousChannelCurrent()
{
    if (m_CurrentRowId >= 0 && !m_Tabs.isEmpty())
    {
        // Adding the row count first keeps the value non-negative: with 3 tabs and row 0 current,
        // (3 + 0 - 1) % 3 gives row 2.
        makeRowCurrent((m_Tabs.size() + m_CurrentRowId - 1) % m_Tabs.size());
    }
}

void TChatChannelTabController::onMakeChannelWithChatChannelIdentifierCurrent(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier)
{
    const int row = rowOf(pIdentifier);
    if (row >= 0)
    {
        makeRowCurrent(row);
    }
}

void TChatChannelTabController::onChatChannelRemoved(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier)
{
    const int row = rowOf(pIdentifier);
    if (row < 0)
    {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_Tabs.removeAt(row);
    endRemoveRows();
    if (row == m_CurrentRowId)
    {
        // The removed tab's row number is stale: nothing is current until the neighbour becomes it.
        m_CurrentRowId = -1;
        // The neighbour that moved into the removed row becomes current, or the row before it when
        // the last tab was removed; removing the only tab gives row -1, so no tab is current.
        makeRowCurrent(row < m_Tabs.size() ? row : row - 1);
    }
    else if (row < m_CurrentRowId)
    {
        // Removing a row before the current one shifts the current tab up by one; the stale index
        // is passed through makeRowCurrent so the current signals go out with the corrected row.
        makeRowCurrent(m_CurrentRowId - 1);
    }
}

void TChatChannelTabController::onEntryAddedToChatChannel(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier)
{
    const int row = rowOf(pIdentifier);
    if (row >= 0)
    {
        m_Tabs.at(row)->setHighlight(Highlight::HighlightFlashing);
    }
}

// A tab behind a scroll button also changes that button's summary highlight, so the matching
// button signal follows the row's dataChanged.
void TChatChannelTabController::onTabHighlightChanged(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier)
{
    const int row = rowOf(pIdentifier);
    if (row < 0)
    {
        return;
    }
    emit dataChanged(index(row), index(row), {TabHighlightRole});
    if (row < int(m_HiddenLeft))
    {
        emit leftButtonHighlightChanged();
    }
    if (row >= m_Tabs.size() - int(m_HiddenRight))
    {
        emit rightButtonHighlightChanged();
    }
}

// Any out-of-range row, including -1, clears the current row without touching any tab's highlight.
// Both signals are emitted on every call, also when the row does not change.
void TChatChannelTabController::makeRowCurrent(int Row)
{
    if (Row < 0 || Row >= m_Tabs.size())
    {
        m_CurrentRowId = -1;
    }
    else
    {
        if (m_CurrentRowId >= 0 && m_CurrentRowId < m_Tabs.size())
        {
            m_Tabs.at(m_CurrentRowId)->setHighlight(Highlight::HighlightIdle);
        }
        m_CurrentRowId = Row;
        m_Tabs.at(Row)->setHighlight(Highlight::HighlightCurrent);
    }
    emit currentRowIdChanged();
    emit currentChatChannelChanged(currentIdentifier());
}

// The current row is cleared before the rows go away, so no signal ever names a row that no longer
// exists.
void TChatChannelTabController::clearRows()
{
    makeRowCurrent(-1);
    if (!m_Tabs.isEmpty())
    {
        beginRemoveRows(QModelIndex(), 0, m_Tabs.size() - 1);
        m_Tabs.clear();
        endRemoveRows();
    }
}

// An empty list leaves no tab current; otherwise the first identifier's tab becomes current.
void TChatChannelTabController::setRows(const chat::TChatChannelIdentifierList& Identifiers)
{
    clearRows();
    if (Identifiers.empty())
    {
        return;
    }
    beginInsertRows(QModelIndex(), 0, int(Identifiers.size()) - 1);
    for (const auto& pIdentifier : Identifiers)
    {
        appendRow(pIdentifier);
    }
    endInsertRows();
    makeRowCurrent(0);
}

// Each tab reports its highlight changes through its own signal, which is how flashes timed inside
// the tab reach the view.
void TChatChannelTabController::appendRow(const TIdentifier& pIdentifier)
{
    auto pTab = std::make_shared<TChatChannelTabRenderInfo>(pIdentifier);
    connect(pTab.get(), &TChatChannelTabRenderInfo::tabHighlightChanged, this,
            &TChatChannelTabController::onTabHighlightChanged);
    m_Tabs.append(std::move(pTab));
}

// Identifiers are compared by value, not by pointer, so a newly made identifier for the same
// channel finds its tab; a null identifier finds no row.
int TChatChannelTabController::rowOf(const TIdentifier& pIdentifier) const
{
    if (!pIdentifier)
    {
        return -1;
    }
    for (int row = 0; row < m_Tabs.size(); ++row)
    {
        if (*m_Tabs.at(row)->identifier() == *pIdentifier)
        {
            return row;
        }
    }
    return -1;
}

} // namespace quelm::gamewindow
