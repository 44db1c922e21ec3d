#include "appearances/appearancetype.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quelm::appearances
{

TFrameGroupMap::const_iterator TFrameGroupMap::find(qint32 Key) const
{
    return std::find_if(begin(), end(), [Key](const value_type& Entry) { return Entry.first == Key; });
}

void TFrameGroupMap::set(qint32 Key, TAppearanceTypeSpritesInfo Data)
{
    std::size_t Index = 0;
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
            m_Shared[Later] = std::move(m_Shared[Later - 1]);
        }
        ++m_Size;
    }
    Data.unshareSpriteInfos();
    auto pShared = std::make_shared<TAppearanceTypeSpritesInfo>(Data);
    pShared->shareSpriteInfos();
    m_Entries[Index] = value_type(Key, std::move(Data));
    m_Shared[Index] = std::move(pShared);
}

TFrameGroupMap::const_iterator TAppearanceType::findFrameGroup(qint32 Key) const
{
    auto Found = m_FrameGroups.find(Key);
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
    if (m_FrameGroups.empty())
    {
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
            m_FrameGroups.set(FrameGroupOutfitIdle, m_FrameGroups.find(FrameGroupOutfitMoving)->second);
        }
        if (m_FrameGroups.count(FrameGroupOutfitMoving) == 0)
        {
            m_FrameGroups.set(FrameGroupOutfitMoving, m_FrameGroups.find(FrameGroupOutfitIdle)->second);
        }
    }
    TAppearanceType Completed = std::move(*this);
    *this = TAppearanceType();
    return Completed;
}

} // namespace quelm::appearances
