/*
 * Drives the shop dialog. It listens to the session's shop handler and store storage and mirrors
 * the storage's balance, categories, selected category, offers and coin history into QML wrapper
 * objects that the document reads as properties. Frequent storage changes go through refresh gates
 * bound to drawn frames, while opening the dialog rebuilds the balance and the categories at once.
 * Requests from the document run inside runStoreRequestLogged, so an exception is logged instead
 * of propagating. The sub-dialogs for purchase confirmation, a new character name, coin transfer,
 * messages and purchase success are owned here and closed together with the main dialog.
 */
#include "gamewindow/storedialogcontroller.h"

#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/storepurchaseconfirmationdialogcontroller.h"
#include "gamewindow/storepurchasesuccessdialogcontroller.h"
#include "gamewindow/transfercreditsdialogcontroller.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"
#include "store/cointransfer.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "store/qmlstorebalance.h"
#include "store/qmlstorecategory.h"
#include "store/qmlstoreoffer.h"
#include "store/qmlstoretransactionhistorypage.h"
#include "store/storeprotocolmessagehandler.h"
#include "store/storestorage.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <exception>

namespace quelm::gamewindow
{

namespace
{

Q_LOGGING_CATEGORY(lcStoreDialog, "quelm.gamewindow.store")

// What the document or a server answer asks for may fail deep down; the failure is logged and the
// client goes on.
template <typename TBody> void runStoreRequestLogged(const char* pRequest, TBody&& Body)
{
    // Only std::exception and types derived from it are caught; the request's remaining steps are
    // skipped.
    try
    {
        Body();
    }
    catch (const std::exception& Error)
    {
        qCWarning(lcStoreDialog).noquote() << "The shop request" << pRequest << "failed:" << Error.what();
    }
}

// Lists raw pointers while the vector keeps ownership, so the list stays valid only until that
// vector is replaced or cleared.
template <typename TQmlObject>
QList<QObject*> storeObjectList(const std::vector<std::unique_ptr<TQmlObject>>& Objects)
{
    QList<QObject*> List;
    List.reserve(static_cast<int>(Objects.size()));
    for (const auto& pObject : Objects)
    {
        List.append(pObject.get());
    }
    return List;
}

// One wrapper per record, in record order. An empty record list gives an empty vector.
template <typename TQmlObject, typename TRecord>
std::vector<std::unique_ptr<TQmlObject>> storeObjectsOf(const std::vector<TRecord>& Records)
{
    std::vector<std::unique_ptr<TQmlObject>> Objects;
    Objects.reserve(Records.size());
    for (const TRecord& Record : Records)
    {
        Objects.push_back(std::make_unique<TQmlObject>(Record));
    }
    return Objects;
}

} // namespace

// Every sub-dialog shares this engine and parent item. The balance starts as an empty credits
// wrapper flagged as updating.
TStoreDialogController::TStoreDialogController(
    std::shared_ptr<store::TDynamicallyLoadedImageManager> pImageManager,
    std::shared_ptr<config::TClientOptions> pOptions, QQmlEngine* pEngine, QQuickItem* pParentItem,
    QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_pImageManager(std::move(pImageManager)),
      m_pOptions(std::move(pOptions)),
      m_pPurchaseConfirmation(std::make_shared<TStorePurchaseConfirmationDialogController>(
          m_pImageManager, pEngine, pParentItem)),
      m_pNewCharacterNameDialog(std::make_shared<TGenericEnterTextDialogController>(
          qtTrId("enter_text_new_character_caption"), qtTrId("enter_text_new_character_description"),
          MaximumCharacterNameLength, pEngine, pParentItem)),
      m_pTransferDialog(std::make_shared<TTransferCreditsDialogController>(pEngine, pParentItem)),
      m_pMessageDialog(std::make_shared<TMessageDialogController>(pEngine, pParentItem)),
      m_pPurchaseSuccessDialog(std::make_shared<TStorePurchaseSuccessDialogController>(pEngine, pParentItem)),
      m_pBalance(std::make_unique<store::TQmlStoreBalance>(store::TStoreCredits{}, true))
{
    // The message dialog closes on any button and centres its text, for every message shown below.
    m_pMessageDialog->setCloseOnButtonClick(true);
    // The three gates are bound to the engine's frames before any storage signal can request them.
    m_BalanceChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_TransactionHistoryChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_CategoryOffersChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_pMessageDialog->setTextCentered(true);
    // The sub-dialogs' results come back here: an entered name, a transfer recipient with an
    // amount, or a confirmed purchase.
    connect(m_pNewCharacterNameDialog.get(), &TGenericEnterTextDialogController::textEntered, this,
            &TStoreDialogController::onNewCharacterNameEntered);
    connect(m_pTransferDialog.get(), &TTransferCreditsDialogController::transferRequested, this,
            &TStoreDialogController::onTransferCoinsReceipientAndAmountSpecified);
    connect(m_pPurchaseConfirmation.get(), &TStorePurchaseConfirmationDialogController::confirmPurchase, this,
            &TStoreDialogController::onPurchaseConfirmed);
}

TStoreDialogController::~TStoreDialogController()
{
    // A qualified call: it closes the sub-dialogs and drops every wrapper before the session
    // connections are cut.
    TStoreDialogController::closeDialog();
    m_Connections.disconnectAll();
}

void TStoreDialogController::loadDialogQuickItem()
{
    // When the document cannot be created, the image manager is not set and m_pDialogItem is not
    // touched.
    if (!createDialogDocument(QUrl(QStringLiteral("qrc:/qml/StoreDialog.qml"))))
    {
        return;
    }
    m_pDialogItem->setProperty("dynamicallyLoadedImageManager",
                               QVariant::fromValue<QObject*>(m_pImageManager.get()));
}

void TStoreDialogController::connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Everything tied to the old session is closed and cleared before the new session is stored,
    // so no wrapper outlives the storage it came from. A null session leaves the controller closed
    // and unconnected.
    closeDialog();
    m_Connections.disconnectAll();
    m_pStoreStorage.reset();
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        return;
    }
    // Without a handler the storage is still followed; without a storage only the handler's
    // signals are.
    if (store::TStoreProtocolMessageHandler* pHandler = storeHandler())
    {
        using store::TStoreProtocolMessageHandler;
        m_Connections.add(connect(pHandler, &TStoreProtocolMessageHandler::requestOpenStoreDialog, this,
                                  &TStoreDialogController::showDialog));
        m_Connections.add(connect(pHandler, &TStoreProtocolMessageHandler::storeImageBaseUrlChanged, this,
                                  &TStoreDialogController::onStoreImageBaseUrlChanged));
        m_Connections.add(connect(pHandler,
                                  &TStoreProtocolMessageHandler::requestCharacterNameChangeInputDialog, this,
                                  &TStoreDialogController::onNewCharacterNameRequested));
        m_Connections.add(connect(pHandler, &TStoreProtocolMessageHandler::requestPurchaseSuccessNotification,
                                  this, &TStoreDialogController::onPurchaseSuccessNotification));
        m_Connections.add(connect(pHandler, &TStoreProtocolMessageHandler::requestTransferSuccessNotification,
                                  this, &TStoreDialogController::onTransferSuccessNotification));
        m_Connections.add(connect(pHandler, &TStoreProtocolMessageHandler::requestPurchaseErrorNotification,
                                  this, &TStoreDialogController::onPurchaseErrorNotification));
        m_Connections.add(connect(pHandler, &TStoreProtocolMessageHandler::requestTransferErrorNotification,
                                  this, &TStoreDialogController::onTransferErrorNotification));
        m_Connections.add(connect(pHandler,
                                  &TStoreProtocolMessageHandler::requestTransactionHistoryErrorNotification,
                                  this, &TStoreDialogController::onTransactionHistoryErrorNotification));
        m_Connections.add(connect(pHandler, &TStoreProtocolMessageHandler::requestInformationNotification,
                                  this, &TStoreDialogController::onInformationNotification));
    }
    m_pStoreStorage = m_pGameSession->getStoreStorage();
    if (!m_pStoreStorage)
    {
        return;
    }
    using store::TStoreStorage;
    const TStoreStorage* pStorage = m_pStoreStorage.get();
    // A new category tree replaces the rows of an open dialog; a closed one builds them when shown.
    m_Connections.add(connect(pStorage, &TStoreStorage::categoriesChanged, this,
                              [this]
                              {
                                  if (dialogQuickItem() != nullptr)
                                  {
                                      onCategoriesChanged();
                                  }
                              }));
    // Both balance signals share one gate, so an updating flag and a new balance within the same
    // frame build a single wrapper.
    for (const auto Changed : {&TStoreStorage::balanceUpdatingChanged, &TStoreStorage::balanceChanged})
    {
        m_Connections.add(connect(pStorage, Changed, this, [this] { m_BalanceChanged.request(); }));
    }
    m_Connections.add(connect(pStorage, &TStoreStorage::selectedCategoryChanged, this,
                              &TStoreDialogController::onSelectedCategoryChanged));
    // Only the category's name is kept until the gate runs, and showOffersOfChangedCategory looks
    // it up again then. A null category stores an empty name.
    m_Connections.add(connect(pStorage, &TStoreStorage::categoryOffersChanged, this,
                              [this](const store::TStoreCategory* pChangedCategory)
                              {
                                  m_ChangedOffersCategory =
                                      pChangedCategory ? pChangedCategory->name : QString();
                                  m_CategoryOffersChanged.request();
                              }));
    m_Connections.add(connect(pStorage, &TStoreStorage::transactionHistoryChanged, this,
                              [this] { m_TransactionHistoryChanged.request(); }));
}

