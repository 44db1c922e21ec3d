#pragma once

#include <QtCore/QtGlobal>

#include <vector>

namespace quelm::market
{

// One day of the server's price statistics of one side of an item.
struct TMarketStatisticsDay
{
    quint32 transactions = 0;
    quint32 totalPrice = 0;
    quint32 highestPrice = 0;
    quint32 lowestPrice = 0;
};

// The summed statistics of one side of an item. The sums are 64-bit: a few busy days of an
// expensive item already pass 2^32 gold.
struct TMarketStatistics
{
    std::vector<TMarketStatisticsDay> days;
    quint64 transactions = 0;
    quint64 totalPrice = 0;
    quint32 highestPrice = 0;
    quint32 lowestPrice = 0xFFFFFFFF;
};

// The summed statistics of the days, in their order; highest and lowest price 0 without days.
TMarketStatistics makeMarketStatistics(std::vector<TMarketStatisticsDay> Days);

// totalPrice / transactions rounded to the nearest integer, halves away from zero; 0 without
// transactions.
quint64 marketAveragePrice(const TMarketStatistics& Statistics);

} // namespace quelm::market
