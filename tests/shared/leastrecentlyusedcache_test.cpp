/*
 * Checks a cache bounded by the summed cost of its entries rather than their count. Inserting past
 * the capacity evicts least recently used entries until the new cost fits, and find both reads an
 * entry and makes it the most recent, giving an empty string for a missing key. Lowering the
 * capacity or trimming evicts at once. The last test derives a counting cache and calls it through
 * a base reference, so the base's operations, including its own helpers, must reach the overrides.
 */
#include "shared/leastrecentlyusedcache.h"

#include <gtest/gtest.h>

#include <QString>

namespace
{

using TCache = quelm::shared::TLeastRecentlyUsedCache<int, QString>;

TEST(LeastRecentlyUsedCache, EvictsLeastRecentlyUsedUntilTheNewCostFits)
{
    TCache Cache(10);
    EXPECT_TRUE(Cache.insert(1, QStringLiteral("a"), 4));
    EXPECT_TRUE(Cache.insert(2, QStringLiteral("b"), 4));
    EXPECT_EQ(Cache.find(1), QStringLiteral("a"));
    // Trace with capacity 10: keys 1 and 2 hold 8, and the find above made 1 the more recent, so
    // adding cost 4 (12 in all) evicts only key 2, back to 8.
    EXPECT_TRUE(Cache.insert(3, QStringLiteral("c"), 4));
    EXPECT_EQ(Cache.find(2), QString());
    EXPECT_EQ(Cache.find(1), QStringLiteral("a"));
    EXPECT_EQ(Cache.find(3), QStringLiteral("c"));
    EXPECT_EQ(Cache.totalCost(), 8);
}

TEST(LeastRecentlyUsedCache, ReplacesAnEntryAndRefusesWhatCanNeverFit)
{
    TCache Cache(10);
    Cache.insert(1, QStringLiteral("a"), 6);
    Cache.insert(1, QStringLiteral("b"), 3);
    EXPECT_EQ(Cache.count(), 1u);
    EXPECT_EQ(Cache.totalCost(), 3);
    EXPECT_EQ(Cache.find(1), QStringLiteral("b"));

    // Cost 11 exceeds the capacity of 10 even in an empty cache, so the insert is refused and the
    // existing entry stays.
    EXPECT_FALSE(Cache.insert(2, QStringLiteral("huge"), 11));
    EXPECT_EQ(Cache.find(2), QString());
    EXPECT_EQ(Cache.find(1), QStringLiteral("b"));
    // A refused replacement leaves no stale entry behind.
    EXPECT_FALSE(Cache.insert(1, QStringLiteral("huge"), 11));
    EXPECT_EQ(Cache.count(), 0u);
    EXPECT_EQ(Cache.totalCost(), 0);
}

TEST(LeastRecentlyUsedCache, EvictDownToTrimsToTheLimit)
{
    TCache Cache(100);
    for (int Key = 0; Key < 10; ++Key)
    {
        Cache.insert(Key, QString::number(Key), 10);
    }
    Cache.find(0);
    // Ten entries of cost 10 make 100, and the find above moved key 0 to most recent, so trimming
    // to 20 keeps 0 and the last inserted key, 9.
    Cache.evictDownTo(20);
    EXPECT_EQ(Cache.count(), 2u);
    EXPECT_EQ(Cache.find(0), QStringLiteral("0"));
    EXPECT_EQ(Cache.find(9), QStringLiteral("9"));
}

TEST(LeastRecentlyUsedCache, ASmallerCapacityEvictsTheLeastRecentlyUsedAtOnce)
{
    TCache Cache(30);
    for (int Key = 0; Key < 3; ++Key)
    {
        Cache.insert(Key, QString::number(Key), 10);
    }
    Cache.find(0);
    // After the find the recency order is 1, 2, 0, so dropping from 30 to 25 evicts only key 1.
    Cache.setCapacity(25);
    EXPECT_EQ(Cache.capacity(), 25);
    EXPECT_EQ(Cache.count(), 2u);
    EXPECT_EQ(Cache.totalCost(), 20);
    EXPECT_EQ(Cache.find(1), QString());
    Cache.setCapacity(0);
    EXPECT_EQ(Cache.count(), 0u);
    EXPECT_EQ(Cache.totalCost(), 0);
}

TEST(LeastRecentlyUsedCache, InsertIfAbsentKeepsAPresentEntryAndRemoveFreesItsCost)
{
    TCache Cache(2);
    EXPECT_TRUE(Cache.insertIfAbsent(1, QStringLiteral("a"), 1));
    EXPECT_FALSE(Cache.insertIfAbsent(1, QStringLiteral("b"), 1));
    EXPECT_EQ(Cache.find(1), QStringLiteral("a"));
    EXPECT_EQ(Cache.totalCost(), 1);
    Cache.remove(1);
    // Removing a key that is not there is expected to change nothing.
    Cache.remove(7);
    EXPECT_EQ(Cache.count(), 0u);
    EXPECT_EQ(Cache.totalCost(), 0);
}

// Caches built on this one (the sprite texture cache) refine its operations; a caller holding the
// base must reach the refinement, and so must the base's own helpers that store through insert.
class TCountingCache : public TCache
{
public:
    using TCache::TCache;
    QString find(const int& Key) override
    {
        ++m_Finds;
        return TCache::find(Key);
    }
    bool insert(const int& Key, const QString& Value, qint64 Cost) override
    {
        ++m_Inserts;
        return TCache::insert(Key, Value, Cost);
    }
    qint64 capacity() const override { return TCache::capacity() + 1000; }
    void setCapacity(qint64 Capacity) override { TCache::setCapacity(Capacity * 2); }
    std::size_t count() const override { return TCache::count() + 100; }

    int m_Finds = 0;
    int m_Inserts = 0;
};

TEST(LeastRecentlyUsedCache, OperationsCalledThroughTheBaseReachADerivedCache)
{
    TCountingCache Derived(10);
    TCache& Base = Derived;
    Base.insert(1, QStringLiteral("a"), 1);
    Base.insertIfAbsent(2, QStringLiteral("b"), 1);
    // insertIfAbsent, called through the base, counts as an insert, so it stores through the
    // overridable insert.
    EXPECT_EQ(Derived.m_Inserts, 2);
    EXPECT_EQ(Base.find(1), QStringLiteral("a"));
    EXPECT_EQ(Derived.m_Finds, 1);
    // The override doubles 4 to 8 before the base stores it, and capacity() adds 1000, giving
    // 1008; count() likewise gives 2 entries plus 100.
    Base.setCapacity(4);
    EXPECT_EQ(Base.capacity(), 1008);
    EXPECT_EQ(Base.count(), 102u);
}

} // namespace
