#include "appearances/specialappearancesforprotocolparsing.h"
#include "protocol/iincomingmessagequeue.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "protocol/protocolservermessageprocessor.h"
#include "quelmshared/iodevicereader.h"
#include "sessiondump/sessiondumpfactory.h"
#include "sessiondump/sessiondumpplayer.h"
#include "sessiondump/sessiondumpprocessor.h"
#include "shared/iclockservice.h"
#include "shared/timelapseclockservice.h"

#include <QtCore/QBuffer>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace
{

class TManualClock : public shared::IClockService
{
public:
    std::int64_t nanoseconds = 0;

    std::int64_t getElapsedMilliseconds() override { return nanoseconds / 1000000; }
    std::int64_t getElapsedNanoseconds() override { return nanoseconds; }
    std::int64_t getElapsedMicroseconds() override { return nanoseconds / 1000; }
    QDateTime getCurrentDateTime() override
    {
        return QDateTime::fromMSecsSinceEpoch(getElapsedMilliseconds());
    }
};

class TDiscardingQueue : public quelm::protocol::IIncomingMessageQueue
{
public:
    void enqueueIncomingMessage(std::shared_ptr<quelm::protobuf::protocol::GameserverMessage>) override {}
};

} // namespace

// The input is a whole recording, replayed by the player on a clock that jumps ahead in large
// steps. Every malformed recording must end in an exception, never in a crash or an endless loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The replay logs each recording's metadata; millions of those lines only slow the search.
    static const bool silenced = []
    {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)silenced;
    auto buffer = std::make_shared<QBuffer>();
    buffer->open(QIODevice::WriteOnly);
    buffer->write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    auto ioDeviceReader = std::make_shared<quelm::shared::TIODeviceReader>(buffer, QDataStream::LittleEndian);
    auto translator = std::make_shared<quelm::protocol::TProtobufServerMessageTranslator>(
        quelm::appearances::TSpecialAppearancesForProtocolParsing({200, 201}, {300}, {201, 400}),
        std::make_shared<quelm::protocol::TProtocolReader>(ioDeviceReader));
    auto serverMessageProcessor = std::make_shared<quelm::protocol::TProtocolServerMessageProcessor>(
        translator, std::make_shared<TDiscardingQueue>(), false);
    auto factory = std::make_shared<quelm::sessiondump::TSessiondumpFactory>();
    auto wallClock = std::make_shared<TManualClock>();
    auto clock = std::make_shared<shared::TTimeLapseClockService>(wallClock);
    quelm::sessiondump::TSessiondumpPlayer player(
        factory->createSessiondumpProcessor(ioDeviceReader, serverMessageProcessor), clock);
    try
    {
        player.start();
        player.setSkipTarget(60000);
        // Packet times are 32-bit milliseconds: steps of about 12 days reach every one of them.
        for (int step = 0; step < 400 && !player.isFinished(); ++step)
        {
            wallClock->nanoseconds += std::int64_t(1) << 50;
            player.update();
            player.resume();
        }
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
