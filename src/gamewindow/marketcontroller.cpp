/*
 * The native side of the market dialog. It hands a loaded dialog document row models of category
 * items and offers, and passes the dialog's clicks on to the session's market protocol handler
 * once they are checked against the market storage. Connecting to a session first tears down the
 * dialog and the old connections, then subscribes to the storage, store, handler and player
 * signals. Many of these only request or post to deferred members tied to the engine's drawn
 * frames, and those are cancelled whenever the dialog goes. Offers are shown by following the
 * storage's buy and sell sides for the three model pairs m_Offers, m_History and m_OwnOffers. The
 * m_Offers pair stops following while no item is selected.
 */
#include "gamewindow/marketcontroller.h"

#include "game/playerdata.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/numbertexts.h"
#include "market/displaymarketcategory.h"
#include "market/displaymarketitem.h"
#include "market/displaymarketoffer.h"
#include "market/marketitemfilter.h"
#include "market/marketofferform.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "market/markettexts.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"
#include "shared/numberformat.h"
#include "store/qmlstorebalance.h"
#include "store/storestorage.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

namespace quelm::market
{

namespace
{

Q_LOGGING_CATEGORY(lcMarketController, "quelm.market.controller")

constexpr TActiveOfferCount MaximumActiveOffers = 100;

// Wraps row objects for a QML model property; an empty list empties the dialog's model.
QVariant rowList(const QList<QObject*>& Rows)
{
    return QVariant::fromValue(Rows);
}

// The list holds raw pointers and the vector keeps ownership, so the list is only valid until the
// vector is cleared or refilled.
template <typename TRow> QList<QObject*> rowObjects(const std::vector<std::unique_ptr<TRow>>& Rows)
{
    QList<QObject*> Objects;
    Objects.reserve(static_cast<int>(Rows.size()));
    for (const auto& pRow : Rows)
    {
        Objects.append(pRow.get());
    }
    return Objects;
}

// Type ids from the dialog outside the 16-bit range name no item.
quint16 appearanceTypeIdFrom(int Value)
{
    // Examples: 3031 stays 3031, while 70000 and -1 both become 0, which every caller treats as no
    // item.
    return Value >= 0 && Value <= 0xffff ? static_cast<quint16>(Value) : 0;
}

// Amounts and prices from the dialog; a negative one counts as 0.
quint32 unsignedFrom(int Value)
{
    // Examples: -5 becomes 0 and 7 stays 7.
    return static_cast<quint32>(std::max(Value, 0));
}

QString goldText(qint64 Gold)
{
    // A negative balance is clamped before the unsigned formatting, so -20 shows as "0".
    return ::shared::formatUnsigned64(static_cast<quint64>(std::max<qint64>(Gold, 0)));
}

} // namespace

TMarketController::TMarketController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent,
                                     QUrl DocumentUrl)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_MessageDialog(pEngine, pParentItem),
      m_DocumentUrl(std::move(DocumentUrl))
{
    // Closing the message dialog on OK is the only handling its accept button gets.
    connect(&m_MessageDialog, &gamewindow::TMessageDialogController::acceptClicked, this,
            &TMarketController::onMessageDialogOkay);
    ::shared::TDrawnFrames* pFrames = ::shared::TDrawnFrames::of(pEngine);
    for (TOfferModels* pModels : {&m_Offers, &m_History, &m_OwnOffers})
    {
        pModels->buyRows.setDrawnFrames(pFrames);
        pModels->sellRows.setDrawnFrames(pFrames);
    }
    m_OfferRowsOutdated.setDrawnFrames(pFrames);
    m_CategoryItemsUpdated.setDrawnFrames(pFrames);
    m_ShownItemDetails.setDrawnFrames(pFrames);
    m_ShownActiveOfferCount.setDrawnFrames(pFrames);
    m_StoreBalanceChanged.setDrawnFrames(pFrames);
}

TMarketController::~TMarketController()
{
    // Row models stop following the storage and the session connections are dropped before the
    // dialog is destroyed. The qualified call names this class's version explicitly, which is also
    // the one a destructor reaches.
    disconnectSession();
    // Rows go before the document that shows them.
    if (m_pDialogItem != nullptr)
    {
        TMarketController::destroyDialogQuickItem();
    }
}

