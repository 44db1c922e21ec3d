#include "market/marketstatistics.h"

#include <algorithm>

namespace quelm::market
{

TMarketStatistics makeMarketStatistics(std::vector<TMarketStatisticsDay> Days)
{
    TMarketStatistics Statistics;
    Statistics.days = std::move(Days);
    for (const TMarketStatisticsDay& Day : Statistics.days)
    {
        Statistics.transactions += Day.transactions;
        Statistics.totalPrice += Day.totalPrice;
        Statistics.highestPrice = std::max(Statistics.highestPrice, Day.highestPrice);
        Statistics.lowestPrice = std::min(Statistics.lowestPrice, Day.lowestPrice);
    }
    if (Statistics.lowestPrice == 0xFFFFFFFF)
    {
        Statistics.lowestPrice = 0;
    }
    return Statistics;
}

quint64 marketAveragePrice(const TMarketStatistics& Statistics)
{
    if (Statistics.transactions == 0)
    {
        return 0;
    }
    // The exact integer form of rounding half away from zero, so that large sums lose nothing to
    // double precision.
    return (Statistics.totalPrice / Statistics.transactions) +
           ((Statistics.totalPrice % Statistics.transactions) * 2 >= Statistics.transactions ? 1 : 0);
}

} // namespace quelm::market
