/*
 * Tests the session dump player end to end through TReplayHarness. Recordings are made with the
 * recording builder or with the hand-made byte pieces. Each test advances the fake wall clock,
 * calls update and checks which messages reached the queue and at what replay time. Timing,
 * time-lapse, skip target, skip-to, pause and resume, the finished signal and control through game
 * actions are covered. A table of malformed recordings must stop the player with a given error. A
 * last test, built only when the writer tool's path is defined, runs that tool and replays its
 * output.
 */
#include "dumpbytes.h"
#include "replayharness.h"

#include "game/gameactionrouter.h"
#include "gamemodel/gameactionsessiondumpskipto.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "support/recordingbuilder.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quelm::test
{
namespace
{

namespace pp = quelm::protobuf::protocol;
using namespace quelm::test::dump;

// A message with only its type set and no extension filled in.
pp::GameserverMessage envelope(pp::EGameserverMessageType Type)
{
    pp::GameserverMessage message;
    message.set_type(Type);
    return message;
}

pp::GameserverMessage closeContainer(std::uint32_t ContainerId)
{
    pp::GameserverMessage message = envelope(pp::GAMESERVER_MESSAGE_TYPE_CLOSE_CONTAINER);
    message.MutableExtension(pp::GameserverMessageCloseContainer::extension)->set_container_id(ContainerId);
    return message;
}

// Packets at the given times, each with one close-container message whose id tells them apart.
QByteArray recordingWithPacketsAt(std::initializer_list<std::uint32_t> Timestamps)
{
    TRecordingBuilder builder;
    std::uint32_t id = 0;
    for (const std::uint32_t timestamp : Timestamps)
    {
        // Ids count up from 0 in argument order, so deliveredIds shows which packets have arrived.
        // An empty list gives a recording with no packets.
        builder.packet(timestamp).server(closeContainer(id++));
    }
    return builder.build();
}

// Reads the close-container id of each delivery. It is meant for recordings in which every server
// message is a close-container message.
std::vector<std::uint32_t> deliveredIds(const TRecordingQueue& Queue)
{
    std::vector<std::uint32_t> ids;
    for (const TDelivery& delivery : Queue.deliveries)
    {
        ids.push_back(
            delivery.message->GetExtension(pp::GameserverMessageCloseContainer::extension).container_id());
    }
    return ids;
}

TEST(SessiondumpPlayerTest, WrittenRecordingReplaysEveryMessageAtItsTime)
{
    TRecordingBuilder builder;
    // The client message is recorded but does not reach the queue; only server messages are
    // delivered.
    builder.packet(0).server(envelope(pp::GAMESERVER_MESSAGE_TYPE_PING)).client(dump::bytes({0x1E}));
    builder.packet(1000).server(envelope(pp::GAMESERVER_MESSAGE_TYPE_WORLD_ENTERED));
    // A packet of type 2 with the same time as the packet before it.
    builder.packet(1000, 2).server(envelope(pp::GAMESERVER_MESSAGE_TYPE_PING_BACK)).server(closeContainer(3));
    builder.packet(2500).server(closeContainer(4));
    TReplayHarness harness(builder.build());

    harness.player->start();
    // After start the clock reads the same value as TMetadataFields' default startTime.
    EXPECT_EQ(harness.clock->getCurrentDateTime().toSecsSinceEpoch(), 1767268800);
    // An update with no time passed already delivers the packet at 0.
    harness.player->update();
    EXPECT_EQ(harness.queue->types(), (std::vector<int>{ping}));

    // Replay time 999 is still short of the packets at 1000.
    harness.advanceAndUpdate(999);
    EXPECT_EQ(harness.queue->deliveries.size(), 1u);
    harness.advanceAndUpdate(1);
    // Both packets of the same time in one update, in file order.
    EXPECT_EQ(harness.queue->types(), (std::vector<int>{ping, worldEntered, pingBack, 111}));
    // At replay time 2499, the last packet at 2500 is still pending, so nothing has finished.
    harness.advanceAndUpdate(1499);
    EXPECT_EQ(harness.queue->deliveries.size(), 4u);
    EXPECT_EQ(harness.finishedCount, 0);
    harness.advanceAndUpdate(1);
    ASSERT_EQ(harness.queue->deliveries.size(), 5u);
    // The stamped time is the packet's timestamp, and it equals the replay time at which the
    // message arrived.
    EXPECT_EQ(harness.queue->deliveries.back().stampedTime, 2500u);
    EXPECT_EQ(harness.queue->deliveries.back().replayTime, 2500);
    EXPECT_EQ(harness.finishedCount, 1);
    // Delivering the last packet ends play and emits finished once.
    EXPECT_FALSE(harness.player->isPlaying());
}

TEST(SessiondumpPlayerTest, TimeLapseFactorScalesTheReplayTime)
{
    // With a factor of 4, packets at 1000, 4000 and 6000 replay ms fall due after 250, 1000 and
    // 1500 wall ms.
    TReplayHarness harness(recordingWithPacketsAt({1000, 4000, 6000}), 4.0);
    harness.player->start();
    harness.advanceAndUpdate(249);
    EXPECT_TRUE(harness.queue->deliveries.empty());
    harness.advanceAndUpdate(1);
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(harness.player->elapsedTime(), 1000);

    // After the change, the packet at 4000 needs 3000 more replay ms. At a factor of 0.5 that is
    // 6000 wall ms, so 5999 falls one short.
    harness.clock->setTimeLapseFactor(0.5);
    harness.advanceAndUpdate(5999);
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0}));
    harness.advanceAndUpdate(1);
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0, 1}));
}

