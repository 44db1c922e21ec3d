#include "protocol/protocolservermessageprocessor.h"

#include "protocol/iincomingmessagequeue.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/servermessages.h"
#include "protocol/unknowngameserverexception.h"
#include "shared/iclockservice.h"

#include <exception>
#include <utility>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

TProtocolServerMessageProcessor::TProtocolServerMessageProcessor(
    std::shared_ptr<TProtobufServerMessageTranslator> translator,
    std::shared_ptr<IIncomingMessageQueue> queue, bool strict)
    : m_translator(std::move(translator)), m_queue(std::move(queue)), m_strict(strict)
{
    if (!m_translator || !m_queue)
    {
        throw std::invalid_argument("TProtocolServerMessageProcessor needs a translator and a queue");
    }
}

TProtocolServerMessageProcessor::~TProtocolServerMessageProcessor() = default;

void TProtocolServerMessageProcessor::processMessage(const std::int64_t& receiveTime)
{
    std::shared_ptr<pb::GameserverMessage> message = m_translator->translateNextMessage();
    message->MutableExtension(pb::GameserverMessageExtraData::extension)
        ->set_timestamp(static_cast<std::uint64_t>(receiveTime));
    if (m_strict && message->HasExtension(pb::GameserverMessageUnknown::extension))
    {
        throw TUnknownGameserverException(
            static_cast<int>(message->GetExtension(pb::GameserverMessageUnknown::extension).message_type()));
    }
    m_queue->enqueueIncomingMessage(std::move(message));
}

bool TProtocolServerMessageProcessor::processAvailableMessages(::shared::IClockService& clock)
{
    // Every byte counts: a frame may hold a single one-byte message such as a ping.
    while (!m_failed && m_translator->hasUnreadBytes())
    {
        if (!tryProcessMessage(clock.getElapsedMilliseconds()))
        {
            break;
        }
    }
    return !m_failed;
}

bool TProtocolServerMessageProcessor::tryProcessMessage(std::int64_t receiveTime)
{
    if (m_failed)
    {
        return false;
    }
    // Nothing may leave through the signal emission that called us; the connection hears of it
    // through the error handler instead.
    try
    {
        processMessage(receiveTime);
        return true;
    }
    catch (const std::exception& error)
    {
        fail(error.what());
    }
    catch (...)
    {
        fail("unknown error while processing a server message");
    }
    return false;
}

void TProtocolServerMessageProcessor::setErrorHandler(TErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

bool TProtocolServerMessageProcessor::hasFailed() const
{
    return m_failed;
}

const std::string& TProtocolServerMessageProcessor::errorText() const
{
    return m_errorText;
}

bool TProtocolServerMessageProcessor::strict() const
{
    return m_strict;
}

void TProtocolServerMessageProcessor::fail(std::string errorText)
{
    m_failed = true;
    m_errorText = std::move(errorText);
    if (m_errorHandler)
    {
        m_errorHandler(m_errorText);
    }
}

} // namespace quelm::protocol
