/*
 * Tests the market protocol handler wired to a real protocol message queue through a test harness.
 * Messages fed to the harness travel through the queue into the handler's slots, which fill a
 * shared TMarketStorage (active offer count, depot counts, item details, browse lists) and raise
 * dialog requests that QSignalSpy counts. The other way, the handler's request methods emit send
 * signals that the queue turns into client messages, which the harness keeps in Sent in call
 * order. Each test starts from a new fixture, so storage and harness state never carry over
 * between tests.
 */
#include "marketentries.h"

#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "market/markettexts.h"
#include "shared/keptname.h"
#include "support/hidingcharacters.h"
#include "support/queueharness.h"
#include "support/testtranslator.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::market;
using namespace quelm::protobuf::protocol;
using quelm::protocol::TProtocolMessageQueue;
using quelm::test::makeMarketAppearanceStorage;
using quelm::test::makeMarketPlayer;

// Both types are also listed in the appearance storage below, so the handler can look up either
// one in storage.
constexpr quint16 SwordType = 3000;
constexpr quint16 Shield = 3010;

// The handler wired to a real protocol message queue as the session wires it.
class MarketProtocol : public ::testing::Test
{
protected:
    // Without these connections a received message would never reach the handler, and requests
    // would leave the harness's Sent list empty; each received message type and each send request
    // needs its own line.
    MarketProtocol()
    {
        using H = TMarketProtocolMessageHandler;
        using Q = TProtocolMessageQueue;
        auto& Queue = m_Harness.Queue;
        QObject::connect(&Queue, &Q::receivedMarketEnterMessage, &m_Handler, &H::handleMarketEnterMessage);
        QObject::connect(&Queue, &Q::receivedMarketDetailMessage, &m_Handler, &H::handleMarketDetailMessage);
        QObject::connect(&Queue, &Q::receivedMarketLeaveMessage, &m_Handler, &H::handleMarketLeaveMessage);
        QObject::connect(&Queue, &Q::receivedMarketBrowseMessage, &m_Handler, &H::handleMarketBrowseMessage);
        QObject::connect(&Queue, &Q::receivedMessageMessage, &m_Handler, &H::handleMessageMessage);
        QObject::connect(&m_Handler, &H::sendMarketBrowse, &Queue, &Q::sendMarketBrowse);
        QObject::connect(&m_Handler, &H::sendMarketLeave, &Queue, &Q::sendMarketLeave);
        QObject::connect(&m_Handler, &H::sendMarketCancel, &Queue, &Q::sendMarketCancel);
        QObject::connect(&m_Handler, &H::sendMarketAccept, &Queue, &Q::sendMarketAccept);
        QObject::connect(&m_Handler, &H::sendMarketCreate, &Queue, &Q::sendMarketCreate);
    }

    // State 0 leaves the field unset, so the message carries the protobuf default; a null name
    // leaves character_name absent, which the browse test expects to turn into an empty QString.
    static void addOffer(google::protobuf::RepeatedPtrField<MarketOffer>* pOffers, quint32 Timestamp,
                         quint32 Counter, quint32 Amount, quint32 Price, int State = 0,
                         const char* pName = nullptr)
    {
        MarketOffer* pOffer = pOffers->Add();
        pOffer->mutable_offer_id()->set_timestamp(Timestamp);
        pOffer->mutable_offer_id()->set_counter(Counter);
        pOffer->set_type_id(SwordType);
        pOffer->set_amount(Amount);
        pOffer->set_piece_price(Price);
        if (State != 0)
        {
            pOffer->set_state(static_cast<MarketOfferState>(State));
        }
        if (pName)
        {
            pOffer->set_character_name(pName);
        }
    }

    // Fills one day of statistics; the detail test passes 0xFFFFFFFF here to push the storage's
    // sums past 32 bits.
    static void addDay(google::protobuf::RepeatedPtrField<MarketTransactionStatisticsForOneDay>* pDays,
                       quint32 Transactions, quint32 Total, quint32 Highest, quint32 Lowest)
    {
        auto* pDay = pDays->Add();
        pDay->set_transactions(Transactions);
        pDay->set_total_price(Total);
        pDay->set_highest_price(Highest);
        pDay->set_lowest_price(Lowest);
    }

    quelm::test::TQueueHarness m_Harness;
    std::shared_ptr<TMarketStorage> m_pStorage = std::make_shared<TMarketStorage>(
        makeMarketAppearanceStorage({{SwordType, "sword", 20}, {Shield, "shield", 13}}),
        makeMarketPlayer(1000));
    // Members are built in declaration order, so the storage must be declared before the handler
    // that is given its pointer.
    TMarketProtocolMessageHandler m_Handler{m_pStorage};
};

