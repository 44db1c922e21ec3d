#pragma once

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QtGlobal>

#include <functional>

namespace quelm::shared
{

// A cache of values with a cost each, bounded by a total cost; lookups make an entry the most
// recently used one and evictions take the least recently used first. Not locked.
template <class TKey, class TValue, class THash = std::hash<TKey>, class TEqual = std::equal_to<TKey>>
class TLeastRecentlyUsedCache
{
public:
    explicit TLeastRecentlyUsedCache(qint64 Capacity) : m_Capacity(Capacity) {}
    virtual ~TLeastRecentlyUsedCache() = default;

    // The value, or a default-constructed one on a miss.
    virtual TValue find(const TKey& Key)
    {
        auto& ByKey = m_Entries.template get<1>();
        const auto Found = ByKey.find(Key);
        if (Found == ByKey.end())
        {
            return TValue();
        }
        auto& ByUse = m_Entries.template get<0>();
        ByUse.relocate(ByUse.end(), m_Entries.template project<0>(Found));
        return Found->m_Value;
    }

    // Keeps an entry of the key as it is, value and place; otherwise stores the value like insert.
    // Returns whether the value was stored.
    bool insertIfAbsent(const TKey& Key, const TValue& Value, qint64 Cost)
    {
        if (m_Entries.template get<1>().count(Key) != 0)
        {
            return false;
        }
        return insert(Key, Value, Cost);
    }

    void remove(const TKey& Key)
    {
        auto& ByKey = m_Entries.template get<1>();
        const auto Found = ByKey.find(Key);
        if (Found != ByKey.end())
        {
            m_TotalCost -= Found->m_Cost;
            ByKey.erase(Found);
        }
    }

    // Replaces an entry of the key; a value costlier than the whole capacity is not stored.
    // Returns whether the value was stored.
    virtual bool insert(const TKey& Key, const TValue& Value, qint64 Cost)
    {
        auto& ByKey = m_Entries.template get<1>();
        const auto Found = ByKey.find(Key);
        if (Found != ByKey.end())
        {
            m_TotalCost -= Found->m_Cost;
            ByKey.erase(Found);
        }
        if (Cost > m_Capacity || Cost < 0)
        {
            return false;
        }
        evictDownTo(m_Capacity - Cost);
        m_Entries.template get<0>().push_back(TEntry{Key, Value, Cost});
        m_TotalCost += Cost;
        return true;
    }

    // Evicts least recently used entries while the total cost is above the limit.
    void evictDownTo(qint64 Limit)
    {
        auto& ByUse = m_Entries.template get<0>();
        while (!ByUse.empty() && m_TotalCost > Limit)
        {
            m_TotalCost -= ByUse.front().m_Cost;
            ByUse.pop_front();
        }
    }

    virtual qint64 capacity() const { return m_Capacity; }
    // A smaller capacity takes effect at once: the least recently used entries leave until the
    // total fits.
    virtual void setCapacity(qint64 Capacity)
    {
        m_Capacity = Capacity;
        evictDownTo(m_Capacity);
    }
    qint64 totalCost() const { return m_TotalCost; }
    virtual std::size_t count() const { return m_Entries.size(); }

private:
    struct TEntry
    {
        TKey m_Key;
        TValue m_Value;
        qint64 m_Cost = 0;
    };
    using TEntries = boost::multi_index_container<
        TEntry, boost::multi_index::indexed_by<
                    boost::multi_index::sequenced<>,
                    boost::multi_index::hashed_unique<
                        boost::multi_index::member<TEntry, TKey, &TEntry::m_Key>, THash, TEqual>>>;

    qint64 m_Capacity;
    qint64 m_TotalCost = 0;
    TEntries m_Entries;
};

} // namespace quelm::shared
