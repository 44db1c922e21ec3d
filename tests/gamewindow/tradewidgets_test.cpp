// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// The NPC and player trade windows on their real documents in a replayed game: the goods and their
// prices, the deal's checks, the menus, both offers, the widgets manager that opens and closes
// them as the server says, and the column that never closes a trade to make room.
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "container/containerprotocolmessagehandler.h"
#include "enteredworldreplay.h"
#include "game/gameactionrouter.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarwidgetkinds.h"
#include "gamewindow/sidebarwidgetsmanager.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "settledcolumns.h"
#include "support/documentinput.h"
#include "support/objectsbuilt.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/npctradestorage.h"
#include "trade/playertradeprotocolmessagehandler.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace quelm::gamewindow
{
namespace
{

namespace tradeTestWire = protobuf::protocol;
namespace tradeTestThing = assetgenerator::object;

struct TTestGood
{
    std::uint16_t typeId;
    const char* name;
    std::uint32_t sellPrice;
    std::uint32_t buyPrice;
};

class TradeWidgetsTest : public ::testing::Test
{
protected:
    TradeWidgetsTest()
    {
        EXPECT_TRUE(m_Environment.showWindow(600, 600));
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pGameWindow->setSize(QSizeF(600, 600));
    }

    trade::TNPCTradeProtocolMessageHandler& npcHandler()
    {
        return *m_Replay.session()->getNPCTradeProtocolMessageHandler();
    }
    trade::TPlayerTradeProtocolMessageHandler& playerHandler()
    {
        return *m_Replay.session()->getPlayerTradeProtocolMessageHandler();
    }
    void offerGoods(const std::vector<TTestGood>& Goods, std::uint32_t CarriedRings = 0)
    {
        tradeTestWire::GameserverMessageNPCOffer offer;
        offer.set_npc_name("Tom");
        for (const TTestGood& Good : Goods)
        {
            tradeTestWire::NPCOffer* pEntry = offer.add_offers();
            *pEntry->mutable_object() = test::makeObject(Good.typeId);
            pEntry->set_name(Good.name);
            pEntry->set_weight(0);
            pEntry->set_sell_price(Good.sellPrice);
            pEntry->set_buy_price(Good.buyPrice);
        }
        npcHandler().handleNPCOfferMessage(offer);
        tradeTestWire::GameserverMessagePlayerGoods goods;
        tradeTestWire::InventoryTypeInfo* pRings = goods.add_goods();
        pRings->set_type_id(tradeTestThing::Ring);
        pRings->set_amount(CarriedRings);
        npcHandler().handlePlayerGoodsMessage(goods);
        QCoreApplication::processEvents();
    }
    void setMoney(qint64 Money)
    {
        game::TPlayerData& data = *m_Replay.session()->getPlayerData();
        data.setBankBalance(Money);
        data.setInventoryBalance(0);
        emit data.playerDataChanged();
        QCoreApplication::processEvents();
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    QQuickItem* m_pGameWindow = nullptr;
};

class NpcTradeTest : public TradeWidgetsTest
{
protected:
    NpcTradeTest() : m_Trade(m_pGameWindow, m_Environment.engine())
    {
        m_Trade.widgetQuickItem()->setParentItem(m_pGameWindow);
        m_Trade.setGameSession(m_Replay.session());
        m_Trade.setMenuHost(
            {[this](std::vector<TCheckableMenuEntry> Entries) { m_Menu = std::move(Entries); }, {}});
    }
    ~NpcTradeTest() override { m_Trade.setGameSession(nullptr); }

    QStringList menuTexts() const
    {
        QStringList texts;
        for (const TCheckableMenuEntry& Entry : m_Menu)
        {
            texts << (Entry.separator ? QStringLiteral("-") : Entry.text);
        }
        return texts;
    }

    // The document's goods table with its selection, and the amount slider; null where missing.
    struct TTableParts
    {
        QObject* table = nullptr;
        QObject* selection = nullptr;
        QObject* slider = nullptr;
    };
    TTableParts tableParts() const
    {
        TTableParts Parts;
        QQuickItem* pDocument = m_Trade.widgetQuickItem();
        Parts.table = pDocument->findChild<QObject*>(QStringLiteral("itemsTableView"));
        Parts.slider = pDocument->findChild<QObject*>(QStringLiteral("amountSlider"));
        if (Parts.table != nullptr)
        {
            Parts.selection = Parts.table->property("selection").value<QObject*>();
        }
        return Parts;
    }

    TNPCTradeController m_Trade;
    std::vector<TCheckableMenuEntry> m_Menu;
};

TEST_F(NpcTradeTest, TheDocumentListsTheGoodsOfTheChosenList)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}, {tradeTestThing::Letter, "letter", 0, 5}}, 3);
    QQuickItem* pDocument = m_Trade.widgetQuickItem();
    EXPECT_EQ(pDocument->property("widgetController").value<QObject*>(), &m_Trade);
    EXPECT_EQ(m_Trade.traderInventory().size(), 2);
    EXPECT_EQ(pDocument->property("traderListModel").toList().size(), 2);
    // Sorted by name: the letter first, then the ring that 1000 gold buy 20 of.
    EXPECT_EQ(m_Trade.traderInventory()[1]->property("name").toString(), QStringLiteral("ring"));
    EXPECT_EQ(m_Trade.traderInventory()[1]->property("maximumTradeAmount").toInt(), 20);
    m_Trade.switchToSellItems();
    ASSERT_EQ(m_Trade.traderInventory().size(), 1);
    EXPECT_EQ(m_Trade.traderInventory()[0]->property("maximumTradeAmount").toInt(), 3);
    QTest::qWait(20);
    expectNoWarnings();
}

