#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace shared
{
class IClockService;
}

namespace quelm::protocol
{

class IIncomingMessageQueue;
class TProtobufServerMessageTranslator;

// Runs the translator once per message, stamps each envelope with its receive time, refuses
// unknown opcodes when strict, and hands the envelope to the message queue.
//
// processMessage throws like the translator does. The connection side uses
// processAvailableMessages (or tryProcessMessage), which never throw: the first error of a
// stream stops its processing for good, is reported once through the error handler, and every
// later call returns false without reading, because the stream's position is no longer known.
class TProtocolServerMessageProcessor
{
public:
    using TErrorHandler = std::function<void(const std::string& ErrorText)>;

    TProtocolServerMessageProcessor(std::shared_ptr<TProtobufServerMessageTranslator> Translator,
                                    std::shared_ptr<IIncomingMessageQueue> Queue, bool Strict);
    virtual ~TProtocolServerMessageProcessor();

    TProtocolServerMessageProcessor(const TProtocolServerMessageProcessor&) = delete;
    TProtocolServerMessageProcessor& operator=(const TProtocolServerMessageProcessor&) = delete;

    // Reads one message and delivers it. Read errors (std::runtime_error) and, when strict,
    // TUnknownGameserverException leave this call; nothing is enqueued then.
    virtual void processMessage(const std::int64_t& ReceiveTime);

    // Reads and delivers every message while the stream has an unread byte, each stamped with
    // the clock's elapsed milliseconds when its reading starts. Returns false once an error
    // occurred (now or before).
    bool processAvailableMessages(::shared::IClockService& Clock);
    // One message, errors reported instead of thrown. Returns false once an error occurred.
    bool tryProcessMessage(std::int64_t ReceiveTime);

    // Called once, with the error's text, when processing fails; it must not throw.
    void setErrorHandler(TErrorHandler Handler);
    bool hasFailed() const;
    const std::string& errorText() const;
    bool strict() const;

private:
    void fail(std::string ErrorText);

    std::shared_ptr<TProtobufServerMessageTranslator> m_pTranslator;
    std::shared_ptr<IIncomingMessageQueue> m_pQueue;
    const bool m_Strict;
    TErrorHandler m_ErrorHandler;
    bool m_Failed = false;
    std::string m_ErrorText;
};

} // namespace quelm::protocol
