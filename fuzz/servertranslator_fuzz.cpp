#include "appearances/specialappearancesforprotocolparsing.h"
#include "protocol/iincomingmessagequeue.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "protocol/protocolservermessageprocessor.h"
#include "quelmshared/iodevicereader.h"
#include "shared/iclockservice.h"

#include <QtCore/QBuffer>

#include <cstddef>
#include <cstdint>
#include <memory>

// The input is the payload of one frame from a hostile server. The first byte picks a strict or
// lenient processor; the rest is the stream. Processing must never throw, must either read every
// byte or stop at one reported error, and every envelope it delivers must be a complete message.

namespace
{

class TCountingQueue : public quelm::protocol::IIncomingMessageQueue
{
public:
    void
    enqueueIncomingMessage(std::shared_ptr<quelm::protobuf::protocol::GameserverMessage> message) override
    {
        if (!message || !message->IsInitialized() ||
            !message->HasExtension(quelm::protobuf::protocol::GameserverMessageExtraData::extension))
        {
            __builtin_trap();
        }
        // Every field set by the reader must serialise: no enumeration value outside its set.
        const std::string bytes = message->SerializeAsString();
        quelm::protobuf::protocol::GameserverMessage parsed;
        if (!parsed.ParseFromString(bytes) || parsed.SerializeAsString() != bytes)
        {
            __builtin_trap();
        }
        ++count;
    }

    int count = 0;
};

class TSteppingClock : public shared::IClockService
{
public:
    std::int64_t getElapsedMilliseconds() override { return ++m_Milliseconds; }
    std::int64_t getElapsedNanoseconds() override { return m_Milliseconds * 1000000; }
    std::int64_t getElapsedMicroseconds() override { return m_Milliseconds * 1000; }
    QDateTime getCurrentDateTime() override
    {
        return QDateTime::fromMSecsSinceEpoch(m_Milliseconds, Qt::UTC);
    }

private:
    std::int64_t m_Milliseconds = 0;
};

const quelm::appearances::TSpecialAppearancesForProtocolParsing& specialAppearances()
{
    static const quelm::appearances::TSpecialAppearancesForProtocolParsing special({200, 201}, {300},
                                                                                   {201, 400});
    return special;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const bool strict = (data[0] & 1) != 0;
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    buffer->open(QIODevice::ReadOnly);
    auto reader = std::make_shared<quelm::shared::TIODeviceReader>(buffer, QDataStream::LittleEndian);
    auto translator = std::make_shared<quelm::protocol::TProtobufServerMessageTranslator>(
        specialAppearances(), std::make_shared<quelm::protocol::TProtocolReader>(reader));
    auto queue = std::make_shared<TCountingQueue>();
    quelm::protocol::TProtocolServerMessageProcessor processor(translator, queue, strict);
    int errors = 0;
    processor.setErrorHandler([&errors](const std::string&) { ++errors; });

    TSteppingClock clock;
    const bool succeeded = processor.processAvailableMessages(clock);
    if (succeeded != (errors == 0) || (succeeded && reader->bytesAvailable() != 0) || errors > 1)
    {
        __builtin_trap();
    }
    if (succeeded && size > 1 && queue->count == 0)
    {
        __builtin_trap();
    }
    return 0;
}
