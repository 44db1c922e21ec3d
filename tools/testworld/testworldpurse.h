#pragma once

#include "support/servermessagescenarios.h"

#include <cstdint>
#include <functional>

namespace quelm::testworld
{

// The player's gold, one purse for every feature of the test world: the bank balance and the coins
// the player carries, which the belongings hold as objects. Whatever pays or is paid goes through
// it, so every feature announces the same two balances.
class TTestWorldPurse
{
public:
    static constexpr std::uint64_t StartBankGold = 120000;

    enum class EPayFirst
    {
        Carried,
        Bank,
    };
    using TCarriedCoins = std::function<std::uint64_t()>;
    using TTakeCoins = std::function<void(std::uint64_t Coins)>;

    // How many coins the player carries, and how they are taken when the purse pays with them.
    void holdCoinsWith(TCarriedCoins CarriedCoins, TTakeCoins TakeCoins);

    std::uint64_t bankGold() const { return m_BankGold; }
    std::uint64_t carriedGold() const;
    // Takes the amount, from the carried coins or from the bank first; takes nothing and answers
    // false when the purse holds less.
    bool pay(std::uint64_t Amount, EPayFirst First);
    void depositInBank(std::uint64_t Amount) { m_BankGold += Amount; }
    // The bank and the carried balance as the server announces them.
    test::TServerMessages balanceMessages() const;

private:
    std::uint64_t m_BankGold = StartBankGold;
    TCarriedCoins m_CarriedCoins;
    TTakeCoins m_TakeCoins;
};

} // namespace quelm::testworld
