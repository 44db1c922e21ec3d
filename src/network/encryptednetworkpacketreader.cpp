/*
 * Turns socket bytes into payloads in two steps, keeping state in m_Header between calls.
 * readHeader takes the 6 header bytes once they are buffered. Once isPacketComplete reports the
 * body is there, readPacket checks its Adler-32, decrypts it if receiving is encrypted, cuts out
 * the payload by its inner length and hands it to the incoming stream. isCompleteFrameBuffered
 * only peeks, so a caller can test before reading. After readPacket the header is cleared and the
 * next readHeader starts the next frame; each failed check throws.
 */
#include "network/encryptednetworkpacketreader.h"

#include "network/framelimits.h"
#include "network/iconnectionencryptionstate.h"
#include "network/invalidadler32checksumexception.h"
#include "network/unencryptedrawmessagestream.h"
#include "quelmshared/iodevicereader.h"
#include "shared/hashhelper.h"
#include "shared/xteahelper.h"

#include <QtCore/QDataStream>
#include <QtCore/QtEndian>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace quelm::network
{

TEncryptedNetworkPacketReader::TEncryptedNetworkPacketReader(
    std::shared_ptr<quelm::shared::TIODeviceReader> pSocketReader,
    std::shared_ptr<::shared::THashHelper> pHashHelper,
    std::shared_ptr<IConnectionEncryptionState> pEncryptionState,
    std::shared_ptr<TUnencryptedRawMessageStream> pIncomingStream)
    : m_pSocketReader(std::move(pSocketReader)), m_pHashHelper(std::move(pHashHelper)),
      m_pEncryptionState(std::move(pEncryptionState)), m_pIncomingStream(std::move(pIncomingStream))
{
    // Each collaborator is used later without a null check, so a missing one is refused here.
    if (!m_pSocketReader || !m_pHashHelper || !m_pEncryptionState || !m_pIncomingStream)
    {
        throw std::invalid_argument("TEncryptedNetworkPacketReader needs a socket reader, a hash helper, an "
                                    "encryption state and a stream");
    }
}

TEncryptedNetworkPacketReader::~TEncryptedNetworkPacketReader() = default;

bool TEncryptedNetworkPacketReader::isHeaderRead() const
{
    return m_Header.headerRead;
}

void TEncryptedNetworkPacketReader::readHeader()
{
    // With fewer than six bytes nothing is consumed and the header stays unread, so the call can
    // simply be repeated when more data comes.
    if (!m_pSocketReader->hasBytesAvailable(framelimits::HeaderLength))
    {
        return;
    }
    const std::uint16_t size = m_pSocketReader->readU16();
    const QByteArray checksum = m_pSocketReader->readBytes(framelimits::ChecksumLength);
    // The size counts the checksum; a smaller one would make the body length wrap around to
    // almost 64 KiB and leave the stream out of step with the frames.
    if (size < framelimits::ChecksumLength)
    {
        throw std::runtime_error("Invalid frame size " + std::to_string(size) +
                                 ": below the checksum length");
    }
    m_Header.size = size;
    m_Header.checksum = checksum;
    // Example: size 20 gives a body of 16 bytes after the 4 checksum bytes.
    m_Header.bodyLength = static_cast<std::uint16_t>(size - framelimits::ChecksumLength);
    m_Header.headerRead = true;
}

TEncryptedNetworkPacketReader::THeader TEncryptedNetworkPacketReader::header() const
{
    return m_Header;
}

bool TEncryptedNetworkPacketReader::isPacketComplete() const
{
    // Before readHeader this is false, whatever is buffered.
    return m_Header.headerRead && m_pSocketReader->hasBytesAvailable(m_Header.bodyLength);
}

bool TEncryptedNetworkPacketReader::isCompleteFrameBuffered() const
{
    if (m_Header.headerRead)
    {
        return isPacketComplete();
    }
    // Peeks so that nothing is consumed; with fewer than 2 bytes there is no size yet.
    const QByteArray size = m_pSocketReader->peekBytes(framelimits::SizeLength);
    if (size.size() != framelimits::SizeLength)
    {
        return false;
    }
    const qint64 frameLength = framelimits::SizeLength + qFromLittleEndian<std::uint16_t>(size.constData());
    // The max still requires a full header. Size 1 gives a frame of 3 bytes, but 6 are awaited and
    // readHeader then throws on the size; size 20 needs 22 bytes.
    return m_pSocketReader->hasBytesAvailable(std::max<qint64>(frameLength, framelimits::HeaderLength));
}

qint64 TEncryptedNetworkPacketReader::bufferedBytes() const
{
    return m_pSocketReader->bytesAvailable();
}

void TEncryptedNetworkPacketReader::readPacket()
{
    if (!isPacketComplete())
    {
        throw std::runtime_error("Packet is not ready");
    }
    const QByteArray body = m_pSocketReader->readBytes(m_Header.bodyLength);
    // The checksum covers the body as received, before decryption.
    if (!m_pHashHelper->verifyAdler32(m_Header.checksum, body, QDataStream::LittleEndian))
    {
        throw TInvalidAdler32ChecksumException();
    }
    const QByteArray plain =
        m_pEncryptionState->isReceiveEncrypted() ? m_pEncryptionState->xteaHelper()->decrypt(body) : body;
    if (plain.size() < framelimits::InnerLengthLength)
    {
        throw std::runtime_error("Invalid frame: a body of " + std::to_string(plain.size()) +
                                 " bytes has no payload length");
    }
    // Example: a 16-byte plain body with payload length 10 leaves 14 bytes after the length; 10
    // are kept and the 4 after them are dropped.
    const int payloadLength = qFromLittleEndian<std::uint16_t>(plain.constData());
    const int available = plain.size() - framelimits::InnerLengthLength;
    if (payloadLength > available)
    {
        throw std::runtime_error("Invalid frame: payload length " + std::to_string(payloadLength) +
                                 " exceeds the " + std::to_string(available) + " bytes of its body");
    }
    // Cleared before the payload is announced, so while readyRead's listener runs the reader
    // already waits for the next header; a throw above leaves the header set.
    resetHeader();
    m_pIncomingStream->appendData(plain.mid(framelimits::InnerLengthLength, payloadLength));
    emit m_pIncomingStream->readyRead();
}

void TEncryptedNetworkPacketReader::resetHeader()
{
    m_Header = THeader();
}

} // namespace quelm::network
