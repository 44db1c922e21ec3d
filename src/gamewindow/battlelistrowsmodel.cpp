/*
 * Publishes a list of row objects to a QML list under the single role modelData, announcing only
 * growth or shrinkage at the end of the list.
 */
#include "gamewindow/battlelistrowsmodel.h"

namespace quelm::gamewindow
{

namespace
{

constexpr int BattleListRowRole = Qt::UserRole + 1;

} // namespace

TBattleListRowsModel::TBattleListRowsModel() = default;

TBattleListRowsModel::~TBattleListRowsModel() = default;

// Example: going from 5 rows to 7 inserts rows 5 and 6; from 7 to 5 removes rows 5 and 6; with
// equal counts no model signal is sent at all.
void TBattleListRowsModel::setRows(const QList<QObject*>& Rows)
{
    const int Old = m_Rows.size();
    const int New = Rows.size();
    if (New > Old)
    {
        beginInsertRows(QModelIndex(), Old, New - 1);
        m_Rows = Rows;
        endInsertRows();
    }
    else if (New < Old)
    {
        beginRemoveRows(QModelIndex(), New, Old - 1);
        m_Rows = Rows;
        endRemoveRows();
    }
    else
    {
        m_Rows = Rows;
    }
}

int TBattleListRowsModel::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : m_Rows.size();
}

QVariant TBattleListRowsModel::data(const QModelIndex& Index, int Role) const
{
    // Any other role, or a row index out of range, yields an empty variant.
    if (Role != BattleListRowRole || Index.row() < 0 || Index.row() >= m_Rows.size())
    {
        return QVariant();
    }
    return QVariant::fromValue(m_Rows.at(Index.row()));
}

QHash<int, QByteArray> TBattleListRowsModel::roleNames() const
{
    return {{BattleListRowRole, "modelData"}};
}

} // namespace quelm::gamewindow
