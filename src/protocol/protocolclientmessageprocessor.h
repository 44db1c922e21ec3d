#pragma once

#include <QtCore/QMetaObject>

#include <functional>
#include <memory>

namespace quelm::protobuf::protocol
{
class GameclientMessage;
}

namespace quelm::protocol
{

class TProtobufClientMessageTranslator;
class TProtocolMessageQueue;

// Turns every client message that the queue releases into exactly one frame: the translator
// writes the message into the outgoing stream, then the frame writer flushes the stream as one
// frame. Client messages are never batched.
//
// When the translator fails, nothing is flushed (the translator has left nothing in the stream)
// and the exception goes back to the queue, which reports it as a connection error. A message too
// large for a frame (the frame writer throws std::length_error before writing anything) is
// dropped with a warning and the connection stays.
class TProtocolClientMessageProcessor
{
public:
    // The frame writer is any object with flush() (the connection's encrypted packet writer); it
    // is kept alive by the processor.
    template <typename TFrameWriter>
    TProtocolClientMessageProcessor(std::shared_ptr<TProtobufClientMessageTranslator> Translator,
                                    std::shared_ptr<TProtocolMessageQueue> Queue,
                                    std::shared_ptr<TFrameWriter> pFrameWriter)
        : TProtocolClientMessageProcessor(std::move(Translator), std::move(Queue),
                                          flushOf(std::move(pFrameWriter)))
    {
    }

    TProtocolClientMessageProcessor(std::shared_ptr<TProtobufClientMessageTranslator> Translator,
                                    std::shared_ptr<TProtocolMessageQueue> Queue,
                                    std::function<void()> FlushFrame);
    ~TProtocolClientMessageProcessor();

    TProtocolClientMessageProcessor(const TProtocolClientMessageProcessor&) = delete;
    TProtocolClientMessageProcessor& operator=(const TProtocolClientMessageProcessor&) = delete;

    void onClientMessageReadyToProcess(
        const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& pClientMessage);

private:
    template <typename TFrameWriter>
    static std::function<void()> flushOf(std::shared_ptr<TFrameWriter> pFrameWriter)
    {
        if (!pFrameWriter)
        {
            return nullptr;
        }
        return [pFrameWriter] { pFrameWriter->flush(); };
    }

    std::shared_ptr<TProtobufClientMessageTranslator> m_pTranslator;
    std::shared_ptr<TProtocolMessageQueue> m_pQueue;
    std::function<void()> m_FlushFrame;
    QMetaObject::Connection m_Connection;
};

} // namespace quelm::protocol
