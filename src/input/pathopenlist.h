#pragma once

#include "input/pathnode.h"

#include <vector>

namespace quelm::input
{

// A binary min-heap of search nodes keyed by their estimated total cost. Indices start at 1 and
// every node in the list knows its index, so a lowered key moves up without a search.
class TPathOpenList
{
public:
    TPathOpenList();

    bool isEmpty() const { return count() == 0; }
    int count() const { return static_cast<int>(m_Entries.size()) - 1; }

    void insert(TPathNode* pNode, int Key);
    void decreaseKey(TPathNode* pNode, int Key);
    // Removes the node with the smallest key; its index becomes 0.
    TPathNode* takeSmallest();

private:
    struct TEntry
    {
        int Key = 0;
        TPathNode* pNode = nullptr;
    };

    void moveUp(int Index);
    void moveDown(int Index);
    void place(int Index, const TEntry& Entry);

    // Entry 0 is unused, so that the parent of entry i is i / 2.
    std::vector<TEntry> m_Entries;
};

} // namespace quelm::input
