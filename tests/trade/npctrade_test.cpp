/*
 * Tests NPC trading. The first part covers the price and maximum-amount arithmetic of a single
 * tradable good. A fixture then connects a protocol message queue to the trade message handler and
 * the trade storage. Server messages enter through the queue harness, the handler turns them into
 * storage changes and widget requests, and user requests made on the handler leave as client
 * messages in the harness's Sent list. Player data changes reach the storage through their own
 * connection, and the inventory passed to the storage decides which items count as equipped.
 */
#include "appearances/appearanceinstancefactory.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/generatedappearances.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "container/inventorycontainer.h"
#include "game/playerdata.h"
#include "shared/keptname.h"
#include "support/fakeclockservice.h"
#include "support/hidingcharacters.h"
#include "support/queueharness.h"
#include "support/testtranslator.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/npctradestorage.h"
#include "trade/qmltradablegood.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace quelm::trade;
using namespace quelm::protobuf::protocol;
using quelm::config::ENpcTradeSortField;
using quelm::config::TNpcTradeOptions;
using quelm::protocol::TProtocolMessageQueue;
namespace generated = quelm::assetgenerator::object;

// One factory is built on first use and shared by every test in this file.
std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> factory()
{
    static auto pFactory = std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(
        quelm::test::generatedAppearancesManager());
    return pFactory;
}

// Builds a good named "good" at position (0, 0, 0), with 0 in the slot before the price and the
// given BuyPrice and Weight.
TNPCTradableGood good(quint16 Id, quint32 BuyPrice, quint32 Weight = 0)
{
    return TNPCTradableGood{factory()->createObjectInstance(Id, 0, ::shared::TCoordinate(0, 0, 0), 0), "good",
                            0, BuyPrice, Weight};
}

TEST(NPCTradableGood, TotalPriceWithBackpacks)
{
    // The expected totals imply that a backpack costs 20 and holds 20 single pieces. For example,
    // 21 rings at 10 come to 210 plus two backpacks (40), which is 250, while 20 rings come to 200
    // plus 20, which is 220. 100 stacked coins fill one backpack, giving 120. The last case needs
    // five backpacks and would overflow 32 bits, so the total is 64-bit.
    const std::tuple<const char*, quint16, quint32, quint32, quint64> Cases[] = {
        {"21 single pieces need two backpacks", generated::Ring, 10, 21, 250},
        {"20 single pieces fit one backpack", generated::Ring, 10, 20, 220},
        {"100 stacked pieces need one backpack", generated::Coins, 1, 100, 120},
        {"zero pieces", generated::Ring, 10, 0, 0},
        {"largest price does not wrap", generated::Ring, 0xFFFFFFFF, 100, 100 * quint64(0xFFFFFFFF) + 5 * 20},
    };
    for (const auto& [Name, Id, Price, Amount, Total] : Cases)
    {
        EXPECT_EQ(good(Id, Price).npcTradeTotalPrice(Amount), Total) << Name;
    }
}

// One row of the maximum-amount table: the good, the player's money and free capacity, and the two
// buy flags.
struct TMaximumBuyCase
{
    const char* name;
    quint16 id;
    quint32 price;
    quint32 weight;
    quint64 money;
    quint32 capacity;
    bool ignoreCapacity;
    bool withBackpacks;
    quint32 expected;
};

