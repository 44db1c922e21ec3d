/*
 * Computes the offer form's values: the offer kind from its text, the creation fee text, the
 * coin's packet size and the amount check.
 */
#include "market/marketofferform.h"

#include "market/marketcategory.h"
#include "market/marketstorage.h"
#include "shared/numberformat.h"

#include <stdexcept>

namespace quelm::market
{

EMarketOfferType marketOfferKindFromText(const QString& OfferTypeString)
{
    if (OfferTypeString == QLatin1String("buy"))
    {
        return MarketOfferTypeBuy;
    }
    if (OfferTypeString == QLatin1String("sell"))
    {
        return MarketOfferTypeSell;
    }
    throw std::invalid_argument(QStringLiteral("Invalid offer type %1").arg(OfferTypeString).toStdString());
}

QString marketOfferCreationFeeText(quint32 Amount, quint32 PiecePrice)
{
    const quint32 Fee = PiecePrice == 0 ? 0 : marketCreationFee(Amount == 0 ? 1 : Amount, PiecePrice);
    return ::shared::formatUnsigned32(Fee);
}

qint32 marketTradePacketSize(quint16 AppearanceTypeId, qint32 StoreTradePacketSize)
{
    return AppearanceTypeId == MarketCoinAppearanceTypeId ? StoreTradePacketSize : 1;
}

bool isWholePacketAmountWithin(qint64 Amount, qint64 Maximum, qint32 TradePacketSize)
{
    // The packet size test comes first, so the remainder is never taken by zero; with packets of
    // 25 and a maximum of 100, 50 passes but 30 and 125 do not.
    return TradePacketSize > 0 && Amount > 0 && Amount % TradePacketSize == 0 && Amount <= Maximum;
}

} // namespace quelm::market