void TMarketController::closeDialog()
{
    // The market is left only when there is a session to tell.
    if (hasSession())
    {
        m_Parts.marketProtocolMessageHandler->leaveMarket();
    }
    TDialogControllerBase::closeDialog();
}

void TMarketController::loadDialogQuickItem()
{
    // Without a document nothing is set and the dialog is not shown.
    if (!createDialogDocument(m_DocumentUrl))
    {
        return;
    }
    setDialogProperty("categoryModel", rowList(TDisplayMarketCategory::sharedCategoryList()));
    setDialogProperty("categoryItemModel", rowList({}));
    // The dialog only borrows these models; the controller owns them and takes them back in
    // destroyDialogQuickItem.
    setDialogProperty("buyOffersModel", QVariant::fromValue<QObject*>(&m_Offers.buyRows));
    setDialogProperty("sellOffersModel", QVariant::fromValue<QObject*>(&m_Offers.sellRows));
    setDialogProperty("historicBuyOffersModel", QVariant::fromValue<QObject*>(&m_History.buyRows));
    setDialogProperty("historicSellOffersModel", QVariant::fromValue<QObject*>(&m_History.sellRows));
    setDialogProperty("ownBuyOffersModel", QVariant::fromValue<QObject*>(&m_OwnOffers.buyRows));
    setDialogProperty("ownSellOffersModel", QVariant::fromValue<QObject*>(&m_OwnOffers.sellRows));
    if (hasSession())
    {
        // A freshly opened dialog must not refuse an offer that matches one sent before it was
        // opened.
        m_SentCreation.reset();
        // The count and the balance are shown at once rather than waiting for the deferred
        // updates.
        showActiveOfferCount(m_Parts.marketStorage->activeOfferCount());
        showStoreBalance();
    }
    show();
}

void TMarketController::destroyDialogQuickItem()
{
    if (m_pDialogItem != nullptr)
    {
        // The dialog's properties are emptied first, so QML holds no pointer to rows that
        // deleteRows frees a few steps later.
        setDialogProperty("categoryModel", rowList({}));
        setDialogProperty("categoryItemModel", rowList({}));
        for (const char* pName : {"buyOffersModel", "sellOffersModel", "historicBuyOffersModel",
                                  "historicSellOffersModel", "ownBuyOffersModel", "ownSellOffersModel"})
        {
            setDialogProperty(pName, QVariant::fromValue<QObject*>(nullptr));
        }
        setDialogProperty("storeCreditBalance", QVariant::fromValue<QObject*>(nullptr));
    }
    // Pending deferred work is cancelled so that none of it touches a dialog or rows that no
    // longer exist.
    m_OfferRowsOutdated.cancel();
    m_CategoryItemsUpdated.cancel();
    m_ShownItemDetails.cancel();
    m_ShownActiveOfferCount.cancel();
    m_StoreBalanceChanged.cancel();
    m_OpenRequested.cancel();
    deleteRows();
    m_SelectedAppearanceTypeId = 0;
    // The selection state goes back to its defaults: no item, packets of 1, nothing sent and
    // browsed offers shown.
    m_TradePacketSize = 1;
    m_SentCreation.reset();
    m_BrowsedOffersHidden = false;
    TDialogControllerBase::destroyDialogQuickItem();
    if (hasSession())
    {
        // Resetting the storage means that a later open starts from an empty market state.
        m_Parts.marketStorage->reset();
    }
}

void TMarketController::connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // An empty session pointer yields empty parts, which leaves the controller disconnected.
    TSessionParts Parts;
    if (pGameSession)
    {
        Parts =
            TSessionParts{pGameSession->getMarketStorage(), pGameSession->getMarketProtocolMessageHandler(),
                          pGameSession->getStoreStorage(), pGameSession->getPlayerData()};
    }
    connectToSessionParts(std::move(Parts));
    // This is set after connectToSessionParts, because that call resets m_pGameSession.
    m_pGameSession = std::move(pGameSession);
}

