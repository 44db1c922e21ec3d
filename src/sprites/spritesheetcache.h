#pragma once

#include "sprites/spritesheettypes.h"

#include "shared/leastrecentlyusedcache.h"

#include <QHash>

namespace quelm::sprites
{

// The decoded sheets, least recently used first, bounded by a count of sheets. Not locked: the
// sheet manager uses it only under its own mutex.
class TSpritesheetCache
{
public:
    explicit TSpritesheetCache(qint32 Capacity);
    virtual ~TSpritesheetCache() = default;

    // Makes room when the cache is full; an id that is present keeps its image and place.
    virtual void insert(const TSpritesheetID& SpritesheetID, const TSpritesheetPointer& pSpritesheet);
    // A hit becomes the most recently used entry; a miss gives an empty pointer.
    virtual TSpritesheetPointer find(const TSpritesheetID& SpritesheetID);
    virtual void remove(const TSpritesheetID& SpritesheetID);

    qint32 capacity() const { return m_Capacity; }
    std::size_t size() const { return m_Entries.count(); }

private:
    struct TIDHash
    {
        std::size_t operator()(const TSpritesheetID& ID) const { return qHash(ID); }
    };

    qint32 m_Capacity;
    // Every sheet costs one, so the capacity counts sheets.
    shared::TLeastRecentlyUsedCache<TSpritesheetID, TSpritesheetPointer, TIDHash> m_Entries;
};

} // namespace quelm::sprites
