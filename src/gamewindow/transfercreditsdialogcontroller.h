#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QString>

namespace quelm::gamewindow
{

// Lets the player give shop coins to another character, in whole packets.
class TTransferCreditsDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(int transferableCredits READ transferableCredits CONSTANT)
    Q_PROPERTY(int creditPacketSize READ creditPacketSize CONSTANT)
    Q_PROPERTY(int maximumNameLength READ maximumNameLength CONSTANT)

public:
    static constexpr int MaximumNameLength = 29;

    TTransferCreditsDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                                     QObject* pParent = nullptr);

    void loadDialogQuickItem() override;
    int transferableCredits() const { return m_TransferableCredits; }
    int creditPacketSize() const { return m_CreditPacketSize; }
    int maximumNameLength() const { return MaximumNameLength; }

    // Passed on as the document chose them; the shop checks them before anything is sent.
    Q_INVOKABLE void requestTransfer(const QString& Receipient, int TransferAmount);
    Q_INVOKABLE void requestCancel();
    Q_INVOKABLE QString formatCreditNumber(int Value) const;

signals:
    void transferRequested(QString Receipient, qint32 TransferAmount);

public slots:
    void showDialog(qint32 TransferableCredits, qint32 CreditPacketSize);

private:
    qint32 m_TransferableCredits = 0;
    qint32 m_CreditPacketSize = 0;
};

} // namespace quelm::gamewindow