void TMarketController::connectToSessionParts(TSessionParts Parts)
{
    // Order matters: the dialog and the old connections go before the new parts replace the ones
    // they use.
    destroyDialogQuickItem();
    disconnectSession();
    m_pGameSession.reset();
    m_Parts = std::move(Parts);
    if (!hasSession())
    {
        // Parts that do not make up a session are all dropped, so the balance getters show "-".
        m_Parts = TSessionParts{};
        emit goldBalanceChanged();
        return;
    }

    auto* pStorage = m_Parts.marketStorage.get();
    // Item property changes and outdated rows only request a deferred refresh, which collapses
    // bursts of them into one.
    m_SessionConnections = {
        connect(pStorage, &TMarketStorage::categoryItemListUpdated, this,
                &TMarketController::onMarketCategoryItemListChanged),
        connect(pStorage, &TMarketStorage::categoryItemPropertyUpdated, this,
                [this] { m_CategoryItemsUpdated.request(); }),
        connect(pStorage, &TMarketStorage::marketItemDetailsChanged, this,
                &TMarketController::onMarketItemDetailsChanged),
        connect(pStorage, &TMarketStorage::marketOffersChanged, this,
                &TMarketController::onMarketOffersChanged),
        connect(pStorage, &TMarketStorage::marketOwnOffersChanged, this, [this] { m_SentCreation.reset(); }),
        connect(pStorage, &TMarketStorage::offerRowsOutdated, this,
                [this] { m_OfferRowsOutdated.request(); }),
        connect(pStorage, &TMarketStorage::activeOfferCountChanged, this,
                &TMarketController::onActiveOfferCountChanged),
    };
    // Store storage is optional; both of its balance signals feed the same deferred refresh.
    if (m_Parts.storeStorage)
    {
        m_SessionConnections.push_back(connect(m_Parts.storeStorage.get(),
                                               &store::TStoreStorage::balanceChanged, this,
                                               [this] { m_StoreBalanceChanged.request(); }));
        m_SessionConnections.push_back(connect(m_Parts.storeStorage.get(),
                                               &store::TStoreStorage::balanceUpdatingChanged, this,
                                               [this] { m_StoreBalanceChanged.request(); }));
    }
    auto* pHandler = m_Parts.marketProtocolMessageHandler.get();
    // The open request is deferred, while a close request closes at once.
    m_SessionConnections.push_back(connect(pHandler, &TMarketProtocolMessageHandler::requestOpenMarketDialog,
                                           this, [this] { m_OpenRequested.request(); }));
    m_SessionConnections.push_back(connect(pHandler, &TMarketProtocolMessageHandler::requestCloseMarketDialog,
                                           this, [this] { closeDialog(); }));
    m_SessionConnections.push_back(connect(pHandler,
                                           &TMarketProtocolMessageHandler::requestMarketMessageDialog, this,
                                           &TMarketController::showMarketMessage));
    // Player data is optional; without it there is no gold signal, and the balance getters show
    // "-".
    if (m_Parts.playerData)
    {
        m_SessionConnections.push_back(connect(m_Parts.playerData.get(),
                                               &game::TPlayerData::playerDataChanged, this,
                                               &TMarketController::goldBalanceChanged));
        // What the player can take of a sell offer follows the gold.
        m_SessionConnections.push_back(connect(m_Parts.playerData.get(),
                                               &game::TPlayerData::playerDataChanged, this,
                                               [this] { m_OfferRowsOutdated.request(); }));
    }
    emit goldBalanceChanged();
}

QString TMarketController::bankBalance() const
{
    // Shows "-" when there is no player data.
    return m_Parts.playerData ? goldText(m_Parts.playerData->getBankBalance()) : QStringLiteral("-");
}

QString TMarketController::inventoryBalance() const
{
    return m_Parts.playerData ? goldText(m_Parts.playerData->getInventoryBalance()) : QStringLiteral("-");
}

QString TMarketController::totalBalance() const
{
    // The dialog's narrow gold field elides to the longest variant that fits.
    return m_Parts.playerData ? gamewindow::formatNumberWithLengthVariants(static_cast<quint64>(
                                    std::max<qint64>(m_Parts.playerData->getTotalBalance(), 0)))
                              : QStringLiteral("-");
}

void TMarketController::onMarketCategorySelected(int CategoryIdentifier, bool FilterByLevel,
                                                 bool FilterByVocation, bool OnlyOneHandWeapons,
                                                 bool OnlyTwoHandWeapons)
{
    // Changing the category drops the item details and the browsed offers before the new item list
    // arrives.
    clearItemSelectionModels();
    if (hasSession())
    {
        // The dialog's identifier is cast straight to EMarketCategory; the filter flags travel as
        // given.
        m_Parts.marketStorage->selectCategory(
            static_cast<EMarketCategory>(CategoryIdentifier),
            TMarketItemFilter{FilterByLevel, FilterByVocation, OnlyOneHandWeapons, OnlyTwoHandWeapons});
    }
}

