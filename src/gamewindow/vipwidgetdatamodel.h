#pragma once

#include "creatures/vipstorage.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QAbstractListModel>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace quelm::gamewindow
{

class TVipRenderInfo;

// The VIP list as rows: one row per entry and group it belongs to, in the storage's order. The
// entries and groups that change in one turn of the event loop (the whole list at login, a burst
// of a busy server) list the rows once, when the loop turns again: rows of entries that stay take
// the change in place, so that only entries that come or go make or let go of rows. The rows of one entry
// stand together, found by its id, so that a state change touches only them; the state changes of a
// burst reach the rows once as well, each entry's last.
class TVipWidgetDataModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum ERole
    {
        VipNameRole = Qt::UserRole + 1,
        VipStateRole,
        VipHighlightedRole,
        VipIconIdRole,
        GroupNameRole,
        FirstRowRole
    };

    TVipWidgetDataModel();
    ~TVipWidgetDataModel() override;

    void setVipStorage(std::shared_ptr<creatures::TVipStorage> pVipStorage);
    // The frames the list is drawn in: a burst of changes lists the rows at most once per frame.
    void setDrawnFrames(::shared::TDrawnFrames* pFrames);
    const std::shared_ptr<creatures::TVipStorage>& vipStorage() const { return m_pVipStorage; }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void onVipDataChangedOrAdded(quelm::creatures::TVipData VipData);
    void onVipStateChanged(quelm::creatures::TCharacterID CharacterID, quelm::creatures::EVipState State);
    void onVipRemoved(quelm::creatures::TCharacterID CharacterID);
    void onVipRenderInfoChanged(quelm::creatures::TCharacterID CharacterID);
    void onVipGroupDataChanged();

private:
    // Where the rows of one entry stand.
    struct TRowSpan
    {
        int first = 0;
        int count = 0;
    };

    // A row as the storage's entries and groups ask for it.
    struct TWantedRow
    {
        creatures::TVipData vipData;
        QString groupName;
        bool firstRow = false;
        bool highlight = false;
    };

    // The last change of an entry's state: the state it changed from and the one it changed to.
    struct TPendingState
    {
        creatures::EVipState before = creatures::VipStateOffline;
        creatures::EVipState state = creatures::VipStateOffline;

        bool cameOnline() const
        {
            return before == creatures::VipStateOffline && state == creatures::VipStateOnline;
        }
    };

    void requestRebuild();
    void rebuildRows();
    void applyPendingStates();
    std::shared_ptr<TVipRenderInfo> makeRow(const TWantedRow& Want);
    const TRowSpan* rowsOf(creatures::TCharacterID CharacterID) const;
    void indexRowsFrom(std::size_t First);

    std::vector<std::shared_ptr<TVipRenderInfo>> m_Rows;
    std::unordered_map<creatures::TCharacterID, TRowSpan> m_RowsOfEntry;
    std::shared_ptr<creatures::TVipStorage> m_pVipStorage;
    ::shared::ZOvConnectionManager m_Connections;
    std::map<quint8, creatures::TVipGroupData> m_Groups;
    // While a rebuild waits: the last state each entry added or changed since the last rebuild
    // came with, and the entries that came online meanwhile, whose new rows are highlighted.
    std::map<creatures::TCharacterID, creatures::EVipState> m_StatesBeforeRebuild;
    std::set<creatures::TCharacterID> m_OnlineBeforeRebuild;
    // While no rebuild waits: the last state each listed entry changed to since the rows last took
    // theirs.
    std::unordered_map<creatures::TCharacterID, TPendingState> m_PendingStates;
    ::shared::TRefreshGate m_Rebuild{[this] { rebuildRows(); }};
    ::shared::TRefreshGate m_StatesChanged{[this] { applyPendingStates(); }};
};

} // namespace quelm::gamewindow
