#pragma once

#include "sprites/spritesheettypes.h"

#include <QHash>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

namespace quelm::sprites
{

// The decoded sheets, least recently used first, bounded by a count of sheets. Not locked: the
// sheet manager uses it only under its own mutex.
class TSpritesheetCache
{
public:
    explicit TSpritesheetCache(qint32 Capacity);
    virtual ~TSpritesheetCache() = default;

    // Makes room first when the cache is full; an id that is present keeps its image and place.
    virtual void insert(const TSpritesheetID& SpritesheetID, const TSpritesheetPointer& pSpritesheet);
    // A hit becomes the most recently used entry; a miss gives an empty pointer.
    virtual TSpritesheetPointer find(const TSpritesheetID& SpritesheetID);
    virtual void remove(const TSpritesheetID& SpritesheetID);

    qint32 capacity() const { return m_Capacity; }
    std::size_t size() const { return m_Entries.size(); }

private:
    struct TEntry
    {
        TSpritesheetID m_ID;
        TSpritesheetPointer m_pSpritesheet;
    };
    struct TIDHash
    {
        std::size_t operator()(const TSpritesheetID& ID) const { return qHash(ID); }
    };
    struct TByUse
    {
    };
    struct TByID
    {
    };
    using TEntries = boost::multi_index_container<
        TEntry, boost::multi_index::indexed_by<
                    boost::multi_index::sequenced<boost::multi_index::tag<TByUse>>,
                    boost::multi_index::hashed_unique<
                        boost::multi_index::tag<TByID>,
                        boost::multi_index::member<TEntry, TSpritesheetID, &TEntry::m_ID>, TIDHash>>>;

    qint32 m_Capacity;
    TEntries m_Entries;
};

} // namespace quelm::sprites