void TMarketController::onMarketCategorySelected(const QString& NameFilter, bool FilterByLevel,
                                                 bool FilterByVocation, bool OnlyOneHandWeapons,
                                                 bool OnlyTwoHandWeapons)
{
    clearItemSelectionModels();
    // An empty name filter also deselects the item, which sends a browse for type 0.
    if (NameFilter.isEmpty())
    {
        onMarketCategoryItemSelected(0);
    }
    if (hasSession())
    {
        m_Parts.marketStorage->searchCategoryItems(
            NameFilter,
            TMarketItemFilter{FilterByLevel, FilterByVocation, OnlyOneHandWeapons, OnlyTwoHandWeapons});
    }
}

void TMarketController::onMarketCategoryItemSelected(int AppearanceTypeID)
{
    // An out-of-range id becomes 0, and the dialog is told which id is actually kept.
    m_SelectedAppearanceTypeId = appearanceTypeIdFrom(AppearanceTypeID);
    setDialogProperty("selectedAppearanceTypeID", static_cast<int>(m_SelectedAppearanceTypeId));
    if (hasSession())
    {
        m_Parts.marketProtocolMessageHandler->browseItem(m_SelectedAppearanceTypeId);
        // Without store storage the store packet size counts as 1; marketTradePacketSize then
        // decides the packet size for this item.
        const qint32 StorePacketSize = m_Parts.storeStorage ? m_Parts.storeStorage->tradePacketSize() : 1;
        m_TradePacketSize = marketTradePacketSize(m_SelectedAppearanceTypeId, StorePacketSize);
        setDialogProperty("tradePacketSize", m_TradePacketSize);
    }
}

void TMarketController::onMarketOfferCancel(int OfferTimestamp, int OfferIdentifier)
{
    if (!hasSession())
    {
        return;
    }
    // Checked against the newest list the market sent.
    if (m_Parts.marketStorage->findOffer(EMarketOfferList::Own, static_cast<quint32>(OfferTimestamp),
                                         static_cast<quint32>(OfferIdentifier)) == nullptr)
    {
        qCWarning(lcMarketController)
            << "A cancellation of an offer that is not among the own offers is dropped";
        return;
    }
    m_Parts.marketProtocolMessageHandler->cancelOffer(static_cast<quint32>(OfferTimestamp),
                                                      static_cast<quint32>(OfferIdentifier));
}

void TMarketController::onMarketOfferAccept(int OfferTimestamp, int OfferIdentifier, int Amount)
{
    if (!hasSession())
    {
        return;
    }
    // The dialog's slider is only a proposal: the amount must fit the offer as the player sees it
    // as the market sent it last, with the depot and the gold at hand; an offer of an item no longer
    // browsed is not shown.
    const TMarketOffer* pOffer = !m_BrowsedOffersHidden
                                     ? m_Parts.marketStorage->findOffer(EMarketOfferList::Browsed,
                                                                        static_cast<quint32>(OfferTimestamp),
                                                                        static_cast<quint32>(OfferIdentifier))
                                     : nullptr;
    if (pOffer == nullptr || !m_Parts.playerData ||
        !isWholePacketAmountWithin(
            Amount,
            TDisplayMarketOffer(*pOffer, *m_Parts.marketStorage, *m_Parts.playerData).maximumAcceptAmount(),
            m_TradePacketSize))
    {
        qCWarning(lcMarketController)
            << "An acceptance of" << Amount << "pieces that the offer does not allow is dropped";
        return;
    }
    // Amount is passed on as unsigned only after the check above has accepted it.
    m_Parts.marketProtocolMessageHandler->acceptOffer(static_cast<quint32>(OfferTimestamp),
                                                      static_cast<quint32>(OfferIdentifier),
                                                      static_cast<quint32>(Amount));
}

