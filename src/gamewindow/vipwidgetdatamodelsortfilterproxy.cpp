/*
 * Sorts and filters the VIP list model's rows for display, reading every value through the model's
 * roles. Filtering drops offline rows when asked. With groups hidden, it keeps only each entry's
 * first row, so an entry shows once. Sorting orders rows by group name first when groups are
 * shown, with ungrouped last, then by the keys in m_SortOrders, most recently chosen first. Each
 * setter that changes a value calls invalidate, so filtering and sorting run again.
 */
#include "gamewindow/vipwidgetdatamodelsortfilterproxy.h"

#include "creatures/vipstorage.h"
#include "gamewindow/vipwidgetdatamodel.h"

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

// The integer sort keys that setSortOrder takes; any other value is stored but ignored by
// lessThan.
enum EVipSortOrderValue
{
    VipSortByName = 0,
    VipSortByType = 1,
    VipSortByState = 2
};

} // namespace

TVipWidgetDataModelSortFilterProxy::TVipWidgetDataModelSortFilterProxy() = default;

TVipWidgetDataModelSortFilterProxy::~TVipWidgetDataModelSortFilterProxy() = default;

void TVipWidgetDataModelSortFilterProxy::setHideOffline(bool HideOffline)
{
    // Only a real change invalidates, so repeated calls with the same value do not refilter.
    if (HideOffline != m_HideOffline)
    {
        m_HideOffline = HideOffline;
        invalidate();
    }
}

void TVipWidgetDataModelSortFilterProxy::setShowGroups(bool ShowGroups)
{
    if (ShowGroups != m_ShowGroups)
    {
        m_ShowGroups = ShowGroups;
        // The signal goes out before invalidate, so listeners on direct connections see the new
        // flag before the rows are refiltered.
        emit showGroupsChanged();
        invalidate();
    }
}

void TVipWidgetDataModelSortFilterProxy::setSortOrder(int Order)
{
    // Moves Order to the front and removes any earlier copy, so it becomes the primary key and
    // older keys break ties. For example, [Name, State] followed by setSortOrder(State) gives
    // [State, Name]. Unlike the other setters, this always invalidates and signals.
    m_SortOrders.erase(std::remove(m_SortOrders.begin(), m_SortOrders.end(), Order), m_SortOrders.end());
    m_SortOrders.insert(m_SortOrders.begin(), Order);
    invalidate();
    emit sortOrderChanged();
}

int TVipWidgetDataModelSortFilterProxy::compareGroupNames(const QString& Left, const QString& Right)
{
    // The translated ungrouped label is read once, at the first call.
    static const QString Ungrouped = qtTrId("vip_ungrouped_group_name");
    const QString LeftName = Left == Ungrouped ? QString() : Left;
    const QString RightName = Right == Ungrouped ? QString() : Right;
    const int Comparison = QString::compare(LeftName, RightName, Qt::CaseInsensitive);
    // Ungrouped maps to an empty name, which compares lowest; negating whenever either side is
    // empty sends it last instead. For "" against "Friends" the comparison is negative, and
    // negated it is positive, so ungrouped sorts after Friends. Two empty names stay 0.
    return LeftName.isEmpty() || RightName.isEmpty() ? -Comparison : Comparison;
}

bool TVipWidgetDataModelSortFilterProxy::filterAcceptsRow(int SourceRow,
                                                          const QModelIndex& SourceParent) const
{
    if (sourceModel() == nullptr)
    {
        return false;
    }
    const QModelIndex Index = sourceModel()->index(SourceRow, 0, SourceParent);
    if (!Index.isValid())
    {
        return false;
    }
    const auto State = Index.data(TVipWidgetDataModel::VipStateRole).toUInt();
    if (m_HideOffline && State == creatures::VipStateOffline)
    {
        return false;
    }
    // With groups hidden, only the row marked FirstRowRole passes, so an entry in several groups
    // appears once.
    return m_ShowGroups || Index.data(TVipWidgetDataModel::FirstRowRole).toBool();
}

bool TVipWidgetDataModelSortFilterProxy::lessThan(const QModelIndex& Left, const QModelIndex& Right) const
{
    if (m_ShowGroups)
    {
        const int Comparison = compareGroupNames(Left.data(TVipWidgetDataModel::GroupNameRole).toString(),
                                                 Right.data(TVipWidgetDataModel::GroupNameRole).toString());
        if (Comparison != 0)
        {
            return Comparison < 0;
        }
    }
    for (const int Order : m_SortOrders)
    {
        int Comparison = 0;
        switch (Order)
        {
        case VipSortByName:
            Comparison = QString::compare(Left.data(TVipWidgetDataModel::VipNameRole).toString(),
                                          Right.data(TVipWidgetDataModel::VipNameRole).toString(),
                                          Qt::CaseInsensitive);
            break;
        case VipSortByType:
            // Icon ids are narrowed to quint8 before subtracting, so they order as unsigned bytes
            // and the int difference cannot overflow.
            Comparison =
                static_cast<int>(static_cast<quint8>(Left.data(TVipWidgetDataModel::VipIconIdRole).toInt())) -
                static_cast<int>(static_cast<quint8>(Right.data(TVipWidgetDataModel::VipIconIdRole).toInt()));
            break;
        case VipSortByState:
        {
            const int LeftState = Left.data(TVipWidgetDataModel::VipStateRole).toInt();
            const int RightState = Right.data(TVipWidgetDataModel::VipStateRole).toInt();
            // Only online against a different state decides here. Two differing states, neither of
            // them online, compare equal and fall through to the next key.
            if (LeftState != RightState)
            {
                if (LeftState == static_cast<int>(creatures::VipStateOnline))
                {
                    return true;
                }
                if (RightState == static_cast<int>(creatures::VipStateOnline))
                {
                    return false;
                }
            }
            break;
        }
        default:
            break;
        }
        if (Comparison != 0)
        {
            return Comparison < 0;
        }
    }
    // Rows equal on every key are not less, as a strict weak order requires.
    return false;
}

} // namespace quelm::gamewindow
