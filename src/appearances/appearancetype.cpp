#include "appearances/appearancetype.h"

#include <stdexcept>
#include <utility>

namespace quelm::appearances
{

const TAppearanceTypeSpritesInfo& TAppearanceType::frameGroupReference(qint32 Key) const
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
    return Found->second;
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

std::shared_ptr<TAppearanceTypeSpritesInfo> TAppearanceType::sharedFrameGroup(qint32 Key) const
{
    if (Key == FrameGroupObjectInitial && m_pSharedInitialGroup)
    {
        return m_pSharedInitialGroup;
    }
    auto Found = m_SharedFrameGroups.find(Key);
    if (Found == m_SharedFrameGroups.end() && Key == FrameGroupObjectInitial)
    {
        Found = m_SharedFrameGroups.find(FrameGroupOutfitIdle);
    }
    if (Found == m_SharedFrameGroups.end())
    {
        throw std::invalid_argument("invalid frame group requested");
    }
    return Found->second;
}

void TAppearanceType::setFrameGroup(qint32 Key, const TAppearanceTypeSpritesInfo& Data)
{
    m_FrameGroups[Key] = Data;
    shareFrameGroups();
}

void TAppearanceType::shareFrameGroups()
{
    m_SharedFrameGroups.clear();
    for (const auto& Entry : m_FrameGroups)
    {
        auto pShared = std::make_shared<TAppearanceTypeSpritesInfo>(Entry.second);
        pShared->shareSpriteInfos();
        m_SharedFrameGroups.emplace(Entry.first, std::move(pShared));
    }
    auto Initial = m_SharedFrameGroups.find(FrameGroupObjectInitial);
    if (Initial == m_SharedFrameGroups.end())
    {
        Initial = m_SharedFrameGroups.find(FrameGroupOutfitIdle);
    }
    m_pSharedInitialGroup = Initial != m_SharedFrameGroups.end() ? Initial->second : nullptr;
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
        m_FrameGroups[FrameGroupObjectInitial] = TAppearanceTypeSpritesInfo::defaultFrameGroupData();
    }
    if (m_Category == EAppearanceCategory::Outfits)
    {
        if (m_FrameGroups.count(FrameGroupOutfitIdle) == 0)
        {
            // A moving group missing too is created with the default data, which draws nothing.
            const auto Moving =
                m_FrameGroups
                    .emplace(FrameGroupOutfitMoving, TAppearanceTypeSpritesInfo::defaultFrameGroupData())
                    .first;
            m_FrameGroups[FrameGroupOutfitIdle] = Moving->second;
        }
        if (m_FrameGroups.count(FrameGroupOutfitMoving) == 0)
        {
            m_FrameGroups[FrameGroupOutfitMoving] = m_FrameGroups[FrameGroupOutfitIdle];
        }
    }
    shareFrameGroups();
    TAppearanceType Completed = std::move(*this);
    *this = TAppearanceType();
    return Completed;
}

} // namespace quelm::appearances
