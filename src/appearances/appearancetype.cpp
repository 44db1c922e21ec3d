/*
 * Keeps each appearance type's frame groups in a small sorted array and gives every instance of
 * the type one lazily built copy of each group, a copy that shares sprite infos. Each entry slot
 * of TFrameGroupMap is paired with a shared slot. set stores the group unshared and clears that
 * slot. shared and sharedPointer fill the slot on first request, under one lock. TAppearanceType
 * finds groups through findFrameGroup, and completeFrameGroupsInPlace adds the groups that lookups
 * and outfits rely on.
 */
#include "appearances/appearancetype.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace quelm::appearances
{

TFrameGroupMap::const_iterator TFrameGroupMap::find(qint32 Key) const
{
    // Linear scan over at most four entries; a missing key gives end().
    return std::find_if(begin(), end(), [Key](const value_type& Entry) { return Entry.first == Key; });
}

TFrameGroupMap& TFrameGroupMap::operator=(const TFrameGroupMap& Other)
{
    if (this != &Other)
    {
        // Slots from the size on are always empty.
        const std::size_t Used = std::max(m_Size, Other.m_Size);
        m_Entries = Other.m_Entries;
        m_Size = Other.m_Size;
        // Slots past the other map's size are empty, so copying them clears this map's stale
        // shared copies up to the larger size; copies then share the other map's made copy rather
        // than building their own.
        for (std::size_t Index = 0; Index < Used; ++Index)
        {
            copyShared(m_Shared[Index], Other.m_Shared[Index]);
        }
    }
    return *this;
}

TFrameGroupMap& TFrameGroupMap::operator=(TFrameGroupMap&& Other) noexcept
{
    if (this != &Other)
    {
        const std::size_t Used = std::max(m_Size, Other.m_Size);
        m_Entries = std::move(Other.m_Entries);
        m_Size = Other.m_Size;
        for (std::size_t Index = 0; Index < Used; ++Index)
        {
            copyShared(m_Shared[Index], Other.m_Shared[Index]);
            // The moved-from map loses its shared copies and ends empty, so its slots keep the
            // empty-from-size rule.
            Other.clearShared(Index);
        }
        Other.m_Size = 0;
    }
    return *this;
}

void TFrameGroupMap::copyShared(TSharedEntry& Target, const TSharedEntry& Source)
{
    const bool Made = Source.m_Made.load(std::memory_order_acquire);
    // The pointer is written before the flag is stored with release, so a reader whose acquire
    // load sees the flag set also sees the pointer.
    Target.m_pData = Made ? Source.m_pData : nullptr;
    Target.m_Made.store(Made, std::memory_order_release);
}

void TFrameGroupMap::clearShared(std::size_t Index)
{
    m_Shared[Index].m_Made.store(false, std::memory_order_release);
    // Instances that already hold the old shared copy keep it alive; only this slot forgets it.
    m_Shared[Index].m_pData.reset();
}

void TFrameGroupMap::set(qint32 Key, TAppearanceTypeSpritesInfo Data)
{
    std::size_t Index = 0;
    // Keeps keys sorted: for keys {0, 2}, setting 1 stops at index 1, moves key 2 to slot 2 and
    // grows the size to 3.
    while (Index < m_Size && m_Entries[Index].first < Key)
    {
        ++Index;
    }
    if (Index == m_Size || m_Entries[Index].first != Key)
    {
        if (m_Size == Capacity)
        {
            throw std::length_error("too many frame groups");
        }
        for (std::size_t Later = m_Size; Later > Index; --Later)
        {
            m_Entries[Later] = std::move(m_Entries[Later - 1]);
            // Each shared copy moves along with its entry.
            copyShared(m_Shared[Later], m_Shared[Later - 1]);
        }
        ++m_Size;
    }
    // The stored entry holds no sprite-info share; only the copy made by sharedPointer gets one.
    Data.unshareSpriteInfos();
    m_Entries[Index] = value_type(Key, std::move(Data));
    // Drops the shared copy of the replaced or newly filled slot, so the next request builds it
    // from the new data.
    clearShared(Index);
}

std::shared_ptr<const TAppearanceTypeSpritesInfo> TFrameGroupMap::shared(const_iterator Entry) const
{
    sharedPointer(Entry);
    return m_Shared[std::size_t(Entry - begin())].m_pData;
}

const TAppearanceTypeSpritesInfo* TFrameGroupMap::sharedPointer(const_iterator Entry) const
{
    TSharedEntry& Shared = m_Shared[std::size_t(Entry - begin())];
    // The acquire load skips the lock once the copy is made; the relaxed recheck under the lock
    // stops a second thread from building it again.
    if (!Shared.m_Made.load(std::memory_order_acquire))
    {
        // Taken once per frame group at most, by the first instance of its type.
        static std::mutex MakeLock;
        const std::lock_guard<std::mutex> Guard(MakeLock);
        if (!Shared.m_Made.load(std::memory_order_relaxed))
        {
            auto pShared = std::make_shared<TAppearanceTypeSpritesInfo>(Entry->second);
            pShared->shareSpriteInfos();
            Shared.m_pData = std::move(pShared);
            Shared.m_Made.store(true, std::memory_order_release);
        }
    }
    return Shared.m_pData.get();
}

TFrameGroupMap::const_iterator TAppearanceType::findFrameGroup(qint32 Key) const
{
    auto Found = m_FrameGroups.find(Key);
    // An outfit with groups 1 and 2 that is asked for group 0 gets group 1.
    if (Found == m_FrameGroups.end() && Key == FrameGroupObjectInitial)
    {
        Found = m_FrameGroups.find(FrameGroupOutfitIdle);
    }
    if (Found == m_FrameGroups.end())
    {
        throw std::invalid_argument("invalid frame group requested");
    }
    return Found;
}

const TAppearanceTypeSpritesInfo& TAppearanceType::frameGroupReference(qint32 Key) const
{
    return findFrameGroup(Key)->second;
}

TAppearanceTypeSpritesInfo TAppearanceType::frameGroup(qint32 Key) const
{
    return frameGroupReference(Key);
}

std::set<qint32> TAppearanceType::frameGroupIds() const
{
    std::set<qint32> Keys;
    for (const auto& Entry : m_FrameGroups)
    {
        Keys.insert(Entry.first);
    }
    return Keys;
}

std::shared_ptr<const TAppearanceTypeSpritesInfo> TAppearanceType::sharedFrameGroup(qint32 Key) const
{
    return m_FrameGroups.shared(findFrameGroup(Key));
}

void TAppearanceType::setFrameGroup(qint32 Key, const TAppearanceTypeSpritesInfo& Data)
{
    m_FrameGroups.set(Key, Data);
}

bool TAppearanceType::isAnimated() const
{
    for (const auto& Entry : m_FrameGroups)
    {
        if (Entry.second.isAnimated())
        {
            return true;
        }
    }
    return false;
}

TAppearanceType TAppearanceType::completeFrameGroups()
{
    completeFrameGroupsInPlace();
    // Completion runs before the move so the returned copy has the groups; the reassignment leaves
    // this record a default type.
    TAppearanceType Completed = std::move(*this);
    *this = TAppearanceType();
    return Completed;
}

void TAppearanceType::completeFrameGroupsInPlace()
{
    if (m_FrameGroups.empty())
    {
        // This runs first, so an outfit with no groups ends with keys 0, 1 and 2.
        m_FrameGroups.set(FrameGroupObjectInitial, TAppearanceTypeSpritesInfo::defaultFrameGroupData());
    }
    if (m_Category == EAppearanceCategory::Outfits)
    {
        if (m_FrameGroups.count(FrameGroupOutfitIdle) == 0)
        {
            // A moving group missing too is created with the default data, which draws nothing.
            if (m_FrameGroups.count(FrameGroupOutfitMoving) == 0)
            {
                m_FrameGroups.set(FrameGroupOutfitMoving,
                                  TAppearanceTypeSpritesInfo::defaultFrameGroupData());
            }
            // The idle step comes first so that each group copies whichever one existed. With only
            // moving, idle gets a copy of moving; with only idle, moving gets a copy of idle. set
            // takes its data by value, so the copy is made before set shifts the entry it came
            // from.
            m_FrameGroups.set(FrameGroupOutfitIdle, m_FrameGroups.find(FrameGroupOutfitMoving)->second);
        }
        if (m_FrameGroups.count(FrameGroupOutfitMoving) == 0)
        {
            m_FrameGroups.set(FrameGroupOutfitMoving, m_FrameGroups.find(FrameGroupOutfitIdle)->second);
        }
    }
}

} // namespace quelm::appearances
