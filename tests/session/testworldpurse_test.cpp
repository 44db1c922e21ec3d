// The test world's one purse: which gold pays first, and that a purse too light takes nothing.
#include "testworld/testworldpurse.h"

#include <gtest/gtest.h>

namespace
{

using quelm::testworld::TTestWorldPurse;

// Each case starts from a new purse with StartBankGold in the bank and 40 carried coins, so each
// expected column is measured against those two amounts.
TEST(TestWorldPurse, PaysFromTheChosenSideFirstAndTakesNothingWhenTooLight)
{
    using EFirst = TTestWorldPurse::EPayFirst;
    struct TCase
    {
        const char* name;
        std::uint64_t amount;
        EFirst first;
        bool paid;
        std::uint64_t bankAfter;
        // For example, paying 100 carried-first takes all 40 coins and the other 60 from the bank.
        std::uint64_t coinsTaken;
    };
    constexpr std::uint64_t Bank = TTestWorldPurse::StartBankGold;
    // Bank + 40 spends every piece from both sides. Bank + 41 is one piece over, so it must leave
    // the bank at Bank and take no coins.
    const TCase Cases[] = {
        {"carried first, within the coins", 30, EFirst::Carried, true, Bank, 30},
        {"carried first, the rest from the bank", 100, EFirst::Carried, true, Bank - 60, 40},
        {"bank first, within the bank", 100, EFirst::Bank, true, Bank - 100, 0},
        {"bank first, the rest from the coins", Bank + 15, EFirst::Bank, true, 0, 15},
        {"all of it", Bank + 40, EFirst::Carried, true, 0, 40},
        {"one piece more than all", Bank + 41, EFirst::Bank, false, Bank, 0},
    };
    for (const TCase& Case : Cases)
    {
        TTestWorldPurse Purse;
        std::uint64_t Coins = 40;
        std::uint64_t Taken = 0;
        // The first callback reports the carried coins; the second lowers Coins and counts what
        // was taken from them.
        Purse.holdCoinsWith([&] { return Coins; },
                            [&](std::uint64_t Count)
                            {
                                Coins -= Count;
                                Taken += Count;
                            });
        EXPECT_EQ(Purse.pay(Case.amount, Case.first), Case.paid) << Case.name;
        EXPECT_EQ(Purse.bankGold(), Case.bankAfter) << Case.name;
        EXPECT_EQ(Taken, Case.coinsTaken) << Case.name;
        // Two balance messages are expected in every case, including the refused one.
        EXPECT_EQ(Purse.balanceMessages().size(), 2u) << Case.name;
    }
}

} // namespace