QList<QObject*> TStoreDialogController::categoryList() const
{
    return storeObjectList(m_CategoryList);
}

QList<QObject*> TStoreDialogController::subcategoryList() const
{
    return storeObjectList(m_SubcategoryList);
}

QObject* TStoreDialogController::balance() const
{
    return m_pBalance.get();
}

QObject* TStoreDialogController::selectedCategory() const
{
    return m_pSelectedCategory.get();
}

int TStoreDialogController::selectedMainCategoryIndex() const
{
    // -1 without a storage.
    return m_pStoreStorage ? m_pStoreStorage->selectedCategoryIndex() : -1;
}

QList<QObject*> TStoreDialogController::availableOffers() const
{
    return storeObjectList(m_OfferList);
}

QObject* TStoreDialogController::transactionPage() const
{
    return m_pTransactionPage.get();
}

void TStoreDialogController::showDialog()
{
    // The balance and the categories are built before the document is loaded. An exception in any
    // step skips the later ones, so the dialog may stay hidden.
    runStoreRequestLogged("to open the shop",
                          [this]
                          {
                              onBalanceChanged();
                              onCategoriesChanged();
                              loadDialogQuickItem();
                              show();
                          });
}

// Closes the base dialog and every sub-dialog, cancels pending gate work and drops all wrappers,
// so nothing is rebuilt while closed. The balance becomes null, which onBalanceChanged then treats
// as changed on the next open.
void TStoreDialogController::closeDialog()
{
    TDialogControllerBase::closeDialog();
    m_pPurchaseConfirmation->closeDialog();
    m_pNewCharacterNameDialog->closeDialog();
    m_pTransferDialog->closeDialog();
    m_pMessageDialog->closeDialog();
    m_PurchaseSuccessOfTurn.cancel();
    m_pPurchaseSuccessDialog->closeDialog();
    m_BalanceChanged.cancel();
    m_TransactionHistoryChanged.cancel();
    m_CategoryOffersChanged.cancel();
    m_pBalance.reset();
    m_pSelectedCategory.reset();
    m_pTransactionPage.reset();
    m_CategoryList.clear();
    m_SubcategoryList.clear();
    m_OfferList.clear();
    m_ListedMainCategoryName.clear();
    // A name entered after closing would buy offer id 0.
    m_OfferIDForNameChange = 0;
}

