/*
 * Formats one coin history entry for the views. It gives the local date text and a change text,
 * and sorts the entry into positive, negative, or gift or refund. Gift and refund entries are
 * recognised by their type code before the amount is looked at.
 */
#include "store/qmltransactionhistoryentry.h"

#include "store/storetexts.h"

namespace quelm::store
{

namespace
{

// Type codes that mark gift and refund entries; every other code is treated as an ordinary change.
constexpr quint8 EntryTypeGift = 1;
constexpr quint8 EntryTypeRefund = 2;

} // namespace

TQmlTransactionHistoryEntry::TQmlTransactionHistoryEntry() = default;

TQmlTransactionHistoryEntry::TQmlTransactionHistoryEntry(const TStoreTransactionHistoryEntry& Entry)
    : m_Entry(Entry)
{
}

QString TQmlTransactionHistoryEntry::dateString() const
{
    return storeLocalDateTimeText(m_Entry.time);
}

QString TQmlTransactionHistoryEntry::description() const
{
    return m_Entry.description;
}

QString TQmlTransactionHistoryEntry::changeText() const
{
    // Gift and refund show a translated word in place of the amount.
    switch (m_Entry.type)
    {
    case EntryTypeGift:
        return qtTrId("store_transaction_gift");
    case EntryTypeRefund:
        return qtTrId("store_transaction_refund");
    default:
        break;
    }
    const QString Number = storeSignedNumberText(m_Entry.amount);
    // A "+" is added only for zero or positive amounts: 250 gives "+250", 0 gives "+0", and -250
    // keeps the helper's own text.
    return m_Entry.amount >= 0 ? QStringLiteral("+") + Number : Number;
}

TQmlTransactionHistoryEntry::EQmlTransactionType TQmlTransactionHistoryEntry::transactionType() const
{
    if (m_Entry.type == EntryTypeGift || m_Entry.type == EntryTypeRefund)
    {
        return TRANSACTION_TYPE_GIFT_OR_REFUND;
    }
    // Zero counts as positive, matching the "+" in changeText.
    return m_Entry.amount >= 0 ? TRANSACTION_TYPE_POSITIVE : TRANSACTION_TYPE_NEGATIVE;
}

} // namespace quelm::store
