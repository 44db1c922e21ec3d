/*
 * Price and amount rules for one good of an NPC trader. The total price adds a backpack charge,
 * and the largest buyable amount is bounded by money, free capacity and a cap of 100. When buying
 * in backpacks, piecesWithBags works out both the money limit and the capacity limit, with gold or
 * weight as the budget. A good without an appearance instance counts as not stackable, with type
 * id 0.
 */
#include "trade/npctradablegood.h"

#include "appearances/appearancetype.h"

#include <algorithm>
#include <limits>

namespace quelm::trade
{

namespace
{

constexpr quint64 Unlimited = std::numeric_limits<quint64>::max();
constexpr quint64 MaximumBuyAmount = 100;
constexpr quint64 BackpackPrice = 20;
constexpr quint64 BackpackWeight = 1800;

// How many pieces the budget buys when every bag of PerBag pieces costs BagCost plus its own
// price and a started bag costs the bag's price too.
quint64 piecesWithBags(quint64 Budget, quint64 PieceCost, quint64 PerBag, quint64 BagExtra)
{
    if (PieceCost == 0)
    {
        return Unlimited;
    }
    const quint64 BagCost = PieceCost * PerBag + BagExtra;
    const quint64 FullBags = Budget / BagCost;
    quint64 Pieces = FullBags * PerBag;
    // The started bag is paid before any loose piece. With budget 1000, piece 30, 20 per bag and
    // bag 20, one full bag costs 620 and Spent is 640. The remaining 360 buys 12 more, 32 pieces
    // in all.
    const quint64 Spent = FullBags * BagCost + BagExtra;
    if (Budget > Spent)
    {
        Pieces += (Budget - Spent) / PieceCost;
    }
    return Pieces;
}

} // namespace

bool TNPCTradableGood::operator==(const TNPCTradableGood& Other) const
{
    // Goods match only when both have an instance that is either the same one or one of the same
    // type showing the same sprite. Goods without instances never compare equal, not even to
    // themselves.
    const bool SameInstance =
        appearanceInstance && Other.appearanceInstance &&
        (appearanceInstance == Other.appearanceInstance ||
         (appearanceInstance->appearanceType() == Other.appearanceInstance->appearanceType() &&
          appearanceInstance->currentSpriteInfo() == Other.appearanceInstance->currentSpriteInfo()));
    return SameInstance && name == Other.name && sellPrice == Other.sellPrice && buyPrice == Other.buyPrice &&
           weight == Other.weight;
}

bool TNPCTradableGood::isCumulative() const
{
    return appearanceInstance && appearanceInstance->appearanceType() &&
           appearanceInstance->appearanceType()->m_Cumulative;
}

quint16 TNPCTradableGood::appearanceTypeId() const
{
    return appearanceInstance && appearanceInstance->appearanceType()
               ? appearanceInstance->appearanceType()->m_ID
               : 0;
}

quint64 TNPCTradableGood::npcTradeTotalPrice(quint32 Amount) const
{
    // Stackable goods fill backpacks by stacks: 250 pieces are 3 stacks in one backpack, so the
    // price is 250 times buyPrice plus 20. 45 unstackable pieces need 3 backpacks, which adds 60.
    const quint64 Stacks = isCumulative() ? (quint64(Amount) + 99) / 100 : Amount;
    const quint64 Backpacks = (Stacks + 19) / 20;
    return quint64(Amount) * buyPrice + Backpacks * BackpackPrice;
}

quint32 TNPCTradableGood::npcTradeMaximumBuyAmount(quint64 Money, quint32 FreeCapacity, bool IgnoreCapacity,
                                                   bool WithBackpacks) const
{
    quint64 ByMoney = Unlimited;
    quint64 ByCapacity = Unlimited;
    if (WithBackpacks)
    {
        const quint64 PerBag = isCumulative() ? 2000 : 20;
        ByMoney = buyPrice == 0 ? Unlimited : piecesWithBags(Money, buyPrice, PerBag, BackpackPrice);
        if (!IgnoreCapacity)
        {
            ByCapacity =
                weight == 0 ? Unlimited : piecesWithBags(FreeCapacity, weight, PerBag, BackpackWeight);
        }
    }
    else
    {
        ByMoney = buyPrice == 0 ? Unlimited : Money / buyPrice;
        if (!IgnoreCapacity)
        {
            ByCapacity = weight == 0 ? Unlimited : FreeCapacity / weight;
        }
    }
    // The cap of 100 makes the narrowing cast to 32 bits lossless.
    return static_cast<quint32>(std::min({ByMoney, ByCapacity, MaximumBuyAmount}));
}

} // namespace quelm::trade