void TStoreDialogController::requestClose()
{
    runStoreRequestLogged("to close the shop", [this] { closeDialog(); });
}

void TStoreDialogController::selectMainCategory(int MainCategoryIndex)
{
    runStoreRequestLogged(
        "to select a main category",
        [this, MainCategoryIndex]
        {
            // Out-of-range indexes are ignored; with 5 main categories, -1 and 5 do nothing.
            if (!m_pStoreStorage || MainCategoryIndex < 0 ||
                static_cast<std::size_t>(MainCategoryIndex) >= m_pStoreStorage->categories().size())
            {
                return;
            }
            // A copy: the selection's answer may change the tree.
            const QString Name =
                m_pStoreStorage->categories()[static_cast<std::size_t>(MainCategoryIndex)].name;
            m_pStoreStorage->selectCategory(Name, true);
            // Rebuilt by name, because the list's wrappers belong to the category chosen here and
            // not to later selections.
            rebuildSubcategoryList(Name);
        });
}

void TStoreDialogController::selectSubCategory(int SubCategoryIndex)
{
    runStoreRequestLogged("to select a sub-category",
                          [this, SubCategoryIndex]
                          {
                              // A selection must exist, but the index is resolved against the main
                              // category listed last. Selecting a subcategory changes the
                              // selection, so the selection itself would not give the right list.
                              if (!m_pStoreStorage || !m_pStoreStorage->selectedCategory())
                              {
                                  return;
                              }
                              const store::TStoreCategory* pMain =
                                  m_pStoreStorage->findCategory(m_ListedMainCategoryName);
                              if (pMain == nullptr || SubCategoryIndex < 0 ||
                                  static_cast<std::size_t>(SubCategoryIndex) >= pMain->subCategories.size())
                              {
                                  return;
                              }
                              const QString Name =
                                  pMain->subCategories[static_cast<std::size_t>(SubCategoryIndex)].name;
                              m_pStoreStorage->selectCategory(Name, true);
                          });
}

