/*
 * Keeps the search's open nodes in a binary heap backed by a vector. Entries move into a hole
 * instead of being swapped, and place writes each entry's slot back into its node so decreaseKey
 * finds a node without a search. A node outside the list has index 0, and takeSmallest restores
 * that index when it removes a node.
 */
#include "input/pathopenlist.h"

namespace quelm::input
{

namespace
{

// A search over open ground keeps about this many nodes open at once.
constexpr std::size_t InitialCapacity = 800;

} // namespace

// The unused entry 0 is there from the start, so count() begins at 0.
TPathOpenList::TPathOpenList() : m_Entries(1)
{
    m_Entries.reserve(InitialCapacity);
}

void TPathOpenList::insert(TPathNode* pNode, int Key)
{
    m_Entries.push_back(TEntry{Key, pNode});
    // The new entry sits in the last slot, whose index equals count() after the push.
    pNode->openListIndex = count();
    moveUp(count());
}

void TPathOpenList::decreaseKey(TPathNode* pNode, int Key)
{
    // The node must be in the list and the new key no larger than its old one, because the entry
    // can only move up.
    const int Index = pNode->openListIndex;
    m_Entries[static_cast<std::size_t>(Index)].Key = Key;
    moveUp(Index);
}

TPathNode* TPathOpenList::takeSmallest()
{
    TPathNode* pSmallest = m_Entries[1].pNode;
    pSmallest->openListIndex = 0;
    const TEntry Last = m_Entries.back();
    m_Entries.pop_back();
    // If the list held one entry, the pop removes the smallest itself and nothing is placed again,
    // so its index stays 0.
    if (count() > 0)
    {
        place(1, Last);
        moveDown(1);
    }
    return pSmallest;
}

void TPathOpenList::moveUp(int Index)
{
    const TEntry Moving = m_Entries[static_cast<std::size_t>(Index)];
    while (Index > 1)
    {
        const TEntry& Parent = m_Entries[static_cast<std::size_t>(Index / 2)];
        // Only a strictly smaller key passes its parent, so an equal key stays below it.
        if (!(Moving.Key < Parent.Key))
        {
            break;
        }
        place(Index, Parent);
        Index /= 2;
    }
    place(Index, Moving);
}

void TPathOpenList::moveDown(int Index)
{
    const TEntry Moving = m_Entries[static_cast<std::size_t>(Index)];
    const int Count = count();
    for (;;)
    {
        int Child = Index * 2;
        if (Child > Count)
        {
            break;
        }
        // The right child is taken only when it is strictly smaller, so equal keys leave by the left.
        if (Child + 1 <= Count && m_Entries[static_cast<std::size_t>(Child + 1)].Key <
                                      m_Entries[static_cast<std::size_t>(Child)].Key)
        {
            ++Child;
        }
        if (!(m_Entries[static_cast<std::size_t>(Child)].Key < Moving.Key))
        {
            break;
        }
        place(Index, m_Entries[static_cast<std::size_t>(Child)]);
        Index = Child;
    }
    place(Index, Moving);
}

void TPathOpenList::place(int Index, const TEntry& Entry)
{
    m_Entries[static_cast<std::size_t>(Index)] = Entry;
    Entry.pNode->openListIndex = Index;
}

} // namespace quelm::input
