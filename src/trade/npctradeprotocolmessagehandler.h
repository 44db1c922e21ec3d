#pragma once

#include "appearances/appearanceinstance.h"
#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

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

class TNPCTradeStorage;

// The identifier the server knows an offered or traded object by: its type id, and its liquid
// colour or stack count where the type has one.
protobuf::protocol::ObjectIdentifier tradeObjectIdentifier(const appearances::TAppearanceInstance& Instance);

// Applies the server's NPC trade messages to the storage and turns the trade widget's requests
// into client messages.
class TNPCTradeProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TNPCTradeProtocolMessageHandler(std::shared_ptr<TNPCTradeStorage> pStorage,
                                    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
                                    std::shared_ptr<::shared::IClockService> pClock);
    ~TNPCTradeProtocolMessageHandler() override;

signals:
    void requestOpenNPCTradeWidget();
    void requestCloseNPCTradeWidget();
    void sendCloseNPCTrade(const quelm::protobuf::protocol::GameclientMessageCloseNPCTrade& Message);
    void sendLookNPCTrade(const quelm::protobuf::protocol::GameclientMessageLookNPCTrade& Message);
    void sendInspectObject(const quelm::protobuf::protocol::GameclientMessageInspectObject& Message);
    void sendBuyObject(const quelm::protobuf::protocol::GameclientMessageBuyObject& Message);
    void sendSellObject(const quelm::protobuf::protocol::GameclientMessageSellObject& Message);

public slots:
    virtual void closeNPCTrade();
    virtual void
    lookAtNPCTradeObject(const std::shared_ptr<quelm::appearances::TAppearanceInstance>& pInstance);
    virtual void
    inspectNPCTradeObject(const std::shared_ptr<quelm::appearances::TAppearanceInstance>& pInstance);
    // The amount travels in one byte: more than 255 is sent as 255.
    virtual void buyObject(const std::shared_ptr<quelm::appearances::TAppearanceInstance>& pInstance,
                           quint32 Amount, bool IgnoreCapacity, bool WithBackpacks);
    virtual void sellObject(const std::shared_ptr<quelm::appearances::TAppearanceInstance>& pInstance,
                            quint32 Amount, bool KeepEquipped);
    virtual void handleNPCOfferMessage(const quelm::protobuf::protocol::GameserverMessageNPCOffer& Message);
    virtual void
    handlePlayerGoodsMessage(const quelm::protobuf::protocol::GameserverMessagePlayerGoods& Message);
    virtual void
    handleCloseNPCTradeMessage(const quelm::protobuf::protocol::GameserverMessageCloseNPCTrade& Message);
    virtual void handleDeadMessage(const quelm::protobuf::protocol::GameserverMessageDead& Message);

private:
    std::shared_ptr<TNPCTradeStorage> m_pStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<::shared::IClockService> m_pClock;
};

} // namespace quelm::trade