void TStoreDialogController::openGetCoinsUrl()
{
    runStoreRequestLogged("to buy coins",
                          [this]
                          {
                              emit publishGameAction(std::make_shared<input::TGameActionSimple>(
                                  input::GameActionOpenStoreGetCoinsUrl));
                          });
}

void TStoreDialogController::openTransactionHistory()
{
    runStoreRequestLogged("to open the coin history",
                          [this]
                          {
                              // Asks for the first page at the fixed page size, then rebuilds the
                              // page wrapper at once from the history the storage holds now.
                              if (store::TStoreProtocolMessageHandler* pHandler = storeHandler())
                              {
                                  pHandler->openTransactionHistory(TransactionEntriesPerPage);
                                  onTransactionHistoryChanged();
                              }
                          });
}

void TStoreDialogController::nextTransactionPage()
{
    // Page offsets are relative to the storage's current page; requestTransactionPage drops
    // negative results.
    runStoreRequestLogged("for the next coin history page", [this] { requestTransactionPage(1); });
}

void TStoreDialogController::previousTransactionPage()
{
    runStoreRequestLogged("for the previous coin history page", [this] { requestTransactionPage(-1); });
}

void TStoreDialogController::buyOffer(int QmlOfferID)
{
    runStoreRequestLogged(
        "to buy an offer",
        [this, QmlOfferID]
        {
            // With confirmation on, the offer must be found in the storage to be confirmed. With
            // confirmation off, or without a storage, the buy goes straight to the handler.
            if (m_pStoreStorage && m_pOptions->generalOptions()->askBeforeBuyingStoreProducts())
            {
                if (const store::TStoreOffer* pOffer = m_pStoreStorage->findOffer(QmlOfferID))
                {
                    m_pPurchaseConfirmation->showDialog(*pOffer);
                    return;
                }
                // Without the offer there is nothing to confirm; a click that did nothing would
                // leave the player guessing.
                m_pMessageDialog->showMessage(qtTrId("store_purchase_failed"),
                                              qtTrId("store_offer_not_available"), okButton());
                return;
            }
            if (store::TStoreProtocolMessageHandler* pHandler = storeHandler())
            {
                pHandler->buyOffer(QmlOfferID);
                // The processing note stays until showPurchaseSuccess closes it or the player
                // dismisses it.
                showProcessingOrderMessage();
            }
        });
}