TEST(SessiondumpPlayerTest, SkipTargetJumpsToTheTargetAndPausesBeforeItsPacket)
{
    TReplayHarness harness(recordingWithPacketsAt({4000, 5000, 6000}));
    harness.player->start();
    // Although a target is set, nothing is delivered while the wall clock runs up to the first
    // packet at 4000.
    harness.player->setSkipTarget(5000);
    harness.advanceAndUpdate(3999);
    EXPECT_TRUE(harness.queue->deliveries.empty());

    // At 4000 the first packet is delivered, replay time jumps to the target 5000 and the player
    // pauses with the packet at 5000 still unsent. The target is then cleared.
    harness.advanceAndUpdate(1);
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(harness.player->elapsedTime(), 5000);
    EXPECT_FALSE(harness.player->isPlaying());
    EXPECT_EQ(harness.pausedCount, 1);
    EXPECT_EQ(harness.player->skipTarget(), sessiondump::TSessiondumpPlayer::noSkipTarget);

    // Paused: the clock stands and nothing is delivered.
    harness.advanceAndUpdate(10000);
    EXPECT_EQ(harness.player->elapsedTime(), 5000);
    EXPECT_EQ(harness.queue->deliveries.size(), 1u);

    // Resuming needs no wall time: replay time already equals 5000, so the next update sends
    // packet 1.
    harness.player->resume();
    harness.player->update();
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0, 1}));
    harness.advanceAndUpdate(1000);
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(SessiondumpPlayerTest, SkipToProcessesEverythingUpToTheTimeAndNeverReplaysBackwards)
{
    TReplayHarness harness(recordingWithPacketsAt({0, 3000, 7000, 9000}));
    harness.player->start();
    harness.player->update();
    harness.player->pause();

    // skipTo also restarts a paused player, and the next update delivers every packet up to and
    // including the one at 7000.
    harness.player->skipTo(7000);
    EXPECT_TRUE(harness.player->isPlaying());
    harness.player->update();
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0, 1, 2}));

    // Skipping backwards moves the reported time to 0 but delivers nothing again. The packet at
    // 9000 is reached after 9000 more milliseconds.
    harness.player->skipTo(0);
    harness.player->update();
    EXPECT_EQ(harness.player->elapsedTime(), 0);
    EXPECT_EQ(harness.queue->deliveries.size(), 3u);
    harness.advanceAndUpdate(9000);
    EXPECT_EQ(deliveredIds(*harness.queue), (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

TEST(SessiondumpPlayerTest, PauseFreezesTheReplayTimeAndResumeGoesOnFromThere)
{
    // With a factor of 2, 500 wall ms are 1000 replay ms, half way to the packet at 2000.
    TReplayHarness harness(recordingWithPacketsAt({2000}), 2.0);
    harness.player->start();
    harness.advanceAndUpdate(500);
    harness.player->pause();
    // While paused, the wall clock moves 60000 ms and replay time stays at 1000.
    harness.advanceAndUpdate(60000);
    EXPECT_EQ(harness.player->elapsedTime(), 1000);
    EXPECT_TRUE(harness.queue->deliveries.empty());
    harness.player->resume();
    // The remaining 1000 replay ms take 500 wall ms, so 499 is one short.
    harness.advanceAndUpdate(499);
    EXPECT_TRUE(harness.queue->deliveries.empty());
    harness.advanceAndUpdate(1);
    EXPECT_EQ(harness.queue->deliveries.size(), 1u);
}

TEST(SessiondumpPlayerTest, FinishedIsAnnouncedOnceEvenWhenResumedAfterTheEnd)
{
    // Runs once for an empty recording and once for a single packet at 0. Both finish on the first
    // update.
    for (const QByteArray& recording : {recordingWithPacketsAt({}), recordingWithPacketsAt({0})})
    {
        TReplayHarness harness(recording);
        harness.player->start();
        harness.player->update();
        EXPECT_EQ(harness.finishedCount, 1);
        EXPECT_TRUE(harness.player->isFinished());
        const int pausedAtEnd = harness.pausedCount;
        const std::int64_t endTime = harness.player->elapsedTime();
        // Resuming after the end, with wall time passing between ticks, must not restart play,
        // emit finished or paused again, or move the time.
        for (int tick = 0; tick < 3; ++tick)
        {
            harness.player->resume();
            harness.player->update();
            harness.wallClock->advanceMilliseconds(100);
        }
        EXPECT_EQ(harness.finishedCount, 1);
        EXPECT_EQ(harness.pausedCount, pausedAtEnd);
        EXPECT_FALSE(harness.player->isPlaying());
        EXPECT_EQ(harness.player->elapsedTime(), endTime);
    }
}

TEST(SessiondumpPlayerTest, ReplayControlsByTypeCode)
{
    TReplayHarness harness(recordingWithPacketsAt({0, 8000}));
    quelm::game::TGameActionRouter router;
    // The router hands each published action to the player, which reacts to the pause, resume and
    // skip-to actions.
    router.connectHandler(harness.player.get());
    const auto publish = [&router](std::shared_ptr<quelm::input::IGameAction> pGameAction)
    { router.publishGameAction(std::move(pGameAction)); };
    harness.player->start();
    publish(std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionPauseSessiondump));
    EXPECT_FALSE(harness.player->isPlaying());
    publish(std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionResumeSessiondump));
    EXPECT_TRUE(harness.player->isPlaying());
    publish(std::make_shared<quelm::input::TGameActionSessiondumpSkipTo>(8000));
    harness.player->update();
    EXPECT_EQ(harness.queue->deliveries.size(), 2u);
    publish(std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionPauseSessiondump));
    // An action the player does not handle leaves it paused.
    publish(std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionAddGUITutorialMarker));
    EXPECT_FALSE(harness.player->isPlaying());
    // An empty action does nothing.
    harness.player->handleGameAction(nullptr);
}