TEST_F(MarketProtocol, EnterSetsOffersAndDepotAndOpensTheDialog)
{
    QSignalSpy Open(&m_Handler, &TMarketProtocolMessageHandler::requestOpenMarketDialog);
    // Shield starts with 3 so the test can show that an enter message replaces the depot counts
    // rather than adding to them: Shield is absent from the message and reads 0 afterwards.
    m_pStorage->setDepotItemCounts({{Shield, 3}});
    GameserverMessageMarketEnter Message;
    // Only the low 16 bits survive: 0x10005 is read back as 5.
    Message.set_active_offer_count(0x10005);
    auto* pEntry = Message.add_depot_items();
    // This entry's type id lies above 16 bits; the sword's count still ends at exactly the second
    // entry's amount of 0xFFFFFFFF.
    pEntry->set_type_id(0x10000 + SwordType);
    pEntry->set_amount(1);
    pEntry = Message.add_depot_items();
    pEntry->set_type_id(SwordType);
    pEntry->set_amount(0xFFFFFFFF);
    m_Harness.receive(Message);

    EXPECT_EQ(m_pStorage->activeOfferCount(), 5);
    EXPECT_EQ(m_pStorage->depotItemCount(SwordType), 0xFFFFFFFFu);
    EXPECT_EQ(m_pStorage->depotItemCount(Shield), 0u);
    EXPECT_EQ(Open.count(), 1);

    // An empty enter message clears the count and the depot and still opens the dialog, so every
    // enter opens it once.
    m_Harness.receive(GameserverMessageMarketEnter());
    EXPECT_EQ(m_pStorage->activeOfferCount(), 0);
    EXPECT_EQ(m_pStorage->depotItemCount(SwordType), 0u);
    EXPECT_EQ(Open.count(), 2);
    EXPECT_TRUE(m_Harness.Errors.isEmpty());
}

TEST_F(MarketProtocol, DetailSumsStatisticsWithoutWrappingAndShowsThemInTheTexts)
{
    // Maps each text key to a format string with a %1 slot for as long as this object lives, so
    // the texts below are checked against known templates.
    const quelm::test::TTestTranslator Translator({
        {"market_stats_description", "Description: %1"},
        {"market_stats_number_of_transactions", "Transactions: %1"},
        {"market_stats_highest_price", "Highest: %1"},
        {"market_stats_average_price", "Average: %1"},
        {"market_stats_lowest_price", "Lowest: %1"},
        {"market_buy_offers_nocount", "Buy"},
        {"market_sell_offers_nocount", "Sell"},
    });
    std::vector<TMarketItemDetails> Emitted;
    QObject::connect(m_pStorage.get(), &TMarketStorage::marketItemDetailsChanged,
                     [&Emitted](const TMarketItemDetails& Details) { Emitted.push_back(Details); });

    GameserverMessageMarketDetail Message;
    Message.set_item_type(SwordType);
    Message.mutable_asset_info()->set_description("a sharp blade");
    // Summed in a wider type: transactions 0xFFFFFFFF + 1 = 0x100000000, total 0xFFFFFFFF * 2 =
    // 0x1FFFFFFFE. The highest is the larger of 7 and 0xFFFFFFFF, the lowest the smaller of 3 and
    // 2.
    addDay(Message.mutable_sell_statistics(), 0xFFFFFFFF, 0xFFFFFFFF, 7, 3);
    addDay(Message.mutable_sell_statistics(), 1, 0xFFFFFFFF, 0xFFFFFFFF, 2);
    m_Harness.receive(Message);

    ASSERT_EQ(Emitted.size(), 1u);
    const TMarketItemDetails& Details = m_pStorage->marketItemDetails();
    EXPECT_EQ(Details.appearanceTypeId, SwordType);
    EXPECT_EQ(Details.sellStatistics.days.size(), 2u);
    EXPECT_EQ(Details.sellStatistics.transactions, 0x100000000u);
    EXPECT_EQ(Details.sellStatistics.totalPrice, 0x1FFFFFFFEu);
    EXPECT_EQ(Details.sellStatistics.highestPrice, 0xFFFFFFFFu);
    EXPECT_EQ(Details.sellStatistics.lowestPrice, 2u);
    // No buy days: every value 0, the lowest price included.
    EXPECT_EQ(Details.buyStatistics.lowestPrice, 0u);
    EXPECT_EQ(Details.buyStatistics.highestPrice, 0u);

    // The description is placed in its template with a full stop added after it.
    EXPECT_EQ(marketItemDetailsText(Details), "Description: a sharp blade.");
    // The average line shows 2 for a total of 0x1FFFFFFFE over 0x100000000 transactions, a
    // quotient just under 2. The expected highest price has digit grouping, the transaction count
    // does not.
    EXPECT_EQ(marketStatisticsText(Details), "Buy\n"
                                             "  Transactions: 0\n"
                                             "  Highest: 0\n"
                                             "  Average: 0\n"
                                             "  Lowest: 0\n"
                                             "Sell\n"
                                             "  Transactions: 4294967296\n"
                                             "  Highest: 4,294,967,295\n"
                                             "  Average: 2\n"
                                             "  Lowest: 2");
}

