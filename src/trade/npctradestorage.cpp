/*
 * Holds the NPC trade state that widgets read: the trader's offer, the player's goods, the trade
 * mode, the sort options and the free capacity. Each change that can alter the shown order resorts
 * m_Offer.goods in place and then emits a signal for the side that changed. Most setters return
 * early on an unchanged value and emit nothing. currentTraderGoods filters the sorted goods by the
 * current mode, and sellableCount may subtract equipped objects. Signals always follow the state
 * update.
 */
#include "trade/npctradestorage.h"

#include "container/inventorycontainer.h"
#include "game/playerdata.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace quelm::trade
{

namespace
{

quint32 capacityOf(const game::TPlayerData& PlayerData)
{
    // A negative free capacity counts as 0, so it cannot wrap to a huge unsigned value.
    return static_cast<quint32>(std::max<qint32>(0, PlayerData.getFreeCapacity()));
}

} // namespace

TNPCTradeOffer TNPCTradeOffer::empty()
{
    return TNPCTradeOffer{qtTrId("dummy_unknown"), {}};
}

TNPCTradeStorage::TNPCTradeStorage(std::shared_ptr<game::TPlayerData> pPlayerData,
                                   std::shared_ptr<container::TInventoryContainer> pInventory,
                                   const config::TNpcTradeOptions& Options)
    : m_pPlayerData(std::move(pPlayerData)), m_pInventory(std::move(pInventory)), m_Options(Options),
      m_Offer(TNPCTradeOffer::empty()), m_FreeCapacity(capacityOf(*m_pPlayerData))
{
}

TNPCTradeStorage::~TNPCTradeStorage() = default;

void TNPCTradeStorage::setTraderOffer(const TNPCTradeOffer& Offer)
{
    m_Offer = Offer;
    // A new offer always opens in buy mode and is sorted by the buy sort field.
    m_TradeMode = TradeModeBuy;
    sortGoods();
    emit traderInventoryChanged();
}

std::vector<TNPCTradableGood> TNPCTradeStorage::currentTraderGoods() const
{
    std::vector<TNPCTradableGood> Goods;
    for (const TNPCTradableGood& Good : m_Offer.goods)
    {
        // A price of 0 means the trader does not trade the good that way, so it is left out of
        // this mode's list. The copies keep the sorted order.
        if ((m_TradeMode == TradeModeSell ? Good.sellPrice : Good.buyPrice) != 0)
        {
            Goods.push_back(Good);
        }
    }
    return Goods;
}

quint32 TNPCTradeStorage::freeCapacity() const
{
    return m_FreeCapacity;
}

void TNPCTradeStorage::setPlayerGoods(const TPlayerGoods& Goods)
{
    // Equal goods cause no resort and no signal. Changed goods are resorted, because the Amount
    // order depends on sellable counts.
    if (Goods == m_PlayerGoods)
    {
        return;
    }
    m_PlayerGoods = Goods;
    sortGoods();
    emit playerInventoryChanged();
}

quint32 TNPCTradeStorage::sellableCount(quint16 TypeId) const
{
    const auto It = m_PlayerGoods.find(TypeId);
    if (It == m_PlayerGoods.end())
    {
        return 0;
    }
    // Without an inventory, equipped objects cannot be counted, so all reported ones are sellable.
    if (m_Options.allowSellingEquippedItems || !m_pInventory)
    {
        return It->second;
    }
    // More equipped than reported (the reports cross) leaves nothing to sell rather than wrapping.
    const quint32 Equipped = m_pInventory->countObjects(TypeId);
    // For example, 5 reported and 2 equipped leave 3.
    return It->second > Equipped ? It->second - Equipped : 0;
}

const config::TNpcTradeOptions& TNPCTradeStorage::tradeOptions() const
{
    return m_Options;
}

void TNPCTradeStorage::setTradeOptions(const config::TNpcTradeOptions& Options)
{
    if (Options == m_Options)
    {
        return;
    }
    m_Options = Options;
    // The options hold the sort fields, so a change can reorder the goods.
    sortGoods();
    emit traderInventoryChanged();
    emit tradeOptionsModified();
}

qint32 TNPCTradeStorage::tradeMode() const
{
    return m_TradeMode;
}

void TNPCTradeStorage::setTradeMode(qint32 Mode)
{
    if (Mode == m_TradeMode)
    {
        return;
    }
    m_TradeMode = Mode;
    // Each mode has its own sort field, and the Price order switches between sell and buy price.
    sortGoods();
    emit traderInventoryChanged();
}

void TNPCTradeStorage::updateTraderItemSprites(qint64 Time)
{
    // Goods that the current mode filters out are advanced too, and one signal follows for all of
    // them.
    for (const TNPCTradableGood& Good : m_Offer.goods)
    {
        if (Good.appearanceInstance)
        {
            Good.appearanceInstance->advanceAnimation(Time);
        }
    }
    emit traderInventoryItemSpritesChanged();
}

void TNPCTradeStorage::onEquippedItemsHaveChanged()
{
    // Equipping changes how many pieces are sellable, and the Amount order depends on that.
    sortGoods();
    emit playerInventoryChanged();
}

void TNPCTradeStorage::onPlayerDataChanged()
{
    const quint32 Capacity = capacityOf(*m_pPlayerData);
    if (Capacity == m_FreeCapacity)
    {
        return;
    }
    m_FreeCapacity = Capacity;
    // Capacity only limits buying, so the sell list needs no refresh.
    if (m_TradeMode == TradeModeBuy)
    {
        emit traderInventoryChanged();
    }
}

void TNPCTradeStorage::sortGoods()
{
    const bool SellList = m_TradeMode == TradeModeSell;
    const config::ENpcTradeSortField Order =
        SellList ? m_Options.sortFieldWhenSelling : m_Options.sortFieldWhenBuying;
    // Name, then type id, orders distinct goods fully. Every other order falls back to it, and the
    // stable sort keeps the server's order among full ties.
    const auto ByName = [](const TNPCTradableGood& Left, const TNPCTradableGood& Right)
    {
        if (Left.name != Right.name)
        {
            return Left.name < Right.name;
        }
        return Left.appearanceTypeId() < Right.appearanceTypeId();
    };
    const auto Then = [&ByName](auto Key)
    {
        return [Key, &ByName](const TNPCTradableGood& Left, const TNPCTradableGood& Right)
        {
            const auto LeftKey = Key(Left);
            const auto RightKey = Key(Right);
            return LeftKey != RightKey ? LeftKey < RightKey : ByName(Left, Right);
        };
    };
    auto& Goods = m_Offer.goods;
    switch (Order)
    {
    case config::ENpcTradeSortField::Name:
        std::stable_sort(Goods.begin(), Goods.end(), ByName);
        break;
    case config::ENpcTradeSortField::Price:
        std::stable_sort(Goods.begin(), Goods.end(),
                         Then([SellList](const TNPCTradableGood& Good)
                              { return SellList ? Good.sellPrice : Good.buyPrice; }));
        break;
    case config::ENpcTradeSortField::Weight:
        std::stable_sort(Goods.begin(), Goods.end(),
                         Then([](const TNPCTradableGood& Good) { return Good.weight; }));
        break;
    // The count is negated in 64 bits so the largest count gets the smallest key without overflow:
    // 5 and 3 become -5 and -3.
    case config::ENpcTradeSortField::Amount:
        // Most sellable first.
        std::stable_sort(Goods.begin(), Goods.end(),
                         Then([this](const TNPCTradableGood& Good)
                              { return -static_cast<qint64>(sellableCount(Good.appearanceTypeId())); }));
        break;
    }
}

} // namespace quelm::trade
