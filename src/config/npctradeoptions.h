/*
 * Holds the NPC trade settings as a value type whose equality compares all five fields through
 * tie. This includes the two sort fields, whose defaults differ: name when buying, amount when
 * selling.
 */
#pragma once

#include "config/optionenumerations.h"

#include <tuple>

namespace quelm::config
{

struct TNpcTradeOptions
{
    bool allowSellingEquippedItems = false;
    bool ignoreCapacityWhenBuying = false;
    bool purchaseShoppingBagWhenBuying = false;
    ENpcTradeSortField sortFieldWhenBuying = ENpcTradeSortField::Name;
    ENpcTradeSortField sortFieldWhenSelling = ENpcTradeSortField::Amount;

    auto tie() const
    {
        return std::tie(allowSellingEquippedItems, ignoreCapacityWhenBuying, purchaseShoppingBagWhenBuying,
                        sortFieldWhenBuying, sortFieldWhenSelling);
    }
    bool operator==(const TNpcTradeOptions& Other) const { return tie() == Other.tie(); }
    bool operator!=(const TNpcTradeOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
