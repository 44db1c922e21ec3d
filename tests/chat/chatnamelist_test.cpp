#include "chat/chatnamelist.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <cmath>
#include <random>

using quelm::chat::TChatNameList;

namespace
{

// The first entry of the name, compared without regard to case.
TChatNameList::TEntries::iterator entryOf(TChatNameList::TEntries& Entries, const QString& Name)
{
    return std::find_if(Entries.begin(), Entries.end(),
                        [&](const TChatNameList::TEntry& Entry)
                        { return Entry.name.compare(Name, Qt::CaseInsensitive) == 0; });
}

// Adds a name as the list's rule says: the entry of the same name goes, the new one is appended
// and the whole list sorted by the names in lower case.
void addInTurn(TChatNameList::TEntries& Entries, const QString& Name, bool Persistent)
{
    const auto same = entryOf(Entries, Name);
    if (same != Entries.end())
    {
        Entries.erase(same);
    }
    Entries.push_back({Name, Persistent});
    std::stable_sort(Entries.begin(), Entries.end(),
                     [](const TChatNameList::TEntry& Left, const TChatNameList::TEntry& Right)
                     { return Left.name.toLower() < Right.name.toLower(); });
}

// The list as adding each name in turn builds it.
TChatNameList::TEntries addedOneByOne(const QStringList& Names)
{
    TChatNameList::TEntries entries;
    for (const QString& name : Names)
    {
        if (!name.isEmpty())
        {
            addInTurn(entries, name, true);
        }
    }
    return entries;
}

QStringList namesOf(const TChatNameList::TEntries& Entries)
{
    QStringList names;
    for (const auto& entry : Entries)
    {
        names << entry.name;
    }
    return names;
}

// Names of a few letters, so that the same name comes again in other cases, with Latin-1 letters
// that have a case of their own and some that have none.
QStringList randomNames(std::mt19937& Random, int Count)
{
    static const QString Letters = QStringLiteral("aAbBzZ\u00e9\u00c9\u00df\u00ff\u0178 -'");
    std::uniform_int_distribution<int> length(0, 4);
    std::uniform_int_distribution<int> letter(0, Letters.size() - 1);
    QStringList names;
    for (int index = 0; index < Count; ++index)
    {
        QString name;
        for (int position = length(Random); position > 0; --position)
        {
            name += Letters.at(letter(Random));
        }
        names << name;
    }
    return names;
}

TEST(ChatNameListTest, AStoredListLoadsAsAddingEachNameInTurnWouldLeaveIt)
{
    struct TCase
    {
        const char* what;
        QStringList stored;
    };
    const TCase cases[] = {
        {"empty names are skipped", {"", "zed", "", "Aldo"}},
        {"the last spelling of a name wins", {"aldo", "Zed", "ALDO", "Aldo"}},
        {"names of other letters",
         {"\u00c9mile", "\u00e9MILE", "emile", "\u00dfa", "\u0178ves", "\u00ffVES"}},
        {"one name many times", {"x", "X", "x", "X", "x"}},
    };
    for (const TCase& testCase : cases)
    {
        TChatNameList list;
        list.load(testCase.stored);
        EXPECT_EQ(namesOf(list.entries()), namesOf(addedOneByOne(testCase.stored))) << testCase.what;
        for (const auto& entry : list.entries())
        {
            EXPECT_TRUE(entry.persistent) << testCase.what;
        }
    }

    std::mt19937 random(1207);
    for (int round = 0; round < 40; ++round)
    {
        const QStringList stored = randomNames(random, 60);
        TChatNameList list;
        list.load(stored);
        ASSERT_EQ(namesOf(list.entries()), namesOf(addedOneByOne(stored))) << "round " << round;
        for (const QString& name : randomNames(random, 20))
        {
            const bool listed =
                std::any_of(stored.begin(), stored.end(),
                            [&](const QString& Stored)
                            { return !Stored.isEmpty() && Stored.compare(name, Qt::CaseInsensitive) == 0; });
            EXPECT_EQ(list.contains(name), listed) << "round " << round;
        }
    }
}

TEST(ChatNameListTest, AddRemoveAndReplaceKeepTheLookUpInStepWithTheEntries)
{
    std::mt19937 random(8311);
    TChatNameList list;
    TChatNameList::TEntries reference;
    std::uniform_int_distribution<int> step(0, 9);
    for (int index = 0; index < 600; ++index)
    {
        const QString name = randomNames(random, 1).front() + QStringLiteral("n");
        switch (step(random))
        {
        case 0:
        {
            // A list handed over whole keeps its order, even a name twice, until the next add.
            TChatNameList::TEntries given = reference;
            std::shuffle(given.begin(), given.end(), random);
            if (!given.empty())
            {
                given.push_back(given.front());
            }
            list.replace(given);
            reference = given;
            break;
        }
        case 1:
        case 2:
        case 3:
        {
            const auto same = entryOf(reference, name);
            const bool listed = same != reference.end();
            if (listed)
            {
                reference.erase(same);
            }
            EXPECT_EQ(list.remove(name), listed);
            break;
        }
        default:
        {
            const bool persistent = index % 2 == 0;
            addInTurn(reference, name, persistent);
            list.add(name, persistent);
            break;
        }
        }
        ASSERT_EQ(list.entries(), reference) << "step " << index;
        const QString probe = randomNames(random, 1).front() + QStringLiteral("N");
        const bool listed = std::any_of(reference.begin(), reference.end(),
                                        [&](const TChatNameList::TEntry& Entry)
                                        { return Entry.name.compare(probe, Qt::CaseInsensitive) == 0; });
        ASSERT_EQ(list.contains(probe), listed) << "step " << index;
    }
}

TEST(ChatNameListTest, AHundredThousandNamesLoadInOnePassAndAreLookedUpAtOnce)
{
    constexpr int Names = 100000;
    QStringList stored;
    stored.reserve(Names);
    for (int index = 0; index < Names; ++index)
    {
        // Every tenth name comes again in capitals, in reverse order so that nothing is sorted.
        const int number = Names - index;
        stored << (index % 10 == 9 ? QStringLiteral("PLAYER %1").arg(number + 9)
                                   : QStringLiteral("Player %1").arg(number));
    }
    TChatNameList list;
    list.load(stored);
    const double bound = 2.0 * Names + 2.0 * Names * std::log2(double(Names));
    EXPECT_LE(double(list.workOfLastStep()), bound) << "a pass over the list per name";

    ASSERT_EQ(list.entries().size(), std::size_t(Names - Names / 10));
    EXPECT_TRUE(std::is_sorted(list.entries().begin(), list.entries().end(),
                               [](const TChatNameList::TEntry& Left, const TChatNameList::TEntry& Right)
                               { return Left.name.toLower() < Right.name.toLower(); }));
    struct TProbe
    {
        const char* name;
        bool listed;
    };
    // Names near both ends of the order and names that are not there, which a walk over the list
    // would reach only at its end.
    const TProbe probes[] = {
        {"player 100000", true},
        {"pLAYER 99999", true},
        {"player 100001", false},
        {"zed", false},
    };
    // The key and the names that share its bucket, a handful in a table that holds no more names
    // than buckets, however its seed spreads them; a walk over the list compares tens of thousands.
    constexpr std::size_t LookUpBound = 1 + 16;
    for (const TProbe& probe : probes)
    {
        EXPECT_EQ(list.contains(QString::fromUtf8(probe.name)), probe.listed) << probe.name;
        EXPECT_LE(list.workOfLastLookUp(), LookUpBound)
            << probe.name << ": one key and the names of its bucket, not a pass over the list";
        if (probe.listed)
        {
            EXPECT_GE(list.workOfLastLookUp(), std::size_t{2}) << probe.name << ": found by a comparison";
        }
    }

    list.add(QStringLiteral("Newcomer"), false);
    EXPECT_LE(double(list.workOfLastStep()), 4.0 + 2.0 * std::ceil(std::log2(double(Names))))
        << "a new name is put in its place, not sorted in with the whole list";
    EXPECT_TRUE(list.contains(QStringLiteral("NEWCOMER")));
    EXPECT_LE(list.workOfLastLookUp(), LookUpBound) << "a name added later is looked up at once too";
}

} // namespace
