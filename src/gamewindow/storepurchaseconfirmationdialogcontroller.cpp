/*
 * Shows a confirmation dialog for one store offer and turns the player's answer into a
 * confirmPurchase signal. showDialog closes any open dialog and wraps the offer in a
 * TQmlStoreOffer, which the document reads through offerToPurchase. It also keeps the offer's ID,
 * then loads the document and shows it. The ID is stored apart from the wrapper, and
 * purchaseRequested emits it right after closing the dialog.
 */
#include "gamewindow/storepurchaseconfirmationdialogcontroller.h"

#include "store/dynamicallyloadedimagemanager.h"
#include "store/qmlstoreoffer.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

TStorePurchaseConfirmationDialogController::TStorePurchaseConfirmationDialogController(
    std::shared_ptr<store::TDynamicallyLoadedImageManager> pImageManager, QQmlEngine* pEngine,
    QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_pImageManager(std::move(pImageManager))
{
    // Registers the ID type under its qualified name so that confirmPurchase, which carries it,
    // can pass through queued connections and the meta-object system.
    qRegisterMetaType<store::TOfferID>("quelm::store::TOfferID");
}

TStorePurchaseConfirmationDialogController::~TStorePurchaseConfirmationDialogController() = default;

void TStorePurchaseConfirmationDialogController::loadDialogQuickItem()
{
    // If the document fails to load there is no dialog item to configure, so the image manager is
    // not passed on.
    if (!createDialogDocument(QUrl(QStringLiteral("qrc:/qml/StorePurchaseConfirmationDialog.qml"))))
    {
        return;
    }
    // The document gets the image manager as a plain QObject; the shared pointer member keeps it
    // alive as long as this controller.
    m_pDialogItem->setProperty("dynamicallyLoadedImageManager",
                               QVariant::fromValue<QObject*>(m_pImageManager.get()));
}

QObject* TStorePurchaseConfirmationDialogController::offerToPurchase() const
{
    return m_pOffer.get();
}

void TStorePurchaseConfirmationDialogController::showDialog(const store::TStoreOffer& OfferToPurchase)
{
    // Closing first means a second offer replaces an open dialog instead of stacking on it.
    closeDialog();
    // The new wrapper replaces the previous one and must exist before the document loads, because
    // the document reads offerToPurchase.
    m_pOffer = std::make_unique<store::TQmlStoreOffer>(OfferToPurchase);
    m_OfferID = OfferToPurchase.offerID;
    loadDialogQuickItem();
    show();
}

void TStorePurchaseConfirmationDialogController::purchaseRequested(
    bool AskForConfirmationAgainForOtherPurchases)
{
    closeDialog();
    emit confirmPurchase(m_OfferID, AskForConfirmationAgainForOtherPurchases);
}

void TStorePurchaseConfirmationDialogController::closeRequested()
{
    closeDialog();
}

} // namespace quelm::gamewindow