TEST(NPCTradableGood, MaximumBuyAmountIsLimitedByMoneyCapacityAndOneHundred)
{
    constexpr quint64 MaxMoney = std::numeric_limits<quint64>::max();
    // Worked rows: 250 money at price 10 buys 25 pieces, while 2000 money would buy 200 and is cut
    // to 100. A capacity of 350 at weight 100 fits 3 pieces. With backpacks, 21 rings cost 210
    // plus 40, exactly 250, and one ring plus a bag costs 30, more than 25. A capacity of 2300
    // fits 5 pieces of 100 plus a bag of 1800. A price or weight of 0 drops that limit.
    const TMaximumBuyCase Cases[] = {
        {"money limits", generated::Ring, 10, 100, 250, 0, true, false, 25},
        {"the cap of 100", generated::Ring, 10, 100, 2000, 0, true, false, 100},
        {"capacity limits", generated::Ring, 1, 100, 1000, 350, false, false, 3},
        {"price 0 is not limited by money", generated::Ring, 0, 100, 0, 500, false, false, 5},
        {"weight 0 is not limited by capacity", generated::Ring, 1, 0, 7, 0, false, false, 7},
        {"free and weightless", generated::Ring, 0, 0, 0, 0, false, true, 100},
        {"largest money", generated::Ring, 1, 1, MaxMoney, 0xFFFFFFFF, false, true, 100},
        {"backpacks: one bag and a rest", generated::Ring, 10, 0, 250, 0, false, true, 21},
        {"backpacks: not enough for the bag", generated::Ring, 10, 0, 25, 0, false, true, 0},
        {"backpacks: capacity with bag weight", generated::Ring, 1, 100, 1000, 1800 + 500, false, true, 5},
        {"backpacks: stackable bags hold 2000", generated::Coins, 1, 1, 5000, 0, true, true, 100},
        {"largest price", generated::Ring, 0xFFFFFFFF, 1, 0xFFFFFFFF, 0, true, false, 1},
    };
    for (const TMaximumBuyCase& Case : Cases)
    {
        const TNPCTradableGood Good = good(Case.id, Case.price, Case.weight);
        EXPECT_EQ(
            Good.npcTradeMaximumBuyAmount(Case.money, Case.capacity, Case.ignoreCapacity, Case.withBackpacks),
            Case.expected)
            << Case.name;
    }
}

class NPCTrade : public ::testing::Test
{
protected:
    // Wires received-message signals from the queue to the handler, and the handler's send signals
    // back to the queue. Without these connections no message would reach the storage and no
    // request would reach Sent.
    NPCTrade()
    {
        using H = TNPCTradeProtocolMessageHandler;
        using Q = TProtocolMessageQueue;
        auto& Queue = m_Harness.Queue;
        QObject::connect(&Queue, &Q::receivedNPCOfferMessage, &m_Handler, &H::handleNPCOfferMessage);
        QObject::connect(&Queue, &Q::receivedPlayerGoodsMessage, &m_Handler, &H::handlePlayerGoodsMessage);
        QObject::connect(&Queue, &Q::receivedCloseNPCTradeMessage, &m_Handler,
                         &H::handleCloseNPCTradeMessage);
        QObject::connect(&Queue, &Q::receivedDeadMessage, &m_Handler, &H::handleDeadMessage);
        QObject::connect(&m_Handler, &H::sendCloseNPCTrade, &Queue, &Q::sendCloseNPCTrade);
        QObject::connect(&m_Handler, &H::sendLookNPCTrade, &Queue, &Q::sendLookNPCTrade);
        QObject::connect(&m_Handler, &H::sendInspectObject, &Queue, &Q::sendInspectObject);
        QObject::connect(&m_Handler, &H::sendBuyObject, &Queue, &Q::sendBuyObject);
        QObject::connect(&m_Handler, &H::sendSellObject, &Queue, &Q::sendSellObject);
        // The storage only learns of player changes, such as free capacity, through this
        // connection.
        QObject::connect(m_pPlayer.get(), &quelm::game::TPlayerData::playerDataChanged, m_pStorage.get(),
                         &TNPCTradeStorage::onPlayerDataChanged);
    }

    // Parameters come in the order sell price, then buy price.
    static void addOffer(GameserverMessageNPCOffer& Message, quint16 Id, const char* pName, quint32 Sell,
                         quint32 Buy, quint32 Weight)
    {
        NPCOffer* pOffer = Message.add_offers();
        pOffer->mutable_object()->set_id(Id);
        pOffer->set_name(pName);
        pOffer->set_sell_price(Sell);
        pOffer->set_buy_price(Buy);
        pOffer->set_weight(Weight);
    }