void TMarketController::onMarketOfferMaximumAmountRequest(const QString& OfferTypeString, int PiecePrice)
{
    // Any exception, such as one raised while reading the offer type text, is logged, and the
    // property keeps its old value.
    try
    {
        const EMarketOfferType Kind = marketOfferKindFromText(OfferTypeString);
        // Without a session the maximum is 0; otherwise it is computed for the selected item at
        // the clamped piece price.
        const quint32 Maximum = hasSession() ? m_Parts.marketStorage->maximumOfferCreationAmount(
                                                   m_SelectedAppearanceTypeId, Kind, unsignedFrom(PiecePrice))
                                             : 0;
        // The maximum is capped at the largest int, because the QML property is an int.
        setDialogProperty("maximumOfferCreationAmount",
                          static_cast<int>(std::min<quint32>(Maximum, std::numeric_limits<int>::max())));
    }
    catch (const std::exception& Error)
    {
        qCWarning(lcMarketController) << Error.what();
    }
}

void TMarketController::onMarketFeeRequest(int Amount, int PiecePrice)
{
    // The fee text is built from the clamped amount and price, so negative inputs count as 0.
    setDialogProperty("creationFee",
                      marketOfferCreationFeeText(unsignedFrom(Amount), unsignedFrom(PiecePrice)));
}

void TMarketController::onMarketOfferCreate(const QString& OfferTypeString, int Amount, int PiecePrice,
                                            bool CreateAnonymousOffer)
{
    if (!hasSession())
    {
        return;
    }
    try
    {
        // The dialog's values are collected once, so the same fields are checked, sent and
        // remembered.
        const TSentCreation Creation{marketOfferKindFromText(OfferTypeString), m_SelectedAppearanceTypeId,
                                     unsignedFrom(Amount), unsignedFrom(PiecePrice), CreateAnonymousOffer};
        if (const std::optional<QString> Refusal = creationRefusal(Creation))
        {
            qCWarning(lcMarketController) << "A new offer is dropped:" << *Refusal;
            return;
        }
        m_Parts.marketProtocolMessageHandler->createOffer(Creation.kind, Creation.appearanceTypeId,
                                                          Creation.amount, Creation.piecePrice,
                                                          Creation.anonymous);
        // The offer is remembered only after it was actually sent; any market answer about offers
        // or the count clears it again.
        m_SentCreation = Creation;
    }
    catch (const std::exception& Error)
    {
        qCWarning(lcMarketController) << Error.what();
    }
}

void TMarketController::onMarketHistoryOpened()
{
    if (hasSession())
    {
        m_Parts.marketProtocolMessageHandler->browseOwnHistory();
    }
}

void TMarketController::onMarketOwnOffersOpened()
{
    if (hasSession())
    {
        m_Parts.marketProtocolMessageHandler->browseOwnOffers();
    }
}

void TMarketController::onMarketRefreshOffers()
{
    // Selecting the current item again sends a fresh browse and recomputes the packet size.
    onMarketCategoryItemSelected(m_SelectedAppearanceTypeId);
}

void TMarketController::onCloseButtonPressed()
{
    closeDialog();
}

void TMarketController::onGetCoinsButtonClicked()
{
    emit publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenStoreGetCoinsUrl));
}

void TMarketController::openRequestedDialog()
{
    // Offers are followed only when the dialog exists and a session is connected; m_Offers is
    // skipped while its selection is gone.
    showDialog();
    if (m_pDialogItem == nullptr || !hasSession())
    {
        return;
    }
    for (TOfferModels* pModels : {&m_Offers, &m_History, &m_OwnOffers})
    {
        if (pModels != &m_Offers || !m_BrowsedOffersHidden)
        {
            followOffers(*pModels);
        }
    }
}

void TMarketController::showDialog()
{
    // Cancelling first keeps a pending deferred open from loading the dialog a second time.
    m_OpenRequested.cancel();
    try
    {
        loadDialogQuickItem();
    }
    catch (const std::exception& Error)
    {
        qCCritical(lcMarketController) << "The market dialog cannot be shown:" << Error.what();
    }
}

void TMarketController::showMarketMessage(const QString& Message)
{
    try
    {
        // The message dialog's own once-per-turn rule decides whether this message is shown again.
        m_MessageDialog.showMessageOncePerTurn(qtTrId("market_message_caption"), Message,
                                               gamewindow::okButton());
    }
    catch (const std::exception& Error)
    {
        qCCritical(lcMarketController) << "The market message cannot be shown:" << Error.what();
    }
}

