#pragma once

#include "market/marketstatistics.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <array>

namespace quelm::market
{

// The details of the browsed item: the server's preformatted texts (armor, attack, capacity,
// defence, description, expires after, protection, minimum level, minimum magic level,
// professions, spell, skill boost, charges, weapon type, weight, imbuement slots; empty when the
// item has no such value) and the price statistics of both sides.
struct TMarketItemDetails
{
    static constexpr std::size_t TextCount = 16;

    quint16 appearanceTypeId = 0;
    std::array<QString, TextCount> texts;
    TMarketStatistics buyStatistics;
    TMarketStatistics sellStatistics;
};

} // namespace quelm::market

Q_DECLARE_METATYPE(quelm::market::TMarketItemDetails)