// A recording from outside: every malformed one ends with the error named, at start or in the
// first update, and the player stops instead of reading on.
struct TBadRecording
{
    const char* name;
    QByteArray recording;
    // True when start throws. Otherwise the error must come from the first update.
    bool failsAtStart;
    // Compared with what() exactly.
    const char* error;
};

// Lets gtest print a case by its name instead of by its raw bytes.
void PrintTo(const TBadRecording& Bad, std::ostream* pOutput)
{
    *pOutput << Bad.name;
}

// A sound type-1 packet at time 0 holding one ping message. Most cases place it after the fault,
// so the file goes on past the fault.
const QByteArray goodPacket = packet(0, message('m', bytes({ping})));

std::vector<TBadRecording> badRecordings()
{
    // The default fields. Several cases give fileStart a length or a content that differs from
    // them.
    const QByteArray fields = metadataFields();
    // Metadata faults fail at start; packet and message faults fail at the first update. A packet
    // header is 8 bytes (magic, two length bytes, type, four timestamp bytes), so the header case
    // stops after 4 of them. A length of 4 cannot hold the type and timestamp. A length of 5 + 3
    // covers only 3 of the 4 bytes of a message with a one-byte body. In
    // MessageShorterThanItsFields the reader stops at the first message's end although the packet
    // holds another message.
    return {
        {"WrongMagic", QByteArray("dmq") + fileStart().mid(3) + goodPacket, true,
         "Magic bytes of sessiondump are invalid"},
        {"EmptyFile", QByteArray(), true, "Metadata of sessiondump is missing or incomplete"},
        {"MetadataLengthZero", fileStart(QByteArray(), 0) + goodPacket, true,
         "Metadata of sessiondump is missing or incomplete"},
        {"MetadataLongerThanFile", fileStart(fields, 4000), true,
         "Metadata of sessiondump is missing or incomplete"},
        {"MetadataLengthTooShort", fileStart(fields, fields.size() - 1) + goodPacket, true,
         "Metadata of sessiondump is longer than its length"},
        {"MetadataLengthTooLong", fileStart(fields + bytes({0}), fields.size() + 1) + goodPacket, true,
         "Metadata of sessiondump is shorter than its length"},
        {"WrongPacketMagic", fileStart() + packet(0, message('m', bytes({ping})), 1, -1, 'q'), false,
         "Magic byte of sessiondump packet is invalid"},
        {"PacketLengthBelowFive", fileStart() + packet(0, QByteArray(8, 0), 1, 4), false,
         "Packet length of sessiondump packet is invalid"},
        {"PacketTypeZero", fileStart() + packet(0, message('m', bytes({ping})), 0), false,
         "Packet type of sessiondump packet is invalid"},
        {"PacketTypeThree", fileStart() + packet(0, message('m', bytes({ping})), 3), false,
         "Packet type of sessiondump packet is invalid"},
        {"UnknownMessageKind", fileStart() + packet(0, message('x', bytes({ping}))), false,
         "Invalid magic bytes in message header"},
        {"EmptyMessage", fileStart() + packet(0, message('m', QByteArray()) + message('m', bytes({ping}))),
         false, "Invalid length in message header"},
        {"MessageRunsPastItsPacket",
         fileStart() + packet(0, message('m', bytes({ping})), 1, 5 + 3) + bytes({0x1D}) + goodPacket, false,
         "Sessiondump message runs past its packet"},
        {"MessageHeaderRunsPastItsPacket", fileStart() + packet(0, bytes({'m'}), 1, 5 + 1) + goodPacket,
         false, "Sessiondump message runs past its packet"},
        {"MessageHeaderRunsPastTheFile", fileStart() + packet(0, bytes({'m'}), 1, 5 + 1), false,
         "Sessiondump message runs past its packet"},
        {"MessageLongerThanItsFields", fileStart() + packet(0, message('m', bytes({0x6F, 1, 2, 3}))), false,
         "Sessiondump message was not consumed completely"},
        {"MessageShorterThanItsFields",
         fileStart() + packet(0, message('m', bytes({0x6F})) + message('m', bytes({ping}))), false,
         "not enough bytes available"},
        {"FileEndsInsidePacket", fileStart() + goodPacket + goodPacket.left(goodPacket.size() - 1), false,
         "Sessiondump ends inside a packet"},
        {"FileEndsInsidePacketHeader", fileStart() + goodPacket + goodPacket.left(4), false,
         "Sessiondump ends inside a packet"},
        {"FileEndsInsideMetadataString", fileStart(fields.left(fields.size() - 2), fields.size()), true,
         "Metadata of sessiondump is missing or incomplete"},
    };
}