// Most player data messages bring hit points, mana or skills: they leave the listed goods as they
// are, however many come; only a change of the player's gold works the amounts out anew.
TEST_F(NpcTradeTest, PlayerDataThatLeavesTheGoldAloneKeepsTheListedGoods)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}, {tradeTestThing::Letter, "letter", 0, 5}}, 3);
    const QList<QObject*> Listed = m_Trade.traderInventory();
    QSignalSpy Relisted(&m_Trade, &TNPCTradeController::traderInventoryChanged);
    game::TPlayerData& data = *m_Replay.session()->getPlayerData();
    for (int message = 0; message < 1000; ++message)
    {
        emit data.playerDataChanged();
    }
    EXPECT_EQ(Relisted.count(), 0);
    EXPECT_EQ(m_Trade.traderInventory(), Listed);

    setMoney(100);
    ASSERT_EQ(m_Trade.traderInventory().size(), 2);
    EXPECT_EQ(m_Trade.traderInventory()[1]->property("maximumTradeAmount").toInt(), 2);
    expectNoWarnings();
}

// A trader's offer of as many goods, or gold that changes what the player can buy, shows in the
// rows the table has: no row object, delegate or list is made anew, the document hears of the
// rows that read otherwise only, and the rows show the new goods.
TEST_F(NpcTradeTest, GoodsThatKeepTheirNumberShowInTheRowsTheTableHas)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}, {tradeTestThing::Letter, "letter", 0, 5}}, 3);
    QQuickItem* pDocument = m_Trade.widgetQuickItem();
    QQuickItem* pTable = pDocument->findChild<QQuickItem*>(QStringLiteral("itemsTableView"));
    ASSERT_NE(pTable, nullptr);
    QTest::qWait(20);
    ASSERT_NE(test::textItemBelow(pTable, QStringLiteral("ring")), nullptr);
    const QList<QObject*> Listed = m_Trade.traderInventory();
    QSignalSpy Relisted(&m_Trade, &TNPCTradeController::traderInventoryChanged);
    QSignalSpy LetterRow(Listed[0], SIGNAL(rowChanged()));
    QSignalSpy RingRow(Listed[1], SIGNAL(rowChanged()));
    {
        const test::TObjectsBuilt built;
        offerGoods({{tradeTestThing::Ring, "ring of gold", 20, 70}, {tradeTestThing::Letter, "letter", 0, 5}},
                   3);
        // The letter reads as before; the ring changed.
        EXPECT_EQ(LetterRow.count(), 0);
        EXPECT_EQ(RingRow.count(), 1);
        setMoney(700);
        QTest::qWait(20);
        EXPECT_EQ(built.count(), 0);
    }
    EXPECT_EQ(Relisted.count(), 0);
    // A list made anew would have destroyed the rows read below.
    ASSERT_EQ(m_Trade.traderInventory(), Listed);
    EXPECT_EQ(RingRow.count(), 2);
    EXPECT_EQ(Listed[1]->property("maximumTradeAmount").toInt(), 10);
    EXPECT_NE(test::textItemBelow(pTable, QStringLiteral("ring of gold")), nullptr);
    EXPECT_EQ(test::textItemBelow(pTable, QStringLiteral("ring")), nullptr);
    expectNoWarnings();
}

// What a list made in place must not lose: the selected good that changes is selected anew with
// the range it now has, and the other list, however many rows it shares, comes without the
// selection of this one.
TEST_F(NpcTradeTest, TheSelectedGoodAndTheOtherListAreShownAnew)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}, {tradeTestThing::Letter, "letter", 10, 5}}, 3);
    QQuickItem* pDocument = m_Trade.widgetQuickItem();
    const TTableParts Parts = tableParts();
    QObject* pSlider = Parts.slider;
    QObject* pSelection = Parts.selection;
    ASSERT_NE(pSlider, nullptr);
    ASSERT_NE(pSelection, nullptr);
    // The player clicks the ring's row, in a widget tall enough to show both rows above the slider.
    pDocument->setProperty("widgetHeight", 300);
    QTest::qWait(20);
    QQuickItem* pRing = test::textItemBelow(qobject_cast<QQuickItem*>(Parts.table), QStringLiteral("ring"));
    ASSERT_NE(pRing, nullptr);
    test::clickCentre(pRing);
    ASSERT_EQ(m_Trade.selectedGoodIndex(), 1);
    ASSERT_EQ(pSlider->property("maximumValue").toInt(), 20);

    // Less gold buys fewer rings: the slider goes only as far as the gold does.
    setMoney(100);
    EXPECT_EQ(m_Trade.selectedGoodIndex(), 1);
    EXPECT_EQ(pSlider->property("maximumValue").toInt(), 2);
    EXPECT_LE(pSlider->property("value").toInt(), 2);

    // Both goods are bought back, so the sell list has two rows as well; the player clicks Sell.
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}, {tradeTestThing::Letter, "letter", 10, 5}}, 3);
    auto* pSell = pDocument->findChild<QQuickItem*>(QStringLiteral("sellButton"));
    ASSERT_NE(pSell, nullptr);
    test::clickCentre(pSell);
    ASSERT_EQ(m_Trade.traderInventory().size(), 2);
    EXPECT_EQ(m_Trade.selectedGoodIndex(), -1);
    EXPECT_EQ(pSelection->property("count").toInt(), 0);
    EXPECT_EQ(pSlider->property("maximumValue").toInt(), 0);
    QTest::qWait(20);
    expectNoWarnings();
}

