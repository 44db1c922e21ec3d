#pragma once

#include "appearances/appearancemarketproperties.h"

namespace quelm::market
{

// Request values beyond the appearance data's categories: no category (after a reset and during a
// name search) and the whole weapon group.
constexpr EMarketCategory MarketCategoryNone = static_cast<EMarketCategory>(-1);
constexpr EMarketCategory MarketCategoryAllWeapons = static_cast<EMarketCategory>(99);

// The coin item: its depot count is the shop's coin balance, not part of the server's depot list.
constexpr quint16 MarketCoinAppearanceTypeId = 22118;

// Browse codes of the market browse exchange besides an item's type id.
constexpr quint16 MarketBrowseOwnOffers = 0xFFFE;
constexpr quint16 MarketBrowseOwnHistory = 0xFFFF;

} // namespace quelm::market
