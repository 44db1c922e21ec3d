#pragma once

#include "market/marketoffer.h"
#include "market/marketstatistics.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace quelm::game
{
class TPlayerData;
}

namespace quelm::market
{

class TMarketStorage;

// One offer row of the market dialog; rows are rebuilt, never updated.
class TDisplayMarketOffer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int terminationTimestamp READ terminationTimestamp CONSTANT)
    Q_PROPERTY(int terminationTimestampUniqueIdentifier READ terminationTimestampUniqueIdentifier CONSTANT)
    Q_PROPERTY(QString bidder READ bidder CONSTANT)
    Q_PROPERTY(QString itemName READ itemName CONSTANT)
    Q_PROPERTY(QString amountText READ amountText CONSTANT)
    Q_PROPERTY(QString totalPriceText READ totalPriceText CONSTANT)
    Q_PROPERTY(QString piecePriceText READ piecePriceText CONSTANT)
    Q_PROPERTY(QString endsAtTime READ endsAtTime CONSTANT)
    Q_PROPERTY(QString auctionStatus READ auctionStatus CONSTANT)
    Q_PROPERTY(int maximumAcceptAmount READ maximumAcceptAmount NOTIFY assessmentChanged)
    Q_PROPERTY(bool isDubious READ isDubious NOTIFY assessmentChanged)

public:
    // The row of an offer as the player sees it: names, texts, how much of it the player can take
    // with the depot and the gold at hand, and whether its price is far from the usual one.
    TDisplayMarketOffer(const TMarketOffer& Offer, const TMarketStorage& Storage,
                        const game::TPlayerData& PlayerData);

    int terminationTimestamp() const;
    int terminationTimestampUniqueIdentifier() const;
    QString bidder() const;
    QString itemName() const;
    QString amountText() const;
    QString totalPriceText() const;
    QString piecePriceText() const;
    QString endsAtTime() const;
    QString auctionStatus() const;
    int maximumAcceptAmount() const;
    bool isDubious() const;

    Q_INVOKABLE QString formatTotalValue(quint32 Amount) const;

    // Works out again how much of the offer the player can take and whether its price is dubious,
    // after the depot, the gold or the item's statistics changed: the row stays, and tells the
    // document only of what now reads otherwise.
    void reassess(const TMarketStorage& Storage, const game::TPlayerData& PlayerData);

signals:
    void assessmentChanged();

private:
    TMarketOffer m_Offer;
    QString m_ItemName;
    QString m_EndsAtText;
    QString m_StatusText;
    quint32 m_MaximumAcceptAmount = 0;
    bool m_Dubious = false;
};

// Whether a price is far from the usual sell price: needs at least 10 transactions on at least 5
// days. A buy offer at or below 3/4 of the average, a sell offer at or above 5/4 is dubious.
bool isDubiousMarketOffer(const TMarketOffer& Offer, const TMarketStatistics& SellStatistics);

} // namespace quelm::market