// A trader whose server sends a hundred offers at once, each replacing the goods: the window lists
// the last one's goods once, when the event loop turns, and the player's choice names its rows.
TEST_F(NpcTradeTest, ABurstOfOffersListsTheLastGoodsOnce)
{
    setMoney(1000);
    QSignalSpy Relisted(&m_Trade, &TNPCTradeController::traderInventoryChanged);
    for (int offer = 1; offer <= 100; ++offer)
    {
        tradeTestWire::GameserverMessageNPCOffer message;
        message.set_npc_name("Tom");
        for (int good = 1; good <= offer; ++good)
        {
            tradeTestWire::NPCOffer* pEntry = message.add_offers();
            *pEntry->mutable_object() = test::makeObject(tradeTestThing::Ring);
            pEntry->set_name("ring " + std::to_string(good));
            pEntry->set_buy_price(std::uint32_t(good));
        }
        npcHandler().handleNPCOfferMessage(message);
    }
    EXPECT_EQ(Relisted.count(), 0);
    EXPECT_TRUE(m_Trade.traderInventory().isEmpty());
    QCoreApplication::processEvents();
    // Emptied first, so that the document lets go of the old rows, then filled.
    EXPECT_EQ(Relisted.count(), 2);
    ASSERT_EQ(m_Trade.traderInventory().size(), 100);
    EXPECT_EQ(m_Trade.widgetQuickItem()->property("traderListModel").toList().size(), 100);
    expectNoWarnings();
}

// The document's table and slider, as the player uses them, reach the controller: a chosen row is
// the controller's selection, the slider's range is that good's, the amount the player sets is
// the controller's preselection, and each newly chosen good starts again at one piece.
TEST_F(NpcTradeTest, TheTableAndTheSliderDriveTheSelectionAndTheAmount)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}, {tradeTestThing::Letter, "letter", 0, 5}}, 3);
    QQuickItem* pDocument = m_Trade.widgetQuickItem();
    const TTableParts Parts = tableParts();
    QObject* pSlider = Parts.slider;
    QObject* pSelection = Parts.selection;
    QObject* pPrice = pDocument->findChild<QObject*>(QStringLiteral("priceText"));
    ASSERT_NE(pSlider, nullptr);
    ASSERT_NE(pPrice, nullptr);
    ASSERT_NE(pSelection, nullptr);
    const auto chooseRow = [&](int Row)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(pSelection, "clear"));
        if (Row >= 0)
        {
            ASSERT_TRUE(
                QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, Row), Q_ARG(QVariant, Row)));
        }
    };
    const auto slider = [&]()
    {
        return std::make_tuple(pSlider->property("minimumValue").toInt(),
                               pSlider->property("maximumValue").toInt(), pSlider->property("value").toInt());
    };

    // The ring (second by name): 1000 gold buy 20; a new choice starts at one piece.
    chooseRow(1);
    EXPECT_EQ(m_Trade.selectedGoodIndex(), 1);
    EXPECT_EQ(slider(), std::make_tuple(1, 20, 1));
    EXPECT_EQ(pPrice->property("text").toString(), m_Trade.buyOrSellPrice(1));

    pSlider->setProperty("value", 7);
    EXPECT_EQ(m_Trade.amountPreselected(), 7);
    EXPECT_EQ(pPrice->property("text").toString(), m_Trade.buyOrSellPrice(7));
    EXPECT_EQ(m_Trade.buyOrSellPrice(7), QStringLiteral("350"));

    chooseRow(0);
    EXPECT_EQ(m_Trade.selectedGoodIndex(), 0);
    EXPECT_EQ(m_Trade.amountPreselected(), 1);
    const int LetterMaximum = m_Trade.traderInventory()[0]->property("maximumTradeAmount").toInt();
    ASSERT_GT(LetterMaximum, 1);
    EXPECT_EQ(slider(), std::make_tuple(1, LetterMaximum, 1));

    // Nothing chosen: an empty range, and the controller forgets the good.
    chooseRow(-1);
    EXPECT_EQ(m_Trade.selectedGoodIndex(), -1);
    EXPECT_EQ(slider(), std::make_tuple(0, 0, 0));

    // Selling offers the whole stack the player carries.
    QObject* pSell = pDocument->findChild<QObject*>(QStringLiteral("sellButton"));
    ASSERT_NE(pSell, nullptr);
    pSell->setProperty("checked", true);
    ASSERT_TRUE(QMetaObject::invokeMethod(pSell, "clicked"));
    ASSERT_EQ(m_Trade.traderInventory().size(), 1);
    chooseRow(0);
    EXPECT_EQ(m_Trade.selectedGoodIndex(), 0);
    EXPECT_EQ(slider(), std::make_tuple(1, 3, 3));
    QTest::qWait(20);
    expectNoWarnings();
}

// The OK button's tooltip names the amount, the good and the price in their places, whatever
// placeholders the good's name holds.
TEST_F(NpcTradeTest, TheDealsTooltipKeepsAPlaceholderInTheGoodsName)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring %1 %3", 20, 50}});
    QQuickItem* pDocument = m_Trade.widgetQuickItem();
    QObject* pTable = pDocument->findChild<QObject*>(QStringLiteral("itemsTableView"));
    QObject* pSlider = pDocument->findChild<QObject*>(QStringLiteral("amountSlider"));
    QObject* pOk = pDocument->findChild<QObject*>(QStringLiteral("okButton"));
    ASSERT_NE(pTable, nullptr);
    ASSERT_NE(pSlider, nullptr);
    ASSERT_NE(pOk, nullptr);
    QObject* pSelection = pTable->property("selection").value<QObject*>();
    ASSERT_NE(pSelection, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0)));
    pSlider->setProperty("value", 2);
    const QString Name = pDocument->property("selectedGoodName").toString();
    ASSERT_TRUE(Name.contains(QStringLiteral("%1 %3"), Qt::CaseInsensitive)) << Name.toStdString();
    EXPECT_EQ(pOk->property("tooltipText").toString().toStdString(),
              qtTrId("npc_trade_ok_buy_tooltip")
                  .arg(QStringLiteral("2"), Name, m_Trade.buyOrSellPrice(2))
                  .toStdString());
    expectNoWarnings();
}

