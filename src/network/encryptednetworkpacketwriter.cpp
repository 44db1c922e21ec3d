/*
 * Builds one frame from everything the outgoing stream holds. The stream is read from its start
 * and emptied. The payload is prefixed with its u16 length and XTEA-encrypted when sending is
 * encrypted, or sent as it is otherwise. The frame goes out as size, checksum and body. A plain
 * flush made while the encryption state already reports the login as sent switches sending to
 * encrypted, so the login must be recorded before its own flush.
 */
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
    std::shared_ptr<quelm::shared::TIODeviceWriter> pSocketWriter,
    std::shared_ptr<::shared::THashHelper> pHashHelper,
    std::shared_ptr<IConnectionEncryptionState> pEncryptionState,
    std::shared_ptr<TUnencryptedRawMessageStream> pOutgoingStream)
    : m_pSocketWriter(std::move(pSocketWriter)), m_pHashHelper(std::move(pHashHelper)),
      m_pEncryptionState(std::move(pEncryptionState)), m_pOutgoingStream(std::move(pOutgoingStream))
{
    if (!m_pSocketWriter || !m_pHashHelper || !m_pEncryptionState || !m_pOutgoingStream)
    {
        throw std::invalid_argument("TEncryptedNetworkPacketWriter needs a socket writer, a hash helper, an "
                                    "encryption state and a stream");
    }
}

TEncryptedNetworkPacketWriter::~TEncryptedNetworkPacketWriter() = default;

void TEncryptedNetworkPacketWriter::flush()
{
    // A message too large for a frame throws std::length_error before anything reaches the socket
    // or the encryption state changes; its bytes are gone from the stream either way.
    m_pOutgoingStream->seek(0);
    // Reading from position 0 takes every byte, wherever the stream's position was left.
    const QByteArray payload = m_pOutgoingStream->readAllData();
    m_pOutgoingStream->removeConsumedData();

    QByteArray body;
    const bool encrypt = m_pEncryptionState->isSendEncrypted();
    if (encrypt)
    {
        // The u16 length in front cannot describe more than 65535 bytes, so this is checked before
        // encrypting.
        if (payload.size() > 0xFFFF)
        {
            throw std::length_error("Client message of " + std::to_string(payload.size()) +
                                    " bytes does not fit into a frame");
        }
        QByteArray plain(framelimits::InnerLengthLength, '\0');
        qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(payload.size()), plain.data());
        plain.append(payload);
        body = m_pEncryptionState->xteaHelper()->encrypt(plain);
    }
    else
    {
        body = payload;
    }
    // Applies to plain bodies too; with encryption the body is what the XTEA helper returned, so
    // its size is checked only after encrypting.
    if (body.size() > framelimits::MaximumBodyLength)
    {
        throw std::length_error("Client message of " + std::to_string(payload.size()) +
                                " bytes does not fit into a frame");
    }
    // The login message is the last frame that leaves plain; everything after it is encrypted.
    if (!encrypt && m_pEncryptionState->isLoginSent())
    {
        // Set only after both length checks, so a refused message leaves sending plain.
        m_pEncryptionState->setSendEncrypted(true);
    }

    const QByteArray checksum = m_pHashHelper->adler32(body);
    // Example: a 40-byte body gives a size field of 44.
    m_pSocketWriter->writeU16(static_cast<std::uint16_t>(framelimits::ChecksumLength + body.size()));
    m_pSocketWriter->writeU32(qFromBigEndian<std::uint32_t>(checksum.constData()));
    m_pSocketWriter->writeBytes(body);
}

} // namespace quelm::network
