/*
 * Shows the message of a completed store purchase. showDialog stores the text, which the document
 * reads through the message property, then loads and shows the dialog; requestClose only closes
 * it.
 */
#include "gamewindow/storepurchasesuccessdialogcontroller.h"

namespace quelm::gamewindow
{

TStorePurchaseSuccessDialogController::TStorePurchaseSuccessDialogController(QQmlEngine* pEngine,
                                                                             QQuickItem* pParentItem,
                                                                             QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent)
{
}

void TStorePurchaseSuccessDialogController::loadDialogQuickItem()
{
    createDialogDocument(QUrl(QStringLiteral("qrc:/qml/StorePurchaseSuccessDialog.qml")));
}

void TStorePurchaseSuccessDialogController::requestClose()
{
    closeDialog();
}

void TStorePurchaseSuccessDialogController::showDialog(const QString& Message)
{
    closeDialog();
    // The text is stored before the document loads, so its message binding sees the new value from
    // the start.
    m_Message = Message;
    loadDialogQuickItem();
    show();
}

} // namespace quelm::gamewindow
