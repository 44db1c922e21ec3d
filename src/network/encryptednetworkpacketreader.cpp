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

#include <stdexcept>
#include <string>
#include <utility>

namespace quelm::network
{

TEncryptedNetworkPacketReader::TEncryptedNetworkPacketReader(
    std::shared_ptr<quelm::shared::TIODeviceReader> SocketReader,
    std::shared_ptr<::shared::THashHelper> HashHelper,
    std::shared_ptr<IConnectionEncryptionState> EncryptionState,
    std::shared_ptr<TUnencryptedRawMessageStream> IncomingStream)
    : m_socketReader(std::move(SocketReader)), m_hashHelper(std::move(HashHelper)),
      m_encryptionState(std::move(EncryptionState)), m_incomingStream(std::move(IncomingStream))
{
    if (!m_socketReader || !m_hashHelper || !m_encryptionState || !m_incomingStream)
    {
        throw std::invalid_argument("TEncryptedNetworkPacketReader needs a socket reader, a hash helper, an "
                                    "encryption state and a stream");
    }
}

TEncryptedNetworkPacketReader::~TEncryptedNetworkPacketReader() = default;

bool TEncryptedNetworkPacketReader::isHeaderRead() const
{
    return m_header.headerRead;
}

void TEncryptedNetworkPacketReader::readHeader()
{
    if (!m_socketReader->hasBytesAvailable(framelimits::HeaderLength))
    {
        return;
    }
    const std::uint16_t size = m_socketReader->readU16();
    const QByteArray checksum = m_socketReader->readBytes(framelimits::ChecksumLength);
    // The size counts the checksum; a smaller one would make the body length wrap around to
    // almost 64 KiB and leave the stream out of step with the frames.
    if (size < framelimits::ChecksumLength)
    {
        throw std::runtime_error("Invalid frame size " + std::to_string(size) +
                                 ": below the checksum length");
    }
    m_header.size = size;
    m_header.checksum = checksum;
    m_header.bodyLength = static_cast<std::uint16_t>(size - framelimits::ChecksumLength);
    m_header.headerRead = true;
}

TEncryptedNetworkPacketReader::THeader TEncryptedNetworkPacketReader::header() const
{
    return m_header;
}

bool TEncryptedNetworkPacketReader::isPacketComplete() const
{
    return m_header.headerRead && m_socketReader->hasBytesAvailable(m_header.bodyLength);
}

void TEncryptedNetworkPacketReader::readPacket()
{
    if (!isPacketComplete())
    {
        throw std::runtime_error("Packet is not ready");
    }
    const QByteArray body = m_socketReader->readBytes(m_header.bodyLength);
    if (!m_hashHelper->verifyAdler32(m_header.checksum, body, QDataStream::LittleEndian))
    {
        throw TInvalidAdler32ChecksumException();
    }
    const QByteArray plain =
        m_encryptionState->isReceiveEncrypted() ? m_encryptionState->xteaHelper()->decrypt(body) : body;
    if (plain.size() < framelimits::InnerLengthLength)
    {
        throw std::runtime_error("Invalid frame: a body of " + std::to_string(plain.size()) +
                                 " bytes has no payload length");
    }
    const int payloadLength = qFromLittleEndian<std::uint16_t>(plain.constData());
    const int available = plain.size() - framelimits::InnerLengthLength;
    if (payloadLength > available)
    {
        throw std::runtime_error("Invalid frame: payload length " + std::to_string(payloadLength) +
                                 " exceeds the " + std::to_string(available) + " bytes of its body");
    }
    resetHeader();
    m_incomingStream->appendData(plain.mid(framelimits::InnerLengthLength, payloadLength));
    emit m_incomingStream->readyRead();
}

void TEncryptedNetworkPacketReader::resetHeader()
{
    m_header = THeader();
}

} // namespace quelm::network
