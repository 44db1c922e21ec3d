#pragma once

#include "store/storerecords.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::store
{

// One line of the coin history as the views show it.
class TQmlTransactionHistoryEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString dateString READ dateString CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString changeText READ changeText CONSTANT)
    Q_PROPERTY(EQmlTransactionType transactionType READ transactionType CONSTANT)

public:
    enum EQmlTransactionType
    {
        TRANSACTION_TYPE_POSITIVE = 0,
        TRANSACTION_TYPE_NEGATIVE = 1,
        TRANSACTION_TYPE_GIFT_OR_REFUND = 2
    };
    Q_ENUM(EQmlTransactionType)

    // The all-zero entry, for an instance that QML makes itself.
    TQmlTransactionHistoryEntry();
    explicit TQmlTransactionHistoryEntry(const TStoreTransactionHistoryEntry& Entry);

    QString dateString() const;
    QString description() const;
    // Gift and refund say so; other changes are signed numbers ("+0", "-250").
    QString changeText() const;
    EQmlTransactionType transactionType() const;

private:
    TStoreTransactionHistoryEntry m_Entry;
};

} // namespace quelm::store
