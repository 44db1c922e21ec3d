#pragma once

#include "creatures/vipstorage.h"
#include "shared/onceperturn.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QAbstractListModel>

#include <map>
#include <memory>
#include <vector>

namespace quelm::gamewindow
{

class TVipRenderInfo;

// The VIP list as rows: one row per entry and group it belongs to, in the storage's order. The
// entries and groups that change in one turn of the event loop (the whole list at login, a burst
// of a busy server) rebuild the rows once, when the loop turns again.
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
    void rebuildRows();

    std::vector<std::shared_ptr<TVipRenderInfo>> m_Rows;
    std::shared_ptr<creatures::TVipStorage> m_pVipStorage;
    ::shared::ZOvConnectionManager m_Connections;
    std::map<quint8, creatures::TVipGroupData> m_Groups;
    // The state each entry added or changed since the last rebuild had when it came.
    std::map<creatures::TCharacterID, creatures::EVipState> m_StatesBeforeRebuild;
    ::shared::TOncePerTurn m_Rebuild{[this] { rebuildRows(); }};
};

} // namespace quelm::gamewindow
