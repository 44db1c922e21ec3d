#include "gamewindow/vipwidgetdatamodel.h"

#include "gamewindow/viprenderinfo.h"

#include <utility>

namespace quelm::gamewindow
{

TVipWidgetDataModel::TVipWidgetDataModel() = default;

TVipWidgetDataModel::~TVipWidgetDataModel()
{
    m_Connections.disconnectAll();
}

void TVipWidgetDataModel::setVipStorage(std::shared_ptr<creatures::TVipStorage> pVipStorage)
{
    m_Connections.disconnectAll();
    m_pVipStorage = std::move(pVipStorage);
    m_Groups.clear();
    m_Rebuild.cancel();
    m_PendingStates.clear();
    m_StatesChanged.cancel();
    if (m_pVipStorage)
    {
        using creatures::TVipStorage;
        m_Connections.add(connect(m_pVipStorage.get(), &TVipStorage::vipDataChangedOrAdded, this,
                                  &TVipWidgetDataModel::onVipDataChangedOrAdded));
        m_Connections.add(connect(m_pVipStorage.get(), &TVipStorage::vipStateChanged, this,
                                  &TVipWidgetDataModel::onVipStateChanged));
        m_Connections.add(connect(m_pVipStorage.get(), &TVipStorage::vipDataRemoved, this,
                                  &TVipWidgetDataModel::onVipRemoved));
        m_Connections.add(connect(m_pVipStorage.get(), &TVipStorage::vipGroupDataChanged, this,
                                  &TVipWidgetDataModel::onVipGroupDataChanged));
    }
    rebuildRows();
}

void TVipWidgetDataModel::setDrawnFrames(::shared::TDrawnFrames* pFrames)
{
    m_Rebuild.setDrawnFrames(pFrames);
    m_StatesChanged.setDrawnFrames(pFrames);
}

void TVipWidgetDataModel::requestRebuild()
{
    // The rebuild reads every state from the storage: the states waiting for the rows go to it, with
    // whether their entries came online, as changes made while it waits would.
    for (const auto& [CharacterID, Pending] : m_PendingStates)
    {
        m_StatesBeforeRebuild[CharacterID] = Pending.state;
        if (Pending.cameOnline())
        {
            m_OnlineBeforeRebuild.insert(CharacterID);
        }
    }
    m_PendingStates.clear();
    m_StatesChanged.cancel();
    m_Rebuild.request();
}

void TVipWidgetDataModel::rebuildRows()
{
    m_StatesBeforeRebuild.clear();
    const std::set<creatures::TCharacterID> CameOnline = std::move(m_OnlineBeforeRebuild);
    m_OnlineBeforeRebuild.clear();
    // The rows as they are to be, as plain data: the rows already shown take them in place, and
    // only where the entries themselves come or go are rows, and the view's items, made or let go.
    std::vector<TWantedRow> Wanted;
    if (m_pVipStorage)
    {
        m_Groups = m_pVipStorage->getVipGroupMap();
        const QString Ungrouped = qtTrId("vip_ungrouped_group_name");
        for (const creatures::TVipData& VipData : m_pVipStorage->getAllVipData())
        {
            const bool Highlight =
                VipData.state == creatures::VipStateOnline && CameOnline.count(VipData.id) > 0;
            bool FirstRow = true;
            for (const quint8 GroupId : VipData.groupIds)
            {
                const auto Group = m_Groups.find(GroupId);
                Wanted.push_back({VipData, Group == m_Groups.end() ? Ungrouped : Group->second.name,
                                  std::exchange(FirstRow, false), Highlight});
            }
            if (FirstRow)
            {
                Wanted.push_back({VipData, Ungrouped, true, Highlight});
            }
        }
    }
    // The rows of the same entries before and after the entries that changed their rows stay.
    std::size_t Before = 0;
    while (Before < Wanted.size() && Before < m_Rows.size() &&
           m_Rows[Before]->characterId() == Wanted[Before].vipData.id)
    {
        ++Before;
    }
    std::size_t After = 0;
    while (After < Wanted.size() - Before && After < m_Rows.size() - Before &&
           m_Rows[m_Rows.size() - 1 - After]->characterId() == Wanted[Wanted.size() - 1 - After].vipData.id)
    {
        ++After;
    }
    const std::size_t GoneEnd = m_Rows.size() - After;
    const std::size_t ComeEnd = Wanted.size() - After;
    if (GoneEnd > Before)
    {
        beginRemoveRows(QModelIndex(), static_cast<int>(Before), static_cast<int>(GoneEnd) - 1);
        m_Rows.erase(m_Rows.begin() + static_cast<std::ptrdiff_t>(Before),
                     m_Rows.begin() + static_cast<std::ptrdiff_t>(GoneEnd));
        endRemoveRows();
    }
    if (ComeEnd > Before)
    {
        beginInsertRows(QModelIndex(), static_cast<int>(Before), static_cast<int>(ComeEnd) - 1);
        std::vector<std::shared_ptr<TVipRenderInfo>> Come;
        for (std::size_t Row = Before; Row < ComeEnd; ++Row)
        {
            Come.push_back(makeRow(Wanted[Row]));
        }
        m_Rows.insert(m_Rows.begin() + static_cast<std::ptrdiff_t>(Before), Come.begin(), Come.end());
        endInsertRows();
    }
    if (GoneEnd > Before || ComeEnd > Before)
    {
        m_RowsOfEntry.clear();
        indexRowsFrom(0);
    }
    for (std::size_t Row = 0; Row < Wanted.size(); ++Row)
    {
        if (Row >= Before && Row < ComeEnd)
        {
            continue;
        }
        const TWantedRow& Want = Wanted[Row];
        TVipRenderInfo& Shown = *m_Rows[Row];
        if (Want.highlight && Shown.state() == creatures::VipStateOnline)
        {
            // Online again after it went offline in the same turn: it comes online as on screen.
            Shown.takeLastChange(creatures::VipStateOnline, true);
        }
        Shown.show(Want.vipData, Want.groupName, Want.firstRow);
    }
}

std::shared_ptr<TVipRenderInfo> TVipWidgetDataModel::makeRow(const TWantedRow& Want)
{
    auto pRow = std::make_shared<TVipRenderInfo>(Want.vipData, Want.groupName, Want.firstRow);
    if (Want.highlight)
    {
        // The row comes online as it would have on screen, and so is highlighted.
        pRow->takeLastChange(creatures::VipStateOnline, true);
    }
    connect(pRow.get(), &TVipRenderInfo::vipRenderInfoChanged, this,
            &TVipWidgetDataModel::onVipRenderInfoChanged);
    return pRow;
}

const TVipWidgetDataModel::TRowSpan* TVipWidgetDataModel::rowsOf(creatures::TCharacterID CharacterID) const
{
    const auto Found = m_RowsOfEntry.find(CharacterID);
    return Found == m_RowsOfEntry.end() ? nullptr : &Found->second;
}

void TVipWidgetDataModel::indexRowsFrom(std::size_t First)
{
    for (std::size_t Row = First; Row < m_Rows.size();)
    {
        const creatures::TCharacterID CharacterID = m_Rows[Row]->characterId();
        std::size_t End = Row + 1;
        while (End < m_Rows.size() && m_Rows[End]->characterId() == CharacterID)
        {
            ++End;
        }
        m_RowsOfEntry[CharacterID] = TRowSpan{static_cast<int>(Row), static_cast<int>(End - Row)};
        Row = End;
    }
}

int TVipWidgetDataModel::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : static_cast<int>(m_Rows.size());
}

