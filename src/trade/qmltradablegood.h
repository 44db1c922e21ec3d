#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace quelm::trade
{

// One good as the NPC trade widget lists it, with the price of the shown list.
class TQmlTradableGood : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant displaySprite READ displaySprite NOTIFY displaySpriteChanged)
    Q_PROPERTY(bool canBeTraded READ canBeTraded NOTIFY rowChanged)
    Q_PROPERTY(int maximumTradeAmount READ maximumTradeAmount NOTIFY rowChanged)
    Q_PROPERTY(QString name READ name NOTIFY rowChanged)
    Q_PROPERTY(QString priceAndWeight READ priceAndWeight NOTIFY rowChanged)

public:
    TQmlTradableGood(QString Name, quint32 Price, quint32 Weight, qint32 MaximumTradeAmount,
                     appearances::TSpriteInfoPointer pDisplaySprite, QObject* pParent = nullptr);

    QVariant displaySprite() const;
    bool canBeTraded() const;
    int maximumTradeAmount() const;
    QString name() const;
    QString priceAndWeight() const;

    void setDisplaySprite(appearances::TSpriteInfoPointer pDisplaySprite);
    // Shows another good in this row, so that a list whose rows stay keeps its objects; tells the
    // document only of a row that reads otherwise.
    void setRow(const QString& Name, quint32 Price, quint32 Weight, qint32 MaximumTradeAmount);

signals:
    void displaySpriteChanged();
    void rowChanged();

private:
    QString m_Name;
    quint32 m_Price;
    quint32 m_Weight;
    qint32 m_MaximumTradeAmount;
    appearances::TSpriteInfoPointer m_pDisplaySprite;
};

} // namespace quelm::trade
