#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/messagedialogcontroller.h"
#include "market/marketcategoryitem.h"
#include "market/marketitemdetails.h"
#include "market/marketofferlist.h"
#include "market/marketofferrows.h"
#include "market/marketstorage.h"
#include "shared/lastperturn.h"
#include "shared/onceperturn.h"
#include "shared/refreshgate.h"

#include <QtCore/QMetaObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace quelm::game
{
class IGameSession;
class TPlayerData;
} // namespace quelm::game

namespace quelm::input
{
class IGameAction;
}

namespace quelm::store
{
class TQmlStoreBalance;
class TStoreStorage;
} // namespace quelm::store

namespace quelm::market
{

class TDisplayMarketItem;
class TDisplayMarketOffer;
class TMarketProtocolMessageHandler;
class TMarketStorage;

// Drives the market dialog: opens it when the server enters the market, fills its models from the
// session's market storage, forwards the player's requests to the storage and the market handler,
// and closes it when the server or the player leaves the market or the session changes. Offer
// lists that come in one turn of the event loop are shown once, the last of each kind, when the loop
// turns again.
class TMarketController : public gamewindow::TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString bankBalance READ bankBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString inventoryBalance READ inventoryBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString totalBalance READ totalBalance NOTIFY goldBalanceChanged)

public:
    // What the controller uses of one session.
    struct TSessionParts
    {
        std::shared_ptr<TMarketStorage> marketStorage;
        std::shared_ptr<TMarketProtocolMessageHandler> marketProtocolMessageHandler;
        std::shared_ptr<store::TStoreStorage> storeStorage;
        std::shared_ptr<game::TPlayerData> playerData;
    };

    TMarketController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent = nullptr,
                      QUrl DocumentUrl = QUrl(QStringLiteral("qrc:/qml/market/market.qml")));
    ~TMarketController() override;

    void closeDialog() override;
    void loadDialogQuickItem() override;
    void destroyDialogQuickItem() override;

    void connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // The same with the session's parts; empty parts mean no session.
    void connectToSessionParts(TSessionParts Parts);

    QString bankBalance() const;
    QString inventoryBalance() const;
    QString totalBalance() const;

    quint16 selectedAppearanceTypeId() const { return m_SelectedAppearanceTypeId; }
    gamewindow::TMessageDialogController& messageDialog() { return m_MessageDialog; }

signals:
    void goldBalanceChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onMarketCategorySelected(int CategoryIdentifier, bool FilterByLevel, bool FilterByVocation,
                                  bool OnlyOneHandWeapons, bool OnlyTwoHandWeapons);
    void onMarketCategorySelected(const QString& NameFilter, bool FilterByLevel, bool FilterByVocation,
                                  bool OnlyOneHandWeapons, bool OnlyTwoHandWeapons);
    void onMarketCategoryItemSelected(int AppearanceTypeID);
    void onMarketOfferCancel(int OfferTimestamp, int OfferIdentifier);
    void onMarketOfferAccept(int OfferTimestamp, int OfferIdentifier, int Amount);
    void onMarketOfferMaximumAmountRequest(const QString& OfferTypeString, int PiecePrice);
    void onMarketFeeRequest(int Amount, int PiecePrice);
    void onMarketOfferCreate(const QString& OfferTypeString, int Amount, int PiecePrice,
                             bool CreateAnonymousOffer);
    void onMarketHistoryOpened();
    void onMarketOwnOffersOpened();
    void onMarketRefreshOffers();
    void onCloseButtonPressed();
    void onGetCoinsButtonClicked();
    void showDialog();
    void showMarketMessage(const QString& Message);
    void onMarketCategoryItemListChanged(const std::vector<quelm::market::TMarketCategoryItem>& Items);
    void onMarketCategoryItemUpdated();
    void onMarketItemDetailsChanged(const quelm::market::TMarketItemDetails& Details);
    void onMarketOffersChanged();
    void onActiveOfferCountChanged(quelm::market::TActiveOfferCount Count);
    void onMessageDialogOkay();
    void onStoreBalanceChanged();

private:
    // The dialog the server opened in this turn, with the lists the storage holds.
    void openRequestedDialog();

    // A creation sent and not yet answered by new offer lists.
    struct TSentCreation
    {
        qint32 kind;
        quint16 appearanceTypeId;
        quint32 amount;
        quint32 piecePrice;
        bool anonymous;

        bool operator==(const TSentCreation& Other) const;
    };

    bool hasSession() const { return m_Parts.marketStorage && m_Parts.marketProtocolMessageHandler; }
    void setDialogProperty(const char* pName, const QVariant& Value);
    void clearItemSelectionModels();
    // The rows of one offer list, held by the document for as long as it lives: the rows follow the
    // storage's list as it changes, never the document's models.
    struct TOfferModels
    {
        explicit TOfferModels(EMarketOfferList List) : list(List) {}
        TMarketOfferRows buyRows;
        TMarketOfferRows sellRows;
        EMarketOfferList list;
    };
    void followOffers(TOfferModels& Models);
    void stopFollowingOffers(TOfferModels& Models);
    void showItemDetails(const TMarketItemDetails& Details);
    void showStoreBalance();
    void reassessOfferRows();
    void showActiveOfferCount(TActiveOfferCount Count);
    void deleteRows();
    void disconnectSession();
    // Why a creation may not go out, or nothing when it may.
    std::optional<QString> creationRefusal(const TSentCreation& Creation) const;

    gamewindow::TMessageDialogController m_MessageDialog;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    TSessionParts m_Parts;
    std::vector<QMetaObject::Connection> m_SessionConnections;
    QUrl m_DocumentUrl;
    quint16 m_SelectedAppearanceTypeId = 0;
    qint32 m_TradePacketSize = 1;
    std::optional<TSentCreation> m_SentCreation;
    std::vector<std::unique_ptr<TDisplayMarketItem>> m_CategoryItemRows;
    TOfferModels m_Offers{EMarketOfferList::Browsed};
    // The browsed offers are not shown from the moment the selection is gone until the next list.
    bool m_BrowsedOffersHidden = false;
    TOfferModels m_History{EMarketOfferList::History};
    TOfferModels m_OwnOffers{EMarketOfferList::Own};
    std::unique_ptr<store::TQmlStoreBalance> m_pStoreBalance;
    // What the rows say of the depot, the gold and the item's usual price, worked out again once per frame.
    ::shared::TRefreshGate m_OfferRowsOutdated{[this] { reassessOfferRows(); }};
    // The storage's other changes reach the open market through gates of their own.
    ::shared::TRefreshGate m_CategoryItemsUpdated{[this] { onMarketCategoryItemUpdated(); }};
    ::shared::TLastPerTurn<TMarketItemDetails> m_ShownItemDetails{[this](const TMarketItemDetails& Details)
                                                                  { showItemDetails(Details); }};
    ::shared::TLastPerTurn<TActiveOfferCount> m_ShownActiveOfferCount{[this](TActiveOfferCount Count)
                                                                      { showActiveOfferCount(Count); }};
    ::shared::TRefreshGate m_StoreBalanceChanged{[this] { showStoreBalance(); }};
    // The server's open, done once the messages of this turn are handled: a market it enters and
    // leaves again within what has arrived makes no dialog.
    ::shared::TOncePerTurn m_OpenRequested{[this] { openRequestedDialog(); }};
};

} // namespace quelm::market
