/*
 * Wraps one balance snapshot and its updating flag for the views. Both amounts are formatted
 * through balanceText, with or without the coin unit word as the owner chose.
 */
#include "store/qmlstorebalance.h"

#include "store/storetexts.h"

namespace quelm::store
{

TQmlStoreBalance::TQmlStoreBalance(const TStoreCredits& Balance, bool Updating)
    : m_Balance(Balance), m_Updating(Updating)
{
}

bool TQmlStoreBalance::isValid() const
{
    return m_Balance.valid;
}

int TQmlStoreBalance::totalBalance() const
{
    return m_Balance.total;
}

QString TQmlStoreBalance::totalBalanceString() const
{
    // The total and confirmed amounts go through the same formatting and differ only in which
    // field they read.
    return balanceText(m_Balance.total);
}

QString TQmlStoreBalance::confirmedBalanceString() const
{
    return balanceText(m_Balance.confirmed);
}

bool TQmlStoreBalance::isUpdating() const
{
    return m_Updating;
}

void TQmlStoreBalance::setShowUnitWord(bool ShowUnitWord)
{
    m_ShowUnitWord = ShowUnitWord;
}

QString TQmlStoreBalance::balanceText(qint32 Amount) const
{
    // With the unit word the amount goes through the coin text helper; otherwise it shows as a
    // signed number alone.
    return m_ShowUnitWord ? storeCoinAmountText(Amount, false) : storeSignedNumberText(Amount);
}

} // namespace quelm::store
