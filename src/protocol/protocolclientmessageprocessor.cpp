#include "protocol/protocolclientmessageprocessor.h"

#include "protocol/protobufclientmessagetranslator.h"
#include "protocol/protocolmessagequeue.h"

#include <QtCore/QDebug>

#include <stdexcept>
#include <utility>

namespace quelm::protocol
{

TProtocolClientMessageProcessor::TProtocolClientMessageProcessor(
    std::shared_ptr<TProtobufClientMessageTranslator> Translator,
    std::shared_ptr<TProtocolMessageQueue> Queue, std::function<void()> FlushFrame)
    : m_pTranslator(std::move(Translator)), m_pQueue(std::move(Queue)), m_FlushFrame(std::move(FlushFrame))
{
    if (!m_pTranslator || !m_pQueue || !m_FlushFrame)
    {
        throw std::invalid_argument(
            "TProtocolClientMessageProcessor needs a translator, a queue and a frame writer");
    }
    m_Connection = QObject::connect(
        m_pQueue.get(), &TProtocolMessageQueue::clientMessageReadyToProcess, m_pQueue.get(),
        [this](const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& Message)
        { onClientMessageReadyToProcess(Message); },
        Qt::DirectConnection);
}

TProtocolClientMessageProcessor::~TProtocolClientMessageProcessor()
{
    // The queue may outlive the processor; it must not call into a destroyed one.
    QObject::disconnect(m_Connection);
}

void TProtocolClientMessageProcessor::onClientMessageReadyToProcess(
    const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& pClientMessage)
{
    m_pTranslator->writeGameclientMessage(pClientMessage);
    try
    {
        m_FlushFrame();
    }
    catch (const std::length_error& Error)
    {
        // The frame writer refuses before writing anything, so the connection is still in step:
        // only this message is lost.
        qWarning().noquote() << "Client message dropped:" << Error.what();
    }
}

} // namespace quelm::protocol
