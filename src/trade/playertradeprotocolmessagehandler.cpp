/*
 * Carries player trade messages between the server and the trade storage. Offer messages become
 * appearance instances, stored as the own offer or the counter offer. A close message and a local
 * reject both empty the storage. The widget's requests to accept, reject, look at or inspect an
 * object become client messages sent through signals.
 */
#include "trade/playertradeprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/objectappearanceinstance.h"
#include "shared/coordinate.h"
#include "shared/iclockservice.h"
#include "shared/keptname.h"
#include "trade/playertradestorage.h"

namespace quelm::trade
{

namespace pb = protobuf::protocol;

namespace
{

// Maps the widget's flag to the protocol's side: true is the partner's offer, false the player's
// own.
pb::TradeSide tradeSide(bool CounterOffer)
{
    return CounterOffer ? pb::TRADE_SIDE_COUNTER_OFFER : pb::TRADE_SIDE_OWN_OFFER;
}

} // namespace

TPlayerTradeProtocolMessageHandler::TPlayerTradeProtocolMessageHandler(
    std::shared_ptr<TPlayerTradeStorage> pStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
    std::shared_ptr<::shared::IClockService> pClock)
    : m_pStorage(std::move(pStorage)), m_pFactory(std::move(pFactory)), m_pClock(std::move(pClock))
{
}

TPlayerTradeProtocolMessageHandler::~TPlayerTradeProtocolMessageHandler() = default;

void TPlayerTradeProtocolMessageHandler::acceptTrade()
{
    emit sendAcceptTrade(pb::GameclientMessageAcceptTrade());
}

void TPlayerTradeProtocolMessageHandler::rejectTrade()
{
    emit sendRejectTrade(pb::GameclientMessageRejectTrade());
    // The storage is cleared after the reject message is emitted, so it is empty whether or not
    // the server answers with a close.
    m_pStorage->clearTrade();
}

void TPlayerTradeProtocolMessageHandler::lookAtTradeObject(quint32 Index, bool CounterOffer)
{
    pb::GameclientMessageLookTrade Message;
    Message.set_side(tradeSide(CounterOffer));
    Message.set_index(Index);
    emit sendLookTrade(Message);
}

void TPlayerTradeProtocolMessageHandler::inspectTradeObject(quint32 Index, bool CounterOffer)
{
    pb::GameclientMessageInspectObject Message;
    // Unlike the look message, an inspection names its kind as well as the side and the index.
    Message.set_kind(pb::INSPECTION_KIND_PLAYER_TRADE);
    Message.set_trade_side(tradeSide(CounterOffer));
    Message.set_index(Index);
    emit sendInspectObject(Message);
}

template <class TMessage>
std::vector<std::shared_ptr<appearances::TAppearanceInstance>>
TPlayerTradeProtocolMessageHandler::makeObjects(const TMessage& Message)
{
    std::vector<std::shared_ptr<appearances::TAppearanceInstance>> Objects;
    // One clock reading is taken for the whole offer, so all its objects start their animation
    // from the same time.
    const qint64 Now = m_pClock->getElapsedMilliseconds();
    for (const pb::AppearanceInstance& Object : Message.objects())
    {
        // Each object is created at coordinate (0, 0, 0) and kept in the server's order.
        Objects.push_back(
            m_pFactory->createInstanceFromProtobuf(Object, ::shared::TCoordinate(0, 0, 0), Now));
    }
    return Objects;
}

void TPlayerTradeProtocolMessageHandler::handleOwnOfferMessage(const pb::GameserverMessageOwnOffer& Message)
{
    m_pStorage->setOwnOffer(::shared::keptName(QString::fromStdString(Message.player_name())),
                            makeObjects(Message));
    // Only the own offer opens the widget; setOwnOffer has already cleared any earlier counter
    // offer.
    emit requestOpenPlayerTradeWidget();
}

void TPlayerTradeProtocolMessageHandler::handleCounterOfferMessage(
    const pb::GameserverMessageCounterOffer& Message)
{
    m_pStorage->setCounterOffer(::shared::keptName(QString::fromStdString(Message.player_name())),
                                makeObjects(Message));
}

void TPlayerTradeProtocolMessageHandler::handleCloseTradeMessage(const pb::GameserverMessageCloseTrade&)
{
    // The widget is asked to close before the storage is emptied.
    emit requestClosePlayerTradeWidget();
    m_pStorage->clearTrade();
}

} // namespace quelm::trade
