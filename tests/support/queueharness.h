#pragma once

#include "protocol/protocolmessagequeue.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace quelm::test
{

// A protocol message queue without lag that records what leaves it: the client messages that the
// handlers under test send, and the connection errors raised when a handler throws.
struct TQueueHarness
{
    TQueueHarness()
    {
        QObject::connect(&Queue, &protocol::TProtocolMessageQueue::clientMessageReadyToProcess,
                         [this](const std::shared_ptr<protobuf::protocol::GameclientMessage>& pMessage)
                         { Sent.push_back(pMessage); });
        QObject::connect(&Queue, &protocol::TProtocolMessageQueue::connectionError,
                         [this](const QString& ErrorDescription) { Errors.append(ErrorDescription); });
    }

    // Enqueues one envelope carrying the message, as the server message processor does.
    template <typename TServerMessage> void receive(const TServerMessage& Message)
    {
        auto pEnvelope = std::make_shared<protobuf::protocol::GameserverMessage>();
        pEnvelope->set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_UNKNOWN);
        *pEnvelope->MutableExtension(TServerMessage::extension) = Message;
        Queue.enqueueIncomingMessage(pEnvelope);
    }

    template <typename TClientMessage> const TClientMessage& sent(std::size_t Index) const
    {
        return Sent.at(Index)->GetExtension(TClientMessage::extension);
    }

    protocol::TProtocolMessageQueue Queue{nullptr};
    std::vector<std::shared_ptr<protobuf::protocol::GameclientMessage>> Sent;
    QStringList Errors;
};

} // namespace quelm::test