// Buy and Sell: the chosen list stands out by its button's label, not only by the pressed face.
TEST_F(NpcTradeTest, TheChosenListIsPlainToSee)
{
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}}, 3);
    QQuickItem* pDocument = m_Trade.widgetQuickItem();
    const auto LabelColour = [pDocument](const char* pButton)
    {
        auto* pItem = pDocument->findChild<QQuickItem*>(QString::fromLatin1(pButton));
        QQuickItem* pLabel =
            pItem == nullptr ? nullptr : test::textItemBelow(pItem, pItem->property("text").toString());
        return pLabel == nullptr ? QColor() : pLabel->property("color").value<QColor>();
    };
    const QColor Chosen = LabelColour("buyButton");
    const QColor NotChosen = LabelColour("sellButton");
    ASSERT_TRUE(Chosen.isValid());
    ASSERT_TRUE(NotChosen.isValid());
    EXPECT_NE(Chosen, NotChosen);
    pDocument->findChild<QQuickItem*>(QStringLiteral("sellButton"))->setProperty("checked", true);
    EXPECT_EQ(LabelColour("sellButton"), Chosen);
    EXPECT_EQ(LabelColour("buyButton"), NotChosen);
    expectNoWarnings();
}

TEST_F(NpcTradeTest, TheSelectionFollowsItsGoodAndANewSelectionStartsAtOnePiece)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}, {tradeTestThing::Letter, "letter", 0, 5}});
    m_Trade.traderGoodsSelected(1);
    m_Trade.setAmountPreselected(7);
    // The ring moves to the front of a list that loses the letter.
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}});
    EXPECT_EQ(m_Trade.selectedGoodIndex(), 0);
    EXPECT_EQ(m_Trade.amountPreselected(), 7);
    m_Trade.traderGoodsSelected(-1);
    EXPECT_EQ(m_Trade.amountPreselected(), 1);
    m_Trade.traderGoodsSelected(0);
    offerGoods({{tradeTestThing::Letter, "letter", 0, 5}});
    EXPECT_EQ(m_Trade.selectedGoodIndex(), -1);
    m_Trade.traderGoodsSelected(0);
    m_Trade.switchToSellItems();
    EXPECT_EQ(m_Trade.selectedGoodIndex(), -1);
}

TEST_F(NpcTradeTest, PricesAreSixtyFourBitAndADealThePlayerCannotPayIsNotSent)
{
    QSignalSpy Bought(&npcHandler(), &trade::TNPCTradeProtocolMessageHandler::sendBuyObject);
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 4000000000u}, {tradeTestThing::Letter, "letter", 0, 5}});
    m_Trade.traderGoodsSelected(1);
    EXPECT_EQ(m_Trade.buyOrSellPrice(100), QStringLiteral("400,000,000,000"));
    for (const int Amount : {0, 101})
    {
        EXPECT_EQ(m_Trade.buyOrSellPrice(Amount), QStringLiteral("0")) << Amount;
    }
    m_Trade.buyOrSellSelectedGoods(1);
    EXPECT_EQ(Bought.count(), 0);
    EXPECT_EQ(quelm::gamewindow::npcTradeDealPrice({nullptr, "x", 0, 0xFFFFFFFFu, 0}, 100, false, false),
              100ull * 0xFFFFFFFFu);

    m_Trade.traderGoodsSelected(0);
    m_Trade.buyOrSellSelectedGoods(7);
    EXPECT_EQ(Bought.count(), 1);
    EXPECT_EQ(m_Trade.amountPreselected(), 7);
}

TEST_F(NpcTradeTest, TheMenuOffersTheSortOrdersOfTheShownList)
{
    setMoney(1000);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}}, 2);
    m_Trade.contextMenuRequested(0);
    EXPECT_EQ(menuTexts(),
              (QStringList{qtTrId("context_look"), qtTrId("context_inspect_object"), "-",
                           qtTrId("npc_trade_sort_name"), qtTrId("npc_trade_sort_price"),
                           qtTrId("npc_trade_sort_weight"), "-", qtTrId("npc_trade_buy_backpacks"),
                           qtTrId("npc_trade_ignore_capacity")}));
    m_Trade.switchToSellItems();
    m_Trade.contextMenuRequested(5);
    EXPECT_EQ(menuTexts(),
              (QStringList{qtTrId("npc_trade_sort_name"), qtTrId("npc_trade_sort_price"),
                           qtTrId("npc_trade_sort_amount"), "-", qtTrId("npc_trade_sell_equipped")}));
    // Choosing an option turns it over in the trade's options.
    const auto pStorage = m_Replay.session()->getNPCTradeStorage();
    const bool Before = pStorage->tradeOptions().allowSellingEquippedItems;
    m_Menu.back().triggered(true);
    EXPECT_NE(pStorage->tradeOptions().allowSellingEquippedItems, Before);
}

class PlayerTradeTest : public TradeWidgetsTest
{
protected:
    PlayerTradeTest() : m_Trade(m_pGameWindow, m_Environment.engine())
    {
        m_Trade.widgetQuickItem()->setParentItem(m_pGameWindow);
        m_Trade.setGameSession(m_Replay.session());
    }
    ~PlayerTradeTest() override { m_Trade.setGameSession(nullptr); }

