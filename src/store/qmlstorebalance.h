#pragma once

#include "store/storerecords.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::store
{

// The coin balance as the views show it.
class TQmlStoreBalance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid CONSTANT)
    Q_PROPERTY(int totalBalance READ totalBalance CONSTANT)
    Q_PROPERTY(QString totalBalanceString READ totalBalanceString CONSTANT)
    Q_PROPERTY(QString confirmedBalanceString READ confirmedBalanceString CONSTANT)
    Q_PROPERTY(bool isUpdating READ isUpdating CONSTANT)

public:
    TQmlStoreBalance(const TStoreCredits& Balance, bool Updating);

    bool isValid() const;
    int totalBalance() const;
    // With the unit word: "1,250 Coins"; without it the number alone.
    QString totalBalanceString() const;
    QString confirmedBalanceString() const;
    bool isUpdating() const;
    const TStoreCredits& credits() const { return m_Balance; }

    // On from construction; an owner that shows plain numbers switches it off before handing the
    // object out.
    void setShowUnitWord(bool ShowUnitWord);

private:
    QString balanceText(qint32 Amount) const;

    TStoreCredits m_Balance;
    bool m_Updating;
    bool m_ShowUnitWord = true;
};

} // namespace quelm::store
