#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace quelm::chat
{

// A list of players' names as the white and black list keep them: sorted ascending by the names
// in lower case, at most one entry per name without regard to case. A stored list of any length
// loads in one pass, and whether a name is listed is one look-up, since every incoming message
// asks.
class TChatNameList
{
public:
    struct TEntry
    {
        QString name;
        bool persistent = false;

        bool operator==(const TEntry& Other) const
        {
            return name == Other.name && persistent == Other.persistent;
        }
    };
    using TEntries = std::vector<TEntry>;

    const TEntries& entries() const { return m_Entries; }
    // Replaces the entry of the same name, if any, with this spelling and flag.
    void add(const QString& Name, bool Persistent);
    // Removes the first entry of the name, keeping the order of the others; false when none is.
    bool remove(const QString& Name);
    // Takes entries as they are given, in their order; the next add sorts them.
    void replace(TEntries Entries);
    // Builds the list of a stored one: each non-empty name once, as persistent, with its last
    // spelling, as adding them one by one would leave it.
    void load(const QStringList& Names);
    bool contains(const QString& Name) const;

    // The keys made and comparisons of names done by the last change: what keeps a list of a
    // hundred thousand names from costing a pass over the list per name.
    std::size_t workOfLastStep() const { return m_WorkOfLastStep; }
    // The keys made and names compared by the last contains, which every incoming message asks:
    // counted apart from the changes so that asking leaves their count as it was.
    std::size_t workOfLastLookUp() const { return m_WorkOfLastLookUp; }

private:
    // Seeded as Qt's own hashes are, so that no one list of names falls into one bucket everywhere;
    // the seed is taken once, since a table's keys must keep their buckets.
    class TNameHash
    {
    public:
        TNameHash() : m_Seed(static_cast<uint>(qGlobalQHashSeed())) {}

        std::size_t operator()(const QString& Key) const { return qHash(Key, m_Seed); }

    private:
        uint m_Seed;
    };
    // A table whose buckets a look-up can walk itself, counting each name it compares.
    using TCountPerName = std::unordered_map<QString, int, TNameHash>;

    void countNames();

    TEntries m_Entries;
    // How many entries each name without regard to case has: a list handed over whole may name
    // one twice.
    TCountPerName m_EntriesPerName;
    bool m_Sorted = true;
    std::size_t m_WorkOfLastStep = 0;
    // Counting is no part of the list's state, and a look-up changes nothing else.
    mutable std::size_t m_WorkOfLastLookUp = 0;
};

} // namespace quelm::chat
