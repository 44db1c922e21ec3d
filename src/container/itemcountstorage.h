#pragma once

#include "gamemodel/objecttypekey.h"

#include <QtGlobal>

#include <map>

namespace quelm::container
{

// How many objects of each kind the player carries, as the server last reported. Readers ask when
// they need a value; nothing is signalled.
class TItemCountStorage
{
public:
    TItemCountStorage();
    virtual ~TItemCountStorage();

    virtual void clear();
    // Keeps the low 16 bits of the count.
    virtual void setCount(const TObjectTypeKey& Key, quint32 Count);
    // 0 for a kind without an entry.
    virtual quint16 getCount(const TObjectTypeKey& Key) const;

private:
    std::map<TObjectTypeKey, quint16> m_Counts;
};

} // namespace quelm::container
