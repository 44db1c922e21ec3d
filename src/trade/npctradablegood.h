#pragma once

#include "appearances/appearanceinstance.h"

#include <QtCore/QString>

#include <memory>

namespace quelm::trade
{

// One good of an NPC trader. Prices are per piece; 0 means the trader does not trade that way.
struct TNPCTradableGood
{
    std::shared_ptr<appearances::TAppearanceInstance> appearanceInstance;
    QString name;
    quint32 sellPrice = 0;
    quint32 buyPrice = 0;
    // Hundredths of the weight unit, per piece.
    quint32 weight = 0;

    bool operator==(const TNPCTradableGood& Other) const;
    bool operator!=(const TNPCTradableGood& Other) const { return !(*this == Other); }

    bool isCumulative() const;
    quint16 appearanceTypeId() const;

    // What buying the amount with backpacks costs: the pieces plus 20 gold per backpack, which
    // holds 20 pieces, or 20 stacks of 100 of a stackable good.
    quint64 npcTradeTotalPrice(quint32 Amount) const;
    // The largest amount, at most 100, that the money and (unless ignored) the free capacity
    // allow. A good without price or weight is not limited by that side.
    quint32 npcTradeMaximumBuyAmount(quint64 Money, quint32 FreeCapacity, bool IgnoreCapacity,
                                     bool WithBackpacks) const;
};

} // namespace quelm::trade
