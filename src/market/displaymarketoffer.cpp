/*
 * Prepares one market offer for the dialog. The constructor computes the item name, local end
 * time, status text, the most the player can accept and a dubious-price flag once; the other
 * getters format fields of the stored offer. reassess recomputes the two values that depend on the
 * depot and the player's gold and emits assessmentChanged only when either one differs.
 */
#include "market/displaymarketoffer.h"

#include "game/playerdata.h"
#include "market/marketappearancestorage.h"
#include "market/marketstorage.h"
#include "market/markettexts.h"
#include "shared/numberformat.h"

#include <QtCore/QDateTime>

#include <algorithm>

namespace quelm::market
{

namespace
{

quint64 playerGold(const game::TPlayerData& PlayerData)
{
    // Negative balances count as zero, and the sum is taken in 64 bits.
    return quint64(std::max<qint64>(0, PlayerData.getBankBalance())) +
           quint64(std::max<qint64>(0, PlayerData.getInventoryBalance()));
}

quint32 maximumAcceptAmountOf(const TMarketOffer& Offer, const TMarketStorage& Storage,
                              const game::TPlayerData& PlayerData)
{
    // For a buy offer the limit is the smaller of the offer's amount and the depot count: amount
    // 10 with 4 in the depot gives 4.
    if (Offer.kind == MarketOfferTypeBuy)
    {
        // The player would sell out of the depot.
        return std::min(Offer.amount, Storage.depotItemCount(static_cast<quint16>(Offer.appearanceTypeId)));
    }
    // Guards the division below; a sell offer priced 0 allows nothing.
    if (Offer.piecePrice == 0)
    {
        return 0;
    }
    // A sell offer is limited by how many pieces the gold pays for: 1000 gold at price 300 gives
    // 3, so an offer of 5 pieces allows 3.
    return static_cast<quint32>(std::min<quint64>(Offer.amount, playerGold(PlayerData) / Offer.piecePrice));
}

int clampedToInt(quint32 Value)
{
    // The view reads an int, so larger values show as the largest int.
    return static_cast<int>(std::min<quint32>(Value, 0x7FFFFFFF));
}

} // namespace

bool isDubiousMarketOffer(const TMarketOffer& Offer, const TMarketStatistics& SellStatistics)
{
    const auto TradingDays =
        std::count_if(SellStatistics.days.begin(), SellStatistics.days.end(),
                      [](const TMarketStatisticsDay& Day) { return Day.transactions > 0; });
    const quint64 Average = marketAveragePrice(SellStatistics);
    // Too little history gives no verdict: fewer than 10 transactions, fewer than 5 days with
    // trades, or a zero average.
    if (SellStatistics.transactions < 10 || TradingDays < 5 || Average == 0)
    {
        return false;
    }
    const quint64 Quarter = Average / 4;
    // The offer is dubious at a quarter or more away from the average. With an average of 100 the
    // quarter is 25, so a buy offer at 75 or less, or a sell offer at 125 or more, is flagged.
    // Integer division makes the quarter of 10 equal 2.
    return Offer.kind == MarketOfferTypeBuy ? Offer.piecePrice <= Average - Quarter
                                            : Offer.piecePrice >= Average + Quarter;
}

TDisplayMarketOffer::TDisplayMarketOffer(const TMarketOffer& Offer, const TMarketStorage& Storage,
                                         const game::TPlayerData& PlayerData)
    : m_Offer(Offer),
      m_ItemName(Storage.marketAppearanceStorage()->itemName(static_cast<quint16>(Offer.appearanceTypeId))),
      m_EndsAtText(QDateTime::fromSecsSinceEpoch(Offer.terminationTimestamp)
                       .toLocalTime()
                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
      m_StatusText(marketOfferStatusText(Offer)),
      m_MaximumAcceptAmount(maximumAcceptAmountOf(Offer, Storage, PlayerData)),
      m_Dubious(isDubiousMarketOffer(Offer, Storage.marketItemDetails().sellStatistics))
{
}

int TDisplayMarketOffer::terminationTimestamp() const
{
    return static_cast<int>(m_Offer.terminationTimestamp);
}

int TDisplayMarketOffer::terminationTimestampUniqueIdentifier() const
{
    return static_cast<int>(m_Offer.counter);
}

QString TDisplayMarketOffer::bidder() const
{
    return m_Offer.characterName;
}

QString TDisplayMarketOffer::itemName() const
{
    return m_ItemName;
}

QString TDisplayMarketOffer::amountText() const
{
    return ::shared::formatUnsigned32(m_Offer.amount);
}

QString TDisplayMarketOffer::totalPriceText() const
{
    return formatTotalValue(m_Offer.amount);
}

QString TDisplayMarketOffer::piecePriceText() const
{
    return ::shared::formatUnsigned32(m_Offer.piecePrice);
}

QString TDisplayMarketOffer::endsAtTime() const
{
    return m_EndsAtText;
}

QString TDisplayMarketOffer::auctionStatus() const
{
    return m_StatusText;
}

int TDisplayMarketOffer::maximumAcceptAmount() const
{
    return clampedToInt(m_MaximumAcceptAmount);
}

bool TDisplayMarketOffer::isDubious() const
{
    return m_Dubious;
}

QString TDisplayMarketOffer::formatTotalValue(quint32 Amount) const
{
    // Multiplied in 64 bits, so two 32-bit factors cannot overflow: 4,000,000,000 pieces at price
    // 5 still format correctly.
    return ::shared::formatUnsigned64(quint64(Amount) * m_Offer.piecePrice);
}

void TDisplayMarketOffer::reassess(const TMarketStorage& Storage, const game::TPlayerData& PlayerData)
{
    const quint32 Maximum = maximumAcceptAmountOf(m_Offer, Storage, PlayerData);
    const bool Dubious = isDubiousMarketOffer(m_Offer, Storage.marketItemDetails().sellStatistics);
    // Nothing is emitted when both values are unchanged.
    if (Maximum == m_MaximumAcceptAmount && Dubious == m_Dubious)
    {
        return;
    }
    m_MaximumAcceptAmount = Maximum;
    m_Dubious = Dubious;
    emit assessmentChanged();
}

} // namespace quelm::market
