#pragma once

#include <memory>

namespace quelm::shared
{
class TIODeviceWriter;
}

namespace shared
{
class THashHelper;
}

namespace quelm::network
{

class IConnectionEncryptionState;
class TUnencryptedRawMessageStream;

// Turns what the client message translator wrote into the outgoing stream into exactly one frame
// on the socket: u16 size, u32 Adler-32 of the body as it travels, then the body. Once the login
// has gone out, bodies are XTEA-encrypted and carry the payload's u16 length in front.
class TEncryptedNetworkPacketWriter
{
public:
    TEncryptedNetworkPacketWriter(std::shared_ptr<quelm::shared::TIODeviceWriter> pSocketWriter,
                                  std::shared_ptr<::shared::THashHelper> pHashHelper,
                                  std::shared_ptr<IConnectionEncryptionState> pEncryptionState,
                                  std::shared_ptr<TUnencryptedRawMessageStream> pOutgoingStream);
    virtual ~TEncryptedNetworkPacketWriter();

    TEncryptedNetworkPacketWriter(const TEncryptedNetworkPacketWriter&) = delete;
    TEncryptedNetworkPacketWriter& operator=(const TEncryptedNetworkPacketWriter&) = delete;

    // Always empties the outgoing stream. A body that the 16-bit size cannot describe (more than
    // 65531 bytes) is std::length_error and nothing reaches the socket; exceptions of the XTEA
    // helper pass through likewise.
    virtual void flush();

private:
    std::shared_ptr<quelm::shared::TIODeviceWriter> m_pSocketWriter;
    std::shared_ptr<::shared::THashHelper> m_pHashHelper;
    std::shared_ptr<IConnectionEncryptionState> m_pEncryptionState;
    std::shared_ptr<TUnencryptedRawMessageStream> m_pOutgoingStream;
};

} // namespace quelm::network
