#pragma once

#include "config/npctradeoptions.h"
#include "trade/npctradeoffer.h"

#include <QtCore/QObject>

#include <map>
#include <memory>
#include <vector>

namespace quelm::game
{
class TPlayerData;
}

namespace quelm::container
{
class TInventoryContainer;
}

namespace quelm::trade
{

// The open NPC trade of one session: the trader's offer, what the player could sell, the trade
// options and whether the buy or the sell list is shown.
class TNPCTradeStorage : public QObject
{
    Q_OBJECT

public:
    enum ETradeMode : qint32
    {
        TradeModeBuy = 0,
        TradeModeSell = 1,
    };
    // Counts of the player's sellable goods by type id. Wider than the server's byte so that a
    // count above 255 is not read as a small one.
    using TPlayerGoods = std::map<quint16, quint32>;

    TNPCTradeStorage(std::shared_ptr<game::TPlayerData> pPlayerData,
                     std::shared_ptr<container::TInventoryContainer> pInventory,
                     const config::TNpcTradeOptions& Options);
    ~TNPCTradeStorage() override;

signals:
    void playerInventoryChanged();
    void traderInventoryChanged();
    void traderInventoryItemSpritesChanged();
    void tradeOptionsModified();

public slots:
    void onEquippedItemsHaveChanged();
    void onPlayerDataChanged();

    virtual void setTraderOffer(const quelm::trade::TNPCTradeOffer& Offer);

public:
    virtual std::vector<TNPCTradableGood> currentTraderGoods() const;
    virtual quint32 freeCapacity() const;
    virtual void setPlayerGoods(const TPlayerGoods& Goods);
    virtual quint32 sellableCount(quint16 TypeId) const;
    virtual const config::TNpcTradeOptions& tradeOptions() const;
    virtual void setTradeOptions(const config::TNpcTradeOptions& Options);
    virtual qint32 tradeMode() const;
    virtual void setTradeMode(qint32 Mode);
    virtual void updateTraderItemSprites(qint64 Time);

    const TNPCTradeOffer& traderOffer() const { return m_Offer; }

private:
    void sortGoods();

    std::shared_ptr<game::TPlayerData> m_pPlayerData;
    std::shared_ptr<container::TInventoryContainer> m_pInventory;
    qint32 m_TradeMode = TradeModeBuy;
    config::TNpcTradeOptions m_Options;
    TNPCTradeOffer m_Offer;
    TPlayerGoods m_PlayerGoods;
    quint32 m_FreeCapacity = 0;
};

} // namespace quelm::trade