    // Returns the names of the current list, in the order the storage has sorted them for the
    // current mode.
    std::vector<QString> names() const
    {
        std::vector<QString> Names;
        for (const TNPCTradableGood& Good : m_pStorage->currentTraderGoods())
        {
            Names.push_back(Good.name);
        }
        return Names;
    }

    // The ring is offered both ways, the coin can only be sold (buy price 0), and two goods named
    // "apple" with different types can only be bought. Their weights are 10, 1, 30 and 20.
    void receiveOffer()
    {
        GameserverMessageNPCOffer Message;
        Message.set_npc_name("Trader");
        addOffer(Message, generated::Ring, "ring", 50, 100, 10);
        addOffer(Message, generated::Coins, "coin", 1, 0, 1);
        addOffer(Message, generated::Torch, "apple", 0, 5, 30);
        addOffer(Message, generated::Chair, "apple", 0, 7, 20);
        m_Harness.receive(Message);
    }

    quelm::test::TQueueHarness m_Harness;
    std::shared_ptr<quelm::game::TPlayerData> m_pPlayer = std::make_shared<quelm::game::TPlayerData>(0, 0);
    std::shared_ptr<quelm::container::TInventoryContainer> m_pInventory =
        std::make_shared<quelm::container::TInventoryContainer>();
    std::shared_ptr<TNPCTradeStorage> m_pStorage =
        std::make_shared<TNPCTradeStorage>(m_pPlayer, m_pInventory, TNpcTradeOptions{});
    TNPCTradeProtocolMessageHandler m_Handler{m_pStorage, factory(),
                                              std::make_shared<quelm::test::TFakeClockService>()};
};

TEST_F(NPCTrade, OfferOpensTheBuyListSortedByNameThenTypeId)
{
    QSignalSpy Open(&m_Handler, &TNPCTradeProtocolMessageHandler::requestOpenNPCTradeWidget);
    // Sell mode is set first, so the test shows that a new offer switches back to buy mode.
    m_pStorage->setTradeMode(TNPCTradeStorage::TradeModeSell);
    receiveOffer();
    EXPECT_EQ(Open.count(), 1);
    EXPECT_EQ(m_pStorage->tradeMode(), TNPCTradeStorage::TradeModeBuy);
    EXPECT_EQ(m_pStorage->traderOffer().name, "Trader");
    // The coin is left out of the buy list because its buy price is 0. The two apples tie on name
    // and are ordered by type id, Torch before Chair.
    EXPECT_EQ(names(), (std::vector<QString>{"apple", "apple", "ring"}));
    EXPECT_EQ(m_pStorage->currentTraderGoods()[0].appearanceTypeId(), generated::Torch);
    EXPECT_EQ(m_pStorage->currentTraderGoods()[1].appearanceTypeId(), generated::Chair);

    auto Options = m_pStorage->tradeOptions();
    Options.sortFieldWhenBuying = ENpcTradeSortField::Weight;
    QSignalSpy Modified(m_pStorage.get(), &TNPCTradeStorage::tradeOptionsModified);
    m_pStorage->setTradeOptions(Options);
    // Setting the same options twice emits only one change signal.
    m_pStorage->setTradeOptions(Options);
    EXPECT_EQ(Modified.count(), 1);
    // Sorted by weight, lightest first: ring 10, then Chair apple 20, then Torch apple 30.
    EXPECT_EQ(names(), (std::vector<QString>{"ring", "apple", "apple"}));
    EXPECT_EQ(m_pStorage->currentTraderGoods()[1].weight, 20u);

    m_pStorage->setTradeMode(TNPCTradeStorage::TradeModeSell);
    // The sell list leaves out both apples because their sell price is 0.
    EXPECT_EQ(names(), (std::vector<QString>{"coin", "ring"}));
}

