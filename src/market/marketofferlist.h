/*
 * Pairs an offer list's buy and sell offers, compared side by side in their given order, and
 * registers the pair so it can travel in a QVariant.
 */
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

inline bool operator==(const TMarketOfferList& Left, const TMarketOfferList& Right)
{
    return Left.buyOffers == Right.buyOffers && Left.sellOffers == Right.sellOffers;
}

// The number of the player's open offers.
using TActiveOfferCount = quint16;

} // namespace quelm::market

Q_DECLARE_METATYPE(quelm::market::TMarketOfferList)
