/*
 * Opens the credit transfer dialog with the player's transferable credits and packet size, which
 * the document reads as properties. The receiver and amount the player chooses go out through
 * transferRequested.
 */
#include "gamewindow/transfercreditsdialogcontroller.h"

#include "gamewindow/numbertexts.h"

namespace quelm::gamewindow
{

TTransferCreditsDialogController::TTransferCreditsDialogController(QQmlEngine* pEngine,
                                                                   QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent)
{
}

void TTransferCreditsDialogController::loadDialogQuickItem()
{
    createDialogDocument(QUrl(QStringLiteral("qrc:/qml/TransferCreditsDialog.qml")));
}

void TTransferCreditsDialogController::showDialog(qint32 TransferableCredits, qint32 CreditPacketSize)
{
    // Closing first replaces any open dialog. The values are set before loading so the document
    // reads them when it is created.
    closeDialog();
    m_TransferableCredits = TransferableCredits;
    m_CreditPacketSize = CreditPacketSize;
    loadDialogQuickItem();
    show();
}

void TTransferCreditsDialogController::requestTransfer(const QString& Receipient, int TransferAmount)
{
    closeDialog();
    emit transferRequested(Receipient, TransferAmount);
}

void TTransferCreditsDialogController::requestCancel()
{
    closeDialog();
}

QString TTransferCreditsDialogController::formatCreditNumber(int Value) const
{
    // Converted to double for the shared English-locale number formatter, so amounts in the dialog
    // are grouped the same way.
    return formatNumberEnglishLocale(static_cast<double>(Value));
}

} // namespace quelm::gamewindow
