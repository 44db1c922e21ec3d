/*
 * Connects NPC trade between the server and the trade widget. Server messages arrive at the handle
 * methods, which build offers and player goods for the shared TNPCTradeStorage and then emit
 * widget requests. Widget requests arrive at the other slots. These turn an appearance instance
 * into an ObjectIdentifier with tradeObjectIdentifier and emit a client message. The storage,
 * factory and clock are used without null checks, so each must be non-null.
 */
#include "trade/npctradeprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancetype.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "shared/coordinate.h"
#include "shared/iclockservice.h"
#include "shared/keptname.h"
#include "trade/npctradestorage.h"

#include <algorithm>

namespace quelm::trade
{

namespace pb = protobuf::protocol;

namespace
{

quint32 byteAmount(quint32 Amount)
{
    // Used for both buying and selling; 300 is sent as 255.
    return std::min<quint32>(Amount, 0xFF);
}

} // namespace

pb::ObjectIdentifier tradeObjectIdentifier(const appearances::TAppearanceInstance& Instance)
{
    pb::ObjectIdentifier Identifier;
    const appearances::TAppearanceType* pType = Instance.appearanceType();
    // An instance without a type is sent with id 0.
    Identifier.set_id(pType ? pType->m_ID : 0);
    quint32 Data = 0;
    // Liquid is checked first, so a type that is both liquid and cumulative sends its colour
    // index, never a count. When the instance is not of the matching class, the data stays 0.
    if (pType && pType->isLiquid())
    {
        if (const auto* pLiquid =
                dynamic_cast<const appearances::TLiquidObjectAppearanceInstance*>(&Instance))
        {
            Data = appearances::TLiquidObjectAppearanceInstance::colorIndexOfLiquid(pLiquid->liquid());
        }
    }
    else if (pType && pType->m_Cumulative)
    {
        if (const auto* pStack =
                dynamic_cast<const appearances::TCumulativeObjectAppearanceInstance*>(&Instance))
        {
            Data = pStack->count();
        }
    }
    Identifier.set_data(Data);
    return Identifier;
}

TNPCTradeProtocolMessageHandler::TNPCTradeProtocolMessageHandler(
    std::shared_ptr<TNPCTradeStorage> pStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
    std::shared_ptr<::shared::IClockService> pClock)
    : m_pStorage(std::move(pStorage)), m_pFactory(std::move(pFactory)), m_pClock(std::move(pClock))
{
}

TNPCTradeProtocolMessageHandler::~TNPCTradeProtocolMessageHandler() = default;

void TNPCTradeProtocolMessageHandler::closeNPCTrade()
{
    emit sendCloseNPCTrade(pb::GameclientMessageCloseNPCTrade());
}

void TNPCTradeProtocolMessageHandler::lookAtNPCTradeObject(
    const std::shared_ptr<appearances::TAppearanceInstance>& pInstance)
{
    // A null instance sends nothing rather than a message without an object; the other request
    // slots do the same.
    if (!pInstance)
    {
        return;
    }
    pb::GameclientMessageLookNPCTrade Message;
    *Message.mutable_object() = tradeObjectIdentifier(*pInstance);
    emit sendLookNPCTrade(Message);
}

void TNPCTradeProtocolMessageHandler::inspectNPCTradeObject(
    const std::shared_ptr<appearances::TAppearanceInstance>& pInstance)
{
    if (!pInstance)
    {
        return;
    }
    pb::GameclientMessageInspectObject Message;
    // The kind tells the server that the inspection comes from the trade window.
    Message.set_kind(pb::INSPECTION_KIND_NPC_TRADE);
    *Message.mutable_object() = tradeObjectIdentifier(*pInstance);
    emit sendInspectObject(Message);
}

void TNPCTradeProtocolMessageHandler::buyObject(
    const std::shared_ptr<appearances::TAppearanceInstance>& pInstance, quint32 Amount, bool IgnoreCapacity,
    bool WithBackpacks)
{
    if (!pInstance)
    {
        return;
    }
    pb::GameclientMessageBuyObject Message;
    *Message.mutable_object() = tradeObjectIdentifier(*pInstance);
    Message.set_amount(byteAmount(Amount));
    Message.set_ignore_capacity(IgnoreCapacity);
    Message.set_buy_in_backpacks(WithBackpacks);
    emit sendBuyObject(Message);
}

void TNPCTradeProtocolMessageHandler::sellObject(
    const std::shared_ptr<appearances::TAppearanceInstance>& pInstance, quint32 Amount, bool KeepEquipped)
{
    if (!pInstance)
    {
        return;
    }
    pb::GameclientMessageSellObject Message;
    *Message.mutable_object() = tradeObjectIdentifier(*pInstance);
    Message.set_amount(byteAmount(Amount));
    // KeepEquipped is passed unchanged as the ignore_equipped flag.
    Message.set_ignore_equipped(KeepEquipped);
    emit sendSellObject(Message);
}

void TNPCTradeProtocolMessageHandler::handleNPCOfferMessage(const pb::GameserverMessageNPCOffer& Message)
{
    TNPCTradeOffer Offer;
    Offer.name = ::shared::keptName(QString::fromStdString(Message.npc_name()));
    // Every good's instance is created with this same clock time and the zero coordinate.
    const qint64 Now = m_pClock->getElapsedMilliseconds();
    for (const pb::NPCOffer& Entry : Message.offers())
    {
        // The brace order follows the fields of TNPCTradableGood, so sell_price and buy_price must
        // stay in this order.
        Offer.goods.push_back(TNPCTradableGood{
            m_pFactory->createInstanceFromProtobuf(Entry.object(), ::shared::TCoordinate(0, 0, 0), Now),
            QString::fromStdString(Entry.name()), Entry.sell_price(), Entry.buy_price(), Entry.weight()});
    }
    // The storage is set before the widget is asked to open, so the widget finds the new goods
    // already sorted.
    m_pStorage->setTraderOffer(Offer);
    emit requestOpenNPCTradeWidget();
}

void TNPCTradeProtocolMessageHandler::handlePlayerGoodsMessage(
    const pb::GameserverMessagePlayerGoods& Message)
{
    TNPCTradeStorage::TPlayerGoods Goods;
    for (const pb::InventoryTypeInfo& Entry : Message.goods())
    {
        // Type ids are cut to 16 bits, and a later entry for the same id replaces an earlier one.
        Goods[static_cast<quint16>(Entry.type_id())] = Entry.amount();
    }
    m_pStorage->setPlayerGoods(Goods);
}

void TNPCTradeProtocolMessageHandler::handleCloseNPCTradeMessage(const pb::GameserverMessageCloseNPCTrade&)
{
    // The offer is reset to the empty one before the widget closes, so the storage no longer holds
    // the trader's goods.
    m_pStorage->setTraderOffer(TNPCTradeOffer::empty());
    emit requestCloseNPCTradeWidget();
}

void TNPCTradeProtocolMessageHandler::handleDeadMessage(const pb::GameserverMessageDead&)
{
    // Death only closes the widget; the storage keeps the last offer until the next offer or close
    // message.
    emit requestCloseNPCTradeWidget();
}

} // namespace quelm::trade
