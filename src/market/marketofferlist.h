#pragma once

#include "market/marketoffer.h"

#include <QtCore/QMetaType>

#include <vector>

namespace quelm::market
{

struct TMarketOfferList
{
    std::vector<TMarketOffer> buyOffers;
    std::vector<TMarketOffer> sellOffers;
};

// The number of the player's open offers.
using TActiveOfferCount = quint16;

} // namespace quelm::market

Q_DECLARE_METATYPE(quelm::market::TMarketOfferList)