    void ownOffer(const std::vector<tradeTestWire::AppearanceInstance>& Objects)
    {
        tradeTestWire::GameserverMessageOwnOffer offer;
        offer.set_player_name("Test Knight");
        for (const auto& Object : Objects)
        {
            *offer.add_objects() = Object;
        }
        playerHandler().handleOwnOfferMessage(offer);
        QCoreApplication::processEvents();
    }
    void counterOffer(const std::vector<tradeTestWire::AppearanceInstance>& Objects)
    {
        tradeTestWire::GameserverMessageCounterOffer offer;
        offer.set_player_name("Tia");
        for (const auto& Object : Objects)
        {
            *offer.add_objects() = Object;
        }
        playerHandler().handleCounterOfferMessage(offer);
        // The window shows the server's change once the loop turns.
        QCoreApplication::processEvents();
    }

    TPlayerTradeController m_Trade;
};

TEST_F(PlayerTradeTest, BothOffersShowWithTheirNamesAndStackCounts)
{
    ownOffer({test::makeCumulativeObject(tradeTestThing::Coins, 25), test::makeObject(tradeTestThing::Ring)});
    counterOffer({test::makeObject(tradeTestThing::Letter)});
    ASSERT_EQ(m_Trade.ownOffer().size(), 2);
    EXPECT_EQ(m_Trade.ownOffer()[0]->property("objectCount").toInt(), 25);
    EXPECT_EQ(m_Trade.ownOffer()[1]->property("objectCount").toInt(), 1);
    EXPECT_EQ(m_Trade.ownOffer()[1]->property("slotID").toInt(), 1);
    EXPECT_EQ(m_Trade.tradePartnerName(), QStringLiteral("Tia"));
    QQuickItem* pDocument = m_Trade.widgetQuickItem();
    EXPECT_TRUE(pDocument->property("tradeActive").toBool());
    QQuickItem* pOwnName = pDocument->findChild<QQuickItem*>(QStringLiteral("ownName"));
    ASSERT_NE(pOwnName, nullptr);
    EXPECT_EQ(pOwnName->property("text").toString(), QStringLiteral("Test Knight"));
    QTest::qWait(20);
    expectNoWarnings();
}

TEST_F(PlayerTradeTest, LookAndInspectReachOnlyOfferedObjects)
{
    QSignalSpy Looked(&playerHandler(), &trade::TPlayerTradeProtocolMessageHandler::sendLookTrade);
    ownOffer({test::makeObject(tradeTestThing::Ring), test::makeObject(tradeTestThing::Letter)});
    m_Trade.lookOwnTradeSide(3);
    m_Trade.lookCounterOfferTradeSide(0);
    EXPECT_EQ(Looked.count(), 0);
    m_Trade.lookOwnTradeSide(1);
    EXPECT_EQ(Looked.count(), 1);

    std::vector<TCheckableMenuEntry> menu;
    m_Trade.setMenuHost(
        {[&menu](std::vector<TCheckableMenuEntry> Entries) { menu = std::move(Entries); }, {}});
    m_Trade.showContextMenuOwnTradeSide(1);
    ASSERT_EQ(menu.size(), 2u);
    // The partner takes the object back before the entry is chosen.
    ownOffer({test::makeObject(tradeTestThing::Ring)});
    menu[0].triggered(false);
    EXPECT_EQ(Looked.count(), 1);
}

TEST_F(PlayerTradeTest, ClosingTheWidgetRejectsAndANewSessionEmptiesBothOffers)
{
    QSignalSpy Rejected(&playerHandler(), &trade::TPlayerTradeProtocolMessageHandler::sendRejectTrade);
    QSignalSpy Closed(&m_Trade, &TSidebarWidgetControllerBase::widgetClosed);
    ownOffer({test::makeObject(tradeTestThing::Ring)});
    m_Trade.onCloseClicked();
    EXPECT_EQ(Rejected.count(), 1);
    EXPECT_EQ(Closed.count(), 1);

    ownOffer({test::makeObject(tradeTestThing::Ring)});
    QSignalSpy OwnChanged(&m_Trade, &TPlayerTradeController::ownOfferChanged);
    QSignalSpy CounterChanged(&m_Trade, &TPlayerTradeController::counterOfferChanged);
    m_Trade.setGameSession(nullptr);
    EXPECT_TRUE(m_Trade.ownOffer().isEmpty());
    EXPECT_EQ(OwnChanged.count(), 1);
    EXPECT_EQ(CounterChanged.count(), 1);
    EXPECT_EQ(m_Trade.ownName(), qtTrId("dummy_unknown"));
}

TEST_F(TradeWidgetsTest, TheWidgetsManagerOpensAndClosesTheTradeWindowsAsTheServerSays)
{
    auto pSidebars = std::make_shared<TSidebarManager>(m_Environment.engine(), m_pGameWindow,
                                                       static_cast<QQuickItem*>(nullptr));
    TSidebarWidgetsManager manager(pSidebars, nullptr, m_Environment.makeClientOptions(), nullptr,
                                   m_pGameWindow);
    manager.setGameSession(m_Replay.session());
    setMoney(10);
    offerGoods({{tradeTestThing::Ring, "ring", 20, 50}});
    ASSERT_NE(manager.npcTradeWidget(), nullptr);
    npcHandler().handleCloseNPCTradeMessage({});
    EXPECT_EQ(manager.npcTradeWidget(), nullptr);

    playerHandler().handleOwnOfferMessage({});
    ASSERT_NE(manager.playerTradeWidget(), nullptr);
    manager.playerTradeWidget()->rejectTrade();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.playerTradeWidget(), nullptr);
    manager.setGameSession(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectNoWarnings();
}

