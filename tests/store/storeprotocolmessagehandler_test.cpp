/*
 * Tests the store message handler through a queue harness. Server messages enter by
 * m_Harness.receive and reach the handler's slots through the queue signals wired in the fixture.
 * Their effects land in TStoreStorage, in TMarketStorage or in handler signals, which QSignalSpy
 * records. Outgoing requests take the reverse path, from handler signals through the queue into
 * m_Harness.Sent, where sent<T>(i) reads the i-th message as type T. Every test gets a fresh
 * fixture, but state does carry across the loop iterations inside one test, and some cases depend
 * on that.
 */
#include "store/storeprotocolmessagehandler.h"

#include "game/gameactionrouter.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactiontype.h"
#include "market/marketcategory.h"
#include "market/marketstorage.h"
#include "store/storegameactionhandler.h"
#include "store/storestorage.h"

#include "support/queueharness.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace quelm::protobuf::protocol;
using quelm::protocol::TProtocolMessageQueue;
using quelm::store::TStoreCredits;
using quelm::store::TStoreProtocolMessageHandler;
using quelm::store::TStoreStorage;

namespace
{

// Shares one harness, storage, market and handler per test; the handler holds the same storage and
// market pointers the tests inspect.
class StoreProtocol : public ::testing::Test
{
protected:
    StoreProtocol()
    {
        // m_pHandler already exists here because member initializers run before the constructor
        // body.
        auto* pHandler = m_pHandler.get();
        auto& Queue = m_Harness.Queue;
        using H = TStoreProtocolMessageHandler;
        using Q = TProtocolMessageQueue;
        // Each incoming queue signal goes to the matching handler slot; a message type left
        // unconnected would simply never reach the handler, and its test would observe nothing.
        QObject::connect(&Queue, &Q::receivedLoginSuccessMessage, pHandler, &H::handleLoginSuccessMessage);
        QObject::connect(&Queue, &Q::receivedIngameShopMessage, pHandler, &H::handleIngameShopMessage);
        QObject::connect(&Queue, &Q::receivedIngameShopOffersMessage, pHandler,
                         &H::handleIngameShopOffersMessage);
        QObject::connect(&Queue, &Q::receivedRequestPurchaseDataMessage, pHandler,
                         &H::handleRequestPurchaseDataMessage);
        QObject::connect(&Queue, &Q::receivedCreditBalanceMessage, pHandler, &H::handleCreditBalanceMessage);
        QObject::connect(&Queue, &Q::receivedUpdatingShopBalanceMessage, pHandler,
                         &H::handleUpdatingShopBalanceMessage);
        QObject::connect(&Queue, &Q::receivedTransactionHistoryMessage, pHandler,
                         &H::handleTransactionHistoryMessage);
        QObject::connect(&Queue, &Q::receivedIngameShopSuccessMessage, pHandler,
                         &H::handleIngameShopSuccessMessage);
        QObject::connect(&Queue, &Q::receivedIngameShopErrorMessage, pHandler,
                         &H::handleIngameShopErrorMessage);
        QObject::connect(&Queue, &Q::receivedSetStoreDeeplinkMessage, pHandler,
                         &H::handleSetStoreDeeplinkMessage);
        QObject::connect(&Queue, &Q::receivedStoreButtonIndicatorsMessage, pHandler,
                         &H::handleStoreButtonIndicatorsMessage);
        // The reverse direction: handler send signals feed the queue's send slots, which is how
        // requests end up in m_Harness.Sent.
        QObject::connect(pHandler, &H::sendOpenIngameShop, &Queue, &Q::sendOpenIngameShop);
        QObject::connect(pHandler, &H::sendRequestShopOffers, &Queue, &Q::sendRequestShopOffers);
        QObject::connect(pHandler, &H::sendBuyIngameShopOffer, &Queue, &Q::sendBuyIngameShopOffer);
        QObject::connect(pHandler, &H::sendOpenTransactionHistory, &Queue, &Q::sendOpenTransactionHistory);
        QObject::connect(pHandler, &H::sendGetTransactionHistory, &Queue, &Q::sendGetTransactionHistory);
        QObject::connect(pHandler, &H::sendTransferCurrency, &Queue, &Q::sendTransferCurrency);
        QObject::connect(pHandler, &H::sendStoreEvent, &Queue, &Q::sendStoreEvent);
    }

