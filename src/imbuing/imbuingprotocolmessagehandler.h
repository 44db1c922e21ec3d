/*
 * Declares the imbuing message handler: its slots take server messages, and its signals carry
 * dialog requests and client messages to be sent.
 */
#pragma once

#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace quelm::imbuing
{

class TImbuingStorage;

// Fills the imbuing storage from the server's dialog refresh, asks the dialog controller to show,
// refresh or close the dialog and to show results, and sends the player's imbuement requests.
class TImbuingProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    // The storage must not be null, since a refresh writes to it unchecked.
    explicit TImbuingProtocolMessageHandler(std::shared_ptr<TImbuingStorage> pStorage);
    ~TImbuingProtocolMessageHandler() override;

    // Emits sendApplyImbuement with the three values; nothing is stored.
    void applyImbuement(quint8 SlotIndex, quint32 ImbuementId, bool UseProtection);

signals:
    // Emitted after each refresh, once the storage holds the new data.
    void requestShowOrRefreshImbuingDialog();
    // Emitted for a close message and for the player's death.
    void requestCloseImbuingDialog();
    // Carries the server's text of an imbuing result dialog.
    void requestShowResultDialog(const QString& Text);
    void sendApplyImbuement(const quelm::protobuf::protocol::GameclientMessageApplyImbuement& Message);
    void
    sendApplyClearingCharm(const quelm::protobuf::protocol::GameclientMessageApplyClearingCharm& Message);
    void
    sendCloseImbuingDialog(const quelm::protobuf::protocol::GameclientMessageCloseImbuingDialog& Message);

public slots:
    // Virtual slots, one per server message this handler reacts to.
    virtual void handleImbuingDialogRefreshMessage(
        const quelm::protobuf::protocol::GameserverMessageImbuingDialogRefresh& Message);
    virtual void handleShowMessageDialogMessage(
        const quelm::protobuf::protocol::GameserverMessageShowMessageDialog& Message);
    virtual void handleCloseImbuingDialogMessage(
        const quelm::protobuf::protocol::GameserverMessageCloseImbuingDialog& Message);
    virtual void handleDeadMessage(const quelm::protobuf::protocol::GameserverMessageDead& Message);

private:
    std::shared_ptr<TImbuingStorage> m_pStorage;
};

} // namespace quelm::imbuing
