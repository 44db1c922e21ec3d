#include "input/pathopenlist.h"

namespace quelm::input
{

TPathOpenList::TPathOpenList() : m_Entries(1, 800, 800) {}

void TPathOpenList::insert(TPathNode* pNode, int Key)
{
    ++m_Count;
    place(m_Count, TEntry{Key, pNode});
    moveUp(m_Count);
}

void TPathOpenList::decreaseKey(TPathNode* pNode, int Key)
{
    const int Index = pNode->openListIndex;
    m_Entries.at(Index).Key = Key;
    moveUp(Index);
}

TPathNode* TPathOpenList::takeSmallest()
{
    TPathNode* pSmallest = m_Entries.at(1).pNode;
    pSmallest->openListIndex = 0;
    const TEntry Last = m_Entries.at(m_Count);
    --m_Count;
    if (m_Count > 0)
    {
        place(1, Last);
        moveDown(1);
    }
    return pSmallest;
}

void TPathOpenList::moveUp(int Index)
{
    const TEntry Moving = m_Entries.at(Index);
    while (Index > 1)
    {
        const TEntry& Parent = m_Entries.at(Index / 2);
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
    const TEntry Moving = m_Entries.at(Index);
    for (;;)
    {
        int Child = Index * 2;
        if (Child > m_Count)
        {
            break;
        }
        // The right child is taken only when it is strictly smaller, so equal keys leave by the left.
        if (Child + 1 <= m_Count && m_Entries.at(Child + 1).Key < m_Entries.at(Child).Key)
        {
            ++Child;
        }
        if (!(m_Entries.at(Child).Key < Moving.Key))
        {
            break;
        }
        place(Index, m_Entries.at(Child));
        Index = Child;
    }
    place(Index, Moving);
}

void TPathOpenList::place(int Index, const TEntry& Entry)
{
    m_Entries.at(Index) = Entry;
    Entry.pNode->openListIndex = Index;
}

} // namespace quelm::input