    // Builds one shop message with a valid balance of 1250 total and 1000 confirmed, plus one
    // category per (name, parent) pair, each with SALE highlight and the single image alpha.png;
    // an empty parent places the category at top level.
    void receiveShop(const std::vector<std::pair<const char*, const char*>>& Categories)
    {
        GameserverMessageIngameShop Message;
        Message.set_balance_valid(true);
        Message.mutable_balance()->set_total_balance(1250);
        Message.mutable_balance()->set_confirmed_balance(1000);
        for (const auto& [pName, pParent] : Categories)
        {
            auto* pCategory = Message.add_categories();
            pCategory->set_name(pName);
            pCategory->set_parent_name(pParent);
            pCategory->set_highlight_state(STORE_HIGHLIGHT_STATE_SALE);
            pCategory->add_image_identifiers("alpha.png");
        }
        m_Harness.receive(Message);
    }

    // Offer ids count up from 100 in list order, so the third offer is 102 even when the second is
    // dropped; only disabled offers get a reason.
    void receiveOffers(const char* pCategory, const std::vector<StoreOfferAvailability>& Availabilities)
    {
        GameserverMessageIngameShopOffers Message;
        Message.set_category_name(pCategory);
        std::uint32_t OfferID = 100;
        for (const auto Availability : Availabilities)
        {
            auto* pOffer = Message.add_offers();
            pOffer->set_offer_id(OfferID++);
            pOffer->set_name("Bundle");
            pOffer->set_price(250);
            pOffer->set_price_before_sale(300);
            pOffer->set_highlight_state(STORE_HIGHLIGHT_STATE_TIMED);
            pOffer->set_sale_end(1700000000);
            pOffer->set_availability(Availability);
            pOffer->add_image_identifiers("bundle.png");
            if (Availability == STORE_OFFER_AVAILABILITY_DISABLED)
            {
                pOffer->set_disabled_reason("too many");
            }
            auto* pProduct = pOffer->add_products();
            pProduct->set_name("Small flask");
            pProduct->set_description("A flask");
            pProduct->add_image_identifiers("flask.png");
        }
        m_Harness.receive(Message);
    }

    // With std::nullopt the balance field stays unset, which the success test uses to check that
    // success needs a balance.
    void receiveSuccess(ShopSuccessType Kind, std::optional<std::pair<qint32, qint32>> Balance)
    {
        GameserverMessageIngameShopSuccess Message;
        Message.set_success_type(Kind);
        Message.set_message("Thank you");
        if (Balance)
        {
            Message.mutable_balance()->set_total_balance(Balance->first);
            Message.mutable_balance()->set_confirmed_balance(Balance->second);
        }
        m_Harness.receive(Message);
    }

    // On failure, prints all recorded harness errors joined by "; ".
    void expectNoErrors() const
    {
        EXPECT_TRUE(m_Harness.Errors.isEmpty()) << m_Harness.Errors.join("; ").toStdString();
    }