TEST_F(MarketProtocol, BrowseAnswersGoToTheirOwnLists)
{
    GameserverMessageMarketBrowse Item;
    Item.set_browse_target(SwordType);
    addOffer(Item.mutable_buy_offers(), 100, 1, 5, 10, 0, "Alice");
    addOffer(Item.mutable_sell_offers(), 100, 2, 6, 20);
    m_Harness.receive(Item);

    GameserverMessageMarketBrowse Own;
    // Target 0xFFFE fills the own-offers list and 0xFFFF the history; any other target is an item
    // browse that fills marketOffers. The browse requests at the end of this file send the same
    // two codes.
    Own.set_browse_target(0xFFFE);
    addOffer(Own.mutable_sell_offers(), 200, 1, 1, 30);
    m_Harness.receive(Own);

    GameserverMessageMarketBrowse History;
    History.set_browse_target(0xFFFF);
    // History states 3, 1 and 2 come back below as bought, canceled and expired. No translator is
    // alive in this test, so the status texts are the bare keys.
    addOffer(History.mutable_buy_offers(), 300, 1, 1, 40, 3);
    addOffer(History.mutable_buy_offers(), 301, 1, 1, 40, 1);
    addOffer(History.mutable_sell_offers(), 302, 1, 1, 40, 2);
    m_Harness.receive(History);

    const TMarketOfferList& Offers = m_pStorage->marketOffers();
    ASSERT_EQ(Offers.buyOffers.size(), 1u);
    ASSERT_EQ(Offers.sellOffers.size(), 1u);
    EXPECT_EQ(Offers.buyOffers[0].characterName, "Alice");
    EXPECT_EQ(Offers.buyOffers[0].kind, MarketOfferTypeBuy);
    // The buy offer left its state unset and is still stored as active.
    EXPECT_EQ(Offers.buyOffers[0].state, MarketOfferStateActive);
    EXPECT_EQ(Offers.sellOffers[0].characterName, "");
    EXPECT_EQ(Offers.sellOffers[0].kind, MarketOfferTypeSell);
    EXPECT_EQ(Offers.sellOffers[0].amount, 6u);

    ASSERT_EQ(m_pStorage->marketOwnOffers().sellOffers.size(), 1u);
    EXPECT_EQ(m_pStorage->marketOwnOffers().sellOffers[0].terminationTimestamp, 200u);
    const TMarketOfferList& Past = m_pStorage->marketHistory();
    ASSERT_EQ(Past.buyOffers.size(), 2u);
    EXPECT_EQ(marketOfferStatusText(Past.buyOffers[0]), "market_status_bought");
    EXPECT_EQ(marketOfferStatusText(Past.buyOffers[1]), "market_status_canceled");
    EXPECT_EQ(marketOfferStatusText(Past.sellOffers[0]), "market_status_expired");

    // A second browse of the item merges into its list: the own and history answers in between
    // changed the last browse code, so the list is replaced.
    GameserverMessageMarketBrowse Again;
    Again.set_browse_target(SwordType);
    addOffer(Again.mutable_buy_offers(), 100, 3, 1, 10);
    m_Harness.receive(Again);
    EXPECT_EQ(m_pStorage->marketOffers().buyOffers.size(), 1u);
    EXPECT_TRUE(m_pStorage->marketOffers().sellOffers.empty());
    EXPECT_TRUE(m_Harness.Errors.isEmpty());
}

// An offer names its character as the map and the chat name that player.
TEST_F(MarketProtocol, OfferCharacterNamesAreKeptAsCreaturesKeepTheirs)
{
    // The stored name must be exactly what keptName makes of the sent one and exactly
    // MaximumNameLength long, so a longer sent name is cut rather than kept whole.
    const std::string Sent = quelm::test::longHidingNameUtf8();
    GameserverMessageMarketBrowse Item;
    Item.set_browse_target(SwordType);
    addOffer(Item.mutable_buy_offers(), 100, 1, 5, 10, 0, Sent.c_str());
    m_Harness.receive(Item);
    ASSERT_EQ(m_pStorage->marketOffers().buyOffers.size(), 1u);
    const QString Kept = m_pStorage->marketOffers().buyOffers[0].characterName;
    EXPECT_EQ(Kept, ::shared::keptName(QString::fromStdString(Sent)));
    EXPECT_EQ(Kept.size(), ::shared::MaximumNameLength);
}

