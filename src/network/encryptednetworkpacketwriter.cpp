#include "network/encryptednetworkpacketwriter.h"

#include "network/framelimits.h"
#include "network/iconnectionencryptionstate.h"
#include "network/unencryptedrawmessagestream.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/hashhelper.h"
#include "shared/xteahelper.h"

#include <QtCore/QtEndian>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace quelm::network
{

TEncryptedNetworkPacketWriter::TEncryptedNetworkPacketWriter(
    std::shared_ptr<quelm::shared::TIODeviceWriter> SocketWriter,
    std::shared_ptr<::shared::THashHelper> HashHelper,
    std::shared_ptr<IConnectionEncryptionState> EncryptionState,
    std::shared_ptr<TUnencryptedRawMessageStream> OutgoingStream)
    : m_socketWriter(std::move(SocketWriter)), m_hashHelper(std::move(HashHelper)),
      m_encryptionState(std::move(EncryptionState)), m_outgoingStream(std::move(OutgoingStream))
{
    if (!m_socketWriter || !m_hashHelper || !m_encryptionState || !m_outgoingStream)
    {
        throw std::invalid_argument("TEncryptedNetworkPacketWriter needs a socket writer, a hash helper, an "
                                    "encryption state and a stream");
    }
}

TEncryptedNetworkPacketWriter::~TEncryptedNetworkPacketWriter() = default;

void TEncryptedNetworkPacketWriter::flush()
{
    m_outgoingStream->seek(0);
    const QByteArray payload = m_outgoingStream->readAllData();
    m_outgoingStream->removeConsumedData();

    QByteArray body;
    const bool encrypt = m_encryptionState->isSendEncrypted();
    if (encrypt)
    {
        if (payload.size() > 0xFFFF)
        {
            throw std::length_error("Client message of " + std::to_string(payload.size()) +
                                    " bytes does not fit into a frame");
        }
        QByteArray plain(framelimits::InnerLengthLength, '\0');
        qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(payload.size()), plain.data());
        plain.append(payload);
        body = m_encryptionState->xteaHelper()->encrypt(plain);
    }
    else
    {
        body = payload;
    }
    if (body.size() > framelimits::MaximumBodyLength)
    {
        throw std::length_error("Client message of " + std::to_string(payload.size()) +
                                " bytes does not fit into a frame");
    }
    // The login message is the last frame that leaves plain; everything after it is encrypted.
    if (!encrypt && m_encryptionState->isLoginSent())
    {
        m_encryptionState->setSendEncrypted(true);
    }

    const QByteArray checksum = m_hashHelper->adler32(body);
    m_socketWriter->writeU16(static_cast<std::uint16_t>(framelimits::ChecksumLength + body.size()));
    m_socketWriter->writeU32(qFromBigEndian<std::uint32_t>(checksum.constData()));
    m_socketWriter->writeBytes(body);
}

} // namespace quelm::network