void TStoreDialogController::viewOffer(int QmlOfferID)
{
    runStoreRequestLogged("to report a viewed offer",
                          [this, QmlOfferID]
                          {
                              if (store::TStoreProtocolMessageHandler* pHandler = storeHandler())
                              {
                                  // Offer ids keep their bits on the way back to the server.
                                  pHandler->sendStoreEventMessage(static_cast<quint32>(QmlOfferID));
                              }
                          });
}

void TStoreDialogController::requestTransferCredits()
{
    runStoreRequestLogged("to transfer coins",
                          [this]
                          {
                              if (!m_pStoreStorage)
                              {
                                  return;
                              }
                              // Only the confirmed balance counts. For example, 200 confirmed
                              // coins with a packet size of 250 show the not-enough message, while
                              // 250 or more open the transfer dialog with both numbers.
                              const qint32 Confirmed = m_pStoreStorage->balance().confirmed;
                              const qint32 PacketSize = m_pStoreStorage->tradePacketSize();
                              if (Confirmed < PacketSize)
                              {
                                  m_pMessageDialog->showMessage(
                                      qtTrId("store_not_enough_coins_for_transfer_caption"),
                                      qtTrId("store_not_enough_coins_for_transfer"), okButton());
                                  return;
                              }
                              m_pTransferDialog->showDialog(Confirmed, PacketSize);
                          });
}

void TStoreDialogController::onStoreImageBaseUrlChanged(const QUrl& StoreImageBaseUrl)
{
    m_pImageManager->setImageBaseUrl(StoreImageBaseUrl);
}

void TStoreDialogController::onBalanceChanged()
{
    // This return comes before the cancel, so a pending gate request stays pending.
    if (!m_pGameSession || !m_pStoreStorage)
    {
        return;
    }
    m_BalanceChanged.cancel();
    // An unchanged balance keeps the object the document shows.
    if (m_pBalance && m_pBalance->credits() == m_pStoreStorage->balance() &&
        m_pBalance->isUpdating() == m_pStoreStorage->isBalanceUpdating())
    {
        return;
    }
    // The old wrapper lives until the end of this function, past the emit, so the document can
    // switch to the new one while the old one is still valid.
    const auto pOld = std::move(m_pBalance);
    m_pBalance = std::make_unique<store::TQmlStoreBalance>(m_pStoreStorage->balance(),
                                                           m_pStoreStorage->isBalanceUpdating());
    emit balanceChanged();
}

void TStoreDialogController::onCategoriesChanged()
{
    // The old wrappers stay alive until after the signal. Without a storage the list becomes empty
    // but is still announced.
    const auto Old = std::move(m_CategoryList);
    m_CategoryList.clear();
    if (m_pStoreStorage)
    {
        m_CategoryList = storeObjectsOf<store::TQmlStoreCategory>(m_pStoreStorage->categories());
    }
    emit categoryListChanged();
}

void TStoreDialogController::onSelectedCategoryChanged(bool RequestOffersForCategory)
{
    // Without a session, storage or selection the wrapper stays null and the shown offers are left
    // as they were.
    const auto pOld = std::move(m_pSelectedCategory);
    const store::TStoreCategory* pSelected =
        m_pGameSession && m_pStoreStorage ? m_pStoreStorage->selectedCategory() : nullptr;
    if (pSelected != nullptr)
    {
        m_pSelectedCategory = std::make_unique<store::TQmlStoreCategory>(*pSelected);
        // Only the caller decides whether the server is asked for offers. The offers already
        // stored are shown at once in either case.
        if (RequestOffersForCategory)
        {
            if (store::TStoreProtocolMessageHandler* pHandler = storeHandler())
            {
                pHandler->requestShopOffers(pSelected->name);
            }
        }
        onCategoryOffersChanged(m_pStoreStorage->selectedCategory());
    }
    emit selectedCategoryChanged();
}

void TStoreDialogController::showOffersOfChangedCategory()
{
    onCategoryOffersChanged(m_pStoreStorage ? m_pStoreStorage->findCategory(m_ChangedOffersCategory)
                                            : nullptr);
}