// A trade window in a short column with the optional widgets of the game: the column makes room by
// shrinking and closing other widgets, never by closing the trade, which would end it with the server.
class TradeInAColumnTest : public TradeWidgetsTest, public ::testing::WithParamInterface<bool>
{
protected:
    TradeInAColumnTest()
        : m_pSidebars(std::make_shared<TSidebarManager>(m_Environment.engine(), m_pGameWindow,
                                                        static_cast<QQuickItem*>(nullptr))),
          m_pOptions(m_Environment.makeClientOptions()),
          m_Manager(m_pSidebars, nullptr, m_pOptions, nullptr, m_pGameWindow)
    {
        shared::registerImagestripImageProviders(*m_Environment.engine());
        m_Manager.setWidgetKind(EWidgetType::BattleList, battleListWidgetKind());
        m_Manager.setWidgetKind(EWidgetType::Vip, vipWidgetKind());
        m_Manager.setWidgetKind(EWidgetType::Skills, skillsWidgetKind());
        m_Manager.setWidgetKind(EWidgetType::UnjustifiedPoints, unjustifiedPointsWidgetKind());
        m_Manager.setWidgetKind(EWidgetType::Prey, preyWidgetKind());
        QObject::connect(m_pSidebars.get(), &TSidebarManager::publishGameAction, m_pSidebars.get(),
                         [this](std::shared_ptr<input::IGameAction> pAction)
                         {
                             if (const auto* pLine =
                                     dynamic_cast<input::TGameActionSetStatusLine*>(pAction.get()))
                             {
                                 m_StatusLines << pLine->getText();
                             }
                         });
        m_Manager.setGameSession(m_Replay.session());
        setMoney(10);
    }
    ~TradeInAColumnTest() override
    {
        m_Manager.setGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectNoWarnings();
    }

    bool playerTrade() const { return GetParam(); }
    // As the game window lays the column out: its width too, or its layout would not follow.
    void setColumnHeight(int Height)
    {
        m_pSidebars->sidebars().front()->sidebarItem()->setSize(QSizeF(176, Height));
    }
    void openTrade()
    {
        if (playerTrade())
        {
            playerHandler().handleOwnOfferMessage({});
        }
        else
        {
            offerGoods({{tradeTestThing::Ring, "ring", 20, 50}});
        }
        settle();
    }
    TSidebarWidgetControllerBase* trade()
    {
        return playerTrade() ? static_cast<TSidebarWidgetControllerBase*>(m_Manager.playerTradeWidget())
                             : m_Manager.npcTradeWidget();
    }
    // The queued closes run, and the column lays out what is left.
    void settle() { EXPECT_TRUE(test::waitUntilColumnsAreAtRest(*m_pSidebars, m_Environment.window())); }
    static int widgetHeight(TSidebarWidgetControllerBase* pWidget)
    {
        return pWidget->widgetQuickItem()->property("widgetHeight").toInt();
    }
    void toggle(EWidgetType Type)
    {
        m_Manager.handleGameAction(
            std::make_shared<input::TGameActionToggleWidget>(static_cast<int>(Type), 0));
    }
    // What the player sees of the widget: shown in the column, wholly inside it.
    bool shownInTheColumn(TSidebarWidgetControllerBase* pWidget) const
    {
        const TSidebarController& Column = *m_pSidebars->sidebars().front();
        QQuickItem* pItem = pWidget != nullptr ? pWidget->widgetQuickItem() : nullptr;
        if (pItem == nullptr || !pItem->isVisible() || pItem->parentItem() != Column.lowerPane())
        {
            return false;
        }
        const QRectF Shown =
            pItem->mapRectToItem(Column.sidebarItem(), QRectF(0, 0, pItem->width(), pItem->height()));
        return Shown.top() >= 0 && Shown.bottom() <= Column.sidebarItem()->height() + 0.5;
    }
    // The widget kinds in the column, top to bottom; the trade is "trade".
    QStringList columnOrder()
    {
        std::vector<std::pair<int, QString>> shown;
        for (const EWidgetType Type : {EWidgetType::Skills, EWidgetType::UnjustifiedPoints, EWidgetType::Vip,
                                       EWidgetType::BattleList, EWidgetType::Prey})
        {
            if (TSidebarWidgetControllerBase* pWidget = m_Manager.openWidget(Type); shownInTheColumn(pWidget))
            {
                shown.emplace_back(pWidget->identifier(), QString::number(static_cast<int>(Type)));
            }
        }
        if (shownInTheColumn(trade()))
        {
            shown.emplace_back(trade()->identifier(), QStringLiteral("trade"));
        }
        std::sort(shown.begin(), shown.end());
        QStringList order;
        for (const auto& Entry : shown)
        {
            order << Entry.second;
        }
        return order;
    }
    // Opens every optional widget from the button bar, one after the other, during the open trade:
    // each shows at once in the column, or stays closed and the player is told that no column has
    // room for it. The trade stays open and is never rejected. Gives back how often he was told.
    int openEveryWidgetDuringTheTrade()
    {
        QSignalSpy Rejected(&playerHandler(), &trade::TPlayerTradeProtocolMessageHandler::sendRejectTrade);
        QSignalSpy NpcTradeClosed(&npcHandler(), &trade::TNPCTradeProtocolMessageHandler::sendCloseNPCTrade);
        const int ToldAtFirst = m_StatusLines.size();
        for (const EWidgetType Type : EveryWidget)
        {
            const int Kind = static_cast<int>(Type);
            const int ToldBefore = m_StatusLines.size();
            toggle(Type);
            settle();
            settle();
            EXPECT_TRUE(shownInTheColumn(trade())) << Kind;
            const bool Told = m_StatusLines.size() > ToldBefore;
            EXPECT_EQ(shownInTheColumn(m_Manager.openWidget(Type)), !Told) << Kind;
            EXPECT_EQ(m_Manager.openWidget(Type) == nullptr, Told) << Kind;
        }
        for (const QString& Line : m_StatusLines)
        {
            EXPECT_EQ(Line, qtTrId("sidebar_no_room_for_widget"));
        }
        EXPECT_EQ(Rejected.count(), 0);
        EXPECT_EQ(NpcTradeClosed.count(), 0);
        return m_StatusLines.size() - ToldAtFirst;
    }
    static constexpr EWidgetType EveryWidget[] = {EWidgetType::Skills, EWidgetType::UnjustifiedPoints,
                                                  EWidgetType::Vip, EWidgetType::BattleList,
                                                  EWidgetType::Prey};

