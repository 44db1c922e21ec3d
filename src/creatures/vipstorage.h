#pragma once

#include "gamemodel/ivipnamelookup.h"
#include "gamemodel/vipdata.h"
#include "gamemodel/vipgroupdata.h"

#include <QtCore/QObject>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::creatures
{

using TCharacterID = quint32;
using EVipState = quint32;
// The states the server sends for a VIP; others may follow.
inline constexpr EVipState VipStateOffline = 0;
inline constexpr EVipState VipStateOnline = 1;

// The session's copy of the player's VIP list: the entries, the groups and how many more groups
// the player may create. A VIP with the notification flag who comes online is announced from here.
//
// The list is the player's own, so a server that adds entries without end is refused, with a
// warning, beyond MaximumVipEntries; the entries already listed stay and still change. Each entry
// keeps each group id once, and at most MaximumGroupsPerVip of them, since every one of them is a
// row of the list.
class TVipStorage : public QObject, public IVipNameLookup
{
    Q_OBJECT

public:
    // Several times the longest VIP lists of real play.
    static constexpr std::size_t MaximumVipEntries = 1000;
    // Far more groups than a player creates.
    static constexpr std::size_t MaximumGroupsPerVip = 32;

    static const TVipData DefaultVipData;
    static const TVipGroupData DefaultVipGroupData;

    TVipStorage();
    ~TVipStorage() override;

    virtual quint32 getVipCount() const;
    // The entry with the smallest id of that exact name, or the default entry.
    TVipData getVipDataByName(const QString& Name) const override;
    virtual TVipData getVipData(quint32 ID) const;
    virtual std::vector<TVipData> getAllVipData() const;
    // Icons above 10 become 0.
    virtual void setVipData(quint32 ID, const QString& Name, const QString& Description, quint8 Icon,
                            bool Notify, EVipState State, const std::vector<quint8>& GroupIds);
    // A new entry beyond MaximumVipEntries is refused with a warning and nothing is emitted.
    virtual void addOrUpdateVipData(const TVipData& VipData);
    virtual void setVipState(quint32 ID, EVipState State);
    virtual void removeVip(quint32 ID);
    virtual void setVipGroups(const std::vector<TVipGroupData>& Groups, quint32 GroupsLeft);
    virtual std::vector<TVipGroupData> getVipGroups() const;
    virtual std::map<quint8, TVipGroupData> getVipGroupMap() const;
    virtual TVipGroupData getVipGroupByName(const QString& Name) const;
    virtual quint32 getRemainingVipGroups() const;

signals:
    void vipDataChangedOrAdded(quelm::creatures::TVipData NewVipData);
    void vipStateChanged(quelm::creatures::TCharacterID CharacterID, quelm::creatures::EVipState State);
    void vipDataRemoved(quelm::creatures::TCharacterID CharacterID);
    void vipGroupDataChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    std::map<quint32, TVipData> m_Vips;
    std::map<quint8, TVipGroupData> m_Groups;
    quint32 m_GroupsLeft = 0;
};

} // namespace quelm::creatures
