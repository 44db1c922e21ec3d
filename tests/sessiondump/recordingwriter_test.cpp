/*
 * Checks the recording writer and its script parser. A script is parsed into a recording and
 * written, and the result is compared byte for byte with a hex layout written out by hand. Further
 * tests spoil a writable recording in ways the format cannot hold and expect
 * std::invalid_argument. Broken scripts are also fed to the parser, which must throw errors that
 * begin with the line they concern.
 */
#include "dumpbytes.h"

#include "recordingwriter/recordingscript.h"
#include "recordingwriter/recordingwriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quelm::test
{
namespace
{

namespace rw = quelm::recordingwriter;

TEST(RecordingWriterTest, WritesTheFormatByteForByte)
{
    // Each line is one directive: a metadata value, a packet with a time and an optional type, or
    // a server or client message in hex that belongs to the last packet; the # line and the blank
    // line are accepted here.
    const rw::TRecording recording = rw::TRecordingScript::parse(QStringLiteral("# header\n"
                                                                                "world Ab\n"
                                                                                "start 16909060\n"
                                                                                "value1 258\n"
                                                                                "value2 3\n"
                                                                                "value3 4\n"
                                                                                "value4 5\n"
                                                                                "value5 2\n"
                                                                                "value6 6\n"
                                                                                "value7 Z\n"
                                                                                "\n"
                                                                                "packet 65538 2\n"
                                                                                "server 1d\n"
                                                                                "client 6f 05\n"));
    // Numbers appear little-endian: start 16909060 is 0x01020304 and is written 04030201, and
    // value1 258 becomes 0201. The metadata length 24 is 2+2+2+4+1+4 for the fixed values, 1+2 for
    // the world name with its length byte, 4 for value6 and 1+1 for value7.
    const QByteArray expected = QByteArray::fromHex("646d70"
                                                    "1800" // magic, metadata length 24
                                                    "0201"
                                                    "0300"
                                                    "0400"
                                                    "05000000"
                                                    "02"       // values 1 to 5
                                                    "04030201" // start time
                                                    "02"
                                                    "4162" // world name
                                                    "06000000"
                                                    "01"
                                                    "5a" // value 6, value 7
                                                    "70"
                                                    "0e00"
                                                    "02"
                                                    "02000100" // packet: length 14, type 2, timestamp 65538
                                                    "6d"
                                                    "0100"
                                                    "1d" // server message
                                                    "63"
                                                    "0200"
                                                    "6f05"); // client message
    // The packet length 14 counts the type byte, the 4 timestamp bytes, the server message's 4
    // bytes (kind, two-byte length, one body byte) and the client message's 5. Comparing hex
    // strings makes a mismatch show the differing bytes.
    EXPECT_EQ(rw::TRecordingWriter::write(recording).toHex().toStdString(), expected.toHex().toStdString());
}

TEST(RecordingWriterTest, RefusesWhatTheFormatCannotCarry)
{
    struct TCase
    {
        const char* name;
        std::function<void(rw::TRecording&)> spoil;
    };
    // A world name of 256 characters is more than a one-byte length can count. The two 40000-byte
    // messages make a packet of 5 + 2 × 40003 = 80011 bytes, beyond what a two-byte length can
    // hold.
    const TCase cases[] = {
        {"LongWorldName", [](rw::TRecording& R) { R.metadata.worldName = QString(256, QLatin1Char('a')); }},
        {"NonLatin1Value7", [](rw::TRecording& R) { R.metadata.value7 = QString::fromUtf8("\xe2\x82\xac"); }},
        {"EmptyMessage",
         [](rw::TRecording& R) {
             R.packets.at(0).messages.push_back({rw::ERecordedMessageKind::Server, QByteArray()});
         }},
        {"PacketTypeThree", [](rw::TRecording& R) { R.packets.at(0).type = 3; }},
        {"OversizedPacket",
         [](rw::TRecording& R)
         {
             R.packets.at(0).messages.push_back({rw::ERecordedMessageKind::Server, QByteArray(40000, 1)});
             R.packets.at(0).messages.push_back({rw::ERecordedMessageKind::Server, QByteArray(40000, 1)});
         }},
    };
    for (const TCase& testCase : cases)
    {
        rw::TRecording recording;
        recording.packets.push_back({0, 1, {{rw::ERecordedMessageKind::Server, QByteArray(1, 0x1D)}}});
        // Writing the unspoiled recording first shows that the throw below comes from the spoil
        // alone.
        EXPECT_NO_THROW(rw::TRecordingWriter::write(recording));
        testCase.spoil(recording);
        // The case name is streamed into the failure so it tells which spoil was accepted.
        EXPECT_THROW(rw::TRecordingWriter::write(recording), std::invalid_argument) << testCase.name;
    }
}

TEST(RecordingWriterTest, ScriptErrorsNameTheLine)
{
    const char* scripts[] = {
        "server 1d",           // message before any packet
        "packet 0\nserver 1",  // odd hex digit count
        "packet 0\nclient zz", // not hex
        "packet -1",           // not a number
        "start 4294967296",    // beyond 32 bits
        "packet 0 1 2",        // too many arguments
        "speed 2",             // unknown directive
    };
    for (const char* script : scripts)
    {
        try
        {
            rw::TRecordingScript::parse(QString::fromLatin1(script));
            // Reached only if parse returned instead of throwing.
            ADD_FAILURE() << "accepted: " << script;
        }
        catch (const std::invalid_argument& error)
        {
            // rfind with position 0 matches only at the start, so this checks that the message
            // begins with "line ".
            EXPECT_EQ(std::string(error.what()).rfind("line ", 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace quelm::test