    // Runs the event loop until the column has stood still over a few frames.
    void settleUntil(const std::function<bool()>& Done)
    {
        EXPECT_TRUE(test::waitUntil(
            [&]
            {
                settle();
                return Done();
            },
            120000));
        settle();
    }

    std::shared_ptr<TSidebarManager> m_pSidebars;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    TSidebarWidgetsManager m_Manager;
    QStringList m_StatusLines;
};

TEST_P(TradeInAColumnTest, EveryWidgetOpenedDuringATradeLeavesTheTradeOpen)
{
    QSignalSpy Rejected(&playerHandler(), &trade::TPlayerTradeProtocolMessageHandler::sendRejectTrade);
    QSignalSpy NpcTradeClosed(&npcHandler(), &trade::TNPCTradeProtocolMessageHandler::sendCloseNPCTrade);
    // Not even a newcomer at its smallest fits beside the trade.
    setColumnHeight(playerTrade() ? 130 : 190);
    openTrade();
    ASSERT_NE(trade(), nullptr);
    for (const EWidgetType Type : {EWidgetType::Skills, EWidgetType::UnjustifiedPoints, EWidgetType::Vip,
                                   EWidgetType::BattleList, EWidgetType::Prey})
    {
        const int Kind = static_cast<int>(Type);
        m_Manager.handleGameAction(std::make_shared<input::TGameActionToggleWidget>(Kind, 0));
        settle();
        ASSERT_NE(trade(), nullptr) << Kind;
        TSidebarWidgetControllerBase* pOpened = m_Manager.openWidget(Type);
        ASSERT_NE(pOpened, nullptr) << Kind;
        // The newcomer waits minimised, with the height it came with for later.
        EXPECT_FALSE(pOpened->widgetQuickItem()->property("maximized").toBool()) << Kind;
        m_Manager.handleGameAction(std::make_shared<input::TGameActionToggleWidget>(Kind, 0));
        settle();
    }
    EXPECT_EQ(Rejected.count(), 0);
    EXPECT_EQ(NpcTradeClosed.count(), 0);
}

// Each widget the player opens shows, shrinking others and, where that is not enough, closing the
// lowest that may close; none opens and closes again unseen. At the end the trade is open and every
// widget is shown, or was closed for a later one and stays in the layout to come back.
TEST_P(TradeInAColumnTest, WidgetsOpenedOneAfterAnotherDuringATradeMakeRoomWithEachOtherOnly)
{
    // Room for the trade and about three widgets at their smallest.
    setColumnHeight(playerTrade() ? 300 : 360);
    openTrade();
    ASSERT_NE(trade(), nullptr);
    EXPECT_EQ(openEveryWidgetDuringTheTrade(), 0);
    m_Manager.saveOpenWidgets();
    const auto Layout = m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar;
    ASSERT_EQ(Layout.size(), 1u);
    for (const EWidgetType Type : EveryWidget)
    {
        const bool Kept = std::find(Layout[0].begin(), Layout[0].end(), Type) != Layout[0].end();
        EXPECT_TRUE(shownInTheColumn(m_Manager.openWidget(Type)) || (Kept && !m_Manager.openWidget(Type)))
            << static_cast<int>(Type);
    }
}

// Beside a trade with room for one header only, the first widget opens minimised; no other has room
// for its header, and closing the minimised one would not make it: each of them is not opened, and
// the player is told so, rather than see it open and close again at once.
TEST_P(TradeInAColumnTest, AWidgetWithoutRoomForItsHeaderBesideATradeStaysClosedAndThePlayerIsTold)
{
    setColumnHeight(600);
    openTrade();
    ASSERT_NE(trade(), nullptr);
    setColumnHeight(trade()->widgetQuickItem()->property("minHeight").toInt() + 25);
    settle();
    EXPECT_EQ(openEveryWidgetDuringTheTrade(), 4);
    ASSERT_TRUE(shownInTheColumn(m_Manager.openWidget(EveryWidget[0])));
    EXPECT_FALSE(m_Manager.openWidget(EveryWidget[0])->widgetQuickItem()->property("maximized").toBool());
}

TEST_P(TradeInAColumnTest, TheTradeTheServerOpensShrinksTheWidgetsAboveBeforeClosingOne)
{
    // A tall VIP list above the unjustified points, which cannot shrink.
    setColumnHeight(420);
    auto vipOptions = m_pOptions->vipWidgetOptions();
    vipOptions.contentHeight = 300 - 19;
    m_pOptions->setVipWidgetOptions(vipOptions);
    m_Manager.handleGameAction(
        std::make_shared<input::TGameActionToggleWidget>(static_cast<int>(EWidgetType::Vip), 0));
    m_Manager.handleGameAction(std::make_shared<input::TGameActionToggleWidget>(
        static_cast<int>(EWidgetType::UnjustifiedPoints), 0));
    settle();
    ASSERT_NE(m_Manager.openWidget(EWidgetType::Vip), nullptr);
    ASSERT_EQ(widgetHeight(m_Manager.openWidget(EWidgetType::Vip)), 300);

    openTrade();
    ASSERT_NE(trade(), nullptr);
    EXPECT_NE(m_Manager.openWidget(EWidgetType::UnjustifiedPoints), nullptr);
    // Looked up anew: had the column closed it for the trade, the widget would be gone.
    TSidebarWidgetControllerBase* pVip = m_Manager.openWidget(EWidgetType::Vip);
    ASSERT_NE(pVip, nullptr);
    EXPECT_LT(widgetHeight(pVip), 300);
    EXPECT_LE(widgetHeight(pVip) + 74 + widgetHeight(trade()), 420);
}