TEST_F(NPCTrade, TheTradersNameIsKeptAsTheCreatureKeepsIt)
{
    const std::string Sent = quelm::test::longHidingNameUtf8();
    GameserverMessageNPCOffer Message;
    Message.set_npc_name(Sent);
    m_Harness.receive(Message);
    // A long name is stored as keptName makes it, cut to MaximumNameLength.
    EXPECT_EQ(m_pStorage->traderOffer().name, ::shared::keptName(QString::fromStdString(Sent)));
    EXPECT_EQ(m_pStorage->traderOffer().name.size(), ::shared::MaximumNameLength);
}

TEST_F(NPCTrade, PlayerGoodsKeepCountsAbove255AndSubtractEquippedItems)
{
    receiveOffer();
    QSignalSpy Changed(m_pStorage.get(), &TNPCTradeStorage::playerInventoryChanged);
    GameserverMessagePlayerGoods Message;
    auto* pEntry = Message.add_goods();
    pEntry->set_type_id(generated::Coins);
    pEntry->set_amount(300);
    pEntry = Message.add_goods();
    pEntry->set_type_id(generated::Ring);
    pEntry->set_amount(1);
    m_Harness.receive(Message);
    // The same goods received twice emit only one change signal.
    m_Harness.receive(Message);
    EXPECT_EQ(Changed.count(), 1);
    // A count of 300 is kept whole, not cut to 8 bits. A type the player does not hold counts 0.
    EXPECT_EQ(m_pStorage->sellableCount(generated::Coins), 300u);
    EXPECT_EQ(m_pStorage->sellableCount(generated::Torch), 0u);

    // Two rings worn, one reported: nothing to sell, no wrap to 255.
    m_pInventory->setSlot(
        9, factory()->createObjectInstance(generated::Ring, 0, ::shared::TCoordinate(0, 0, 0), 0));
    // Two worn rings against one reported ring must give 0, not a wrapped-around count.
    m_pInventory->setSlot(
        8, factory()->createObjectInstance(generated::Ring, 0, ::shared::TCoordinate(0, 0, 0), 0));
    EXPECT_EQ(m_pStorage->sellableCount(generated::Ring), 0u);
    auto Options = m_pStorage->tradeOptions();
    Options.allowSellingEquippedItems = true;
    m_pStorage->setTradeOptions(Options);
    // Once equipped items may be sold, the reported ring counts again.
    EXPECT_EQ(m_pStorage->sellableCount(generated::Ring), 1u);

    // Sorted by sellable count, most first.
    Message.mutable_goods(1)->set_amount(500);
    m_Harness.receive(Message);
    Options.sortFieldWhenSelling = ENpcTradeSortField::Amount;
    m_pStorage->setTradeOptions(Options);
    m_pStorage->setTradeMode(TNPCTradeStorage::TradeModeSell);
    EXPECT_EQ(names(), (std::vector<QString>{"ring", "coin"}));
    EXPECT_TRUE(m_Harness.Errors.isEmpty());
}

TEST_F(NPCTrade, FreeCapacityChangesMatterOnlyToTheBuyList)
{
    receiveOffer();
    QSignalSpy Changed(m_pStorage.get(), &TNPCTradeStorage::traderInventoryChanged);
    m_pStorage->setTradeMode(TNPCTradeStorage::TradeModeSell);
    m_pPlayer->setFreeCapacity(500);
    m_pStorage->onPlayerDataChanged();
    // The spy was created before the switch to sell mode. One signal is expected by this point,
    // after the switch to sell mode and a capacity change while selling; the stored capacity is
    // updated either way.
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(m_pStorage->freeCapacity(), 500u);
    m_pStorage->setTradeMode(TNPCTradeStorage::TradeModeBuy);
    m_pPlayer->setFreeCapacity(600);
    m_pStorage->onPlayerDataChanged();
    m_pStorage->onPlayerDataChanged();
    // Two more signals are expected after switching to buy mode and changing capacity; the
    // repeated notification with no change adds none.
    EXPECT_EQ(Changed.count(), 3);
}