TEST_F(MarketProtocol, LeaveAndMarketMessagesReachTheDialogRequests)
{
    QSignalSpy Close(&m_Handler, &TMarketProtocolMessageHandler::requestCloseMarketDialog);
    QSignalSpy Text(&m_Handler, &TMarketProtocolMessageHandler::requestMarketMessageDialog);
    // A leave message counts once on the close request.
    m_Harness.receive(GameserverMessageMarketLeave());
    GameserverMessageMessage Market;
    Market.set_mode(MESSAGE_MODE_MARKET);
    Market.set_text("Offer created.");
    m_Harness.receive(Market);
    GameserverMessageMessage Other;
    // Only the market message mode reaches the message dialog; this status-line message must leave
    // the text spy at one call.
    Other.set_mode(MESSAGE_MODE_STATUS_LINE_ONLY);
    Other.set_text("ignored");
    m_Harness.receive(Other);
    EXPECT_EQ(Close.count(), 1);
    ASSERT_EQ(Text.count(), 1);
    EXPECT_EQ(Text.at(0).at(0).toString(), "Offer created.");
}

TEST_F(MarketProtocol, RequestsBecomeClientMessages)
{
    // An item id of 0 sends nothing, so the eight messages below come from the eight calls that
    // follow, indexed from 0 in call order.
    m_Handler.browseItem(0);
    EXPECT_TRUE(m_Harness.Sent.empty());
    m_Handler.browseItem(SwordType);
    m_Handler.browseOwnOffers();
    m_Handler.browseOwnHistory();
    m_Handler.leaveMarket();
    // The largest 32-bit values must reach the client messages unchanged, in both the cancel
    // timestamp and the accept amount.
    m_Handler.cancelOffer(0xFFFFFFFF, 7);
    m_Handler.acceptOffer(11, 12, 0xFFFFFFFF);
    // A first argument of 5 yields a sell offer here and 0 a buy offer below. An amount and price
    // of 0 and an anonymous flag of false are still written as present fields, so the client
    // message carries them explicitly.
    m_Handler.createOffer(5, Shield, 0, 0xFFFFFFFF, true);
    m_Handler.createOffer(0, SwordType, 1, 0, false);
    ASSERT_EQ(m_Harness.Sent.size(), 8u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageMarketBrowse>(0).browse_id(), SwordType);
    EXPECT_EQ(m_Harness.sent<GameclientMessageMarketBrowse>(1).browse_id(), 0xFFFEu);
    EXPECT_EQ(m_Harness.sent<GameclientMessageMarketBrowse>(2).browse_id(), 0xFFFFu);
    EXPECT_TRUE(m_Harness.Sent[3]->HasExtension(GameclientMessageMarketLeave::extension));
    EXPECT_EQ(m_Harness.sent<GameclientMessageMarketCancel>(4).offer_id().timestamp(), 0xFFFFFFFFu);
    EXPECT_EQ(m_Harness.sent<GameclientMessageMarketCancel>(4).offer_id().counter(), 7u);
    const auto& Accept = m_Harness.sent<GameclientMessageMarketAccept>(5);
    EXPECT_EQ(Accept.offer_id().timestamp(), 11u);
    EXPECT_EQ(Accept.offer_id().counter(), 12u);
    EXPECT_EQ(Accept.amount(), 0xFFFFFFFFu);
    const auto& Sell = m_Harness.sent<GameclientMessageMarketCreate>(6);
    EXPECT_EQ(Sell.offer_type(), MARKET_OFFER_TYPE_SELL);
    EXPECT_EQ(Sell.type_id(), Shield);
    EXPECT_TRUE(Sell.has_amount());
    EXPECT_EQ(Sell.amount(), 0u);
    EXPECT_EQ(Sell.piece_price(), 0xFFFFFFFFu);
    EXPECT_TRUE(Sell.anonymous());
    const auto& Buy = m_Harness.sent<GameclientMessageMarketCreate>(7);
    EXPECT_TRUE(Buy.has_offer_type());
    EXPECT_EQ(Buy.offer_type(), MARKET_OFFER_TYPE_BUY);
    EXPECT_TRUE(Buy.has_anonymous());
    EXPECT_TRUE(Buy.has_piece_price());
}

} // namespace