// The column closes the widgets above the trade when the window gets lower; when it grows again
// they come back in their order, the trade still below them.
TEST_P(TradeInAColumnTest, TheWidgetsTheColumnClosedComeBackInTheirPlacesWhenItGrows)
{
    setColumnHeight(700);
    for (const EWidgetType Type : {EWidgetType::Skills, EWidgetType::Vip, EWidgetType::BattleList})
    {
        toggle(Type);
        settle();
    }
    openTrade();
    ASSERT_NE(trade(), nullptr);
    const auto Kinds = [](std::initializer_list<EWidgetType> Types)
    {
        QStringList kinds;
        for (const EWidgetType Type : Types)
        {
            kinds << QString::number(static_cast<int>(Type));
        }
        return kinds;
    };
    const QStringList Before = Kinds({EWidgetType::Skills, EWidgetType::Vip, EWidgetType::BattleList})
                               << "trade";
    settleUntil([&] { return columnOrder() == Before; });
    ASSERT_EQ(columnOrder(), Before);

    setColumnHeight(widgetHeight(trade()) + 10);
    settleUntil([&] { return columnOrder() == QStringList{QStringLiteral("trade")}; });
    EXPECT_EQ(columnOrder(), QStringList{QStringLiteral("trade")});

    // Room for each at the height the player set, which the trade had taken from them as it came.
    setColumnHeight(1000);
    settleUntil([&] { return columnOrder() == Before; });
    EXPECT_EQ(columnOrder(), Before);
    EXPECT_TRUE(m_StatusLines.isEmpty());
}

// The container window the offered coins lie in, the lowest widget, is not closed for the player's
// trade window: the widget above it is. With a trader, who takes nothing from it, the column closes
// the container as the lowest widget.
TEST_P(TradeInAColumnTest, TheContainerTheOfferLiesInStaysWhenTheTradeComes)
{
    setColumnHeight(600);
    TContainerStorageController containers(m_pSidebars, {}, m_pGameWindow);
    containers.setGameSession(m_Replay.session());
    toggle(EWidgetType::Skills);
    settle();
    m_Replay.session()->getContainerProtocolMessageHandler()->handleContainerMessage(
        test::makeOpenContainer(0, tradeTestThing::Backpack, "backpack", 8,
                                {test::makeCumulativeObject(tradeTestThing::Coins, 37)})
            .GetExtension(tradeTestWire::GameserverMessageContainer::extension));
    settle();
    // Each step below may close either widget: they are looked up anew after every one.
    const auto backpack = [&containers] { return containers.containerWidget(0); };
    const auto skills = [this] { return m_Manager.openWidget(EWidgetType::Skills); };
    ASSERT_NE(backpack(), nullptr);
    ASSERT_NE(skills(), nullptr);
    // Room for both at their smallest and the trade at its smallest but for less than either: the
    // trade needs one of them closed.
    const auto minimum = [](TSidebarWidgetControllerBase& Widget)
    { return Widget.widgetQuickItem()->property("minHeight").toInt(); };
    const int TradeMinimum =
        playerTrade()
            ? minimum(*std::make_unique<TPlayerTradeController>(m_pGameWindow, m_Environment.engine()))
            : minimum(*std::make_unique<TNPCTradeController>(m_pGameWindow, m_Environment.engine()));
    // The player has made the skills their smallest: a lower column takes its room from the
    // backpack at the bottom first, which it would otherwise close.
    skills()->widgetQuickItem()->setProperty("widgetHeight", minimum(*skills()));
    setColumnHeight(minimum(*skills()) + minimum(*backpack()) + TradeMinimum - 40);
    settle();
    ASSERT_TRUE(shownInTheColumn(backpack()));
    ASSERT_TRUE(shownInTheColumn(skills()));
    // The coins go to the partner as the player offers them from the backpack's menu.
    m_Replay.session()->getGameActionRouter()->publishGameAction(
        std::make_shared<input::TGameActionPlayerTradeItem>(
            std::make_shared<input::TLocationContainerWithSlotGameActionContext>(0, 0),
            std::make_shared<input::TObjectApperanceTypeGameActionContext>(tradeTestThing::Coins),
            0x10000301));
    openTrade();
    ASSERT_NE(trade(), nullptr);
    settle();
    EXPECT_TRUE(shownInTheColumn(trade()));
    EXPECT_EQ(shownInTheColumn(backpack()), playerTrade());
    EXPECT_EQ(skills() == nullptr, playerTrade());
    if (playerTrade())
    {
        ASSERT_NE(backpack(), nullptr);
        EXPECT_FALSE(backpack()->closableToMakeRoom());
        playerHandler().handleCloseTradeMessage({});
        ASSERT_NE(backpack(), nullptr);
        EXPECT_TRUE(backpack()->closableToMakeRoom());
    }
    containers.setGameSession(nullptr);
}

INSTANTIATE_TEST_SUITE_P(PlayerAndNpcTrade, TradeInAColumnTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info)
                         { return Info.param ? "PlayerTrade" : "NpcTrade"; });

} // namespace
} // namespace quelm::gamewindow
