/*
 * Declares the object between the shop's user interface, the game server connection and the shop
 * and market storages. Requests come in as virtual calls and go out as signals carrying client
 * protobuf messages; server messages come in through the handle slots and end as storage updates
 * or as request signals for dialogs and notifications. The storages are shared, so their changes
 * are seen by whoever else holds them.
 */
#pragma once

#include "protocol/servermessages.h"
#include "store/storerecords.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>

namespace quelm::market
{
class TMarketStorage;
}

namespace quelm::store
{

class TStoreStorage;

// The shop's link to the game server: sends the shop requests of the user interface and applies the
// shop's server messages to the shop storage and to the market's coin count.
class TStoreProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TStoreProtocolMessageHandler(std::shared_ptr<TStoreStorage> pStoreStorage,
                                 std::shared_ptr<market::TMarketStorage> pMarketStorage);
    ~TStoreProtocolMessageHandler() override;

    // A service type outside 0 to 7 throws std::invalid_argument before anything changes.
    virtual void openStore(EServiceType ServiceType);
    // Sends the standard service type with the category name and then empties the stored
    // categories.
    virtual void openStoreAtCategory(const QString& CategoryName);
    // Only sends the request; the answer is applied by handleIngameShopOffersMessage.
    virtual void requestShopOffers(const QString& CategoryName);
    virtual void buyOffer(TOfferID OfferID);
    // The character name travels in the same buy message, marked by the character-name purchase
    // kind instead of the standard service type.
    virtual void buyOfferWithName(TOfferID OfferID, const QString& NewCharacterName);
    // Also resets the stored transaction history to empty.
    virtual void openTransactionHistory(quint32 EntriesPerPage);
    // Page number and page size are sent as given, without a check.
    virtual void requestTransactionHistoryPage(quint32 EntriesPerPage, quint32 PageNumber);
    virtual void transferCurrency(const QString& RecipientName, quint32 Amount);
    virtual void sendStoreEventMessage(quint32 Number);

signals:
    void sendOpenIngameShop(const quelm::protobuf::protocol::GameclientMessageOpenIngameShop& Message);
    void sendRequestShopOffers(const quelm::protobuf::protocol::GameclientMessageRequestShopOffers& Message);
    void
    sendBuyIngameShopOffer(const quelm::protobuf::protocol::GameclientMessageBuyIngameShopOffer& Message);
    void sendOpenTransactionHistory(
        const quelm::protobuf::protocol::GameclientMessageOpenTransactionHistory& Message);
    void sendGetTransactionHistory(
        const quelm::protobuf::protocol::GameclientMessageGetTransactionHistory& Message);
    void sendTransferCurrency(const quelm::protobuf::protocol::GameclientMessageTransferCurrency& Message);
    void sendStoreEvent(const quelm::protobuf::protocol::GameclientMessageStoreEvent& Message);

    // Emitted after the categories of a shop message have been added to the storage.
    void requestOpenStoreDialog();
    // Carries the offer id the server asked purchase data for, so the name entered can be sent
    // back with buyOfferWithName.
    void requestCharacterNameChangeInputDialog(quelm::store::TOfferID OfferIDForCharacterNameChange);
    // The four notification request signals below carry the server's message text unchanged.
    void requestPurchaseSuccessNotification(const QString& Message);
    void requestTransferSuccessNotification(const QString& Message);
    void requestPurchaseErrorNotification(const QString& Message);
    void requestTransferErrorNotification(const QString& Message);
    void requestTransactionHistoryErrorNotification(const QString& Message);
    void requestInformationNotification(const QString& Message);
    // Emitted on every login success, with the URL built from the server's text as given.
    void storeImageBaseUrlChanged(const QUrl& BaseUrlForShopImages);
    // Carries the value converted by protocol::storeDeeplinkFromProtobuf.
    void storeDeeplinkChanged(quelm::store::EServiceType ServiceType);
    void storeButtonIndicatorsChanged(bool SaleFlag, bool NewFlag);

public slots:
    void handleLoginSuccessMessage(const quelm::protobuf::protocol::GameserverMessageLoginSuccess& Message);
    void handleIngameShopMessage(const quelm::protobuf::protocol::GameserverMessageIngameShop& Message);
    void handleIngameShopOffersMessage(
        const quelm::protobuf::protocol::GameserverMessageIngameShopOffers& Message);
    void handleRequestPurchaseDataMessage(
        const quelm::protobuf::protocol::GameserverMessageRequestPurchaseData& Message);
    void handleCreditBalanceMessage(const quelm::protobuf::protocol::GameserverMessageCreditBalance& Message);
    void handleUpdatingShopBalanceMessage(
        const quelm::protobuf::protocol::GameserverMessageUpdatingShopBalance& Message);
    void handleTransactionHistoryMessage(
        const quelm::protobuf::protocol::GameserverMessageTransactionHistory& Message);
    void handleIngameShopSuccessMessage(
        const quelm::protobuf::protocol::GameserverMessageIngameShopSuccess& Message);
    void
    handleIngameShopErrorMessage(const quelm::protobuf::protocol::GameserverMessageIngameShopError& Message);
    void handleSetStoreDeeplinkMessage(
        const quelm::protobuf::protocol::GameserverMessageSetStoreDeeplink& Message);
    void handleStoreButtonIndicatorsMessage(
        const quelm::protobuf::protocol::GameserverMessageStoreButtonIndicators& Message);

private:
    // Requests the offers of the selected category again, or does nothing when none is selected.
    void refreshSelectedCategoryOffers();

    // Shared with the rest of the client, which reads the categories, balance and history written
    // here.
    std::shared_ptr<TStoreStorage> m_pStoreStorage;
    // Receives only the confirmed coin count from credit balance messages.
    std::shared_ptr<market::TMarketStorage> m_pMarketStorage;
};

} // namespace quelm::store
