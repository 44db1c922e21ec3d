/*
 * Sets up the whole replay chain for tests. The recording bytes go into a buffer that a
 * little-endian reader reads. The factory's processor passes the server messages through a
 * protocol reader and translator into a recording queue. The player does this in replay time,
 * taken from a time-lapse clock over a fake wall clock, so a test moves time by hand and then
 * calls update. The queue stamps each delivery with the player's elapsed time, and the harness
 * counts the player's finished and paused signals.
 */
#pragma once

#include "appearances/specialappearancesforprotocolparsing.h"
#include "protocol/iincomingmessagequeue.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "protocol/protocolservermessageprocessor.h"
#include "protocol/servermessages.h"
#include "quelmshared/iodevicereader.h"
#include "sessiondump/sessiondumpfactory.h"
#include "sessiondump/sessiondumpplayer.h"
#include "sessiondump/sessiondumpprocessor.h"
#include "shared/timelapseclockservice.h"
#include "support/fakeclockservice.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::test
{

// One delivered server message: its opcode, the receive time stamped on it and the replay time
// at which it reached the queue.
struct TDelivery
{
    int type = 0;
    std::uint64_t stampedTime = 0;
    std::int64_t replayTime = 0;
    std::shared_ptr<protobuf::protocol::GameserverMessage> message;
};

// Keeps every enqueued message in arrival order instead of passing it on. Until replayTime is set,
// each delivery records a replay time of 0.
class TRecordingQueue : public protocol::IIncomingMessageQueue
{
public:
    std::function<std::int64_t()> replayTime;
    std::vector<TDelivery> deliveries;

    void enqueueIncomingMessage(std::shared_ptr<protobuf::protocol::GameserverMessage> pMessage) override
    {
        TDelivery delivery;
        delivery.type = pMessage->type();
        delivery.stampedTime =
            pMessage->GetExtension(protobuf::protocol::GameserverMessageExtraData::extension).timestamp();
        delivery.replayTime = replayTime ? replayTime() : 0;
        delivery.message = std::move(pMessage);
        deliveries.push_back(std::move(delivery));
    }

    // Only the opcodes, in arrival order, so a whole sequence can be compared in one assertion.
    std::vector<int> types() const
    {
        std::vector<int> result;
        for (const TDelivery& delivery : deliveries)
        {
            result.push_back(delivery.type);
        }
        return result;
    }
};

// The replay pipeline of a recording session over an injected clock: the recording in a buffer
// that is left open for writing (as the sessions leave it), a non-strict server message
// processor, the factory's processing chain, a time-lapse clock over a fake clock and the player.
class TReplayHarness
{
public:
    explicit TReplayHarness(const QByteArray& Recording, double TimeLapseFactor = 1.0)
        : buffer(std::make_shared<QBuffer>()), wallClock(std::make_shared<TFakeClockService>()),
          clock(std::make_shared<::shared::TTimeLapseClockService>(wallClock)),
          queue(std::make_shared<TRecordingQueue>())
    {
        buffer->open(QIODevice::WriteOnly);
        buffer->write(Recording);
        ioDeviceReader = std::make_shared<shared::TIODeviceReader>(buffer, QDataStream::LittleEndian);
        auto protocolReader = std::make_shared<protocol::TProtocolReader>(ioDeviceReader);
        auto translator = std::make_shared<protocol::TProtobufServerMessageTranslator>(
            appearances::TSpecialAppearancesForProtocolParsing(), protocolReader);
        auto serverMessageProcessor =
            std::make_shared<protocol::TProtocolServerMessageProcessor>(translator, queue, false);
        factory = std::make_shared<sessiondump::TSessiondumpFactory>();
        processor = factory->createSessiondumpProcessor(ioDeviceReader, serverMessageProcessor);
        // The factor is set before the player is built. A factor of 4 turns 250 wall milliseconds
        // into 1000 replay milliseconds.
        clock->setTimeLapseFactor(TimeLapseFactor);
        player = std::make_shared<sessiondump::TSessiondumpPlayer>(processor, clock);
        // This lambda and the two below capture this, so the harness must stay where it was built.
        // A copy or move would leave them pointing at the old object.
        queue->replayTime = [this]() { return player->elapsedTime(); };
        // A connection to a bare lambda runs it in the emitting thread, so the counters change
        // within the call that emits, such as update().
        QObject::connect(player.get(), &sessiondump::TSessiondumpPlayer::finished,
                         [this]() { ++finishedCount; });
        QObject::connect(player.get(), &sessiondump::TSessiondumpPlayer::paused, [this]() { ++pausedCount; });
    }

    // Moves only the wall clock. The player sees that time through the time-lapse clock and
    // delivers everything that has fallen due in this single update.
    void advanceAndUpdate(std::int64_t WallMilliseconds)
    {
        wallClock->advanceMilliseconds(WallMilliseconds);
        player->update();
    }

    std::shared_ptr<QBuffer> buffer;
    std::shared_ptr<TFakeClockService> wallClock;
    std::shared_ptr<::shared::TTimeLapseClockService> clock;
    std::shared_ptr<TRecordingQueue> queue;
    std::shared_ptr<shared::TIODeviceReader> ioDeviceReader;
    std::shared_ptr<sessiondump::TSessiondumpFactory> factory;
    std::shared_ptr<sessiondump::TSessiondumpProcessor> processor;
    std::shared_ptr<sessiondump::TSessiondumpPlayer> player;
    int finishedCount = 0;
    int pausedCount = 0;
};

} // namespace quelm::test
