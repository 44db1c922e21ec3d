#pragma once

#include <QtCore/QMetaObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace shared
{
class IClockService;
}

namespace quelm::network
{

class TUnencryptedRawMessageStream;

// On every arrival of payload bytes in the incoming stream, lets the server message processor
// read messages, each stamped with its receive time (the session clock's time, or the arrival of
// its frame when a source for that is set), until the stream is exhausted, and then empties the
// stream.
//
// The processor is reached through a callback that reads one message and returns whether it
// succeeded (the protocol folder comes after this one): TProtocolServerMessageProcessor's
// tryProcessMessage, which reports its own errors. After a failure the rest of the stream cannot
// be split into messages any more and is dropped.
class TRawMessageProcessor
{
public:
    using TProcessMessage = std::function<bool(std::int64_t ReceiveTime)>;

    TRawMessageProcessor(std::shared_ptr<TUnencryptedRawMessageStream> pIncomingStream,
                         TProcessMessage ProcessMessage, std::shared_ptr<::shared::IClockService> pClock);
    // Any processor with bool tryProcessMessage(std::int64_t); it is kept alive here.
    template <typename TServerMessageProcessor>
    TRawMessageProcessor(std::shared_ptr<TUnencryptedRawMessageStream> pIncomingStream,
                         std::shared_ptr<TServerMessageProcessor> pServerMessageProcessor,
                         std::shared_ptr<::shared::IClockService> pClock)
        : TRawMessageProcessor(std::move(pIncomingStream),
                               processMessageOf(std::move(pServerMessageProcessor)), std::move(pClock))
    {
    }
    virtual ~TRawMessageProcessor();

    TRawMessageProcessor(const TRawMessageProcessor&) = delete;
    TRawMessageProcessor& operator=(const TRawMessageProcessor&) = delete;

    // The message loop; connected to the stream's readyRead.
    void processMessages();

    // Where each message's receive time comes from when not from the clock: the arrival of the
    // frame that carried it (TGameserverEncryptedNetworkDataProcessor::currentFrameArrival). An
    // empty answer falls back to the clock.
    using TReceiveTimeSource = std::function<std::optional<std::int64_t>()>;
    void setReceiveTimeSource(TReceiveTimeSource Source);

private:
    std::int64_t receiveTime() const;

    template <typename TServerMessageProcessor>
    static TProcessMessage processMessageOf(std::shared_ptr<TServerMessageProcessor> pServerMessageProcessor)
    {
        if (!pServerMessageProcessor)
        {
            return nullptr;
        }
        return [pServerMessageProcessor](std::int64_t ReceiveTime)
        { return pServerMessageProcessor->tryProcessMessage(ReceiveTime); };
    }

    std::shared_ptr<TUnencryptedRawMessageStream> m_pIncomingStream;
    TProcessMessage m_ProcessMessage;
    std::shared_ptr<::shared::IClockService> m_pClock;
    TReceiveTimeSource m_ReceiveTimeSource;
    QMetaObject::Connection m_Connection;
};

} // namespace quelm::network
