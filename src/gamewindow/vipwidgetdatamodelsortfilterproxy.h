#pragma once

#include <QtCore/QSortFilterProxyModel>

#include <vector>

namespace quelm::gamewindow
{

// Hides offline VIPs when asked, lists a VIP under each of its groups or once, and orders the
// rows by the group, then by the sort orders, the first one deciding.
class TVipWidgetDataModelSortFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool showGroups READ showGroups NOTIFY showGroupsChanged)

public:
    TVipWidgetDataModelSortFilterProxy();
    ~TVipWidgetDataModelSortFilterProxy() override;

    bool hideOffline() const { return m_HideOffline; }
    void setHideOffline(bool HideOffline);
    bool showGroups() const { return m_ShowGroups; }
    void setShowGroups(bool ShowGroups);
    std::vector<int> sortOrders() const { return m_SortOrders; }
    // Takes the orders as they are; the rows are re-sorted at the next invalidation.
    void setSortOrders(std::vector<int> SortOrders) { m_SortOrders = std::move(SortOrders); }
    // Moves the order to the front, adding it when missing.
    void setSortOrder(int Order);

    // The ungrouped rows come after every named group.
    static int compareGroupNames(const QString& Left, const QString& Right);

signals:
    void sortOrderChanged();
    void showGroupsChanged();

protected:
    bool filterAcceptsRow(int SourceRow, const QModelIndex& SourceParent) const override;
    bool lessThan(const QModelIndex& Left, const QModelIndex& Right) const override;

private:
    bool m_HideOffline = false;
    bool m_ShowGroups = false;
    std::vector<int> m_SortOrders;
};

} // namespace quelm::gamewindow
