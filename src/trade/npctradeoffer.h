#pragma once

#include "trade/npctradablegood.h"

#include <QtCore/QString>

#include <vector>

namespace quelm::trade
{

// A trader's name and goods, in the server's order until sorted.
struct TNPCTradeOffer
{
    QString name;
    std::vector<TNPCTradableGood> goods;

    // The offer of no trader: an unknown name and no goods.
    static TNPCTradeOffer empty();
};

} // namespace quelm::trade
