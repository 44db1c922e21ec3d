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
    using TErrorHandler = std::function<void(const std::string& errorText)>;

    TProtocolServerMessageProcessor(std::shared_ptr<TProtobufServerMessageTranslator> translator,
                                    std::shared_ptr<IIncomingMessageQueue> queue, bool strict);
    virtual ~TProtocolServerMessageProcessor();

    TProtocolServerMessageProcessor(const TProtocolServerMessageProcessor&) = delete;
    TProtocolServerMessageProcessor& operator=(const TProtocolServerMessageProcessor&) = delete;

    // Reads one message and delivers it. Read errors (std::runtime_error) and, when strict,
    // TUnknownGameserverException leave this call; nothing is enqueued then.
    virtual void processMessage(const std::int64_t& receiveTime);

    // Reads and delivers every message while the stream has an unread byte, each stamped with
    // the clock's elapsed milliseconds when its reading starts. Returns false once an error
    // occurred (now or before).
    bool processAvailableMessages(::shared::IClockService& clock);
    // One message, errors reported instead of thrown. Returns false once an error occurred.
    bool tryProcessMessage(std::int64_t receiveTime);

    // Called once, with the error's text, when processing fails; it must not throw.
    void setErrorHandler(TErrorHandler handler);
    bool hasFailed() const;
    const std::string& errorText() const;
    bool strict() const;

private:
    void fail(std::string errorText);

    std::shared_ptr<TProtobufServerMessageTranslator> m_translator;
    std::shared_ptr<IIncomingMessageQueue> m_queue;
    const bool m_strict;
    TErrorHandler m_errorHandler;
    bool m_failed = false;
    std::string m_errorText;
};

} // namespace quelm::protocol
