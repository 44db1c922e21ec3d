#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

namespace quelm::gamewindow
{

// The battle list's rows as the document's list reads them, each under the one role "modelData".
// A change of the row count inserts or removes rows at the end, so the list keeps every other
// delegate instead of building them all anew. The rows belong to the battle list's controller.
class TBattleListRowsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    TBattleListRowsModel();
    ~TBattleListRowsModel() override;

    // Rows are kept by position: only the tail beyond the shorter list is inserted or removed.
    void setRows(const QList<QObject*>& Rows);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<QObject*> m_Rows;
};

} // namespace quelm::gamewindow
