/*
 * Declares the controller that asks the player to confirm a store purchase. QML reads the offer
 * through offerToPurchase and calls purchaseRequested or closeRequested. showDialog is the slot
 * that opens the dialog, and confirmPurchase carries the decision out.
 */
#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "store/storerecords.h"

#include <memory>

namespace quelm::store
{
class TDynamicallyLoadedImageManager;
class TQmlStoreOffer;
} // namespace quelm::store

namespace quelm::gamewindow
{

// Asks the player to confirm one shop purchase, and whether to ask again next time.
class TStorePurchaseConfirmationDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QObject* offerToPurchase READ offerToPurchase CONSTANT)

public:
    TStorePurchaseConfirmationDialogController(
        std::shared_ptr<store::TDynamicallyLoadedImageManager> pImageManager, QQmlEngine* pEngine,
        QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TStorePurchaseConfirmationDialogController() override;

    void loadDialogQuickItem() override;
    QObject* offerToPurchase() const;

    // The flag is passed through unchanged, together with the shown offer's ID, in
    // confirmPurchase.
    Q_INVOKABLE void purchaseRequested(bool AskForConfirmationAgainForOtherPurchases);
    Q_INVOKABLE void closeRequested();

signals:
    void confirmPurchase(quelm::store::TOfferID OfferIDToPurchase,
                         bool AskForConfirmationAgainForOtherPurchases);

public slots:
    void showDialog(const quelm::store::TStoreOffer& OfferToPurchase);

private:
    std::shared_ptr<store::TDynamicallyLoadedImageManager> m_pImageManager;
    // The wrapper the document reads; it stays null until the first showDialog and is replaced by
    // each later one.
    std::unique_ptr<store::TQmlStoreOffer> m_pOffer;
    // Zero until an offer is shown; kept after the dialog closes so purchaseRequested can still
    // emit it.
    store::TOfferID m_OfferID = 0;
};

} // namespace quelm::gamewindow
