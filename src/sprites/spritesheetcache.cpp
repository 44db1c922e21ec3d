#include "sprites/spritesheetcache.h"

#include <algorithm>

namespace quelm::sprites
{

// A capacity below one still holds the sheet added last, so a lookup right after decoding finds it.
TSpritesheetCache::TSpritesheetCache(qint32 Capacity)
    : m_Capacity(Capacity), m_Entries(std::max<qint64>(Capacity, 1))
{
}

void TSpritesheetCache::insert(const TSpritesheetID& SpritesheetID, const TSpritesheetPointer& pSpritesheet)
{
    m_Entries.insertIfAbsent(SpritesheetID, pSpritesheet, 1);
}

TSpritesheetPointer TSpritesheetCache::find(const TSpritesheetID& SpritesheetID)
{
    return m_Entries.find(SpritesheetID);
}

void TSpritesheetCache::remove(const TSpritesheetID& SpritesheetID)
{
    m_Entries.remove(SpritesheetID);
}

} // namespace quelm::sprites
