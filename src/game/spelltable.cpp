/*
 * Holds the compiled-in spell table as constexpr rows, checks their shape at compile time and
 * turns them into the map that getSpellTable returns. Static asserts reject a table whose row
 * count, id order, icons, groups or value b break their rules, so a bad edit fails the build.
 * buildSpellTable copies each row into a TSpellRecord and looks up the translated name through a
 * text id derived from the words. getSpellTable builds the map on its first call and returns that
 * same map to every later caller.
 */
#include "game/spelltable.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <string_view>

namespace quelm::game
{

namespace
{

// A literal-friendly twin of TSpellRecord that holds the words as a C string, so the whole table
// can be constexpr; rows are initialised by position, so the field order here is the column order
// of every row.
struct TSpellTableRow
{
    // Strictly ascending from row to row, as idsAscend checks; as a quint8, an id stays within 0
    // to 255.
    quint8 id;
    // Points at a string literal; a parameter pattern, if present, starts after a space and an
    // opening brace.
    const char* words;
    // Must be 1, 2 or 3, as groupsAreConsistent checks.
    quint8 group;
    // Either 0 or 4; any other value fails groupsAreConsistent.
    quint8 secondGroup;
    // No two rows share an icon, as iconsAreUnique checks.
    quint8 icon;
    qint32 a;
    // Checked against the words by valueBFollowsTheWords.
    qint32 b;
    qint32 c;
    quint8 d;
    quint8 e;
    qint32 f;
    qint32 g;
    qint64 cooldown;
    qint64 groupCooldown;
    // Exactly 8000 when secondGroup is 4 and 0 otherwise; groupsAreConsistent enforces the
    // pairing.
    qint64 secondGroupCooldown;
};

// clang-format off
constexpr TSpellTableRow SpellTableRows[] = {
    {1, "velna", 2, 0, 5, 0, 1, 8, 0, 28, 20, 0, 1000, 1000, 0},
    {2, "velna dorn", 2, 0, 6, 350, 1, 20, 0, 28, 70, 0, 1000, 1000, 0},
    {3, "velna sela", 2, 0, 0, 1000, 1, 30, 0, 24, 160, 0, 1000, 1000, 0},
    {4, "adsun dorn", 3, 0, 73, 600, 2, 15, 0, 16, 120, 2, 2000, 2000, 0},
    {5, "adsun sela", 3, 0, 61, 1500, 2, 24, 0, 16, 400, 3, 2000, 2000, 0},
    {6, "mirok ven", 3, 0, 100, 600, 1, 14, 1, 30, 60, 0, 2000, 2000, 0},
    {7, "adrak pik zul", 3, 0, 72, 500, 2, 15, 0, 24, 120, 1, 2000, 2000, 0},
    {8, "adrak zul", 3, 0, 76, 1500, 2, 25, 0, 24, 350, 2, 2000, 2000, 0},
    {9, "olsar tam {0:-creature}", 3, 0, 117, 2000, 1, 25, 0, 24, 0, 0, 2000, 2000, 0},
    {10, "olsar ril", 3, 0, 116, 100, 1, 8, 0, 30, 20, 0, 2000, 2000, 0},
    {11, "olsar dorn ril", 3, 0, 115, 500, 1, 13, 0, 30, 60, 0, 2000, 2000, 0},
    {12, "adwin nao", 3, 0, 89, 800, 2, 16, 0, 16, 200, 3, 2000, 2000, 0},
    {13, "tarun zul ven", 1, 0, 42, 2500, 1, 38, 0, 8, 170, 0, 8000, 2000, 0},
    {14, "adhel ulo", 3, 0, 90, 1300, 2, 27, 0, 16, 600, 3, 2000, 2000, 0},
    {15, "adrak pyre", 3, 0, 78, 1600, 2, 27, 1, 8, 460, 3, 2000, 2000, 0},
    {16, "adrak ora pyre", 3, 0, 77, 1200, 2, 30, 0, 8, 530, 3, 2000, 2000, 0},
    {17, "adhel ora pyre", 3, 0, 81, 1500, 2, 27, 0, 24, 600, 4, 2000, 2000, 0},
    {18, "adhel ora ven", 3, 0, 82, 1800, 2, 31, 0, 24, 570, 4, 2000, 2000, 0},
    {19, "tarun pyre ven", 1, 0, 43, 850, 1, 18, 0, 8, 25, 0, 4000, 2000, 0},
    {20, "sibel {0:-name}", 3, 0, 113, 80, 1, 8, 0, 30, 20, 0, 2000, 2000, 0},
    {21, "adrak dorn nexa", 3, 0, 63, 3000, 2, 45, 0, 8, 985, 5, 2000, 2000, 0},
    {22, "tarun zul ril", 1, 0, 40, 1000, 1, 23, 0, 8, 40, 0, 4000, 2000, 0},
    {23, "tarun dorn zul ril", 1, 0, 41, 1800, 1, 29, 0, 8, 110, 0, 6000, 2000, 0},
    {24, "tarun dorn ora pyre", 1, 0, 48, 8000, 1, 60, 1, 8, 1100, 0, 40000, 4000, 0},
    {25, "adhel serk pyre", 3, 0, 80, 500, 2, 15, 0, 24, 240, 1, 2000, 2000, 0},
    {26, "adhel serk tox", 3, 0, 68, 300, 2, 14, 0, 24, 200, 1, 2000, 2000, 0},
    {27, "adhel serk zul", 3, 0, 84, 700, 2, 18, 0, 24, 320, 2, 2000, 2000, 0},
    {28, "adhel ora serk pyre", 3, 0, 79, 2000, 2, 33, 0, 24, 780, 4, 2000, 2000, 0},
    {29, "purem tox", 2, 0, 9, 150, 1, 10, 0, 30, 30, 0, 6000, 1000, 0},
    {30, "adfen serk", 3, 0, 86, 700, 2, 17, 0, 28, 120, 2, 2000, 2000, 0},
    {31, "adlor tox", 3, 0, 88, 600, 2, 15, 0, 16, 200, 1, 2000, 2000, 0},
    {32, "adhel ora serk tox", 3, 0, 67, 1600, 2, 29, 0, 24, 640, 3, 2000, 2000, 0},
    {33, "adhel ora serk zul", 3, 0, 83, 2500, 2, 41, 0, 24, 1000, 5, 2000, 2000, 0},
    {36, "velna dorn hol", 2, 0, 59, 8000, 1, 60, 1, 4, 210, 0, 1000, 1000, 0},
    {38, "olsar tam ulo {0:-creature}", 3, 0, 99, 1000, 1, 23, 0, 24, 100, 0, 2000, 2000, 0},
    {39, "mirok dorn ven", 3, 0, 101, 1300, 1, 20, 1, 24, 100, 0, 2000, 2000, 0},
    {42, "tarun bra", 3, 0, 98, 300, 1, 14, 0, 16, 120, 1, 2000, 2000, 0},
    {43, "tarun dorn brisk ven", 1, 0, 45, 7500, 1, 40, 1, 16, 170, 0, 8000, 2000, 0},
    {44, "garot sela", 3, 0, 123, 450, 1, 14, 0, 24, 50, 0, 2000, 2000, 0},
    {45, "vemil vey", 3, 0, 93, 2000, 1, 35, 0, 24, 440, 0, 2000, 2000, 0},
    {48, "tarun kin tox", 3, 0, 110, 700, 1, 16, 0, 4, 130, 2, 2000, 2000, 0},
    {49, "tarun kin pyre", 3, 0, 108, 1000, 1, 25, 0, 4, 290, 3, 2000, 2000, 0},
    {50, "adhel tam pyre", 3, 0, 66, 1800, 2, 27, 1, 24, 420, 3, 2000, 2000, 0},
    {51, "tarun kin", 3, 0, 105, 450, 1, 13, 0, 4, 100, 1, 2000, 2000, 0},
    {54, "adlor fal", 3, 0, 70, 1900, 2, 54, 1, 16, 1400, 3, 2000, 2000, 0},
    {55, "adhel ora zul", 3, 0, 85, 2300, 2, 37, 1, 8, 880, 5, 2000, 2000, 0},
    {56, "tarun dorn ora hald", 1, 0, 47, 6000, 1, 55, 1, 16, 700, 0, 40000, 4000, 0},
    {57, "kresh dorn kin", 1, 0, 58, 10000, 1, 90, 1, 4, 55, 0, 8000, 2000, 0},
    {59, "kresh pik", 1, 0, 19, 4000, 1, 70, 1, 2, 200, 0, 6000, 2000, 0},
    {61, "kresh rak", 1, 0, 22, 1000, 1, 16, 1, 2, 30, 0, 6000, 2000, 0},
    {62, "kresh dorn rak", 1, 0, 23, 20000, 1, 110, 1, 2, 300, 0, 30000, 4000, 0},
    {75, "olsar zul ril", 3, 0, 114, 1600, 1, 26, 1, 24, 140, 0, 2000, 2000, 0},
    {76, "hosel hald", 3, 0, 104, 200, 1, 9, 1, 30, 20, 0, 2000, 2000, 0},
    {77, "adrak hald", 3, 0, 65, 1400, 2, 24, 0, 24, 350, 2, 2000, 2000, 0},
    {78, "adfen hald", 3, 0, 87, 900, 2, 21, 1, 28, 200, 3, 2000, 2000, 0},
    {79, "tarun kin nexa", 3, 0, 106, 750, 1, 17, 1, 4, 140, 2, 2000, 2000, 0},
    {80, "kresh", 1, 0, 20, 2500, 1, 35, 1, 2, 115, 0, 4000, 2000, 0},
    {81, "hosel ven {0:-up|down}", 3, 0, 124, 500, 1, 12, 1, 30, 50, 0, 2000, 2000, 0},
    {82, "velna dorn ora tam", 2, 0, 8, 2200, 1, 36, 1, 16, 150, 0, 2000, 1000, 0},
    {83, "adlor nexa", 3, 0, 92, 1200, 2, 27, 1, 24, 600, 5, 2000, 2000, 0},
    {84, "velna nao {0:-name}", 2, 0, 7, 800, 1, 18, 1, 16, 140, 0, 1000, 1000, 0},
    {86, "adhel serk hald", 3, 0, 71, 2100, 2, 32, 1, 8, 750, 5, 2000, 2000, 0},
    {87, "kresh nexa", 1, 0, 37, 800, 1, 16, 1, 8, 20, 0, 2000, 2000, 0},
    {88, "kresh zul", 1, 0, 28, 800, 1, 12, 1, 24, 20, 0, 2000, 2000, 0},
    {89, "kresh pyre", 1, 0, 25, 800, 1, 14, 1, 24, 20, 0, 2000, 2000, 0},
    {90, "purem ulo", 3, 0, 94, 1600, 1, 26, 1, 4, 200, 0, 2000, 2000, 0},
    {91, "adhel ora tox", 3, 0, 69, 1000, 2, 25, 1, 16, 520, 2, 2000, 2000, 0},
    {92, "brond zul", 3, 0, 102, 2000, 1, 41, 1, 8, 80, 0, 2000, 2000, 0},
    {93, "brond tam", 3, 0, 96, 2000, 1, 20, 1, 2, 30, 0, 2000, 2000, 0},
    {94, "adhel serk sela", 3, 0, 60, 2000, 2, 27, 1, 16, 600, 5, 2000, 2000, 0},
    {95, "tarun kin zul", 3, 0, 107, 2000, 1, 59, 1, 4, 700, 4, 2000, 2000, 0},
    {105, "kresh dorn", 1, 0, 21, 7500, 1, 90, 1, 2, 340, 0, 6000, 2000, 0},
    {106, "kresh ora", 1, 0, 24, 1500, 1, 33, 1, 2, 160, 0, 8000, 2000, 0},
    {107, "kresh ven", 1, 0, 18, 1500, 1, 28, 1, 2, 40, 0, 6000, 2000, 0},
    {108, "tarun kin ven", 3, 0, 111, 800, 1, 24, 1, 4, 160, 3, 2000, 2000, 0},
    {109, "tarun kin serk", 3, 0, 109, 850, 1, 33, 1, 4, 180, 3, 2000, 2000, 0},
    {110, "brond kin", 3, 0, 103, 2000, 1, 45, 1, 4, 350, 3, 2000, 2000, 0},
    {111, "kresh kin", 1, 0, 17, 1100, 1, 23, 1, 4, 25, 0, 2000, 2000, 0},
    {112, "kresh brisk", 1, 0, 31, 800, 1, 15, 1, 24, 20, 0, 2000, 2000, 0},
    {113, "kresh hald", 1, 0, 34, 800, 1, 13, 1, 24, 20, 0, 2000, 2000, 0},
    {114, "adrak brisk", 3, 0, 74, 1700, 2, 28, 1, 16, 460, 3, 2000, 2000, 0},
    {115, "adrak ora brisk", 3, 0, 91, 1200, 2, 30, 0, 16, 530, 3, 2000, 2000, 0},
    {116, "adrak ora hald", 3, 0, 64, 1100, 2, 28, 1, 16, 430, 3, 2000, 2000, 0},
    {117, "adrak ora zul", 3, 0, 62, 1100, 2, 28, 1, 8, 430, 3, 2000, 2000, 0},
    {118, "tarun dorn ora brisk", 1, 0, 49, 8000, 1, 60, 1, 16, 1050, 0, 40000, 4000, 0},
    {119, "tarun dorn ora zul", 1, 0, 51, 6000, 1, 55, 1, 8, 600, 0, 40000, 4000, 0},
    {120, "tarun hald ven", 1, 0, 46, 2500, 1, 38, 0, 16, 210, 0, 4000, 2000, 0},
    {121, "tarun brisk ven", 1, 0, 44, 850, 1, 18, 0, 16, 25, 0, 4000, 2000, 0},
    {122, "kresh hol", 1, 0, 38, 1800, 1, 40, 1, 4, 20, 0, 2000, 2000, 0},
    {123, "velna rak", 2, 0, 2, 0, 1, 8, 0, 2, 40, 0, 1000, 1000, 0},
    {124, "tarun ora hol", 1, 0, 39, 3000, 1, 50, 1, 4, 160, 0, 4000, 2000, 0},
    {125, "velna hol", 2, 0, 1, 3000, 1, 35, 0, 4, 160, 0, 1000, 1000, 0},
    {126, "fardu ora nao", 3, 0, 119, 4000, 1, 32, 1, 2, 0, 0, 2000, 2000, 0},
    {127, "garot ora nao", 3, 0, 122, 4000, 1, 32, 1, 4, 0, 0, 2000, 2000, 0},
    {128, "renal ora nao", 3, 0, 125, 4000, 1, 32, 1, 16, 0, 0, 2000, 2000, 0},
    {129, "morsk ora nao", 3, 0, 112, 4000, 1, 32, 1, 8, 0, 0, 2000, 2000, 0},
    {130, "adrak hol", 3, 0, 75, 1600, 2, 27, 1, 4, 300, 3, 2000, 2000, 0},
    {131, "mirok kroni ven", 3, 0, 97, 1300, 1, 25, 1, 2, 100, 0, 2000, 2000, 0},
    {132, "garot kroni", 3, 0, 121, 6000, 1, 55, 1, 2, 200, 0, 2000, 2000, 0},
    {133, "fardu kroni", 3, 0, 95, 8000, 1, 60, 1, 2, 290, 0, 2000, 2000, 0},
    {134, "garot kroni hol", 3, 0, 118, 6000, 1, 55, 1, 4, 400, 0, 2000, 2000, 0},
    {135, "fardu kroni hol", 3, 0, 120, 8000, 1, 60, 1, 4, 450, 0, 2000, 2000, 0},
    {138, "morsk pyre", 1, 0, 54, 1500, 1, 26, 1, 8, 30, 0, 30000, 2000, 0},
    {139, "morsk nexa", 1, 0, 53, 6000, 1, 75, 1, 8, 30, 0, 50000, 2000, 0},
    {140, "morsk zul", 1, 0, 55, 2500, 1, 34, 1, 8, 30, 0, 30000, 2000, 0},
    {141, "morsk dun", 1, 0, 56, 2500, 1, 40, 1, 2, 30, 0, 30000, 2000, 0},
    {142, "morsk tox", 1, 0, 57, 6000, 1, 50, 1, 16, 30, 0, 40000, 2000, 0},
    {143, "morsk hol", 1, 0, 52, 7500, 1, 70, 1, 4, 30, 0, 40000, 2000, 0},
    {144, "purem dun", 2, 0, 11, 2500, 1, 45, 1, 18, 30, 0, 6000, 1000, 0},
    {145, "purem pyre", 2, 0, 12, 2000, 1, 30, 1, 16, 30, 0, 6000, 1000, 0},
    {146, "purem zul", 2, 0, 13, 1000, 1, 22, 1, 16, 30, 0, 6000, 1000, 0},
    {147, "purem nexa", 2, 0, 10, 6000, 1, 80, 1, 4, 40, 0, 6000, 1000, 0},
    {148, "kresh wyr rak", 1, 0, 16, 800, 1, 16, 1, 16, 20, 0, 2000, 2000, 0},
    {149, "kresh ilm zul", 1, 4, 50, 5000, 1, 55, 1, 8, 60, 0, 8000, 2000, 8000},
    {150, "kresh dorn pyre", 1, 4, 26, 6000, 1, 70, 1, 8, 60, 0, 8000, 2000, 8000},
    {151, "kresh dorn zul", 1, 4, 29, 7500, 1, 80, 1, 8, 60, 0, 8000, 2000, 8000},
    {152, "kresh dorn brisk", 1, 4, 32, 6000, 1, 80, 1, 16, 60, 0, 8000, 2000, 8000},
    {153, "kresh dorn hald", 1, 4, 35, 6000, 1, 70, 1, 16, 60, 0, 8000, 2000, 8000},
    {154, "kresh tor pyre", 1, 0, 27, 15000, 1, 90, 1, 8, 100, 0, 30000, 4000, 0},
    {155, "kresh tor zul", 1, 0, 30, 15000, 1, 100, 1, 8, 100, 0, 30000, 4000, 0},
    {156, "kresh tor brisk", 1, 0, 33, 15000, 1, 100, 1, 16, 100, 0, 30000, 4000, 0},
    {157, "kresh tor hald", 1, 0, 36, 15000, 1, 90, 1, 16, 100, 0, 30000, 4000, 0},
    {158, "velna dorn rak", 2, 0, 3, 6000, 1, 80, 1, 2, 200, 0, 600000, 1000, 0},
    {159, "renal", 2, 0, 14, 4000, 1, 50, 1, 6, 75, 0, 60000, 1000, 0},
    {160, "renal dorn", 2, 0, 15, 10000, 1, 100, 1, 6, 165, 0, 60000, 1000, 0},
    {166, "velna ket", 2, 0, 127, 0, 1, 1, 0, 0, 5, 0, 1000, 1000, 0},
    {167, "tarun ket pyre ven", 1, 0, 128, 0, 1, 1, 0, 0, 5, 0, 4000, 2000, 0},
    {168, "adrak ket pik zul", 3, 0, 129, 0, 2, 1, 0, 0, 5, 0, 2000, 2000, 0},
    {169, "kresh pik pyre", 1, 0, 126, 0, 1, 8, 0, 24, 6, 0, 2000, 2000, 0},
    {172, "kresh novil hald", 1, 0, 136, 0, 1, 1, 0, 16, 6, 0, 2000, 2000, 0},
    {173, "tarun novil brisk ven", 1, 0, 135, 0, 1, 1, 0, 16, 8, 0, 4000, 2000, 0},
    {174, "velna novil", 2, 0, 133, 0, 1, 1, 0, 28, 6, 0, 1000, 1000, 0},
    {175, "velna novil rak", 2, 0, 134, 0, 1, 1, 0, 2, 10, 0, 1000, 1000, 0},
    {176, "tarun novil kin", 3, 0, 137, 0, 1, 1, 0, 4, 10, 1, 2000, 2000, 0},
    {177, "kresh novil zul", 1, 0, 132, 0, 1, 1, 0, 8, 6, 0, 2000, 2000, 0},
    {178, "tarun novil pyre ven", 1, 0, 131, 0, 1, 1, 0, 8, 8, 0, 4000, 2000, 0},
};
// clang-format on

constexpr std::size_t SpellCount = sizeof(SpellTableRows) / sizeof(SpellTableRows[0]);

// Uses >= rather than >, so a repeated id fails as well as a step backwards; without this check, a
// duplicate would vanish, since Table.emplace keeps the first entry for a key.
constexpr bool idsAscend()
{
    // Starts at index 1 so that each row is compared with the one before it; a table of one row
    // passes trivially.
    for (std::size_t Index = 1; Index < SpellCount; ++Index)
    {
        if (SpellTableRows[Index - 1].id >= SpellTableRows[Index].id)
        {
            return false;
        }
    }
    return true;
}

// Compares every pair of rows once: for 136 rows that is 136 × 135 / 2 = 9180 comparisons, all
// done by the compiler.
constexpr bool iconsAreUnique()
{
    for (std::size_t First = 0; First < SpellCount; ++First)
    {
        for (std::size_t Second = First + 1; Second < SpellCount; ++Second)
        {
            if (SpellTableRows[First].icon == SpellTableRows[Second].icon)
            {
                return false;
            }
        }
    }
    return true;
}

// For example, row 149 with secondGroup 4 and second-group cooldown 8000 passes, as does a row
// with 0 and 0; secondGroup 4 with cooldown 0, or a secondGroup of 2, fails.
constexpr bool groupsAreConsistent()
{
    for (const TSpellTableRow& Row : SpellTableRows)
    {
        const bool HasSpecialGroup = Row.secondGroup == 4;
        if (Row.group < 1 || Row.group > 3 || (Row.secondGroup != 0 && !HasSpecialGroup) ||
            Row.secondGroupCooldown != (HasSpecialGroup ? 8000 : 0))
        {
            return false;
        }
    }
    return true;
}

// Value B is 2 exactly for the spells whose words begin with "ad".
constexpr bool valueBFollowsTheWords()
{
    for (const TSpellTableRow& Row : SpellTableRows)
    {
        // substr(0, 2) cannot throw here because position 0 lies within any string, and words
        // shorter than two characters simply compare unequal; for example, "adsun dorn" needs b 2
        // and "velna" needs b 1.
        const bool BeginsWithAd = std::string_view(Row.words).substr(0, 2) == "ad";
        if (Row.b != (BeginsWithAd ? 2 : 1))
        {
            return false;
        }
    }
    return true;
}

// Adding or removing a row must update this count, which also catches a row lost by accident.
static_assert(SpellCount == 136, "the game knows 136 spells");
static_assert(idsAscend(), "spell ids are unique and listed in ascending order");
static_assert(iconsAreUnique(), "every spell has its own icon");
static_assert(groupsAreConsistent(), "spell groups and second-group cooldowns disagree");
static_assert(valueBFollowsTheWords(), "value B disagrees with the spell words");

// "spell_name_" and the words without their parameter pattern, spaces as underscores. Spell 20 keeps
// its pattern in the text id.
QByteArray nameTextID(const TSpellTableRow& Row)
{
    constexpr quint8 SpellWithPatternInTextID = 20;
    std::string_view Words(Row.words);
    // For example, "olsar tam {0:-creature}" (spell 9) has " {" at index 9 and yields
    // "spell_name_olsar_tam"; words without a pattern, such as "velna dorn", are kept whole.
    const std::size_t Pattern = Words.find(" {");
    // Spell 20, "sibel {0:-name}", skips the cut and yields "spell_name_sibel_{0:-name}".
    if (Pattern != std::string_view::npos && Row.id != SpellWithPatternInTextID)
    {
        Words = Words.substr(0, Pattern);
    }
    QByteArray TextID("spell_name_");
    // Appends with an explicit length, since after the cut the view's data still runs on past its
    // end into the literal.
    TextID.append(Words.data(), int(Words.size()));
    // Replaces every space in place; the patterns contain none, so only the breaks between words
    // change.
    return TextID.replace(' ', '_');
}

// Builds a fresh map on each call; getSpellTable calls it only once.
std::map<quint8, TSpellRecord> buildSpellTable()
{
    std::map<quint8, TSpellRecord> Table;
    for (const TSpellTableRow& Row : SpellTableRows)
    {
        TSpellRecord Record;
        Record.id = Row.id;
        // Translates through the text id at build time, so a translator installed after the first
        // getSpellTable call leaves the names as they were; the temporary QByteArray lives until
        // the end of this statement, which covers the qtTrId call.
        Record.name = qtTrId(nameTextID(Row).constData());
        // Copies the words byte for byte as Latin-1, braces included.
        Record.words = QString::fromLatin1(Row.words);
        Record.group = Row.group;
        Record.secondGroup = Row.secondGroup;
        Record.icon = Row.icon;
        Record.a = Row.a;
        Record.b = Row.b;
        Record.c = Row.c;
        Record.d = Row.d;
        Record.e = Row.e;
        Record.f = Row.f;
        Record.g = Row.g;
        Record.cooldown = Row.cooldown;
        Record.groupCooldown = Row.groupCooldown;
        Record.secondGroupCooldown = Row.secondGroupCooldown;
        // Moves the record in; ids are unique by idsAscend, so every row lands and the map holds
        // 136 entries.
        Table.emplace(Row.id, std::move(Record));
    }
    return Table;
}

} // namespace

// Returns a reference to the one shared map, valid for the rest of the program run.
const std::map<quint8, TSpellRecord>& getSpellTable()
{
    // Built on the first call only; under the C++ rules for function-local statics, concurrent
    // first calls wait for that one build.
    static const std::map<quint8, TSpellRecord> Table = buildSpellTable();
    return Table;
}

} // namespace quelm::game