TEST_F(NPCTrade, CloseReturnsToTheEmptyOfferAndDeathOnlyClosesTheWidget)
{
    receiveOffer();
    QSignalSpy Close(&m_Handler, &TNPCTradeProtocolMessageHandler::requestCloseNPCTradeWidget);
    m_Harness.receive(GameserverMessageDead());
    EXPECT_EQ(Close.count(), 1);
    // Death closes the widget but leaves the offer in place.
    EXPECT_EQ(m_pStorage->traderOffer().goods.size(), 4u);
    m_Harness.receive(GameserverMessageCloseNPCTrade());
    EXPECT_EQ(Close.count(), 2);
    EXPECT_TRUE(m_pStorage->traderOffer().goods.empty());
    // A close message replaces the offer with the empty one named "dummy_unknown".
    EXPECT_EQ(m_pStorage->traderOffer().name, "dummy_unknown");
}

TEST_F(NPCTrade, RequestsBecomeClientMessages)
{
    const auto pStack = factory()->createCumulativeObjectInstance(generated::Coins, 0, 37, 0);
    // The coin stack of 37 is used for look and sell requests, and the ring for inspect and buy
    // requests.
    const auto pRing = factory()->createObjectInstance(generated::Ring, 0, ::shared::TCoordinate(0, 0, 0), 0);
    m_Handler.closeNPCTrade();
    m_Handler.lookAtNPCTradeObject(pStack);
    m_Handler.inspectNPCTradeObject(pRing);
    m_Handler.buyObject(pRing, 300, true, false);
    m_Handler.sellObject(pStack, 100, true);
    ASSERT_EQ(m_Harness.Sent.size(), 5u);
    EXPECT_TRUE(m_Harness.Sent[0]->HasExtension(GameclientMessageCloseNPCTrade::extension));
    EXPECT_EQ(m_Harness.sent<GameclientMessageLookNPCTrade>(1).object().id(), generated::Coins);
    // For a cumulative object the count is sent as the object's data.
    EXPECT_EQ(m_Harness.sent<GameclientMessageLookNPCTrade>(1).object().data(), 37u);
    const auto& Inspect = m_Harness.sent<GameclientMessageInspectObject>(2);
    EXPECT_EQ(Inspect.kind(), INSPECTION_KIND_NPC_TRADE);
    EXPECT_EQ(Inspect.object().id(), generated::Ring);
    EXPECT_EQ(Inspect.object().data(), 0u);
    const auto& Buy = m_Harness.sent<GameclientMessageBuyObject>(3);
    // The requested 300 goes out as 255.
    EXPECT_EQ(Buy.amount(), 255u);
    EXPECT_TRUE(Buy.ignore_capacity());
    EXPECT_FALSE(Buy.buy_in_backpacks());
    const auto& Sell = m_Harness.sent<GameclientMessageSellObject>(4);
    EXPECT_EQ(Sell.amount(), 100u);
    EXPECT_TRUE(Sell.ignore_equipped());
}

TEST(QmlTradableGood, ShowsPriceAndWeightWithTwoDecimals)
{
    // The translator maps the key to a two-argument format, so the exact output text can be
    // checked.
    const quelm::test::TTestTranslator Translator({{"npc_trade_item_price_and_weight", "%1 gold, %2 oz"}});
    // A price of 4294967295, the largest quint32, is shown whole. A weight of 1234 is shown in
    // hundredths as 12.34. With 0 in the third number the good cannot be traded, while with 3 it
    // can.
    const TQmlTradableGood Good("ring", 4294967295u, 1234, 0, nullptr);
    EXPECT_EQ(Good.priceAndWeight(), "4294967295 gold, 12.34 oz");
    EXPECT_FALSE(Good.canBeTraded());
    EXPECT_TRUE(TQmlTradableGood("ring", 1, 5, 3, nullptr).canBeTraded());
    EXPECT_EQ(TQmlTradableGood("ring", 1, 5, 3, nullptr).priceAndWeight(), "1 gold, 0.05 oz");
}

} // namespace
