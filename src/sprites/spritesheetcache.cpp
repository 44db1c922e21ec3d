#include "sprites/spritesheetcache.h"

namespace quelm::sprites
{

TSpritesheetCache::TSpritesheetCache(qint32 Capacity) : m_Capacity(Capacity) {}

void TSpritesheetCache::insert(const TSpritesheetID& SpritesheetID, const TSpritesheetPointer& pSpritesheet)
{
    auto& ByUse = m_Entries.get<TByUse>();
    // A loop rather than a single erase, so that a capacity below 1 cannot erase from an empty list.
    while (!ByUse.empty() && qint64(ByUse.size()) >= qint64(m_Capacity))
    {
        ByUse.pop_front();
    }
    ByUse.push_back(TEntry{SpritesheetID, pSpritesheet});
}

TSpritesheetPointer TSpritesheetCache::find(const TSpritesheetID& SpritesheetID)
{
    auto& ByID = m_Entries.get<TByID>();
    const auto Found = ByID.find(SpritesheetID);
    if (Found == ByID.end())
    {
        return {};
    }
    auto& ByUse = m_Entries.get<TByUse>();
    ByUse.relocate(ByUse.end(), m_Entries.project<TByUse>(Found));
    return Found->m_pSpritesheet;
}

void TSpritesheetCache::remove(const TSpritesheetID& SpritesheetID)
{
    m_Entries.get<TByID>().erase(SpritesheetID);
}

} // namespace quelm::sprites
