/*
 * Maps each object type key to its last reported count in an ordered map; setCount overwrites, and
 * clear drops every entry.
 */
#include "container/itemcountstorage.h"

namespace quelm::container
{

TItemCountStorage::TItemCountStorage() = default;

TItemCountStorage::~TItemCountStorage() = default;

void TItemCountStorage::clear()
{
    m_Counts.clear();
}

void TItemCountStorage::setCount(const TObjectTypeKey& Key, quint32 Count)
{
    // Example: 70000 is stored as 4464, which is 70000 − 65536.
    m_Counts[Key] = quint16(Count);
}

quint16 TItemCountStorage::getCount(const TObjectTypeKey& Key) const
{
    const auto Found = m_Counts.find(Key);
    return Found == m_Counts.end() ? 0 : Found->second;
}

} // namespace quelm::container