void TMarketController::onMarketCategoryItemListChanged(const std::vector<TMarketCategoryItem>& Items)
{
    // The player's choice of a category lists its items at once.
    m_CategoryItemsUpdated.cancel();
    // The model is emptied before the rows are freed, so the dialog never holds deleted objects.
    setDialogProperty("categoryItemModel", rowList({}));
    m_CategoryItemRows.clear();
    int IndexToSelect = -1;
    if (hasSession())
    {
        for (const TMarketCategoryItem& Item : Items)
        {
            // The first row of the still-selected item is picked: with 3031 selected and items
            // 3035, 3031, 3031, the index is 1.
            if (m_SelectedAppearanceTypeId != 0 && Item.appearanceTypeId == m_SelectedAppearanceTypeId &&
                IndexToSelect < 0)
            {
                IndexToSelect = static_cast<int>(m_CategoryItemRows.size());
            }
            m_CategoryItemRows.push_back(TDisplayMarketItem::fromCategoryItem(Item, *m_Parts.marketStorage));
        }
    }
    // When the selected item is absent from the new list, the selection is cleared and the dialog
    // is told to select index -1.
    if (IndexToSelect < 0)
    {
        onMarketCategoryItemSelected(0);
    }
    setDialogProperty("categoryItemModel", rowList(rowObjects(m_CategoryItemRows)));
    setDialogProperty("itemIndexToSelect", IndexToSelect);
}

void TMarketController::onMarketCategoryItemUpdated()
{
    if (!hasSession())
    {
        return;
    }
    // Rows are refreshed in place, pairing storage items and rows by index up to the shorter of
    // the two lengths.
    const std::vector<TMarketCategoryItem>& Items = m_Parts.marketStorage->categoryItems();
    const std::size_t Count = std::min(Items.size(), m_CategoryItemRows.size());
    for (std::size_t Index = 0; Index < Count; ++Index)
    {
        m_CategoryItemRows[Index]->refresh(Items[Index], *m_Parts.marketStorage);
    }
}

void TMarketController::onMarketItemDetailsChanged(const TMarketItemDetails& Details)
{
    // The details are posted to the deferred member, which is served later by showItemDetails.
    m_ShownItemDetails.post(Details);
}

void TMarketController::showItemDetails(const TMarketItemDetails& Details)
{
    setDialogProperty("itemDetailsModel", marketItemDetailsText(Details));
    setDialogProperty("itemStatisticsModel", marketStatisticsText(Details));
}

void TMarketController::onMarketOffersChanged()
{
    // std::exchange returns the old flag, so the browsed offers are followed again only when they
    // had been hidden and a dialog exists.
    m_SentCreation.reset();
    // A list that came after the selection was gone shows again.
    if (std::exchange(m_BrowsedOffersHidden, false) && m_pDialogItem != nullptr)
    {
        followOffers(m_Offers);
    }
}

void TMarketController::onActiveOfferCountChanged(TActiveOfferCount Count)
{
    // A changed count also releases the guard against sending the same offer twice.
    m_SentCreation.reset();
    m_ShownActiveOfferCount.post(Count);
}

void TMarketController::showActiveOfferCount(TActiveOfferCount Count)
{
    // A count of 99 still allows a new offer, while 100 does not.
    setDialogProperty("canCreateNewOffer", Count < MaximumActiveOffers);
}

void TMarketController::onMessageDialogOkay()
{
    m_MessageDialog.closeDialog();
}

void TMarketController::onStoreBalanceChanged()
{
    m_StoreBalanceChanged.request();
}

void TMarketController::showStoreBalance()
{
    if (!hasSession() || !m_Parts.storeStorage || m_pDialogItem == nullptr)
    {
        return;
    }
    // A new balance object is built on each refresh, from the store's balance and its updating
    // flag.
    auto pBalance = std::make_unique<store::TQmlStoreBalance>(m_Parts.storeStorage->balance(),
                                                              m_Parts.storeStorage->isBalanceUpdating());
    pBalance->setShowUnitWord(false);
    // The dialog gets the new object before the old one is freed by the move, so it never points
    // at a deleted balance.
    setDialogProperty("storeCreditBalance", QVariant::fromValue<QObject*>(pBalance.get()));
    m_pStoreBalance = std::move(pBalance);
}

void TMarketController::setDialogProperty(const char* pName, const QVariant& Value)
{
    // Without a dialog every property write is silently dropped, so callers need not check for
    // one.
    if (m_pDialogItem != nullptr)
    {
        m_pDialogItem->setProperty(pName, Value);
    }
}