class SessiondumpBadRecordingTest : public ::testing::TestWithParam<TBadRecording>
{
};

TEST_P(SessiondumpBadRecordingTest, FailsWithItsErrorAndStops)
{
    const TBadRecording& bad = GetParam();
    TReplayHarness harness(bad.recording);
    std::string error;
    bool started = false;
    // Only std::runtime_error is caught here. Any other exception leaves the test body and fails
    // it.
    try
    {
        harness.player->start();
        started = true;
        // Reached only when start succeeded. One second of replay time covers every packet in the
        // table, since all of them are at 0.
        harness.advanceAndUpdate(1000);
    }
    catch (const std::runtime_error& exception)
    {
        error = exception.what();
    }
    EXPECT_EQ(error, bad.error);
    // Checks the stage that raised the error: start or the first update.
    EXPECT_EQ(started, !bad.failsAtStart);
    EXPECT_FALSE(harness.player->isPlaying());
    // Stopped for good: later ticks neither read on nor throw again.
    const std::size_t delivered = harness.queue->deliveries.size();
    // The player is resumed to show that a stop after an error is not lifted the way a pause is.
    harness.player->resume();
    EXPECT_NO_THROW(harness.advanceAndUpdate(1000));
    EXPECT_EQ(harness.queue->deliveries.size(), delivered);
    // A recording that failed is never announced as finished.
    EXPECT_EQ(harness.finishedCount, 0);
}

