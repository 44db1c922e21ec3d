/*
 * Keeps the bank gold itself, and reads and takes carried coins through the two callbacks given to
 * holdCoinsWith. pay splits a charge between the two sources, and balanceMessages reports both as
 * resource balances.
 */
#include "testworldpurse.h"

#include <algorithm>

namespace quelm::testworld
{

namespace
{

protobuf::protocol::GameserverMessage purseBalance(protobuf::protocol::ResourceType Type,
                                                   std::uint64_t Amount)
{
    protobuf::protocol::GameserverMessage envelope;
    envelope.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_RESOURCE_BALANCE);
    auto* message =
        envelope.MutableExtension(protobuf::protocol::GameserverMessageResourceBalance::extension);
    message->set_resource_type(Type);
    message->set_amount(Amount);
    return envelope;
}

} // namespace

void TTestWorldPurse::holdCoinsWith(TCarriedCoins CarriedCoins, TTakeCoins TakeCoins)
{
    m_CarriedCoins = std::move(CarriedCoins);
    m_TakeCoins = std::move(TakeCoins);
}

std::uint64_t TTestWorldPurse::carriedGold() const
{
    // Without a carried-coins callback the player counts as carrying nothing.
    return m_CarriedCoins ? m_CarriedCoins() : 0;
}

bool TTestWorldPurse::pay(std::uint64_t Amount, EPayFirst First)
{
    const std::uint64_t carried = carriedGold();
    // The refusal comes before any change, so a failed payment leaves bank and coins untouched.
    if (Amount > m_BankGold + carried)
    {
        return false;
    }
    // Bank first takes from the coins only what the bank cannot cover. With bank 120000, carried
    // 500 and amount 120300, 300 coins are taken and the bank is emptied. Carried first with
    // amount 800 takes 500 coins and 300 from the bank.
    const std::uint64_t fromCarried =
        First == EPayFirst::Carried ? std::min(Amount, carried) : Amount - std::min(Amount, m_BankGold);
    m_BankGold -= Amount - fromCarried;
    if (fromCarried > 0 && m_TakeCoins)
    {
        m_TakeCoins(fromCarried);
    }
    return true;
}

test::TServerMessages TTestWorldPurse::balanceMessages() const
{
    return {purseBalance(protobuf::protocol::RESOURCE_TYPE_BANK_BALANCE, m_BankGold),
            purseBalance(protobuf::protocol::RESOURCE_TYPE_INVENTORY_BALANCE, carriedGold())};
}

} // namespace quelm::testworld
