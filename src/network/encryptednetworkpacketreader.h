#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>

namespace quelm::shared
{
class TIODeviceReader;
}

namespace shared
{
class THashHelper;
}

namespace quelm::network
{

class IConnectionEncryptionState;
class TUnencryptedRawMessageStream;

// Reads the game server's frames from the socket: u16 size, u32 Adler-32 of the body as it
// travels, the body (XTEA-encrypted once the login has been sent). The plain body starts with the
// u16 length of its payload; the payload goes to the incoming stream, padding is dropped.
//
// Anything that cannot be a frame of a sound server is an exception, and the stream cannot be
// read on after one: a size field below 4, a checksum that does not match
// (TInvalidAdler32ChecksumException), an encrypted body that is not whole cipher blocks, a body
// too short for its payload length or a payload length beyond the body.
class TEncryptedNetworkPacketReader
{
public:
    struct THeader
    {
        bool headerRead = false;
        std::uint16_t size = 0;
        QByteArray checksum;
        std::uint16_t bodyLength = 0;
    };

    TEncryptedNetworkPacketReader(std::shared_ptr<quelm::shared::TIODeviceReader> pSocketReader,
                                  std::shared_ptr<::shared::THashHelper> pHashHelper,
                                  std::shared_ptr<IConnectionEncryptionState> pEncryptionState,
                                  std::shared_ptr<TUnencryptedRawMessageStream> pIncomingStream);
    virtual ~TEncryptedNetworkPacketReader();

    TEncryptedNetworkPacketReader(const TEncryptedNetworkPacketReader&) = delete;
    TEncryptedNetworkPacketReader& operator=(const TEncryptedNetworkPacketReader&) = delete;

    virtual bool isHeaderRead() const;
    // Reads a header only when all 6 of its bytes are there.
    virtual void readHeader();
    virtual THeader header() const;
    virtual bool isPacketComplete() const;
    // Whether the socket holds a whole frame not read yet (or a header no frame can have, which
    // the next read refuses); reads nothing.
    virtual bool isCompleteFrameBuffered() const;
    // The bytes the socket holds that no read has taken yet.
    virtual qint64 bufferedBytes() const;
    // Checks and decrypts the current frame, appends its payload to the incoming stream and
    // announces it there (readyRead), whose listener handles every message before this returns.
    virtual void readPacket();

private:
    void resetHeader();

    std::shared_ptr<quelm::shared::TIODeviceReader> m_pSocketReader;
    std::shared_ptr<::shared::THashHelper> m_pHashHelper;
    std::shared_ptr<IConnectionEncryptionState> m_pEncryptionState;
    std::shared_ptr<TUnencryptedRawMessageStream> m_pIncomingStream;
    THeader m_Header;
};

} // namespace quelm::network
