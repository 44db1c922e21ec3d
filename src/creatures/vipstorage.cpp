/*
 * Keeps the VIP entries and the groups in two maps keyed by id, so the list getters return
 * ascending id order. Entry writes go through addOrUpdateVipData, which enforces the entry limit
 * and cleans the group ids. Each change emits a signal with the new data or the id. A
 * notify-marked entry going from offline to online also publishes a status line and a text
 * message. Lookups that find nothing return the static default records, which callers compare
 * against.
 */
#include "creatures/vipstorage.h"

#include "gamemodel/defaultmessagecolor.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionsetstatusline.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace quelm::creatures
{

namespace
{

constexpr quint8 HighestIcon = 10;
// The text-message kind of the login notice.
constexpr std::int32_t VipLoginMessageType = 132;

} // namespace

const TVipData TVipStorage::DefaultVipData{};
const TVipGroupData TVipStorage::DefaultVipGroupData{};

TVipStorage::TVipStorage()
{
    // Registers TVipData with Qt's meta-type system so it can pass through queued signal
    // connections.
    qRegisterMetaType<TVipData>();
}

TVipStorage::~TVipStorage() = default;

quint32 TVipStorage::getVipCount() const
{
    return static_cast<quint32>(m_Vips.size());
}

TVipData TVipStorage::getVipDataByName(const QString& Name) const
{
    // Linear scan in id order; the first entry with exactly this name wins.
    for (const auto& Entry : m_Vips)
    {
        if (Entry.second.name == Name)
        {
            return Entry.second;
        }
    }
    return DefaultVipData;
}

TVipData TVipStorage::getVipData(quint32 ID) const
{
    const auto Found = m_Vips.find(ID);
    return Found == m_Vips.end() ? DefaultVipData : Found->second;
}

std::vector<TVipData> TVipStorage::getAllVipData() const
{
    std::vector<TVipData> All;
    All.reserve(m_Vips.size());
    for (const auto& Entry : m_Vips)
    {
        All.push_back(Entry.second);
    }
    return All;
}

void TVipStorage::setVipData(quint32 ID, const QString& Name, const QString& Description, quint8 Icon,
                             bool Notify, EVipState State, const std::vector<quint8>& GroupIds)
{
    TVipData VipData;
    VipData.id = ID;
    VipData.name = Name;
    VipData.description = Description;
    // An icon above HighestIcon becomes 0: 11 is stored as 0, while 10 stays 10.
    VipData.icon = Icon > HighestIcon ? 0 : Icon;
    VipData.notify = Notify;
    VipData.state = State;
    VipData.groupIds = GroupIds;
    addOrUpdateVipData(VipData);
}

void TVipStorage::addOrUpdateVipData(const TVipData& VipData)
{
    // A new id is refused once the map holds MaximumVipEntries entries. A stored id can still be
    // updated at the limit.
    if (m_Vips.size() >= MaximumVipEntries && m_Vips.count(VipData.id) == 0)
    {
        qWarning().noquote() << QStringLiteral("VIP entry %1 is refused: the list holds %2 entries already")
                                    .arg(VipData.id)
                                    .arg(m_Vips.size());
        return;
    }
    TVipData Kept = VipData;
    Kept.groupIds.clear();
    // Keeps the first occurrence of each id, in order, up to MaximumGroupsPerVip. With a limit of
    // 2, the ids 3, 3, 5, 7 become 3, 5.
    for (const quint8 GroupId : VipData.groupIds)
    {
        if (Kept.groupIds.size() < MaximumGroupsPerVip &&
            std::find(Kept.groupIds.begin(), Kept.groupIds.end(), GroupId) == Kept.groupIds.end())
        {
            Kept.groupIds.push_back(GroupId);
        }
    }
    m_Vips[Kept.id] = Kept;
    // The signal carries the cleaned copy, not the caller's record.
    emit vipDataChangedOrAdded(Kept);
}

void TVipStorage::setVipState(quint32 ID, EVipState State)
{
    const auto Found = m_Vips.find(ID);
    if (Found == m_Vips.end())
    {
        return;
    }
    // The state is stored before anything is told: a receiver of the announcement may change or
    // remove the entry, so no reference into the map is kept across an emission.
    const bool Announce =
        Found->second.notify && Found->second.state == VipStateOffline && State == VipStateOnline;
    const QString Name = Found->second.name;
    Found->second.state = State;
    // Announces only when notify is set and the state goes from offline to online. A repeated
    // online report stays silent.
    if (Announce)
    {
        const QString Text = qtTrId("speech_volume_vip_has_logged_in").arg(Name);
        emit publishGameAction(
            std::make_shared<input::TGameActionSetStatusLine>(Text, input::defaultMessageColor()));
        emit publishGameAction(std::make_shared<input::TGameActionAddTextMessage>(
            VipLoginMessageType, Text, input::defaultMessageColor()));
    }
    // Emitted for every stored id, even when the state did not change.
    emit vipStateChanged(ID, State);
}

void TVipStorage::removeVip(quint32 ID)
{
    // erase returns the number of removed entries, so an unknown id emits nothing.
    if (m_Vips.erase(ID) > 0)
    {
        emit vipDataRemoved(ID);
    }
}

void TVipStorage::setVipGroups(const std::vector<TVipGroupData>& Groups, quint32 GroupsLeft)
{
    m_GroupsLeft = GroupsLeft;
    // The old table is dropped whole, so a group missing from the message disappears.
    m_Groups.clear();
    for (const TVipGroupData& Group : Groups)
    {
        m_Groups[Group.id] = Group;
    }
    emit vipGroupDataChanged();
}

std::vector<TVipGroupData> TVipStorage::getVipGroups() const
{
    std::vector<TVipGroupData> Groups;
    Groups.reserve(m_Groups.size());
    for (const auto& Entry : m_Groups)
    {
        Groups.push_back(Entry.second);
    }
    return Groups;
}

std::map<quint8, TVipGroupData> TVipStorage::getVipGroupMap() const
{
    // Returns a copy; changing it does not affect the storage.
    return m_Groups;
}

TVipGroupData TVipStorage::getVipGroupByName(const QString& Name) const
{
    for (const auto& Entry : m_Groups)
    {
        if (Entry.second.name == Name)
        {
            return Entry.second;
        }
    }
    return DefaultVipGroupData;
}

quint32 TVipStorage::getRemainingVipGroups() const
{
    return m_GroupsLeft;
}

} // namespace quelm::creatures
