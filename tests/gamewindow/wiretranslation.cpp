// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "wiretranslation.h"

#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "quelmshared/iodevicereader.h"
#include "session/sessionservices.h"
#include "support/servermessageencoder.h"

#include <QtCore/QBuffer>

namespace quelm::test
{

std::shared_ptr<protobuf::protocol::GameserverMessage>
translatedFromWire(const protobuf::protocol::GameserverMessage& Envelope)
{
    // The reader keeps the buffer alive through the shared pointer; encoding uses the session's
    // wire object kinds, and the buffer is opened read-only only after its data is set, so reading
    // starts at the encoded bytes.
    auto pBuffer = std::make_shared<QBuffer>();
    pBuffer->setData(TServerMessageEncoder(TSessionServices::wireObjectKinds()).encode(Envelope));
    pBuffer->open(QIODevice::ReadOnly);
    // The reader decodes in little-endian order, which has to agree with how the encoder laid the
    // bytes out.
    auto pReader = std::make_shared<shared::TIODeviceReader>(pBuffer, QDataStream::LittleEndian);
    protocol::TProtobufServerMessageTranslator translator(
        TSessionServices::appearancesManager()->specialAppearancesForProtocolParsing(),
        std::make_shared<protocol::TProtocolReader>(pReader));
    // Only the first message in the buffer is translated, which is the one envelope encoded above.
    return translator.translateNextMessage();
}

} // namespace quelm::test
