#include "gamewindow/vipwidgetdatamodel.h"

#include "gamewindow/viprenderinfo.h"

#include <optional>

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

void TVipWidgetDataModel::rebuildRows()
{
    m_StatesBeforeRebuild.clear();
    if (!m_Rows.empty())
    {
        beginRemoveRows(QModelIndex(), 0, static_cast<int>(m_Rows.size()) - 1);
        m_Rows.clear();
        endRemoveRows();
    }
    if (!m_pVipStorage)
    {
        return;
    }
    m_Groups = m_pVipStorage->getVipGroupMap();
    const QString Ungrouped = qtTrId("vip_ungrouped_group_name");
    for (const creatures::TVipData& VipData : m_pVipStorage->getAllVipData())
    {
        std::vector<QString> GroupNames;
        for (const quint8 GroupId : VipData.groupIds)
        {
            const auto Group = m_Groups.find(GroupId);
            GroupNames.push_back(Group == m_Groups.end() ? Ungrouped : Group->second.name);
        }
        if (GroupNames.empty())
        {
            GroupNames.push_back(Ungrouped);
        }
        const int First = static_cast<int>(m_Rows.size());
        beginInsertRows(QModelIndex(), First, First + static_cast<int>(GroupNames.size()) - 1);
        for (std::size_t Index = 0; Index < GroupNames.size(); ++Index)
        {
            auto pRow = std::make_shared<TVipRenderInfo>(VipData, GroupNames[Index], Index == 0);
            connect(pRow.get(), &TVipRenderInfo::vipRenderInfoChanged, this,
                    &TVipWidgetDataModel::onVipRenderInfoChanged);
            m_Rows.push_back(std::move(pRow));
        }
        endInsertRows();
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
    m_StatesBeforeRebuild[VipData.id] = VipData.state;
    m_Rebuild.request();
}

void TVipWidgetDataModel::onVipGroupDataChanged()
{
    m_Rebuild.request();
}

void TVipWidgetDataModel::onVipStateChanged(quelm::creatures::TCharacterID CharacterID,
                                            quelm::creatures::EVipState State)
{
    if (m_Rebuild.isRequested())
    {
        // The rows are rebuilt from the storage, which holds the new state already: they are given
        // the state the entry had before, so that a coming online is highlighted as on any row.
        std::optional<creatures::EVipState> Before;
        const auto Pending = m_StatesBeforeRebuild.find(CharacterID);
        if (Pending != m_StatesBeforeRebuild.end())
        {
            Before = Pending->second;
        }
        for (const auto& pRow : m_Rows)
        {
            if (!Before && pRow->characterId() == CharacterID)
            {
                Before = pRow->state();
            }
        }
        m_Rebuild.runIfRequested();
        for (const auto& pRow : m_Rows)
        {
            if (Before && pRow->characterId() == CharacterID)
            {
                pRow->setState(*Before);
            }
        }
    }
    for (const auto& pRow : m_Rows)
    {
        if (pRow->characterId() == CharacterID)
        {
            pRow->setState(State);
        }
    }
}

void TVipWidgetDataModel::onVipRemoved(quelm::creatures::TCharacterID CharacterID)
{
    // The coming rebuild reads the storage, which no longer holds the entry.
    if (m_Rebuild.isRequested())
    {
        return;
    }
    for (int Index = static_cast<int>(m_Rows.size()) - 1; Index >= 0; --Index)
    {
        if (m_Rows[static_cast<std::size_t>(Index)]->characterId() == CharacterID)
        {
            beginRemoveRows(QModelIndex(), Index, Index);
            m_Rows.erase(m_Rows.begin() + Index);
            endRemoveRows();
        }
    }
}

void TVipWidgetDataModel::onVipRenderInfoChanged(quelm::creatures::TCharacterID CharacterID)
{
    static const QVector<int> Roles{VipNameRole, VipStateRole, VipHighlightedRole, VipIconIdRole,
                                    GroupNameRole};
    for (int Index = 0; Index < static_cast<int>(m_Rows.size()); ++Index)
    {
        if (m_Rows[static_cast<std::size_t>(Index)]->characterId() == CharacterID)
        {
            emit dataChanged(index(Index), index(Index), Roles);
        }
    }
}

} // namespace quelm::gamewindow
