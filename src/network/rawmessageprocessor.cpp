/*
 * Connects the stream's readyRead directly to processMessages. That loop passes each message's
 * receive time to the callback, taken from the frame-arrival source or else the clock, until no
 * unread bytes remain. A read that fails or consumes nothing empties the whole stream. Otherwise
 * the consumed bytes are dropped at the end. The destructor cuts the connection, because the
 * shared stream may outlive this object.
 */
#include "network/rawmessageprocessor.h"

#include "network/unencryptedrawmessagestream.h"
#include "shared/iclockservice.h"

#include <QtCore/QObject>

#include <stdexcept>
#include <utility>

namespace quelm::network
{

TRawMessageProcessor::TRawMessageProcessor(std::shared_ptr<TUnencryptedRawMessageStream> pIncomingStream,
                                           TProcessMessage ProcessMessage,
                                           std::shared_ptr<::shared::IClockService> pClock)
    : m_pIncomingStream(std::move(pIncomingStream)), m_ProcessMessage(std::move(ProcessMessage)),
      m_pClock(std::move(pClock))
{
    // All three are used without checks later, so any null one is refused.
    if (!m_pIncomingStream || !m_ProcessMessage || !m_pClock)
    {
        throw std::invalid_argument(
            "TRawMessageProcessor needs a stream, a server message processor and a clock");
    }
    // The stream's own context object: it dies with the stream, never after it.
    m_Connection = QObject::connect(
        m_pIncomingStream.get(), &TUnencryptedRawMessageStream::readyRead, m_pIncomingStream.get(),
        [this] { processMessages(); }, Qt::DirectConnection);
}

TRawMessageProcessor::~TRawMessageProcessor()
{
    // Without this, a readyRead from a stream that outlives this object would call processMessages
    // on a destroyed object.
    QObject::disconnect(m_Connection);
}

void TRawMessageProcessor::setReceiveTimeSource(TReceiveTimeSource Source)
{
    m_ReceiveTimeSource = std::move(Source);
}

std::int64_t TRawMessageProcessor::receiveTime() const
{
    if (m_ReceiveTimeSource)
    {
        // An empty answer, such as outside a frame's delivery, falls back to the clock.
        if (const std::optional<std::int64_t> arrival = m_ReceiveTimeSource())
        {
            return *arrival;
        }
    }
    return m_pClock->getElapsedMilliseconds();
}

void TRawMessageProcessor::processMessages()
{
    // Every byte counts: a frame may carry a single one-byte message such as a ping.
    while (m_pIncomingStream->bytesAvailable() > 0)
    {
        const qint64 before = m_pIncomingStream->pos();
        const bool processed = m_ProcessMessage(receiveTime());
        // A success that leaves the position unchanged would loop for ever, so it is treated like
        // a failure.
        if (!processed || m_pIncomingStream->pos() == before)
        {
            // The unread rest cannot be split into messages any more.
            m_pIncomingStream->clearData();
            return;
        }
    }
    // Every byte has been read here, so this empties the buffer and rewinds to the start.
    m_pIncomingStream->removeConsumedData();
}

} // namespace quelm::network