void TStoreDialogController::onCategoryOffersChanged(const store::TStoreCategory* pChangedCategory)
{
    // The offers shown now are the last word; offers that came before it wait no more.
    m_CategoryOffersChanged.cancel();
    // The list is announced empty and then full, so the document sees two changes. The old offer
    // objects stay alive until this function returns.
    const auto Old = std::move(m_OfferList);
    m_OfferList.clear();
    emit availableOffersChanged();
    if (pChangedCategory != nullptr)
    {
        m_OfferList = storeObjectsOf<store::TQmlStoreOffer>(pChangedCategory->offers);
    }
    emit availableOffersChanged();
}

void TStoreDialogController::onTransactionHistoryChanged()
{
    m_TransactionHistoryChanged.cancel();
    // Without a storage the page wrapper becomes null, but the change is still announced.
    const auto pOld = std::move(m_pTransactionPage);
    if (m_pStoreStorage)
    {
        m_pTransactionPage =
            std::make_unique<store::TQmlStoreTransactionHistoryPage>(m_pStoreStorage->transactionHistory());
    }
    emit transactionPageChanged();
}

void TStoreDialogController::onNewCharacterNameRequested(store::TOfferID OfferIDForNameChange)
{
    // The offer id is kept until a name is entered; the name dialog opens empty.
    m_OfferIDForNameChange = OfferIDForNameChange;
    runStoreRequestLogged("to ask for a new character name",
                          [this] { m_pNewCharacterNameDialog->showDialog(QString()); });
}

void TStoreDialogController::onNewCharacterNameEntered(const QString& NewName)
{
    runStoreRequestLogged("to buy with a new character name",
                          [this, &NewName]
                          {
                              if (store::TStoreProtocolMessageHandler* pHandler = storeHandler())
                              {
                                  // Buys the offer stored by the last name request.
                                  pHandler->buyOfferWithName(m_OfferIDForNameChange, NewName);
                                  showProcessingOrderMessage();
                              }
                          });
}

void TStoreDialogController::onTransferCoinsReceipientAndAmountSpecified(const QString& Receipient,
                                                                         qint32 TransferAmount)
{
    runStoreRequestLogged(
        "to send a coin transfer",
        [this, &Receipient, TransferAmount]
        {
            store::TStoreProtocolMessageHandler* pHandler = storeHandler();
            if (pHandler == nullptr || !m_pStoreStorage)
            {
                return;
            }
            // A failed check logs the amount, shows a failure message and sends nothing.
            if (!store::isSendableCoinTransfer(Receipient, TransferAmount,
                                               m_pStoreStorage->balance().confirmed,
                                               m_pStoreStorage->tradePacketSize()))
            {
                qCWarning(lcStoreDialog)
                    << "A coin transfer of" << TransferAmount
                    << "coins to a blank name or beyond the balance and the packet size is not sent";
                m_pMessageDialog->showMessage(qtTrId("store_transfer_failed"),
                                              qtTrId("store_transfer_not_possible"), okButton());
                return;
            }
            // The name field keeps what was typed or pasted around the name.
            pHandler->transferCurrency(Receipient.trimmed(), static_cast<quint32>(TransferAmount));
        });
}

void TStoreDialogController::onPurchaseSuccessNotification(const QString& SuccessMessage)
{
    // Posts the trimmed text to m_PurchaseSuccessOfTurn instead of showing it directly.
    m_PurchaseSuccessOfTurn.post(SuccessMessage.trimmed());
}

void TStoreDialogController::showPurchaseSuccess(const QString& SuccessMessage)
{
    runStoreRequestLogged("to show a purchase success",
                          [this, &SuccessMessage]
                          {
                              // The success replaces the note that the order is processed; an answer
                              // of the server's that came after it still shows, above the success.
                              if (!m_pMessageDialog->isMessageWaitingForTurn())
                              {
                                  m_pMessageDialog->closeDialog();
                              }
                              // Shown even when the processing note was kept open.
                              m_pPurchaseSuccessDialog->showDialog(SuccessMessage);
                          });
}

void TStoreDialogController::onTransferSuccessNotification(const QString& SuccessMessage)
{
    // Each server answer gets a translated caption id and the server's text as its body.
    showMessage("store_success_caption", SuccessMessage);
}

