#pragma once

#include "market/marketcategory.h"
#include "market/marketitemdetails.h"
#include "market/marketoffer.h"

#include <QtCore/QString>

namespace quelm::market
{

// The translated name of a category; an unknown one logs a warning and reads as unknown.
QString translateCategoryIdentifier(EMarketCategory Category);
// "65k+" from 65000 up, "10k" to "64k" from 10000, plain digits below.
QString prettyItemCountInDepot(qint32 Count);
// The translated state of an offer; an accepted offer reads sold or bought by its kind.
QString marketOfferStatusText(const TMarketOffer& Offer);
// The lines of the item's non-empty detail texts.
QString marketItemDetailsText(const TMarketItemDetails& Details);
// The buy and sell statistics, four lines each under their headings.
QString marketStatisticsText(const TMarketItemDetails& Details);

} // namespace quelm::market
