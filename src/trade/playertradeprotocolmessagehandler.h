/*
 * Declares the handler that stands between the player trade protocol messages and the trade
 * storage, with signals for the widget and for the outgoing client messages.
 */
#pragma once

#include "appearances/appearanceinstance.h"
#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>
#include <vector>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::trade
{

class TPlayerTradeStorage;

// Applies the server's player trade messages to the storage and turns the trade widget's
// requests into client messages.
class TPlayerTradeProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    // The storage receives the offers, the factory builds their objects and the clock stamps them.
    TPlayerTradeProtocolMessageHandler(std::shared_ptr<TPlayerTradeStorage> pStorage,
                                       std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
                                       std::shared_ptr<::shared::IClockService> pClock);
    ~TPlayerTradeProtocolMessageHandler() override;

signals:
    // Emitted after each own offer is stored, never for a counter offer.
    void requestOpenPlayerTradeWidget();
    // Emitted on the server's close, before the storage is cleared.
    void requestClosePlayerTradeWidget();
    void sendLookTrade(const quelm::protobuf::protocol::GameclientMessageLookTrade& Message);
    void sendInspectObject(const quelm::protobuf::protocol::GameclientMessageInspectObject& Message);
    void sendAcceptTrade(const quelm::protobuf::protocol::GameclientMessageAcceptTrade& Message);
    void sendRejectTrade(const quelm::protobuf::protocol::GameclientMessageRejectTrade& Message);

public slots:
    virtual void acceptTrade();
    // Clears the local trade at once, without waiting for the server's close.
    virtual void rejectTrade();
    // Index counts into the chosen side's object list; a true CounterOffer picks the partner's
    // side.
    virtual void lookAtTradeObject(quint32 Index, bool CounterOffer);
    virtual void inspectTradeObject(quint32 Index, bool CounterOffer);
    // Replaces the whole trade, the partner's side included.
    virtual void handleOwnOfferMessage(const quelm::protobuf::protocol::GameserverMessageOwnOffer& Message);
    virtual void
    handleCounterOfferMessage(const quelm::protobuf::protocol::GameserverMessageCounterOffer& Message);
    virtual void
    handleCloseTradeMessage(const quelm::protobuf::protocol::GameserverMessageCloseTrade& Message);

private:
    // Works for any message whose objects() yields protocol appearance instances.
    template <class TMessage>
    std::vector<std::shared_ptr<appearances::TAppearanceInstance>> makeObjects(const TMessage& Message);

    std::shared_ptr<TPlayerTradeStorage> m_pStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<::shared::IClockService> m_pClock;
};

} // namespace quelm::trade
