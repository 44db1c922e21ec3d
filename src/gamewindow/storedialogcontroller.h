/*
 * Declares the controller behind the in-game shop dialog: QML reads its state through the declared
 * properties and drives it through the invokable methods. The category, sub-category and offer
 * lists are vectors of owned wrapper objects, while the shop storage and the child dialog
 * controllers are held by shared pointers. Changes from the store arrive on the private slots,
 * some coalesced through refresh gates and a last-per-turn holder, and are passed on to QML as the
 * NOTIFY signals. The child dialogs are returned by reference, so their pointers must be set
 * before any accessor is called.
 */
#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "shared/lastperturn.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"
#include "store/storerecords.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::game
{
class IGameSession;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::store
{
class TDynamicallyLoadedImageManager;
class TQmlStoreBalance;
class TQmlStoreCategory;
class TQmlStoreOffer;
class TQmlStoreTransactionHistoryPage;
class TStoreProtocolMessageHandler;
class TStoreStorage;
} // namespace quelm::store

namespace quelm::gamewindow
{

class TGenericEnterTextDialogController;
class TMessageDialogController;
class TStorePurchaseConfirmationDialogController;
class TStorePurchaseSuccessDialogController;
class TTransferCreditsDialogController;

// The in-game shop: shows the session's shop storage (balance, categories, offers, coin history)
// and sends the player's requests through the session's shop handler; the server's answers come
// back as message boxes or the purchase success dialog.
class TStoreDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> categoryList READ categoryList NOTIFY categoryListChanged)
    Q_PROPERTY(QList<QObject*> subcategoryList READ subcategoryList NOTIFY subcategoryListChanged)
    Q_PROPERTY(QObject* balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(QObject* selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(int selectedMainCategoryIndex READ selectedMainCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QList<QObject*> availableOffers READ availableOffers NOTIFY availableOffersChanged)
    Q_PROPERTY(QObject* transactionPage READ transactionPage NOTIFY transactionPageChanged)

public:
    // Number of coin history entries that make up one page of the transaction history shown in the
    // dialog.
    static constexpr quint32 TransactionEntriesPerPage = 14;
    static constexpr int MaximumCharacterNameLength = 29;

    // Keeps shared ownership of the image manager and the options for as long as the controller
    // lives; the engine and parent item are stored for loading the dialog's quick item.
    TStoreDialogController(std::shared_ptr<store::TDynamicallyLoadedImageManager> pImageManager,
                           std::shared_ptr<config::TClientOptions> pOptions, QQmlEngine* pEngine,
                           QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TStoreDialogController() override;

    void loadDialogQuickItem() override;
    // Stores the session as a shared pointer, keeping it alive while the controller holds it.
    void connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession);

    QList<QObject*> categoryList() const;
    QList<QObject*> subcategoryList() const;
    QObject* balance() const;
    QObject* selectedCategory() const;
    // Notified by the same signal as selectedCategory, so QML re-reads both together whenever the
    // selection changes.
    int selectedMainCategoryIndex() const;
    QList<QObject*> availableOffers() const;
    QObject* transactionPage() const;

    // Each accessor dereferences its shared pointer without a check, so the pointer must be
    // non-null when it is called.
    TStorePurchaseConfirmationDialogController& purchaseConfirmation() { return *m_pPurchaseConfirmation; }
    TGenericEnterTextDialogController& newCharacterNameDialog() { return *m_pNewCharacterNameDialog; }
    TTransferCreditsDialogController& transferDialog() { return *m_pTransferDialog; }
    TMessageDialogController& messageDialog() { return *m_pMessageDialog; }
    TStorePurchaseSuccessDialogController& purchaseSuccessDialog() { return *m_pPurchaseSuccessDialog; }

    // Each catches and logs what fails, so that nothing is thrown into the document.
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void selectMainCategory(int MainCategoryIndex);
    Q_INVOKABLE void selectSubCategory(int SubCategoryIndex);
    Q_INVOKABLE void openGetCoinsUrl();
    Q_INVOKABLE void openTransactionHistory();
    Q_INVOKABLE void nextTransactionPage();
    Q_INVOKABLE void previousTransactionPage();
    // Takes the int offer identifier used on the QML side, which is a different type from
    // store::TOfferID in the private slots.
    Q_INVOKABLE void buyOffer(int QmlOfferID);
    Q_INVOKABLE void viewOffer(int QmlOfferID);
    Q_INVOKABLE void requestTransferCredits();

signals:
    void balanceChanged();
    void categoryListChanged();
    void subcategoryListChanged();
    void selectedCategoryChanged();
    void availableOffersChanged();
    void transactionPageChanged();
    // Carries the action by shared pointer, so a receiver can keep it beyond the emission.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void showDialog();
    void closeDialog() override;

private slots:
    void onStoreImageBaseUrlChanged(const QUrl& StoreImageBaseUrl);
    void onBalanceChanged();
    void onCategoriesChanged();
    // The flag tells the slot whether a changed selection should also request the offers of the
    // newly selected category.
    void onSelectedCategoryChanged(bool RequestOffersForCategory);
    void onCategoryOffersChanged(const quelm::store::TStoreCategory* pChangedCategory);
    void showOffersOfChangedCategory();
    void onTransactionHistoryChanged();
    // Receives the offer ID of the name-change request; the ID is held in m_OfferIDForNameChange
    // until onNewCharacterNameEntered supplies the name.
    void onNewCharacterNameRequested(quelm::store::TOfferID OfferIDForNameChange);
    void onNewCharacterNameEntered(const QString& NewName);
    void onTransferCoinsReceipientAndAmountSpecified(const QString& Receipient, qint32 TransferAmount);
    void onPurchaseSuccessNotification(const QString& SuccessMessage);
    void onTransferSuccessNotification(const QString& SuccessMessage);
    void onPurchaseErrorNotification(const QString& ErrorMessage);
    void onTransferErrorNotification(const QString& ErrorMessage);
    void onTransactionHistoryErrorNotification(const QString& ErrorMessage);
    void onInformationNotification(const QString& InformationMessage);
    // The second argument carries the player's choice about whether later purchases should ask for
    // confirmation again.
    void onPurchaseConfirmed(quelm::store::TOfferID OfferIDToPurchase,
                             bool AskForConfirmationAgainForOtherPurchases);

private:
    // Returns a raw pointer that does not own the handler.
    store::TStoreProtocolMessageHandler* storeHandler() const;
    void showProcessingOrderMessage();
    void showMessage(const char* pCaptionId, const QString& Message);
    void showPurchaseSuccess(const QString& SuccessMessage);
    // The offset is a signed int, so it can step backward through the history as well as forward.
    void requestTransactionPage(int PageOffset);
    void rebuildSubcategoryList(const QString& MainCategoryName);

    // Shared with whoever constructed the controller; neither object owns the other exclusively.
    std::shared_ptr<store::TDynamicallyLoadedImageManager> m_pImageManager;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    // The five child dialog controllers are the objects returned by reference through the
    // accessors above.
    std::shared_ptr<TStorePurchaseConfirmationDialogController> m_pPurchaseConfirmation;
    std::shared_ptr<TGenericEnterTextDialogController> m_pNewCharacterNameDialog;
    std::shared_ptr<TTransferCreditsDialogController> m_pTransferDialog;
    std::shared_ptr<TMessageDialogController> m_pMessageDialog;
    std::shared_ptr<TStorePurchaseSuccessDialogController> m_pPurchaseSuccessDialog;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    // Shared with the session side, so the storage outlives any single read of it by the
    // controller.
    std::shared_ptr<store::TStoreStorage> m_pStoreStorage;
    // Unlike the storage, the wrapper objects are owned by the controller alone and are destroyed
    // with it or when they are replaced.
    std::unique_ptr<store::TQmlStoreBalance> m_pBalance;
    std::unique_ptr<store::TQmlStoreCategory> m_pSelectedCategory;
    std::unique_ptr<store::TQmlStoreTransactionHistoryPage> m_pTransactionPage;
    // Owns the main category wrappers whose pointers categoryList hands to QML; rebuilding the
    // vector destroys the old wrappers.
    std::vector<std::unique_ptr<store::TQmlStoreCategory>> m_CategoryList;
    // Owns the sub-category wrappers of the main category named in m_ListedMainCategoryName.
    std::vector<std::unique_ptr<store::TQmlStoreCategory>> m_SubcategoryList;
    // Owns the offer wrappers behind availableOffers.
    std::vector<std::unique_ptr<store::TQmlStoreOffer>> m_OfferList;
    // The main category whose sub-categories are listed, so that one sub-category after another
    // can be picked while a sub-category is the storage's selection.
    QString m_ListedMainCategoryName;
    // Starts at 0 and holds the offer ID from the latest name-change request, so that the name
    // entered afterwards is paired with that offer.
    store::TOfferID m_OfferIDForNameChange = 0;
    // Each success makes a dialog of its own: of a burst's, only the last one's is made.
    ::shared::TLastPerTurn<QString> m_PurchaseSuccessOfTurn{[this](const QString& SuccessMessage)
                                                            { showPurchaseSuccess(SuccessMessage); }};
    // The balance's, the history's and the offers' changes reach the open dialog through these
    // gates, once per drawn frame. The offers are those of the category named last, looked up when
    // the gate runs: the storage's categories may be replaced meanwhile.
    ::shared::TRefreshGate m_BalanceChanged{[this] { onBalanceChanged(); }};
    ::shared::TRefreshGate m_TransactionHistoryChanged{[this] { onTransactionHistoryChanged(); }};
    // Each offers change overwrites this name, so when several categories change before the gate
    // runs, only the category named last is shown.
    QString m_ChangedOffersCategory;
    ::shared::TRefreshGate m_CategoryOffersChanged{[this] { showOffersOfChangedCategory(); }};
};

} // namespace quelm::gamewindow
