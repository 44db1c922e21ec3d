#pragma once

#include "store/storerecords.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <vector>

namespace quelm::store
{

// The shop's number texts: English grouping, no decimals.
QString storeUnsignedNumberText(quint32 Value);
QString storeSignedNumberText(qint32 Value);

// "store_coin_amount" for exactly 1, else "store_coin_amount_plural", with the number text in %1.
QString storeCoinAmountText(qint32 Amount, bool Unsigned);

// The regular price when there is one, else the price.
qint32 storeOfferReferencePrice(const TStoreOffer& Offer);
// Highlighted as a sale, cheaper than the reference price and with a sale end.
bool isStoreOfferOnSale(const TStoreOffer& Offer);
// The discount in whole percent, rounded half away from zero; 0 for a reference price of 0.
qint32 storeOfferDiscountPercentage(const TStoreOffer& Offer);
// Days, else hours, else "less than an hour" left until SaleEnd; empty once it has passed.
QString storeRemainingSaleTimeText(quint32 SaleEnd, qint64 NowSecondsSinceEpoch);
// 1 new, 2 sale and 3 timed stay; anything else is 0 (none).
qint32 storeHighlightStateOrNone(qint32 HighlightState);
QStringList storeImageIdentifierList(const std::vector<QString>& Identifiers);
// Seconds since 1970 as local "yyyy-MM-dd HH:mm:ss".
QString storeLocalDateTimeText(quint32 SecondsSinceEpoch);

} // namespace quelm::store
