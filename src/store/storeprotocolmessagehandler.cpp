/*
 * Turns the shop actions of the user interface into client protobuf messages, sent out through
 * signals, and turns the shop's server messages into records for TStoreStorage and a coin count
 * for TMarketStorage. The helpers in the anonymous namespace convert wire values: unsigned amounts
 * are held to the signed range, offer ids keep their bits, and a transaction type outside 0 to 2
 * throws. Category messages fill the storage's tree before offer messages for a category arrive,
 * and the offers only land in a category the tree already holds. After a purchase success or
 * error, the offers of the selected category are requested again.
 */
#include "store/storeprotocolmessagehandler.h"

#include "market/marketstorage.h"
#include "protocol/protocolconversions.h"
#include "store/storestorage.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <stdexcept>

namespace quelm::store
{

namespace
{

namespace pb = protobuf::protocol;

// Sent in the service_type field of a purchase that needs a new character name, and compared
// against the same field when the server asks for purchase data.
constexpr std::uint32_t PurchaseKindCharacterName = 1;

// A balance the server marks invalid becomes zeros with valid false, whatever the message's
// balance holds.
TStoreCredits creditsFrom(bool Valid, const pb::ShopCreditBalance& Balance)
{
    if (!Valid)
    {
        return TStoreCredits{0, 0, false};
    }
    return TStoreCredits{Balance.total_balance(), Balance.confirmed_balance(), true};
}

std::vector<QString> imageIdentifiersFrom(const google::protobuf::RepeatedPtrField<std::string>& Identifiers)
{
    std::vector<QString> Result;
    Result.reserve(static_cast<std::size_t>(Identifiers.size()));
    for (const auto& Identifier : Identifiers)
    {
        Result.push_back(QString::fromStdString(Identifier));
    }
    return Result;
}

// Amounts travel unsigned; one beyond the signed range is held at its largest value rather than
// turning negative.
qint32 heldToSigned(std::uint32_t Value)
{
    // Example: 3000000000 becomes 2147483647, not a negative amount.
    return static_cast<qint32>(std::min<std::uint32_t>(Value, 0x7fffffffu));
}

// Offer ids are keys: they keep their bits, so the id sent back on a purchase is the one received.
TOfferID offerIDFrom(std::uint32_t Value)
{
    // Example: 0x80000000 becomes a negative TOfferID, and buyOffer casts it back to 0x80000000.
    return static_cast<TOfferID>(Value);
}

qint32 highlightFrom(std::int64_t Value)
{
    return protocol::storeEnumFromProtobuf(Value);
}

quint8 transactionTypeFrom(std::int64_t Value)
{
    // The throw leaves handleTransactionHistoryMessage before setTransactionHistory, so the stored
    // history stays as it was.
    if (Value < 0 || Value > 2)
    {
        throw std::invalid_argument("Invalid enum value");
    }
    return static_cast<quint8>(Value);
}

TStoreOffer offerFrom(const pb::StoreOffer& Message)
{
    TStoreOffer Offer;
    Offer.offerID = offerIDFrom(Message.offer_id());
    Offer.name = QString::fromStdString(Message.name());
    Offer.description = QString::fromStdString(Message.description());
    Offer.price = heldToSigned(Message.price());
    Offer.regularPrice = heldToSigned(Message.price_before_sale());
    Offer.highlightState = highlightFrom(Message.highlight_state());
    Offer.saleEnd = Message.sale_end();
    Offer.imageIdentifiers = imageIdentifiersFrom(Message.image_identifiers());
    for (const auto& Product : Message.products())
    {
        Offer.products.push_back(TStoreProduct{QString::fromStdString(Product.name()),
                                               QString::fromStdString(Product.description()),
                                               imageIdentifiersFrom(Product.image_identifiers())});
    }
    if (Message.has_disabled_reason())
    {
        Offer.disabledReason = QString::fromStdString(Message.disabled_reason());
    }
    // Any other availability that reaches here still lists the offer, but it cannot be bought.
    Offer.canBeBought = Message.availability() == pb::STORE_OFFER_AVAILABILITY_AVAILABLE;
    return Offer;
}

} // namespace

TStoreProtocolMessageHandler::TStoreProtocolMessageHandler(
    std::shared_ptr<TStoreStorage> pStoreStorage, std::shared_ptr<market::TMarketStorage> pMarketStorage)
    : m_pStoreStorage(std::move(pStoreStorage)), m_pMarketStorage(std::move(pMarketStorage))
{
    // Registered so these types can be carried by queued signal connections.
    qRegisterMetaType<TOfferID>("quelm::store::TOfferID");
    qRegisterMetaType<EServiceType>("quelm::store::EServiceType");
}

TStoreProtocolMessageHandler::~TStoreProtocolMessageHandler() = default;

void TStoreProtocolMessageHandler::openStore(EServiceType ServiceType)
{
    // Checked first: a refused service type leaves the shop as it was.
    const auto CheckedServiceType =
        static_cast<pb::StoreServiceType>(protocol::storeDeeplinkFromProtobuf(ServiceType));
    // Emptied before the request goes out, so the categories of the server's answer fill an empty
    // tree.
    m_pStoreStorage->clearCategories();
    pb::GameclientMessageOpenIngameShop Message;
    Message.set_service_type(CheckedServiceType);
    Message.set_category_name(std::string());
    emit sendOpenIngameShop(Message);
}

void TStoreProtocolMessageHandler::openStoreAtCategory(const QString& CategoryName)
{
    pb::GameclientMessageOpenIngameShop Message;
    Message.set_service_type(pb::STORE_SERVICE_TYPE_STANDARD);
    Message.set_category_name(CategoryName.toStdString());
    emit sendOpenIngameShop(Message);
    // Here the tree is emptied after the signal is emitted, the reverse of openStore's order.
    m_pStoreStorage->clearCategories();
}

void TStoreProtocolMessageHandler::requestShopOffers(const QString& CategoryName)
{
    pb::GameclientMessageRequestShopOffers Message;
    Message.set_service_type(pb::STORE_SERVICE_TYPE_STANDARD);
    Message.set_category_name(CategoryName.toStdString());
    emit sendRequestShopOffers(Message);
}

void TStoreProtocolMessageHandler::buyOffer(TOfferID OfferID)
{
    pb::GameclientMessageBuyIngameShopOffer Message;
    Message.set_offer_id(static_cast<std::uint32_t>(OfferID));
    Message.set_service_type(pb::STORE_SERVICE_TYPE_STANDARD);
    emit sendBuyIngameShopOffer(Message);
}

void TStoreProtocolMessageHandler::buyOfferWithName(TOfferID OfferID, const QString& NewCharacterName)
{
    pb::GameclientMessageBuyIngameShopOffer Message;
    Message.set_offer_id(static_cast<std::uint32_t>(OfferID));
    Message.set_service_type(static_cast<pb::StoreServiceType>(PurchaseKindCharacterName));
    Message.set_character_name(NewCharacterName.toStdString());
    emit sendBuyIngameShopOffer(Message);
}

void TStoreProtocolMessageHandler::openTransactionHistory(quint32 EntriesPerPage)
{
    pb::GameclientMessageOpenTransactionHistory Message;
    Message.set_entries_per_page(EntriesPerPage);
    emit sendOpenTransactionHistory(Message);
    // Emptied so the pages of an earlier opening do not show while the first page is on its way.
    m_pStoreStorage->setTransactionHistory(TStoreTransactionHistory{});
}

void TStoreProtocolMessageHandler::requestTransactionHistoryPage(quint32 EntriesPerPage, quint32 PageNumber)
{
    pb::GameclientMessageGetTransactionHistory Message;
    Message.set_page(PageNumber);
    Message.set_entries_per_page(EntriesPerPage);
    emit sendGetTransactionHistory(Message);
}

void TStoreProtocolMessageHandler::transferCurrency(const QString& RecipientName, quint32 Amount)
{
    pb::GameclientMessageTransferCurrency Message;
    Message.set_recipient(RecipientName.toStdString());
    Message.set_amount(Amount);
    emit sendTransferCurrency(Message);
}

void TStoreProtocolMessageHandler::sendStoreEventMessage(quint32 Number)
{
    pb::GameclientMessageStoreEvent Message;
    Message.set_event(pb::STORE_EVENT_OFFER_VIEWED);
    // The number is sent as the viewed offer's id.
    Message.set_offer_id(Number);
    emit sendStoreEvent(Message);
}

void TStoreProtocolMessageHandler::handleLoginSuccessMessage(const pb::GameserverMessageLoginSuccess& Message)
{
    // The server's packet size is held to the signed range before it is stored.
    m_pStoreStorage->setTradePacketSize(heldToSigned(Message.trade_packet_size()));
    emit storeImageBaseUrlChanged(QUrl(QString::fromStdString(Message.base_url_for_shop_images())));
}

void TStoreProtocolMessageHandler::handleIngameShopMessage(const pb::GameserverMessageIngameShop& Message)
{
    m_pStoreStorage->setBalance(creditsFrom(Message.balance_valid(), Message.balance()));
    for (const auto& Category : Message.categories())
    {
        TStoreCategory Record;
        Record.name = QString::fromStdString(Category.name());
        Record.description = QString::fromStdString(Category.description());
        Record.highlightState = highlightFrom(Category.highlight_state());
        Record.imageIdentifiers = imageIdentifiersFrom(Category.image_identifiers());
        // An empty parent name adds a top-level category; a child whose parent has not arrived yet
        // is dropped by addCategory.
        m_pStoreStorage->addCategory(Record, QString::fromStdString(Category.parent_name()));
    }
    emit requestOpenStoreDialog();
}

void TStoreProtocolMessageHandler::handleIngameShopOffersMessage(
    const pb::GameserverMessageIngameShopOffers& Message)
{
    std::vector<TStoreOffer> Offers;
    Offers.reserve(static_cast<std::size_t>(Message.offers_size()));
    for (const auto& Offer : Message.offers())
    {
        // Hidden offers never reach the storage, so findOffer cannot return them.
        if (Offer.availability() != pb::STORE_OFFER_AVAILABILITY_HIDDEN)
        {
            Offers.push_back(offerFrom(Offer));
        }
    }
    const QString CategoryName = QString::fromStdString(Message.category_name());
    m_pStoreStorage->setCategoryOffers(CategoryName, Offers);
    // Passing false means selecting the category does not ask the server for offers again, which
    // this message has just delivered.
    m_pStoreStorage->selectCategory(CategoryName, false);
}

void TStoreProtocolMessageHandler::handleRequestPurchaseDataMessage(
    const pb::GameserverMessageRequestPurchaseData& Message)
{
    // Other purchase-data requests are ignored.
    if (static_cast<std::uint32_t>(Message.service_type()) == PurchaseKindCharacterName)
    {
        emit requestCharacterNameChangeInputDialog(offerIDFrom(Message.offer_id()));
    }
}

void TStoreProtocolMessageHandler::handleCreditBalanceMessage(
    const pb::GameserverMessageCreditBalance& Message)
{
    const TStoreCredits Credits = creditsFrom(Message.balance_valid(), Message.balance());
    m_pStoreStorage->setBalance(Credits);
    // A negative confirmed balance counts as no coins on the market instead of a huge count.
    m_pMarketStorage->setCoinBalance(
        Credits.valid ? static_cast<quint32>(std::max<qint32>(Credits.confirmed, 0)) : 0);
}

void TStoreProtocolMessageHandler::handleUpdatingShopBalanceMessage(
    const pb::GameserverMessageUpdatingShopBalance& Message)
{
    m_pStoreStorage->setBalanceUpdating(Message.updating());
}

void TStoreProtocolMessageHandler::handleTransactionHistoryMessage(
    const pb::GameserverMessageTransactionHistory& Message)
{
    TStoreTransactionHistory History;
    History.currentPage = heldToSigned(Message.current_page());
    History.numberOfPages = heldToSigned(Message.page_count());
    History.entries.reserve(static_cast<std::size_t>(Message.entries_size()));
    for (const auto& Entry : Message.entries())
    {
        History.entries.push_back(
            TStoreTransactionHistoryEntry{Entry.time(), transactionTypeFrom(Entry.type()), Entry.amount(),
                                          QString::fromStdString(Entry.description())});
    }
    // The history replaces the stored one only after every entry converted.
    m_pStoreStorage->setTransactionHistory(History);
}

void TStoreProtocolMessageHandler::handleIngameShopSuccessMessage(
    const pb::GameserverMessageIngameShopSuccess& Message)
{
    const bool Purchase = Message.success_type() == pb::SHOP_SUCCESS_TYPE_PURCHASE;
    // Only the new balance confirms what the purchase or transfer cost. Without it nothing is
    // reported as a success and the stored balance is not replaced by a made-up one; the offers of a
    // purchase are still refreshed, so the shop shows what the server now offers.
    if (!Message.has_balance())
    {
        qWarning() << "A shop success answer without the new balance is not reported as a success";
        if (Purchase)
        {
            refreshSelectedCategoryOffers();
        }
        return;
    }
    const QString Text = QString::fromStdString(Message.message());
    if (Purchase)
    {
        emit requestPurchaseSuccessNotification(Text);
        refreshSelectedCategoryOffers();
    }
    else if (Message.success_type() == pb::SHOP_SUCCESS_TYPE_TRANSFER)
    {
        emit requestTransferSuccessNotification(Text);
    }
    // Set for every success type that carries a balance, including types that raise no
    // notification.
    m_pStoreStorage->setBalance(creditsFrom(true, Message.balance()));
}

void TStoreProtocolMessageHandler::handleIngameShopErrorMessage(
    const pb::GameserverMessageIngameShopError& Message)
{
    const QString Text = QString::fromStdString(Message.message());
    // Error types not listed here raise no notification.
    switch (Message.error_type())
    {
    case pb::SHOP_ERROR_TYPE_PURCHASE_0:
    case pb::SHOP_ERROR_TYPE_PURCHASE_1:
        emit requestPurchaseErrorNotification(Text);
        refreshSelectedCategoryOffers();
        break;
    case pb::SHOP_ERROR_TYPE_TRANSACTION_HISTORY:
        emit requestTransactionHistoryErrorNotification(Text);
        break;
    case pb::SHOP_ERROR_TYPE_TRANSFER:
        emit requestTransferErrorNotification(Text);
        break;
    case pb::SHOP_ERROR_TYPE_INFORMATION:
        emit requestInformationNotification(Text);
        break;
    }
}

void TStoreProtocolMessageHandler::handleSetStoreDeeplinkMessage(
    const pb::GameserverMessageSetStoreDeeplink& Message)
{
    emit storeDeeplinkChanged(protocol::storeDeeplinkFromProtobuf(Message.service_type()));
}

void TStoreProtocolMessageHandler::handleStoreButtonIndicatorsMessage(
    const pb::GameserverMessageStoreButtonIndicators& Message)
{
    emit storeButtonIndicatorsChanged(Message.sale_flag(), Message.new_flag());
}

void TStoreProtocolMessageHandler::refreshSelectedCategoryOffers()
{
    // With nothing selected, no offers are requested.
    if (const auto* pSelected = m_pStoreStorage->selectedCategory())
    {
        requestShopOffers(pSelected->name);
    }
}

} // namespace quelm::store
