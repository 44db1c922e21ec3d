#include "network/rawmessageprocessor.h"

#include "network/unencryptedrawmessagestream.h"
#include "shared/iclockservice.h"

#include <QtCore/QObject>

#include <stdexcept>
#include <utility>

namespace quelm::network
{

TRawMessageProcessor::TRawMessageProcessor(std::shared_ptr<TUnencryptedRawMessageStream> IncomingStream,
                                           TProcessMessage ProcessMessage,
                                           std::shared_ptr<::shared::IClockService> Clock)
    : m_incomingStream(std::move(IncomingStream)), m_processMessage(std::move(ProcessMessage)),
      m_clock(std::move(Clock))
{
    if (!m_incomingStream || !m_processMessage || !m_clock)
    {
        throw std::invalid_argument(
            "TRawMessageProcessor needs a stream, a server message processor and a clock");
    }
    // The stream's own context object: it dies with the stream, never after it.
    m_connection = QObject::connect(
        m_incomingStream.get(), &TUnencryptedRawMessageStream::readyRead, m_incomingStream.get(),
        [this] { processMessages(); }, Qt::DirectConnection);
}

TRawMessageProcessor::~TRawMessageProcessor()
{
    QObject::disconnect(m_connection);
}

void TRawMessageProcessor::processMessages()
{
    // Every byte counts: a frame may carry a single one-byte message such as a ping.
    while (m_incomingStream->bytesAvailable() > 0)
    {
        const qint64 before = m_incomingStream->pos();
        const bool processed = m_processMessage(m_clock->getElapsedMilliseconds());
        if (!processed || m_incomingStream->pos() == before)
        {
            m_incomingStream->clearData();
            return;
        }
    }
    m_incomingStream->removeConsumedData();
}

} // namespace quelm::network