void TStoreDialogController::onPurchaseErrorNotification(const QString& ErrorMessage)
{
    showMessage("store_purchase_failed", ErrorMessage);
}

void TStoreDialogController::onTransferErrorNotification(const QString& ErrorMessage)
{
    showMessage("store_transfer_failed", ErrorMessage);
}

void TStoreDialogController::onTransactionHistoryErrorNotification(const QString& ErrorMessage)
{
    showMessage("store_history_error", ErrorMessage);
    // The same page again, so that the document, which waits for a page after its request, lets
    // the player ask once more.
    onTransactionHistoryChanged();
}

void TStoreDialogController::onInformationNotification(const QString& InformationMessage)
{
    showMessage("store_information", InformationMessage);
}

void TStoreDialogController::onPurchaseConfirmed(store::TOfferID OfferIDToPurchase,
                                                 bool AskForConfirmationAgainForOtherPurchases)
{
    runStoreRequestLogged("to buy a confirmed offer",
                          [this, OfferIDToPurchase, AskForConfirmationAgainForOtherPurchases]
                          {
                              store::TStoreProtocolMessageHandler* pHandler = storeHandler();
                              if (pHandler == nullptr)
                              {
                                  return;
                              }
                              // The purchase is sent before the option changes, so a failure to
                              // save the choice cannot stop the buy.
                              pHandler->buyOffer(OfferIDToPurchase);
                              showProcessingOrderMessage();
                              // Starts from the current general options, so only the confirmation
                              // choice changes. Turning it off makes the next buyOffer skip
                              // confirmation.
                              config::TGeneralOptions Options;
                              Options.assign(*m_pOptions->generalOptions());
                              Options.setAskBeforeBuyingStoreProducts(
                                  AskForConfirmationAgainForOtherPurchases);
                              m_pOptions->setGeneralOptions(Options);
                          });
}

store::TStoreProtocolMessageHandler* TStoreDialogController::storeHandler() const
{
    // Null without a session or without its handler.
    return m_pGameSession ? m_pGameSession->getStoreProtocolMessageHandler().get() : nullptr;
}

void TStoreDialogController::showProcessingOrderMessage()
{
    m_pMessageDialog->showMessage(qtTrId("store_processing_order_caption"), qtTrId("store_processing_order"),
                                  okButton());
}

void TStoreDialogController::showMessage(const char* pCaptionId, const QString& Message)
{
    // Every server answer goes through showMessageOncePerTurn with the translated caption.
    runStoreRequestLogged(
        "to show the server's answer", [this, pCaptionId, &Message]
        { m_pMessageDialog->showMessageOncePerTurn(qtTrId(pCaptionId), Message, okButton()); });
}

void TStoreDialogController::requestTransactionPage(int PageOffset)
{
    store::TStoreProtocolMessageHandler* pHandler = storeHandler();
    if (pHandler == nullptr || !m_pStoreStorage)
    {
        return;
    }
    // The page number travels unsigned: a page before the first would reach the server as page
    // 4294967295, so it is not asked for.
    const qint64 Page = static_cast<qint64>(m_pStoreStorage->transactionHistory().currentPage) + PageOffset;
    // From page 0, previous gives -1 and nothing is sent; from page 2, next asks for page 3.
    if (Page < 0)
    {
        return;
    }
    pHandler->requestTransactionHistoryPage(TransactionEntriesPerPage, static_cast<quint32>(Page));
}

// The inner block ends the old list's life right after the empty list is announced, before new
// wrappers are built. The caller has already checked the storage.
void TStoreDialogController::rebuildSubcategoryList(const QString& MainCategoryName)
{
    {
        const auto Old = std::move(m_SubcategoryList);
        m_SubcategoryList.clear();
        emit subcategoryListChanged();
    }
    // Stored even when no category matches. The list then stays empty, and selectSubCategory
    // ignores every index.
    m_ListedMainCategoryName = MainCategoryName;
    if (const store::TStoreCategory* pMain = m_pStoreStorage->findCategory(MainCategoryName))
    {
        m_SubcategoryList = storeObjectsOf<store::TQmlStoreCategory>(pMain->subCategories);
    }
    emit subcategoryListChanged();
}

} // namespace quelm::gamewindow
