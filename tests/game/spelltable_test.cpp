/*
 * Tests getSpellTable, a map from spell id to record. It checks the table's size and key range,
 * that each record's id equals its key, and that every call returns the same object. It then pins
 * chosen values and the way display names are formed as text ids from the spell words.
 */
#include "game/spelltable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using quelm::game::getSpellTable;

TEST(SpellTableTest, HoldsTheSpellsOfTheGame)
{
    const auto& Table = getSpellTable();
    // 136 entries span keys 1 to 178 with gaps, some of which are listed below.
    EXPECT_EQ(Table.size(), 136u);
    EXPECT_EQ(Table.begin()->first, 1);
    EXPECT_EQ(Table.rbegin()->first, 178);
    for (const int Absent : {34, 35, 37, 40, 41, 179})
    {
        EXPECT_EQ(Table.count(quint8(Absent)), 0u) << Absent;
    }
    for (const auto& [ID, Record] : Table)
    {
        EXPECT_EQ(Record.id, ID);
    }
    // Same address each time, so the table is built once and handed out by reference.
    EXPECT_EQ(&Table, &getSpellTable());
}

TEST(SpellTableTest, SpellValuesAsListed)
{
    const auto& Table = getSpellTable();
    // Picks the record with the largest cooldown; with ties, max_element returns the first.
    const auto& Longest = *std::max_element(Table.begin(), Table.end(),
                                            [](const auto& First, const auto& Second)
                                            { return First.second.cooldown < Second.second.cooldown; });
    EXPECT_EQ(Longest.first, 158);
    EXPECT_EQ(Longest.second.cooldown, 600000);

    std::set<quint8> SpecialSpells;
    std::set<int> Icons;
    for (const auto& [ID, Record] : Table)
    {
        // Exactly spells 149 to 153 have secondGroup 4, and each has a second group cooldown of
        // 8000.
        if (Record.secondGroup == 4)
        {
            SpecialSpells.insert(ID);
            EXPECT_EQ(Record.secondGroupCooldown, 8000);
        }
        Icons.insert(Record.icon);
    }
    EXPECT_EQ(SpecialSpells, (std::set<quint8>{149, 150, 151, 152, 153}));
    std::set<int> ExpectedIcons;
    // The icons used cover 0 to 137, except 4 and 130.
    for (int Icon = 0; Icon <= 137; ++Icon)
    {
        if (Icon != 4 && Icon != 130)
        {
            ExpectedIcons.insert(Icon);
        }
    }
    EXPECT_EQ(Icons, ExpectedIcons);

    // Spell 24 is a sample record whose fields are all pinned, including the single-letter ones.
    const auto& Spell24 = Table.at(24);
    EXPECT_EQ(Spell24.words, "tarun dorn ora pyre");
    EXPECT_EQ(Spell24.group, 1);
    EXPECT_EQ(Spell24.icon, 48);
    EXPECT_EQ(Spell24.a, 8000);
    EXPECT_EQ(Spell24.b, 1);
    EXPECT_EQ(Spell24.c, 60);
    EXPECT_EQ(Spell24.d, 1);
    EXPECT_EQ(Spell24.e, 8);
    EXPECT_EQ(Spell24.f, 1100);
    EXPECT_EQ(Spell24.g, 0);
    EXPECT_EQ(Spell24.cooldown, 40000);
    EXPECT_EQ(Spell24.groupCooldown, 4000);
}

// Without a loaded catalogue a translation is its text id, which shows how the ids are formed.
TEST(SpellTableTest, NamesAreTranslatedFromTheWords)
{
    struct TCase
    {
        quint8 id;
        const char* words;
        const char* nameTextID;
    };
    // The text id is "spell_name_" plus the words with spaces made underscores; a placeholder in
    // braces is dropped for ids 9 and 81 but kept for id 20.
    const TCase Cases[] = {
        {1, "velna", "spell_name_velna"},
        {9, "olsar tam {0:-creature}", "spell_name_olsar_tam"},
        {20, "sibel {0:-name}", "spell_name_sibel_{0:-name}"},
        {81, "hosel ven {0:-up|down}", "spell_name_hosel_ven"},
        {178, "tarun novil pyre ven", "spell_name_tarun_novil_pyre_ven"},
    };
    for (const TCase& Case : Cases)
    {
        const auto& Record = getSpellTable().at(Case.id);
        // The words are compared as Latin-1 text.
        EXPECT_EQ(Record.words, QString::fromLatin1(Case.words));
        EXPECT_EQ(Record.name, QString::fromLatin1(Case.nameTextID));
    }
}