QVariant TVipWidgetDataModel::data(const QModelIndex& Index, int Role) const
{
    if (Index.row() < 0 || Index.row() >= static_cast<int>(m_Rows.size()))
    {
        return QVariant();
    }
    const TVipRenderInfo& Row = *m_Rows[static_cast<std::size_t>(Index.row())];
    switch (Role)
    {
    case VipNameRole:
        return Row.name();
    case VipStateRole:
        return static_cast<int>(Row.state());
    case VipHighlightedRole:
        return Row.highlighted();
    case VipIconIdRole:
        return static_cast<int>(Row.iconId());
    case GroupNameRole:
        return Row.groupName();
    case FirstRowRole:
        return Row.firstRow();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TVipWidgetDataModel::roleNames() const
{
    QHash<int, QByteArray> Names = QAbstractListModel::roleNames();
    Names.insert(VipNameRole, "vipName");
    Names.insert(VipStateRole, "vipState");
    Names.insert(VipHighlightedRole, "vipHighlighted");
    Names.insert(VipIconIdRole, "vipIconId");
    Names.insert(GroupNameRole, "groupName");
    return Names;
}

void TVipWidgetDataModel::onVipDataChangedOrAdded(quelm::creatures::TVipData VipData)
{
    requestRebuild();
    m_StatesBeforeRebuild[VipData.id] = VipData.state;
}

void TVipWidgetDataModel::onVipGroupDataChanged()
{
    requestRebuild();
}

void TVipWidgetDataModel::onVipStateChanged(quelm::creatures::TCharacterID CharacterID,
                                            quelm::creatures::EVipState State)
{
    if (m_Rebuild.isRequested())
    {
        // The coming rebuild reads the new state from the storage; it only has to know whether
        // the entry came online meanwhile, to highlight its new rows as it would any row.
        creatures::EVipState Before = State;
        const auto Pending = m_StatesBeforeRebuild.find(CharacterID);
        if (Pending != m_StatesBeforeRebuild.end())
        {
            Before = Pending->second;
        }
        else if (const TRowSpan* pSpan = rowsOf(CharacterID))
        {
            Before = m_Rows[static_cast<std::size_t>(pSpan->first)]->state();
        }
        m_StatesBeforeRebuild[CharacterID] = State;
        if (Before == creatures::VipStateOffline && State == creatures::VipStateOnline)
        {
            m_OnlineBeforeRebuild.insert(CharacterID);
        }
        else if (Before != State)
        {
            m_OnlineBeforeRebuild.erase(CharacterID);
        }
        return;
    }
    const TRowSpan* pSpan = rowsOf(CharacterID);
    if (pSpan == nullptr)
    {
        return;
    }
    // Before the burst the entry was in the state its rows show; the same state again is no change.
    const creatures::EVipState Shown = m_Rows[static_cast<std::size_t>(pSpan->first)]->state();
    TPendingState& Pending =
        m_PendingStates.try_emplace(CharacterID, TPendingState{Shown, Shown}).first->second;
    if (Pending.state != State)
    {
        Pending.before = Pending.state;
        Pending.state = State;
    }
    m_StatesChanged.request();
}

void TVipWidgetDataModel::applyPendingStates()
{
    // A row's signal may reach a receiver that changes the list or the states: each span is read
    // before its rows change, and changes made meanwhile wait for the next run.
    const std::unordered_map<creatures::TCharacterID, TPendingState> Pending =
        std::exchange(m_PendingStates, {});
    for (const auto& [CharacterID, Change] : Pending)
    {
        const TRowSpan* pSpan = rowsOf(CharacterID);
        if (pSpan == nullptr)
        {
            continue;
        }
        const TRowSpan Span = *pSpan;
        for (int Row = Span.first; Row < Span.first + Span.count && Row < static_cast<int>(m_Rows.size());
             ++Row)
        {
            // The rows take the last change as it would have shown: a coming online highlights,
            // even one after going offline in the same burst, and nothing else does.
            m_Rows[static_cast<std::size_t>(Row)]->takeLastChange(Change.state, Change.cameOnline());
        }
    }
}

void TVipWidgetDataModel::onVipRemoved(quelm::creatures::TCharacterID CharacterID)
{
    // The coming rebuild reads the storage, which no longer holds the entry.
    if (m_Rebuild.isRequested())
    {
        m_StatesBeforeRebuild.erase(CharacterID);
        m_OnlineBeforeRebuild.erase(CharacterID);
        return;
    }
    m_PendingStates.erase(CharacterID);
    const TRowSpan* pSpan = rowsOf(CharacterID);
    if (pSpan == nullptr)
    {
        return;
    }
    const TRowSpan Span = *pSpan;
    m_RowsOfEntry.erase(CharacterID);
    for (int Index = Span.first + Span.count - 1; Index >= Span.first; --Index)
    {
        beginRemoveRows(QModelIndex(), Index, Index);
        m_Rows.erase(m_Rows.begin() + Index);
        endRemoveRows();
    }
    indexRowsFrom(static_cast<std::size_t>(Span.first));
}

void TVipWidgetDataModel::onVipRenderInfoChanged(quelm::creatures::TCharacterID CharacterID)
{
    static const QVector<int> Roles{VipNameRole, VipStateRole, VipHighlightedRole, VipIconIdRole,
                                    GroupNameRole};
    const TRowSpan* pSpan = rowsOf(CharacterID);
    if (pSpan == nullptr)
    {
        return;
    }
    const TRowSpan Span = *pSpan;
    for (int Index = Span.first; Index < Span.first + Span.count; ++Index)
    {
        emit dataChanged(index(Index), index(Index), Roles);
    }
}

} // namespace quelm::gamewindow
