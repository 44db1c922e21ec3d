/*
 * Declares the bridge between the market dialog and the protocol layer. The handler holds the
 * market storage it feeds from server messages and sends client messages outward through its
 * signals.
 */
#pragma once

#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace quelm::market
{

class TMarketStorage;

// Applies the server's market messages to the market storage and turns the market dialog's
// requests (browse, create, accept, cancel, leave) into client messages.
class TMarketProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    explicit TMarketProtocolMessageHandler(std::shared_ptr<TMarketStorage> pMarketStorage);
    ~TMarketProtocolMessageHandler() override;

signals:
    // The send signals carry finished client messages for the connection layer to send; the
    // request signals ask the dialog layer to open, close, or show a market text.
    void sendMarketBrowse(const quelm::protobuf::protocol::GameclientMessageMarketBrowse& Message);
    void sendMarketLeave(const quelm::protobuf::protocol::GameclientMessageMarketLeave& Message);
    void sendMarketCancel(const quelm::protobuf::protocol::GameclientMessageMarketCancel& Message);
    void sendMarketAccept(const quelm::protobuf::protocol::GameclientMessageMarketAccept& Message);
    void sendMarketCreate(const quelm::protobuf::protocol::GameclientMessageMarketCreate& Message);
    void requestOpenMarketDialog();
    void requestCloseMarketDialog();
    void requestMarketMessageDialog(const QString& Text);

public slots:
    // Type id 0 names no item and sends nothing.
    virtual void browseItem(quint16 TypeId);
    virtual void browseOwnOffers();
    virtual void browseOwnHistory();
    virtual void leaveMarket();
    // An offer is named by its termination timestamp and counter, the same pair the server lists
    // offers under.
    virtual void cancelOffer(quint32 TerminationTimestamp, quint32 Counter);
    virtual void acceptOffer(quint32 TerminationTimestamp, quint32 Counter, quint32 Amount);
    // A kind other than 0 (buy) is sent as 1 (sell).
    virtual void createOffer(qint32 OfferKind, quint16 TypeId, quint32 Amount, quint32 PiecePrice,
                             bool Anonymous);
    // Each handler either writes the converted message into the storage or emits a dialog request.
    virtual void
    handleMarketEnterMessage(const quelm::protobuf::protocol::GameserverMessageMarketEnter& Message);
    virtual void
    handleMarketDetailMessage(const quelm::protobuf::protocol::GameserverMessageMarketDetail& Message);
    virtual void
    handleMarketLeaveMessage(const quelm::protobuf::protocol::GameserverMessageMarketLeave& Message);
    virtual void
    handleMarketBrowseMessage(const quelm::protobuf::protocol::GameserverMessageMarketBrowse& Message);
    virtual void handleMessageMessage(const quelm::protobuf::protocol::GameserverMessageMessage& Message);

private:
    // Sets the browse code and emits sendMarketBrowse.
    void sendBrowse(quint16 BrowseCode);

    // Shared with whatever else reads the storage, so all browse results land in the one place the
    // dialog reads.
    std::shared_ptr<TMarketStorage> m_pMarketStorage;
};

} // namespace quelm::market