    quelm::test::TQueueHarness m_Harness;
    std::shared_ptr<TStoreStorage> m_pStorage = std::make_shared<TStoreStorage>();
    std::shared_ptr<quelm::market::TMarketStorage> m_pMarket =
        std::make_shared<quelm::market::TMarketStorage>(nullptr, nullptr);
    std::shared_ptr<TStoreProtocolMessageHandler> m_pHandler =
        std::make_shared<TStoreProtocolMessageHandler>(m_pStorage, m_pMarket);
};

// Four categories arrive: "Blue" nests under "Flasks", and "Lost" names a parent that does not
// exist, so it is dropped, leaving two top-level entries.
TEST_F(StoreProtocol, ShopMessageStoresBalanceAndCategoryTreeAndOpensTheDialog)
{
    QSignalSpy OpenDialog(m_pHandler.get(), &TStoreProtocolMessageHandler::requestOpenStoreDialog);
    receiveShop({{"Premium", ""}, {"Flasks", ""}, {"Blue", "Flasks"}, {"Lost", "Nowhere"}});

    expectNoErrors();
    EXPECT_EQ(OpenDialog.count(), 1);
    EXPECT_EQ(m_pStorage->balance(), (TStoreCredits{1250, 1000, true}));
    ASSERT_EQ(m_pStorage->categories().size(), 2u);
    EXPECT_EQ(m_pStorage->categories()[1].subCategories.at(0).name, QStringLiteral("Blue"));
    // STORE_HIGHLIGHT_STATE_SALE is stored as the integer 2.
    EXPECT_EQ(m_pStorage->categories()[0].highlightState, 2);
    EXPECT_EQ(m_pStorage->categories()[0].imageIdentifiers,
              std::vector<QString>{QStringLiteral("alpha.png")});
    EXPECT_EQ(m_pStorage->findCategory(QStringLiteral("Lost")), nullptr);
}

// Three offers with ids 100, 101 and 102: the hidden 101 is dropped, the disabled 102 is kept but
// cannot be bought and carries its reason.
TEST_F(StoreProtocol, OffersAreStoredWithoutHiddenOnesAndTheirCategoryIsSelected)
{
    receiveShop({{"Flasks", ""}, {"Blue", "Flasks"}});
    // The spy starts after the shop message, so it only counts the selection made by the offers
    // message.
    QSignalSpy Selected(m_pStorage.get(), &TStoreStorage::selectedCategoryChanged);
    receiveOffers("Blue", {STORE_OFFER_AVAILABILITY_AVAILABLE, STORE_OFFER_AVAILABILITY_HIDDEN,
                           STORE_OFFER_AVAILABILITY_DISABLED});

    expectNoErrors();
    const auto* pBlue = m_pStorage->findCategory(QStringLiteral("Blue"));
    ASSERT_NE(pBlue, nullptr);
    ASSERT_EQ(pBlue->offers.size(), 2u);
    const auto& First = pBlue->offers[0];
    EXPECT_EQ(First.offerID, 100);
    EXPECT_TRUE(First.canBeBought);
    EXPECT_TRUE(First.disabledReason.isEmpty());
    EXPECT_EQ(First.price, 250);
    EXPECT_EQ(First.regularPrice, 300);
    // STORE_HIGHLIGHT_STATE_TIMED is stored as the integer 3.
    EXPECT_EQ(First.highlightState, 3);
    EXPECT_EQ(First.saleEnd, 1700000000u);
    EXPECT_EQ(First.imageIdentifiers, std::vector<QString>{QStringLiteral("bundle.png")});
    ASSERT_EQ(First.products.size(), 1u);
    EXPECT_EQ(First.products[0].name, QStringLiteral("Small flask"));
    EXPECT_EQ(First.products[0].description, QStringLiteral("A flask"));
    EXPECT_EQ(First.products[0].imageIdentifiers, std::vector<QString>{QStringLiteral("flask.png")});
    EXPECT_EQ(pBlue->offers[1].offerID, 102);
    EXPECT_FALSE(pBlue->offers[1].canBeBought);
    EXPECT_EQ(pBlue->offers[1].disabledReason, QStringLiteral("too many"));
    ASSERT_EQ(Selected.count(), 1);
    // The handler selects with a false flag, the first argument of selectedCategoryChanged.
    EXPECT_FALSE(Selected.at(0).at(0).toBool());
    EXPECT_EQ(m_pStorage->selectedCategory(), pBlue);

    // A category whose offers are all hidden is still selected, with no offers.
    receiveOffers("Flasks", {STORE_OFFER_AVAILABILITY_HIDDEN});
    EXPECT_TRUE(m_pStorage->findCategory(QStringLiteral("Flasks"))->offers.empty());
    EXPECT_EQ(m_pStorage->selectedCategory()->name, QStringLiteral("Flasks"));
    // Receiving shop data and offers never sends anything back to the server.
    EXPECT_TRUE(m_Harness.Sent.empty());
}

// Both ways of opening empty the tree and the selection and send one OpenIngameShop, but they
// differ in order: openStore clears before sending (the send sees 0 categories),
// openStoreAtCategory clears after (the send sees 1).
TEST_F(StoreProtocol, OpeningTheShopClearsTheCategoriesBeforeOrAfterSending)
{
    struct TCase
    {
        const char* pName;
        std::function<void(TStoreProtocolMessageHandler&)> open;
        std::size_t categoriesWhenSent;
        StoreServiceType serviceType;
        const char* pCategory;
    };
    const std::vector<TCase> Cases{
        {"openStore", [](TStoreProtocolMessageHandler& H) { H.openStore(7); }, 0, STORE_SERVICE_TYPE_PREY,
         ""},
        {"openStoreAtCategory",
         [](TStoreProtocolMessageHandler& H) { H.openStoreAtCategory(QStringLiteral("Flasks")); }, 1,
         STORE_SERVICE_TYPE_STANDARD, "Flasks"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        // Each case reloads the shop and offers, since the previous case left the tree empty.
        m_Harness.Sent.clear();
        receiveShop({{"Flasks", ""}});
        receiveOffers("Flasks", {STORE_OFFER_AVAILABILITY_AVAILABLE});
        // 99 means no send happened, so a missing OpenIngameShop fails the count check instead of
        // passing by chance.
        std::size_t CategoriesWhenSent = 99;
        // The lambda has no context object, so it runs during the emit and captures the tree size
        // at the moment of sending.
        const auto Connection =
            QObject::connect(m_pHandler.get(), &TStoreProtocolMessageHandler::sendOpenIngameShop,
                             [&](const GameclientMessageOpenIngameShop&)
                             { CategoriesWhenSent = m_pStorage->categories().size(); });

        Case.open(*m_pHandler);
        // Disconnecting keeps the next case from running this case's lambda too.
        QObject::disconnect(Connection);

        EXPECT_EQ(CategoriesWhenSent, Case.categoriesWhenSent);
        EXPECT_TRUE(m_pStorage->categories().empty());
        EXPECT_EQ(m_pStorage->selectedCategory(), nullptr);
        ASSERT_EQ(m_Harness.Sent.size(), 1u);
        const auto& Sent = m_Harness.sent<GameclientMessageOpenIngameShop>(0);
        EXPECT_EQ(Sent.service_type(), Case.serviceType);
        // category_name is always present, even as an empty string when openStore is used.
        EXPECT_TRUE(Sent.has_category_name());
        EXPECT_EQ(Sent.category_name(), Case.pCategory);
    }
}

// Values -1 and 8 both throw std::invalid_argument before the tree is cleared or anything is sent.
TEST_F(StoreProtocol, OpeningWithAnUnknownServiceTypeChangesNothing)
{
    receiveShop({{"Flasks", ""}});
    for (const quelm::store::EServiceType ServiceType : {-1, 8})
    {
        EXPECT_THROW(m_pHandler->openStore(ServiceType), std::invalid_argument);
    }
    EXPECT_EQ(m_pStorage->categories().size(), 1u);
    EXPECT_TRUE(m_Harness.Sent.empty());
}

// A success message only raises its notification and updates the balance when it carries a
// balance; a purchase success refreshes the selected category's offers either way.
TEST_F(StoreProtocol, SuccessIsReportedOnlyWithTheNewBalance)
{
    receiveShop({{"Flasks", ""}});
    receiveOffers("Flasks", {STORE_OFFER_AVAILABILITY_AVAILABLE});
    QSignalSpy Purchase(m_pHandler.get(), &TStoreProtocolMessageHandler::requestPurchaseSuccessNotification);
    QSignalSpy Transfer(m_pHandler.get(), &TStoreProtocolMessageHandler::requestTransferSuccessNotification);

    // Without a balance: no success, the balance stays, a purchase still refreshes the offers.
    receiveSuccess(SHOP_SUCCESS_TYPE_PURCHASE, std::nullopt);
    receiveSuccess(SHOP_SUCCESS_TYPE_TRANSFER, std::nullopt);
    EXPECT_EQ(Purchase.count(), 0);
    EXPECT_EQ(Transfer.count(), 0);
    EXPECT_EQ(m_pStorage->balance(), (TStoreCredits{1250, 1000, true}));
    // Only the balance-less purchase sent a request; the balance-less transfer sent nothing.
    ASSERT_EQ(m_Harness.Sent.size(), 1u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageRequestShopOffers>(0).category_name(), "Flasks");

    // Purchase with balance 1000/750: notification with the message text, the new balance stored,
    // and a second refresh of "Flasks".
    receiveSuccess(SHOP_SUCCESS_TYPE_PURCHASE, std::make_pair(1000, 750));
    ASSERT_EQ(Purchase.count(), 1);
    EXPECT_EQ(Purchase.at(0).at(0).toString(), QStringLiteral("Thank you"));
    EXPECT_EQ(m_pStorage->balance(), (TStoreCredits{1000, 750, true}));
    ASSERT_EQ(m_Harness.Sent.size(), 2u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageRequestShopOffers>(1).category_name(), "Flasks");

    // A transfer reports its own success and refreshes nothing; a balance of 0 is a real balance.
    receiveSuccess(SHOP_SUCCESS_TYPE_TRANSFER, std::make_pair(0, 0));
    EXPECT_EQ(Transfer.count(), 1);
    EXPECT_EQ(Purchase.count(), 1);
    EXPECT_EQ(m_pStorage->balance(), (TStoreCredits{0, 0, true}));
    EXPECT_EQ(m_Harness.Sent.size(), 2u);
    expectNoErrors();
}

// Each error type raises exactly one of four notifications with the message text; only purchase
// errors also refresh offers, and only when a category is selected.
TEST_F(StoreProtocol, ErrorsRaiseTheirNotificationAndPurchaseErrorsRefreshTheOffers)
{
    using H = TStoreProtocolMessageHandler;
    QSignalSpy PurchaseError(m_pHandler.get(), &H::requestPurchaseErrorNotification);
    QSignalSpy HistoryError(m_pHandler.get(), &H::requestTransactionHistoryErrorNotification);
    QSignalSpy TransferError(m_pHandler.get(), &H::requestTransferErrorNotification);
    QSignalSpy Information(m_pHandler.get(), &H::requestInformationNotification);
    struct TCase
    {
        ShopErrorType kind;
        QSignalSpy* pSpy;
        bool refreshes;
    };
    const std::vector<TCase> Cases{{SHOP_ERROR_TYPE_PURCHASE_0, &PurchaseError, true},
                                   {SHOP_ERROR_TYPE_PURCHASE_1, &PurchaseError, true},
                                   {SHOP_ERROR_TYPE_TRANSACTION_HISTORY, &HistoryError, false},
                                   {SHOP_ERROR_TYPE_TRANSFER, &TransferError, false},
                                   {SHOP_ERROR_TYPE_INFORMATION, &Information, false}};
    // The first pass runs with no selected category, so even purchase errors send nothing; the
    // second loads "Flasks", whose offers message selects it.
    for (const bool WithSelection : {false, true})
    {
        if (WithSelection)
        {
            receiveShop({{"Flasks", ""}});
            receiveOffers("Flasks", {STORE_OFFER_AVAILABILITY_AVAILABLE});
        }
        for (const auto& Case : Cases)
        {
            SCOPED_TRACE(testing::Message() << "kind " << Case.kind << " selection " << WithSelection);
            // Spies and sent messages are reset per case so the counts below refer to this one
            // error only.
            for (QSignalSpy* pSpy : {&PurchaseError, &HistoryError, &TransferError, &Information})
            {
                pSpy->clear();
            }
            m_Harness.Sent.clear();
            GameserverMessageIngameShopError Error;
            Error.set_error_type(Case.kind);
            Error.set_message("Not now");
            m_Harness.receive(Error);

            ASSERT_EQ(Case.pSpy->count(), 1);
            EXPECT_EQ(Case.pSpy->at(0).at(0).toString(), QStringLiteral("Not now"));
            EXPECT_EQ(PurchaseError.count() + HistoryError.count() + TransferError.count() +
                          Information.count(),
                      1);
            // One RequestShopOffers for purchase errors with a selection, otherwise none.
            EXPECT_EQ(m_Harness.Sent.size(), Case.refreshes && WithSelection ? 1u : 0u);
        }
    }
    expectNoErrors();
}

// Cases run in order on one storage: a valid balance of 30/20 gives 20 market coins; an invalid
// one stores {0, 0, false} regardless of its fields and resets the coins to 0; a negative
// confirmed balance of -5 is stored as is but yields 0 coins.
TEST_F(StoreProtocol, CreditBalanceReachesTheMarketAsTheCoinCount)
{
    struct TCase
    {
        bool valid;
        qint32 confirmed;
        TStoreCredits stored;
        quint32 marketCoins;
    };
    const std::vector<TCase> Cases{
        {true, 20, {30, 20, true}, 20}, {false, 20, {0, 0, false}, 0}, {true, -5, {30, -5, true}, 0}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.valid << " " << Case.confirmed);
        GameserverMessageCreditBalance Balance;
        Balance.set_balance_valid(Case.valid);
        Balance.mutable_balance()->set_total_balance(30);
        Balance.mutable_balance()->set_confirmed_balance(Case.confirmed);
        m_Harness.receive(Balance);

        EXPECT_EQ(m_pStorage->balance(), Case.stored);
        EXPECT_EQ(m_pMarket->depotItemCount(quelm::market::MarketCoinAppearanceTypeId), Case.marketCoins);
    }

    // Updating a shop balance only sets the updating flag checked below.
    GameserverMessageUpdatingShopBalance Updating;
    Updating.set_updating(true);
    m_Harness.receive(Updating);
    EXPECT_TRUE(m_pStorage->isBalanceUpdating());
    expectNoErrors();
}

// A history page is stored field by field, then page requests and opening the history go out as
// client messages.
TEST_F(StoreProtocol, HistoryPagesComeInAndAreRequestedPageFirst)
{
    GameserverMessageTransactionHistory History;
    History.set_current_page(1);
    History.set_page_count(3);
    auto* pEntry = History.add_entries();
    pEntry->set_time(1700000000);
    pEntry->set_type(STORE_TRANSACTION_TYPE_REFUND);
    pEntry->set_amount(-250);
    pEntry->set_description("Bundle");
    m_Harness.receive(History);

    const auto& Page = m_pStorage->transactionHistory();
    EXPECT_EQ(Page.currentPage, 1);
    EXPECT_EQ(Page.numberOfPages, 3);
    ASSERT_EQ(Page.entries.size(), 1u);
    EXPECT_EQ(Page.entries[0].time, 1700000000u);
    // STORE_TRANSACTION_TYPE_REFUND is stored as the integer 2; the negative amount is kept.
    EXPECT_EQ(Page.entries[0].type, 2);
    EXPECT_EQ(Page.entries[0].amount, -250);
    EXPECT_EQ(Page.entries[0].description, QStringLiteral("Bundle"));

    // Arguments are entries per page, then page number, as the sent fields show.
    m_pHandler->requestTransactionHistoryPage(25, 2);
    ASSERT_EQ(m_Harness.Sent.size(), 1u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageGetTransactionHistory>(0).page(), 2u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageGetTransactionHistory>(0).entries_per_page(), 25u);

    // Opening the history sends the page size and starts from the empty page.
    QSignalSpy Changed(m_pStorage.get(), &TStoreStorage::transactionHistoryChanged);
    // Besides sending, opening resets the stored history to an empty page and signals once.
    m_pHandler->openTransactionHistory(10);
    ASSERT_EQ(m_Harness.Sent.size(), 2u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageOpenTransactionHistory>(1).entries_per_page(), 10u);
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(m_pStorage->transactionHistory().numberOfPages, 0);
    EXPECT_TRUE(m_pStorage->transactionHistory().entries.empty());
    expectNoErrors();
}

// Only a purchase-data request for a character name change opens the name dialog, carrying the
// offer id; the buy calls then show how a plain purchase and a named one are encoded.
TEST_F(StoreProtocol, PurchasesWithAndWithoutANewName)
{
    QSignalSpy NameDialog(m_pHandler.get(),
                          &TStoreProtocolMessageHandler::requestCharacterNameChangeInputDialog);
    GameserverMessageRequestPurchaseData Request;
    Request.set_offer_id(7);
    Request.set_service_type(STORE_SERVICE_TYPE_STANDARD);
    m_Harness.receive(Request);
    EXPECT_EQ(NameDialog.count(), 0);
    Request.set_service_type(STORE_SERVICE_TYPE_CHARACTER_NAME_CHANGE);
    m_Harness.receive(Request);
    ASSERT_EQ(NameDialog.count(), 1);
    EXPECT_EQ(NameDialog.at(0).at(0).value<quelm::store::TOfferID>(), 7);

    // An id beyond the signed range keeps its bits on the way back to the server.
    m_pHandler->buyOffer(static_cast<quelm::store::TOfferID>(0x80000001u));
    m_pHandler->buyOfferWithName(7, QStringLiteral("Test Knight"));
    ASSERT_EQ(m_Harness.Sent.size(), 2u);
    const auto& Plain = m_Harness.sent<GameclientMessageBuyIngameShopOffer>(0);
    EXPECT_EQ(Plain.offer_id(), 0x80000001u);
    // A plain purchase goes out with service type 0 and no name, a named one with service type 1
    // and the name.
    EXPECT_EQ(Plain.service_type(), 0);
    EXPECT_FALSE(Plain.has_character_name());
    const auto& Named = m_Harness.sent<GameclientMessageBuyIngameShopOffer>(1);
    EXPECT_EQ(Named.offer_id(), 7u);
    EXPECT_EQ(Named.service_type(), 1);
    EXPECT_EQ(Named.character_name(), "Test Knight");
}

// A transfer sends recipient and amount; a store event is always OFFER_VIEWED with the given offer
// id.
TEST_F(StoreProtocol, TransferAndStoreEventAreSent)
{
    m_pHandler->transferCurrency(QStringLiteral("Alpha"), 500);
    m_pHandler->sendStoreEventMessage(42);
    ASSERT_EQ(m_Harness.Sent.size(), 2u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageTransferCurrency>(0).recipient(), "Alpha");
    EXPECT_EQ(m_Harness.sent<GameclientMessageTransferCurrency>(0).amount(), 500u);
    const auto& Event = m_Harness.sent<GameclientMessageStoreEvent>(1);
    EXPECT_TRUE(Event.has_event());
    EXPECT_EQ(Event.event(), STORE_EVENT_OFFER_VIEWED);
    EXPECT_EQ(Event.offer_id(), 42u);
}

// Login passes the image base URL on as a signal and stores the trade packet size; the deeplink
// and button flags are forwarded as signals.
TEST_F(StoreProtocol, LoginDeeplinkAndButtonIndicatorsArePassedOn)
{
    using H = TStoreProtocolMessageHandler;
    QSignalSpy BaseUrl(m_pHandler.get(), &H::storeImageBaseUrlChanged);
    QSignalSpy Deeplink(m_pHandler.get(), &H::storeDeeplinkChanged);
    QSignalSpy Indicators(m_pHandler.get(), &H::storeButtonIndicatorsChanged);

    GameserverMessageLoginSuccess Login;
    Login.set_base_url_for_shop_images("https://images.test/shop");
    Login.set_trade_packet_size(25);
    m_Harness.receive(Login);
    GameserverMessageSetStoreDeeplink Link;
    Link.set_service_type(STORE_SERVICE_TYPE_PREY);
    m_Harness.receive(Link);
    GameserverMessageStoreButtonIndicators Buttons;
    Buttons.set_sale_flag(true);
    Buttons.set_new_flag(false);
    m_Harness.receive(Buttons);

    expectNoErrors();
    EXPECT_EQ(m_pStorage->tradePacketSize(), 25);
    ASSERT_EQ(BaseUrl.count(), 1);
    EXPECT_EQ(BaseUrl.at(0).at(0).toUrl(), QUrl(QStringLiteral("https://images.test/shop")));
    ASSERT_EQ(Deeplink.count(), 1);
    // STORE_SERVICE_TYPE_PREY is reported as 7, the same number that openStore(7) turns into PREY.
    EXPECT_EQ(Deeplink.at(0).at(0).value<quelm::store::EServiceType>(), 7);
    ASSERT_EQ(Indicators.count(), 1);
    // The first argument is the sale flag, the second the new flag.
    EXPECT_TRUE(Indicators.at(0).at(0).toBool());
    EXPECT_FALSE(Indicators.at(0).at(1).toBool());
}

// Of four published actions, only an open-store action object with the valid service type 3
// reaches the server.
TEST_F(StoreProtocol, GameActionHandlerOpensTheShopOnlyForItsType)
{
    quelm::game::TGameActionRouter Router;
    quelm::store::TStoreGameActionHandler ActionHandler(m_pHandler);
    Router.connectHandler(&ActionHandler);

    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionRerollPreyBonus));
    // A plain action that carries the shop's code but not its class is ignored too.
    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionOpenStoreWithServiceType));
    // An out-of-range service type is logged, not thrown through the router.
    Router.publishGameAction(std::make_shared<quelm::input::TGameActionOpenStoreWithServiceType>(9));
    Router.publishGameAction(std::make_shared<quelm::input::TGameActionOpenStoreWithServiceType>(3));

    ASSERT_EQ(m_Harness.Sent.size(), 1u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageOpenIngameShop>(0).service_type(), 3);
}

} // namespace