void TMarketController::clearItemSelectionModels()
{
    // Offers of the item browsed before are not shown once the selection is gone.
    m_ShownItemDetails.cancel();
    setDialogProperty("itemDetailsModel", QString());
    setDialogProperty("itemStatisticsModel", QString());
    m_BrowsedOffersHidden = true;
    stopFollowingOffers(m_Offers);
}

void TMarketController::followOffers(TOfferModels& Models)
{
    // Without a session or player data the rows cannot be built, so the models are emptied
    // instead.
    if (!hasSession() || !m_Parts.playerData)
    {
        stopFollowingOffers(Models);
        return;
    }
    // Each row is built from the offer together with the storage and the player data, which it
    // reads for what the player can take.
    const auto MakeRow = [this](const TMarketOffer& Offer)
    { return std::make_unique<TDisplayMarketOffer>(Offer, *m_Parts.marketStorage, *m_Parts.playerData); };
    Models.buyRows.follow(&m_Parts.marketStorage->offerSide(Models.list, MarketOfferTypeBuy), MakeRow);
    Models.sellRows.follow(&m_Parts.marketStorage->offerSide(Models.list, MarketOfferTypeSell), MakeRow);
}

void TMarketController::stopFollowingOffers(TOfferModels& Models)
{
    Models.buyRows.follow(nullptr, {});
    Models.sellRows.follow(nullptr, {});
}

void TMarketController::reassessOfferRows()
{
    // Rows are rebuilt against the current storage and gold only when both parts exist.
    if (!m_Parts.marketStorage || !m_Parts.playerData)
    {
        return;
    }
    for (TOfferModels* pModels : {&m_Offers, &m_History, &m_OwnOffers})
    {
        pModels->buyRows.reassessRows(*m_Parts.marketStorage, *m_Parts.playerData);
        pModels->sellRows.reassessRows(*m_Parts.marketStorage, *m_Parts.playerData);
    }
}

void TMarketController::deleteRows()
{
    m_CategoryItemRows.clear();
    // All rows and the store balance are freed; callers empty the dialog's properties before this.
    for (TOfferModels* pModels : {&m_Offers, &m_History, &m_OwnOffers})
    {
        stopFollowingOffers(*pModels);
    }
    m_pStoreBalance.reset();
}

bool TMarketController::TSentCreation::operator==(const TSentCreation& Other) const
{
    // Two creations are equal only when all five fields match, so a changed price or amount counts
    // as a new offer.
    return kind == Other.kind && appearanceTypeId == Other.appearanceTypeId && amount == Other.amount &&
           piecePrice == Other.piecePrice && anonymous == Other.anonymous;
}

// The checks run in a fixed order and the first failure is returned: a price of 0 yields "it has
// no price" even when the amount is also wrong.
std::optional<QString> TMarketController::creationRefusal(const TSentCreation& Creation) const
{
    if (Creation.appearanceTypeId == 0)
    {
        return QStringLiteral("no item is browsed");
    }
    if (Creation.piecePrice == 0)
    {
        return QStringLiteral("it has no price");
    }
    if (m_Parts.marketStorage->activeOfferCount() >= MaximumActiveOffers)
    {
        return QStringLiteral("the player has as many offers as allowed");
    }
    const quint32 Maximum = m_Parts.marketStorage->maximumOfferCreationAmount(
        Creation.appearanceTypeId, Creation.kind, Creation.piecePrice);
    // The amount must be a whole number of trade packets within the maximum computed for this
    // item, kind and price.
    if (!isWholePacketAmountWithin(Creation.amount, Maximum, m_TradePacketSize))
    {
        return QStringLiteral("%1 pieces are not allowed").arg(Creation.amount);
    }
    // A second click before the market has answered the first would put the offer up twice.
    if (m_SentCreation && *m_SentCreation == Creation)
    {
        return QStringLiteral("the same offer was sent and is not answered yet");
    }
    return std::nullopt;
}

void TMarketController::disconnectSession()
{
    // Stopping the row models before dropping the connections leaves no rows pointing into the
    // storage of the old session.
    for (TOfferModels* pModels : {&m_Offers, &m_History, &m_OwnOffers})
    {
        stopFollowingOffers(*pModels);
    }
    for (const QMetaObject::Connection& Connection : m_SessionConnections)
    {
        disconnect(Connection);
    }
    m_SessionConnections.clear();
}

} // namespace quelm::market
