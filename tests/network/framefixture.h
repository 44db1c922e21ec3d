#pragma once

#include "network/encryptednetworkpacketreader.h"
#include "network/encryptednetworkpacketwriter.h"
#include "network/gameserverencryptednetworkdataprocessor.h"
#include "network/iconnectionencryptionstate.h"
#include "network/unencryptedrawmessagestream.h"
#include "quelmshared/iodevicereader.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/hashhelper.h"
#include "shared/xteahelper.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QObject>
#include <QtCore/QtEndian>

#include <memory>
#include <vector>

namespace quelm::test
{

// Adler-32 worked out here rather than by the client's code, so that a frame the tests build
// checks that code against something else.
inline std::uint32_t adler32Of(const QByteArray& Data)
{
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : Data)
    {
        low = (low + static_cast<std::uint8_t>(byte)) % 65521;
        high = (high + low) % 65521;
    }
    return (high << 16) | low;
}

// A frame around the body as it travels, with a correct little-endian checksum.
inline QByteArray frameOf(const QByteArray& Body)
{
    QByteArray header(6, '\0');
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(Body.size() + 4), header.data());
    qToLittleEndian<std::uint32_t>(adler32Of(Body), header.data() + 2);
    return header + Body;
}

// The crypto flags of a connection, set directly by the tests.
class TFakeEncryptionState : public network::IConnectionEncryptionState
{
public:
    TFakeEncryptionState() : xtea(std::make_shared<::shared::TXteaHelper>(QDataStream::LittleEndian))
    {
        xtea->setKey(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    }

    bool isReceiveEncrypted() const override { return receiveEncrypted; }
    void setSendEncrypted(bool SendEncrypted) override { sendEncrypted = SendEncrypted; }
    bool isSendEncrypted() const override { return sendEncrypted; }
    bool isLoginSent() const override { return loginSent; }
    std::shared_ptr<::shared::TXteaHelper> xteaHelper() const override { return xtea; }

    bool receiveEncrypted = false;
    bool sendEncrypted = false;
    bool loginSent = false;
    std::shared_ptr<::shared::TXteaHelper> xtea;
};

// A buffer stands in for the socket: the tests append what the server "sends" and read what
// the client wrote.
class TFrameFixture
{
public:
    TFrameFixture()
        : socket(std::make_shared<QBuffer>()), state(std::make_shared<TFakeEncryptionState>()),
          incoming(std::make_shared<network::TUnencryptedRawMessageStream>()),
          outgoing(std::make_shared<network::TUnencryptedRawMessageStream>())
    {
        socket->open(QIODevice::ReadWrite);
        auto hash = std::make_shared<::shared::THashHelper>();
        reader = std::make_shared<network::TEncryptedNetworkPacketReader>(
            std::make_shared<quelm::shared::TIODeviceReader>(socket, QDataStream::LittleEndian), hash, state,
            incoming);
        writer = std::make_shared<network::TEncryptedNetworkPacketWriter>(
            std::make_shared<quelm::shared::TIODeviceWriter>(socket, QDataStream::LittleEndian), hash, state,
            outgoing);
        processor = std::make_shared<network::TGameserverEncryptedNetworkDataProcessor>(reader);
        processor->setErrorHandler([this](const QString& Error) { errors.push_back(Error); });
        QObject::connect(incoming.get(), &QIODevice::readyRead,
                         [this]
                         {
                             payloads.push_back(incoming->readAllData());
                             incoming->removeConsumedData();
                         });
    }

    // Bytes arriving from the server, after what is already buffered and not yet read.
    void arrive(const QByteArray& Bytes)
    {
        const qint64 position = socket->pos();
        socket->seek(socket->size());
        socket->write(Bytes);
        socket->seek(position);
    }

    // Everything the client wrote, from the start of the buffer.
    QByteArray written() const { return socket->data(); }

    std::shared_ptr<QBuffer> socket;
    std::shared_ptr<TFakeEncryptionState> state;
    std::shared_ptr<network::TUnencryptedRawMessageStream> incoming;
    std::shared_ptr<network::TUnencryptedRawMessageStream> outgoing;
    std::shared_ptr<network::TEncryptedNetworkPacketReader> reader;
    std::shared_ptr<network::TEncryptedNetworkPacketWriter> writer;
    std::shared_ptr<network::TGameserverEncryptedNetworkDataProcessor> processor;
    std::vector<QByteArray> payloads;
    std::vector<QString> errors;
};

} // namespace quelm::test
