// The test server's encoder and the client's translator are written independently from the same
// layouts; each checks the other here. Encoded bytes must decode to the message encoded, and a
// decoded message must encode back to the bytes it came from.
#include "translatorharness.h"

#include "support/servermessageencoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

// Decodes every message of the bytes, encodes each again and expects the same bytes back.
void expectBytesSurviveARoundTrip(const TWireBytes& Bytes)
{
    TTranslatorHarness harness(Bytes);
    TServerMessageEncoder encoder(testWireObjectKinds());
    QByteArray encoded;
    int count = 0;
    while (harness.remaining() > 0)
    {
        const auto message = harness.next();
        encoder.encode(*message, encoded);
        ++count;
    }
    EXPECT_GT(count, 0);
    EXPECT_EQ(encoded.toHex().toStdString(), Bytes.bytes().toHex().toStdString());
}

TEST(ServerTranslatorRoundTrip, MapWalksComeBackByteForByte)
{
    TWireBytes bytes;
    bytes.u8(100).coord(100, 100, 7);
    for (int index = 0; index < 2016; index += 2)
    {
        // Every other field holds something, the field after it is skipped.
        bytes.u16(static_cast<std::uint16_t>(index % 3))
            .u16(100)
            .u8(static_cast<std::uint8_t>(index % 250))
            .u16(0xFF01);
    }
    bytes.u8(104); // left column: 112 fields, with a creature on one of them
    bytes.u16(0).u16(99).u32(0x10).u8(2).u8(1).u16(0xFF00 + 110);
    bytes.u16(0xFF00);
    bytes.u8(191); // down to floor 8: floors 8 to 10 in the underground order
    bytes.u16(0).u16(201).u8(1).u8(2).u8(3).u16(0xFF00 + 254);
    bytes.u16(0xFF00 + 255).u16(0xFF00 + 244);
    bytes.u8(190); // and up again: floors 5 to 0 in the surface order
    for (int floor = 0; floor < 6; ++floor)
    {
        bytes.u16(0xFF00 + 251);
    }
    bytes.u8(105).coord(5, 6, 7).u16(0).u16(300).u8(0xFF).u8(1).u16(0xFF00);
    expectBytesSurviveARoundTrip(bytes);
}

TEST(ServerTranslatorRoundTrip, HandWrittenMessagesComeBackByteForByte)
{
    TWireBytes bytes;
    bytes.u8(3)
        .u32(0)
        .u32(0x40000001)
        .u8(0)
        .str("Knight")
        .u8(100)
        .u8(1)
        .u16(130)
        .u8(1)
        .u8(2)
        .u8(3)
        .u8(4)
        .u8(3);
    bytes.u16(0).u8(0).u8(0).u16(220).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0).u8(0);
    bytes.u8(23)
        .u32(1)
        .u16(2)
        .u8(0)
        .u32(2147483648u)
        .u8(2)
        .u32(0)
        .u8(0)
        .u32(5)
        .u8(1)
        .u8(0)
        .u8(1)
        .str("url")
        .u16(5);
    bytes.u8(118).u8(1).u8(1).str("helmet").u8(1).u16(100).u8(0xFF).u8(1).u16(3).u8(0);
    bytes.str("Someone").u16(128).u8(1).u8(2).u8(3).u8(4).u8(0).u8(1).str("Level").str("8");
    bytes.u8(170).u32(1).str("Bob").u16(20).u8(1).coord(1, 2, 3).str("hi");
    bytes.u8(180).u8(27).coord(1, 2, 3).u32(100).u8(180).u32(50).u8(5).str("hit");
    bytes.u8(249).u16(0xFFFF).u32(1).u32(1).u16(1).u16(100).u16(3).u32(9).u8(2).u32(0);
    bytes.u8(232)
        .u8(1)
        .u8(2)
        .str("Rat")
        .u16(21)
        .u8(1)
        .u8(2)
        .u8(3)
        .u8(4)
        .u8(0)
        .u8(2)
        .u16(40)
        .u8(5)
        .u16(7200)
        .u16(60);
    bytes.u8(212).u8(1).u8(1).str("Friends").u8(0).u8(3);
    bytes.u8(122).str("Trader").u16(1).u16(200).u8(5).str("arrow").u32(70).u32(3).u32(1);
    expectBytesSurviveARoundTrip(bytes);
}

// Small values make counts, lengths and enumeration values plausible, so that random bodies
// decode often; the rest of the byte range still turns up.
std::uint8_t plausibleByte(std::mt19937& Random)
{
    std::uniform_int_distribution<int> choice(0, 9);
    if (choice(Random) < 7)
    {
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 3)(Random));
    }
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(Random));
}

