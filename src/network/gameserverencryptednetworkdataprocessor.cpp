/*
 * Drives the frame reader. process first records how many bytes have arrived, then reads headers
 * and whole packets until the next frame is incomplete. While a frame's messages are delivered,
 * the frame carries the arrival time of its last byte. m_ReadBytes adds up the length of each
 * frame read, so every frame end is an absolute stream offset that the arrival tracker can look
 * up. An exception stops the loop for good through fail, which stores the text and calls the error
 * handler. m_Processing refuses re-entry from a listener.
 */
#include "network/gameserverencryptednetworkdataprocessor.h"
#include "shared/exceptiontext.h"

#include "network/encryptednetworkpacketreader.h"
#include "network/framearrivaltimes.h"
#include "network/framelimits.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace quelm::network
{

TGameserverEncryptedNetworkDataProcessor::TGameserverEncryptedNetworkDataProcessor(
    std::shared_ptr<TEncryptedNetworkPacketReader> pPacketReader)
    : m_pPacketReader(std::move(pPacketReader))
{
    // Every other method dereferences the reader without a check, so a null reader is refused
    // here.
    if (!m_pPacketReader)
    {
        throw std::invalid_argument("TGameserverEncryptedNetworkDataProcessor needs a packet reader");
    }
}

TGameserverEncryptedNetworkDataProcessor::~TGameserverEncryptedNetworkDataProcessor() = default;

void TGameserverEncryptedNetworkDataProcessor::process()
{
    // A frame's messages are dispatched while it is read; should one of their listeners end up
    // here again, the outer loop simply goes on with the next frame.
    if (m_Failed || m_Processing)
    {
        return;
    }
    m_Processing = true;
    try
    {
        noteArrivals();
        processFrames();
    }
    catch (...)
    {
        fail(::shared::describeCurrentException());
    }
    // Cleared even after a failure, so currentFrameArrival is empty outside a frame's delivery.
    m_CurrentFrameArrival.reset();
    m_Processing = false;
}

void TGameserverEncryptedNetworkDataProcessor::processFrames()
{
    while (!m_Failed)
    {
        // A header read on an earlier pass, whose body had not fully arrived yet, is kept and not
        // read again.
        if (!m_pPacketReader->isHeaderRead())
        {
            m_pPacketReader->readHeader();
        }
        if (!m_pPacketReader->isPacketComplete())
        {
            return;
        }
        // Absolute offset just past this frame. For example, with m_ReadBytes 100 and a body size
        // of 30, the frame ends at 130 plus SizeLength.
        const std::uint64_t frameEnd = m_ReadBytes + framelimits::SizeLength + m_pPacketReader->header().size;
        if (m_pArrivalTimes)
        {
            m_CurrentFrameArrival = m_pArrivalTimes->takeArrivalOf(frameEnd);
        }
        // Advanced before the packet is read, so a hasDataWaiting call from a listener during
        // delivery measures from the end of this frame.
        m_ReadBytes = frameEnd;
        m_pPacketReader->readPacket();
        m_CurrentFrameArrival.reset();
    }
}

void TGameserverEncryptedNetworkDataProcessor::setArrivalTracking(
    std::shared_ptr<TFrameArrivalTimes> pArrivalTimes, TBytesWaitingInSystem BytesWaitingInSystem)
{
    m_pArrivalTimes = std::move(pArrivalTimes);
    m_BytesWaitingInSystem = std::move(BytesWaitingInSystem);
}

bool TGameserverEncryptedNetworkDataProcessor::hasDataWaiting()
{
    if (m_Failed)
    {
        return false;
    }
    noteArrivals();
    // Bytes held only by the system count even when they are not yet a whole frame.
    return m_pPacketReader->isCompleteFrameBuffered() || bytesWaitingInSystem() > 0;
}

std::optional<std::int64_t> TGameserverEncryptedNetworkDataProcessor::currentFrameArrival() const
{
    return m_CurrentFrameArrival;
}

void TGameserverEncryptedNetworkDataProcessor::noteArrivals()
{
    if (!m_pArrivalTimes)
    {
        return;
    }
    // A header already taken from the socket belongs to the frame being waited for.
    const qint64 headerTaken = m_pPacketReader->isHeaderRead() ? framelimits::HeaderLength : 0;
    // Everything not yet read as a whole frame counts as arrived now. For example, with
    // m_ReadBytes 500, a header taken and 40 bytes buffered, arrival is noted up to 540 plus
    // HeaderLength.
    const qint64 waiting = headerTaken + m_pPacketReader->bufferedBytes() + bytesWaitingInSystem();
    // A negative sum is clamped to zero, so the noted offset never falls below m_ReadBytes.
    m_pArrivalTimes->noteArrivedUpTo(m_ReadBytes + static_cast<std::uint64_t>(std::max<qint64>(0, waiting)));
}

qint64 TGameserverEncryptedNetworkDataProcessor::bytesWaitingInSystem() const
{
    // Without a callback, the system is taken to hold nothing.
    return m_BytesWaitingInSystem ? m_BytesWaitingInSystem() : 0;
}

void TGameserverEncryptedNetworkDataProcessor::setErrorHandler(TErrorHandler ErrorHandler)
{
    m_ErrorHandler = std::move(ErrorHandler);
}

bool TGameserverEncryptedNetworkDataProcessor::hasFailed() const
{
    return m_Failed;
}

QString TGameserverEncryptedNetworkDataProcessor::errorText() const
{
    return m_ErrorText;
}

void TGameserverEncryptedNetworkDataProcessor::fail(const QString& ErrorDescription)
{
    // Nothing clears this flag; after it is set, process and hasDataWaiting return at once.
    m_Failed = true;
    m_ErrorText = ErrorDescription;
    if (m_ErrorHandler)
    {
        m_ErrorHandler(m_ErrorText);
    }
}

} // namespace quelm::network
