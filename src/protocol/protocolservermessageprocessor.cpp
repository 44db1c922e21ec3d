/*
 * Turns the translator's next message into an envelope stamped with its receive time and hands it
 * to the incoming queue. processMessage throws, while processAvailableMessages and
 * tryProcessMessage catch every exception, record its text through fail and stay failed, so the
 * first error ends all later processing of the stream.
 */
#include "protocol/protocolservermessageprocessor.h"
#include "shared/exceptiontext.h"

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
    std::shared_ptr<TProtobufServerMessageTranslator> Translator,
    std::shared_ptr<IIncomingMessageQueue> Queue, bool Strict)
    : m_pTranslator(std::move(Translator)), m_pQueue(std::move(Queue)), m_Strict(Strict)
{
    // Both collaborators are used later without checks, so a missing one is refused here.
    if (!m_pTranslator || !m_pQueue)
    {
        throw std::invalid_argument("TProtocolServerMessageProcessor needs a translator and a queue");
    }
}

TProtocolServerMessageProcessor::~TProtocolServerMessageProcessor() = default;

void TProtocolServerMessageProcessor::processMessage(const std::int64_t& ReceiveTime)
{
    std::shared_ptr<pb::GameserverMessage> message = m_pTranslator->translateNextMessage();
    // The stamp goes on before the strict check. If that check throws, the stamped envelope is
    // dropped and nothing is enqueued.
    message->MutableExtension(pb::GameserverMessageExtraData::extension)
        ->set_timestamp(static_cast<std::uint64_t>(ReceiveTime));
    // When not strict, an envelope carrying the unknown-message extension is enqueued like any
    // other.
    if (m_Strict && message->HasExtension(pb::GameserverMessageUnknown::extension))
    {
        throw TUnknownGameserverException(
            static_cast<int>(message->GetExtension(pb::GameserverMessageUnknown::extension).message_type()));
    }
    m_pQueue->enqueueIncomingMessage(std::move(message));
}

bool TProtocolServerMessageProcessor::processAvailableMessages(::shared::IClockService& Clock)
{
    // Every byte counts: a frame may hold a single one-byte message such as a ping.
    while (!m_Failed && m_pTranslator->hasUnreadBytes())
    {
        // Each message is stamped when its own read begins, so the messages of one burst can carry
        // different times.
        if (!tryProcessMessage(Clock.getElapsedMilliseconds()))
        {
            break;
        }
    }
    return !m_Failed;
}

bool TProtocolServerMessageProcessor::tryProcessMessage(std::int64_t ReceiveTime)
{
    if (m_Failed)
    {
        return false;
    }
    // Nothing may leave through the signal emission that called us; the connection hears of it
    // through the error handler instead.
    try
    {
        processMessage(ReceiveTime);
        return true;
    }
    catch (...)
    {
        fail(::shared::describeCurrentException().toStdString());
    }
    return false;
}

void TProtocolServerMessageProcessor::setErrorHandler(TErrorHandler Handler)
{
    m_ErrorHandler = std::move(Handler);
}

bool TProtocolServerMessageProcessor::hasFailed() const
{
    return m_Failed;
}

const std::string& TProtocolServerMessageProcessor::errorText() const
{
    return m_ErrorText;
}

bool TProtocolServerMessageProcessor::strict() const
{
    return m_Strict;
}

void TProtocolServerMessageProcessor::fail(std::string ErrorText)
{
    // Set before the handler runs, so a handler that calls back into this processor already finds
    // it failed and nothing more is read.
    m_Failed = true;
    m_ErrorText = std::move(ErrorText);
    if (m_ErrorHandler)
    {
        m_ErrorHandler(m_ErrorText);
    }
}

} // namespace quelm::protocol
