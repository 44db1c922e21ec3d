#include "protocol/protocolclientmessageprocessor.h"

#include "protocol/protobufclientmessagetranslator.h"
#include "protocol/protocolmessagequeue.h"

#include <stdexcept>
#include <utility>

namespace quelm::protocol
{

TProtocolClientMessageProcessor::TProtocolClientMessageProcessor(
    std::shared_ptr<TProtobufClientMessageTranslator> translator,
    std::shared_ptr<TProtocolMessageQueue> queue, std::function<void()> flushFrame)
    : m_translator(std::move(translator)), m_queue(std::move(queue)), m_flushFrame(std::move(flushFrame))
{
    if (!m_translator || !m_queue || !m_flushFrame)
    {
        throw std::invalid_argument(
            "TProtocolClientMessageProcessor needs a translator, a queue and a frame writer");
    }
    m_connection = QObject::connect(
        m_queue.get(), &TProtocolMessageQueue::clientMessageReadyToProcess, m_queue.get(),
        [this](const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& message)
        { onClientMessageReadyToProcess(message); },
        Qt::DirectConnection);
}

TProtocolClientMessageProcessor::~TProtocolClientMessageProcessor()
{
    // The queue may outlive the processor; it must not call into a destroyed one.
    QObject::disconnect(m_connection);
}

void TProtocolClientMessageProcessor::onClientMessageReadyToProcess(
    const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& pClientMessage)
{
    m_translator->writeGameclientMessage(pClientMessage);
    m_flushFrame();
}

} // namespace quelm::protocol
