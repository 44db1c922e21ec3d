/*
 * Keeps names in a vector sorted by lower-cased name, with a hash table beside it that counts
 * entries per case-folded name, so contains consults only the table. add drops any existing entry
 * through remove before inserting. While the list is sorted it inserts by binary search; after
 * replace has left it unsorted it does one full sort. load rebuilds vector and table together.
 * Changes record their cost in m_WorkOfLastStep, and look-ups record theirs in m_WorkOfLastLookUp.
 */
#include "chat/chatnamelist.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quelm::chat
{

namespace
{

// Two names are one when a comparison without regard to case finds them equal; that comparison
// folds each character on its own, and so does this key.
QString nameWithoutCase(const QString& Name)
{
    QString folded = Name;
    for (QChar& character : folded)
    {
        character = character.toCaseFolded();
    }
    return folded;
}

// The entries in the list's order, ascending by their names in lower case, each of which is made
// once beforehand.
TChatNameList::TEntries sortedByKeys(TChatNameList::TEntries Entries,
                                     const std::vector<QString>& LoweredNames, std::size_t& Work)
{
    // Sorting indices keeps each entry beside its precomputed key, so no name is lowered again
    // during the sort. stable_sort keeps entries with equal keys in their given order.
    std::vector<std::size_t> order(Entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t Left, std::size_t Right)
                     {
                         ++Work;
                         return LoweredNames[Left] < LoweredNames[Right];
                     });
    TChatNameList::TEntries sorted;
    sorted.reserve(Entries.size());
    for (const std::size_t index : order)
    {
        sorted.push_back(std::move(Entries[index]));
    }
    return sorted;
}

} // namespace

void TChatNameList::add(const QString& Name, bool Persistent)
{
    // Removing first keeps one entry per name. remove also resets m_WorkOfLastStep to its own
    // cost, which this add then continues from.
    remove(Name);
    std::size_t work = m_WorkOfLastStep;
    const QString lowered = Name.toLower();
    ++work;
    if (m_Sorted)
    {
        // upper_bound puts the new entry after any entry with an equal lower-case name. Each probe
        // lowers one name and compares it, which is counted as two.
        const auto position = std::upper_bound(m_Entries.begin(), m_Entries.end(), lowered,
                                               [&work](const QString& Lowered, const TEntry& Entry)
                                               {
                                                   work += 2;
                                                   return Lowered < Entry.name.toLower();
                                               });
        m_Entries.insert(position, TEntry{Name, Persistent});
    }
    else
    {
        // After replace the order is unknown, so the entry is appended and the whole list is
        // sorted once with every key built first. Later adds can then use the binary search.
        m_Entries.push_back({Name, Persistent});
        std::vector<QString> keys;
        keys.reserve(m_Entries.size());
        for (const TEntry& entry : m_Entries)
        {
            keys.push_back(entry.name.toLower());
        }
        work += keys.size();
        m_Entries = sortedByKeys(std::move(m_Entries), keys, work);
        m_Sorted = true;
    }
    ++m_EntriesPerName[nameWithoutCase(Name)];
    m_WorkOfLastStep = work + 1;
}

bool TChatNameList::remove(const QString& Name)
{
    const QString key = nameWithoutCase(Name);
    m_WorkOfLastStep = 1;
    const auto counted = m_EntriesPerName.find(key);
    if (counted == m_EntriesPerName.end())
    {
        return false;
    }
    const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                    [&](const TEntry& Entry)
                                    {
                                        ++m_WorkOfLastStep;
                                        return Entry.name.compare(Name, Qt::CaseInsensitive) == 0;
                                    });
    m_Entries.erase(found);
    // A name leaves the table only with its last entry. If replace gave a name two entries, it is
    // still counted as listed after one removal.
    if (--counted->second == 0)
    {
        m_EntriesPerName.erase(counted);
    }
    return true;
}

void TChatNameList::replace(TEntries Entries)
{
    m_Entries = std::move(Entries);
    // The counts are rebuilt because the given entries may name one player twice. m_Sorted set to
    // false makes the next add sort the whole list.
    countNames();
    m_Sorted = false;
}

void TChatNameList::load(const QStringList& Names)
{
    std::size_t work = 0;
    // Where each name stands among the entries read so far; at the end, its one entry.
    TCountPerName positionOfName;
    positionOfName.reserve(static_cast<std::size_t>(Names.size()));
    TEntries entries;
    std::vector<QString> keys;
    for (const QString& name : Names)
    {
        if (name.isEmpty())
        {
            continue;
        }
        work += 2;
        const QString key = nameWithoutCase(name);
        const auto found = positionOfName.find(key);
        if (found != positionOfName.end())
        {
            // A repeated name keeps the position of its first entry but takes the later spelling
            // and key.
            entries[static_cast<std::size_t>(found->second)].name = name;
            keys[static_cast<std::size_t>(found->second)] = name.toLower();
            continue;
        }
        positionOfName.emplace(key, static_cast<int>(entries.size()));
        entries.push_back({name, true});
        keys.push_back(name.toLower());
    }
    // For the names Bob, alice, BOB: BOB overwrites position 0, the keys are bob and alice, and
    // the result is alice then BOB, both persistent.
    m_Entries = sortedByKeys(std::move(entries), keys, work);
    // Each name now has exactly one entry, so the positions become counts of 1 and the table is
    // reused as the count table.
    for (auto& position : positionOfName)
    {
        position.second = 1;
    }
    m_EntriesPerName = std::move(positionOfName);
    m_Sorted = true;
    m_WorkOfLastStep = work;
}

bool TChatNameList::contains(const QString& Name) const
{
    const QString key = nameWithoutCase(Name);
    std::size_t work = 1;
    bool found = false;
    // The one bucket the key falls in, walked here rather than by find, so that each name compared
    // is counted where it is compared.
    const std::size_t bucket = m_EntriesPerName.bucket(key);
    // Work starts at 1 for the folded key and adds one per name compared; the walk stops at the
    // first match.
    for (auto entry = m_EntriesPerName.cbegin(bucket); !found && entry != m_EntriesPerName.cend(bucket);
         ++entry)
    {
        ++work;
        found = entry->first == key;
    }
    m_WorkOfLastLookUp = work;
    return found;
}

void TChatNameList::countNames()
{
    m_EntriesPerName.clear();
    for (const TEntry& entry : m_Entries)
    {
        ++m_EntriesPerName[nameWithoutCase(entry.name)];
    }
    m_WorkOfLastStep = m_Entries.size();
}

} // namespace quelm::chat