// Each case is named by its name field, so a failure reads like
// Table/SessiondumpBadRecordingTest.FailsWithItsErrorAndStops/WrongMagic.
INSTANTIATE_TEST_SUITE_P(Table, SessiondumpBadRecordingTest, ::testing::ValuesIn(badRecordings()),
                         [](const ::testing::TestParamInfo<TBadRecording>& info)
                         { return std::string(info.param.name); });

TEST(SessiondumpPlayerTest, UnknownMetadataVersionStillReplays)
{
    TMetadataFields fields;
    // With value2 set to 9, the processor reports 0xFFFF for it and still replays the packet.
    fields.value2 = 9;
    TReplayHarness harness(fileStart(fields) + goodPacket);
    harness.player->start();
    harness.player->update();
    EXPECT_EQ(harness.processor->metadata().value2, 0xFFFF);
    EXPECT_EQ(harness.queue->types(), (std::vector<int>{ping}));
    EXPECT_EQ(harness.finishedCount, 1);
}

} // namespace
} // namespace quelm::test

#ifdef QUELM_RECORDINGWRITER_PROGRAM
namespace quelm::test
{
namespace
{

// Built only when QUELM_RECORDINGWRITER_PROGRAM gives the tool's path. The tool takes a script
// path and an output path.
TEST(SessiondumpPlayerTest, RecordingWrittenByTheCommandLineToolReplays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString scriptPath = folder.filePath(QStringLiteral("script.txt"));
    const QString recordingPath = folder.filePath(QStringLiteral("recording.dmp"));
    QFile script(scriptPath);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Two packets: one at 0, and one at 300 with type 2. The client message is not delivered.
    script.write(
        "world Toolworld\nstart 1767268800\npacket 0\nserver 1d\nclient 1e\npacket 300 2\nserver 6f 07\n");
    script.close();

    QProcess tool;
    tool.start(QStringLiteral(QUELM_RECORDINGWRITER_PROGRAM), {scriptPath, recordingPath});
    // Waits up to 30 seconds. On a non-zero exit, the tool's standard error is printed.
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile recording(recordingPath);
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));

    TReplayHarness harness(recording.readAll());
    harness.player->start();
    EXPECT_EQ(harness.processor->metadata().worldName, QStringLiteral("Toolworld"));
    // After 300 ms both packets have been delivered and the last one ends the replay.
    harness.advanceAndUpdate(300);
    EXPECT_EQ(harness.queue->types(), (std::vector<int>{ping, 111}));
    // The id 7 comes from the byte written after 6f in the script.
    EXPECT_EQ(deliveredIds(*harness.queue).back(), 7u);
    EXPECT_EQ(harness.finishedCount, 1);

    // A script the tool cannot write leaves no file and says why.
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("server 1d\n");
    script.close();
    const QString refusedPath = folder.filePath(QStringLiteral("refused.dmp"));
    tool.start(QStringLiteral(QUELM_RECORDINGWRITER_PROGRAM), {scriptPath, refusedPath});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(tool.readAllStandardError().contains("line 1"));
    // Exit code 1 with the line named on standard error, and no output file left behind.
    EXPECT_FALSE(QFile::exists(refusedPath));
}

} // namespace
} // namespace quelm::test
#endif
