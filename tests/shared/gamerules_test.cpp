/*
 * Checks the shared game-rule helpers against fixed tables of inputs and answers: experience per
 * level, facing after a move, the number read from a client version string, the operating system
 * id, and the capitalising of words. Each table loop streams its input into the failure message,
 * so a failing row can be told apart from the others.
 */
#include "shared/capitalizewords.h"
#include "shared/gamerules.h"

#include <QtCore/QSysInfo>

#include <gtest/gtest.h>

TEST(GameRulesTest, ExperienceForLevel)
{
    // Level 0 is expected to give 0 just as level 1 does. The top 16-bit level gives a value far
    // beyond 32 bits, which only the 64-bit result type can hold.
    const std::pair<std::uint16_t, std::uint64_t> cases[] = {
        {1, 0},    {2, 100},  {3, 200},   {4, 400},        {5, 800}, {6, 1500},
        {7, 2600}, {8, 4200}, {10, 9300}, {100, 15694800}, {0, 0},   {65535, 4690605401701800ull},
    };
    for (const auto& [level, experience] : cases)
    {
        EXPECT_EQ(shared::experienceForLevel(level), experience) << level;
    }
}

TEST(GameRulesTest, FacingAfterAMove)
{
    // Indexed by move, 0 to 12. The -1 marks the one move that keeps whatever facing is current,
    // so its expected value is taken from current instead.
    const int expected[] = {0, 1, 1, 1, 2, 3, 3, 3, -1, 0, 1, 2, 3};
    for (int move = 0; move <= 12; ++move)
    {
        for (int current = 0; current < 4; ++current)
        {
            const int facing = expected[move] < 0 ? current : expected[move];
            EXPECT_EQ(shared::facingForMoveDirection(current, move), facing) << move << " " << current;
        }
    }
    // Moves outside 0 to 12, above or below, leave the facing unchanged.
    EXPECT_EQ(shared::facingForMoveDirection(2, 13), 2);
    EXPECT_EQ(shared::facingForMoveDirection(1, -1), 1);
}

TEST(GameRulesTest, ClientVersionNumberKeepsTheFirstFourDigits)
{
    // Only digits count, and at most four of them are kept. For example, 1.2.3.4.5 gives 1234, the
    // leading zeros vanish in 0.0.9, and eleven nines stop at 9999 instead of overflowing an int.
    const std::pair<const char*, int> cases[] = {
        {"11.10", 1110}, {"1.2.3.4.5", 1234}, {"letters", 0},        {"", 0},
        {"v12", 12},     {"0.0.9", 9},        {"99999999999", 9999},
    };
    for (const auto& [text, number] : cases)
    {
        EXPECT_EQ(shared::clientVersionNumber(QString::fromLatin1(text)), number) << text;
    }
}

TEST(GameRulesTest, OperatingSystemIdOnThisPlatform)
{
    // The expected id is 3 on a Linux kernel and 0 on any other kernel.
    EXPECT_EQ(shared::operatingSystemId(), QSysInfo::kernelType() == QLatin1String("linux") ? 3 : 0);
}

TEST(CapitalizeWordsTest, UpperCasesOnlyFirstLettersAndKeepsSpaces)
{
    // Only a letter at the start or after a space is raised. A tab does not start a word, a word
    // starting with a digit is left alone, and the rest of each word keeps its case.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("  dragon lord "), QStringLiteral("  Dragon Lord ")},
        {QStringLiteral("mcDonald"), QStringLiteral("McDonald")},
        {QStringLiteral("ORC"), QStringLiteral("ORC")},
        {QStringLiteral(" "), QStringLiteral(" ")},
        {QString::fromUtf8("\xc3\xa9lan 2nd"), QString::fromUtf8("\xc3\x89lan 2nd")},
        {QStringLiteral("a\tb c"), QStringLiteral("A\tb C")},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(shared::capitalizeWords(text), expected) << text.toStdString();
    }
}

// A creature keeps its name and the capitalised one: a name already capitalised is held once.
TEST(CapitalizeWordsTest, ATextAlreadyCapitalisedSharesItsStorage)
{
    // Twenty repeats give a 240-character text in which every word already starts with a capital,
    // so nothing needs changing.
    const QString name = QString(QStringLiteral("Test Knight ")).repeated(20);
    EXPECT_TRUE(shared::capitalizeWords(name).isSharedWith(name));
    const QString monster = QStringLiteral("dragon lord");
    EXPECT_FALSE(shared::capitalizeWords(monster).isSharedWith(monster));
}
