#pragma once

#include <memory>

namespace quelm::protobuf::protocol
{
class GameserverMessage;
}

namespace quelm::protocol
{

// Where the server message processor delivers every envelope it reads; the protocol message
// queue is the one in the game.
class IIncomingMessageQueue
{
public:
    virtual ~IIncomingMessageQueue() = default;

    virtual void enqueueIncomingMessage(std::shared_ptr<protobuf::protocol::GameserverMessage> Message) = 0;
};

} // namespace quelm::protocol
