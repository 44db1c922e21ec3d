#include "network/encryptednetworkpacketreader.h"
#include "network/gameserverencryptednetworkdataprocessor.h"
#include "network/iconnectionencryptionstate.h"
#include "network/unencryptedrawmessagestream.h"
#include "quelmshared/iodevicereader.h"
#include "shared/hashhelper.h"
#include "shared/xteahelper.h"

#include <QtCore/QBuffer>
#include <QtCore/QObject>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{

class TFuzzEncryptionState : public quelm::network::IConnectionEncryptionState
{
public:
    explicit TFuzzEncryptionState(bool ReceiveEncrypted)
        : m_ReceiveEncrypted(ReceiveEncrypted),
          m_pXtea(std::make_shared<shared::TXteaHelper>(QDataStream::LittleEndian))
    {
        // The seed corpus's encrypted frames use this key.
        m_pXtea->setKey(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"));
    }

    bool isReceiveEncrypted() const override { return m_ReceiveEncrypted; }
    void setSendEncrypted(bool) override {}
    bool isSendEncrypted() const override { return false; }
    bool isLoginSent() const override { return m_ReceiveEncrypted; }
    std::shared_ptr<shared::TXteaHelper> xteaHelper() const override { return m_pXtea; }

private:
    bool m_ReceiveEncrypted;
    std::shared_ptr<shared::TXteaHelper> m_pXtea;
};

} // namespace

// Byte 0: bit 0 switches receive-encryption on. Byte 1: the size of the pieces in which the
// rest arrives (0: all at once), as TCP may cut it anywhere. The rest is what the server sent.
// Whatever arrives, the frame loop must not throw, must stop for good at its first error and
// must only deliver payloads that fit the frame they came in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const bool encrypted = (data[0] & 1) != 0;
    const std::size_t piece = data[1] == 0 ? size : data[1];
    const QByteArray stream(reinterpret_cast<const char*>(data + 2), static_cast<int>(size - 2));

    auto socket = std::make_shared<QBuffer>();
    socket->open(QIODevice::ReadWrite);
    auto incoming = std::make_shared<quelm::network::TUnencryptedRawMessageStream>();
    auto reader = std::make_shared<quelm::network::TEncryptedNetworkPacketReader>(
        std::make_shared<quelm::shared::TIODeviceReader>(socket, QDataStream::LittleEndian),
        std::make_shared<shared::THashHelper>(), std::make_shared<TFuzzEncryptionState>(encrypted), incoming);
    quelm::network::TGameserverEncryptedNetworkDataProcessor processor(reader);
    int errors = 0;
    processor.setErrorHandler([&errors](const QString&) { ++errors; });
    bool deliveredAfterError = false;
    QObject::connect(incoming.get(), &QIODevice::readyRead,
                     [&]
                     {
                         if (errors != 0)
                         {
                             deliveredAfterError = true;
                         }
                         const QByteArray payload = incoming->readAllData();
                         if (payload.size() > 0xFFFF - 4 - 2)
                         {
                             __builtin_trap();
                         }
                         incoming->removeConsumedData();
                     });

    for (int offset = 0; offset < stream.size(); offset += static_cast<int>(piece))
    {
        const qint64 readPosition = socket->pos();
        socket->seek(socket->size());
        socket->write(stream.mid(offset, static_cast<int>(piece)));
        socket->seek(readPosition);
        processor.process();
    }
    processor.process();

    if (errors > 1 || deliveredAfterError || incoming->size() != 0 || (errors == 1) != processor.hasFailed())
    {
        __builtin_trap();
    }
    return 0;
}