TEST(ServerTranslatorRoundTrip, RandomMessagesDecodeToWhatTheEncoderWrites)
{
    std::vector<std::uint8_t> opcodes;
    for (int byte = 0; byte < 256; ++byte)
    {
        if (protocol::TProtobufServerMessageTranslator::hasMessageClass(static_cast<std::uint8_t>(byte)))
        {
            opcodes.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    ASSERT_EQ(opcodes.size(), 111u);

    std::mt19937 random(20261212);
    std::map<int, int> decodedPerOpcode;
    for (int attempt = 0; attempt < 60000; ++attempt)
    {
        const std::uint8_t opcode = opcodes[static_cast<std::size_t>(attempt) % opcodes.size()];
        TWireBytes bytes{opcode};
        const int length = std::uniform_int_distribution<int>(0, 80)(random);
        for (int index = 0; index < length; ++index)
        {
            bytes.u8(plausibleByte(random));
        }
        TTranslatorHarness decoder(bytes);
        std::shared_ptr<pb::GameserverMessage> decoded;
        try
        {
            decoded = decoder.next();
        }
        catch (const std::exception&)
        {
            continue; // not a message: nothing to compare
        }
        ++decodedPerOpcode[opcode];
        if (opcode == 105 && decoded->GetExtension(pb::GameserverMessageFieldData::extension)
                                 .area()
                                 .fields(0)
                                 .has_skip_count())
        {
            // The walk accepts a last skip that reaches one past the volume; the test server's
            // encoder writes only skips that end exactly at it, so this form has no encoding.
            continue;
        }

        TServerMessageEncoder encoder(testWireObjectKinds());
        QByteArray encoded;
        ASSERT_NO_THROW(encoder.encode(*decoded, encoded))
            << "opcode " << int(opcode) << " bytes " << bytes.bytes().toHex().toStdString();
        if (opcode == 23)
        {
            // A double's precision byte is the writer's choice; the values must agree, not the bytes.
            auto& original = *decoded->MutableExtension(pb::GameserverMessageLoginSuccess::extension);
            TTranslatorHarness doubles(encoded);
            const auto writtenEnvelope = doubles.next();
            const auto& written = writtenEnvelope->GetExtension(pb::GameserverMessageLoginSuccess::extension);
            EXPECT_NEAR(written.speed_a(), original.speed_a(),
                        1e-9 * std::max(1.0, std::abs(original.speed_a())));
            EXPECT_NEAR(written.speed_b(), original.speed_b(),
                        1e-9 * std::max(1.0, std::abs(original.speed_b())));
            EXPECT_NEAR(written.speed_c(), original.speed_c(),
                        1e-9 * std::max(1.0, std::abs(original.speed_c())));
            original.set_speed_a(written.speed_a());
            original.set_speed_b(written.speed_b());
            original.set_speed_c(written.speed_c());
        }
        TTranslatorHarness again(encoded);
        std::shared_ptr<pb::GameserverMessage> redecoded;
        ASSERT_NO_THROW(redecoded = again.next())
            << "opcode " << int(opcode) << " encoded " << encoded.toHex().toStdString();
        EXPECT_EQ(again.remaining(), 0) << "opcode " << int(opcode);
        if (redecoded->SerializeAsString() == decoded->SerializeAsString())
        {
            continue;
        }
        // A control character of a string is kept as U+FFFD, which Latin-1 cannot carry and the
        // encoder writes as '?': only then may the message read back otherwise, and what it reads
        // back as is written to the same bytes again.
        EXPECT_NE(decoded->SerializeAsString().find("\xEF\xBF\xBD"), std::string::npos)
            << "opcode " << int(opcode) << " bytes " << bytes.bytes().toHex().toStdString() << " encoded "
            << encoded.toHex().toStdString();
        TServerMessageEncoder reencoder(testWireObjectKinds());
        QByteArray reencoded;
        ASSERT_NO_THROW(reencoder.encode(*redecoded, reencoded)) << "opcode " << int(opcode);
        if (opcode == 23)
        {
            continue; // the doubles' precision bytes are the writer's choice, as above
        }
        EXPECT_EQ(reencoded.toHex().toStdString(), encoded.toHex().toStdString()) << "opcode " << int(opcode);
    }
    // Nearly every message decodes from some random body; the map walks and the longest layouts
    // are covered by the byte-exact cases above.
    EXPECT_GE(decodedPerOpcode.size(), 95u);
}

} // namespace
} // namespace quelm::test
