/*
 * Builds, once, a byte stream of server messages with a little-endian writer and counts the
 * messages as it writes them. Each decode iteration then feeds that stream through a new buffer,
 * reader and translator, reads until no bytes are left, and checks that the number of messages
 * read matches the count. The copy benchmark moves the same bytes with memcpy. Both report bytes
 * and items per second through reportThroughput, so their figures are directly comparable.
 */
#include "appearances/specialappearancesforprotocolparsing.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "quelmshared/iodevicereader.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

// Decoding a realistic stream of server messages (a full map, then steps with new columns,
// creature moves, speech and health updates) beside a plain copy of the same bytes: the ratio of
// the two bytes_per_second values is the translator's cost over merely touching the bytes.

namespace
{

class TStreamBuilder
{
public:
    // Every writer returns the builder itself, so that calls can be chained.
    TStreamBuilder& u8(std::uint8_t value)
    {
        m_Bytes.append(static_cast<char>(value));
        return *this;
    }
    // Low byte first: 0x1234 is written as 0x34, 0x12. u32 likewise writes its low half first.
    TStreamBuilder& u16(std::uint16_t value) { return u8(value & 0xFF).u8(value >> 8); }
    TStreamBuilder& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    TStreamBuilder& str(const std::string& text)
    {
        // A 16-bit length prefix followed by the raw bytes, with no terminator.
        u16(static_cast<std::uint16_t>(text.size()));
        m_Bytes.append(text.data(), static_cast<int>(text.size()));
        return *this;
    }
    TStreamBuilder& coord(std::uint16_t x, std::uint16_t y, std::uint8_t z) { return u16(x).u16(y).u8(z); }
    // A creature in its new-creature form, with its id already written.
    TStreamBuilder& creature(std::uint32_t id)
    {
        u32(0).u32(id).u8(1).str("Rotworm").u8(100).u8(2).u16(26).u8(0).u8(0).u8(0).u8(0).u8(0);
        return u16(0).u8(0).u8(0).u16(180).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).u16(0).u8(1);
    }
    TStreamBuilder& groundField(int index)
    {
        // The three extras depend on the index: every third index (0, 3, 6…) adds a second item
        // ending in index % 100; every fiftieth adds a creature whose id is 0x40000000 + index;
        // and index 0 gets both.
        u16(0).u16(100).u8(0xFF);
        if (index % 3 == 0)
        {
            u16(200).u8(0xFF).u8(static_cast<std::uint8_t>(index % 100));
        }
        if (index % 50 == 0)
        {
            u16(97);
            creature(static_cast<std::uint32_t>(0x40000000 + index));
        }
        return u16(0xFF00);
    }
    const QByteArray& bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

struct TRealisticStream
{
    QByteArray bytes;
    std::int64_t messageCount = 0;
};

TRealisticStream makeRealisticStream()
{
    TStreamBuilder builder;
    std::int64_t messages = 0;
    builder.u8(100).coord(1000, 1000, 7);
    // The first message is the byte 100, a coordinate and 2016 fields, and counts as one message.
    for (int index = 0; index < 2016; ++index)
    {
        builder.groundField(index);
    }
    ++messages;
    for (int step = 0; step < 8; ++step)
    {
        builder.u8(102);
        for (int index = 0; index < 112; ++index)
        {
            // Indices 1 to 112 are used, so 37 of them get the extra item, and indices 50 and 100
            // get creatures.
            builder.groundField(index + 1);
        }
        // Each step adds 1 + 20 × 2 + 10 × 2 + 1 = 62 messages, so the stream holds 1 + 8 × 62 =
        // 497.
        ++messages;
        for (int creature = 0; creature < 20; ++creature)
        {
            const auto x = static_cast<std::uint16_t>(1000 + step + creature % 5);
            builder.u8(109).coord(x, 1000, 7).u8(1).coord(static_cast<std::uint16_t>(x + 1), 1000, 7);
            builder.u8(140).u32(static_cast<std::uint32_t>(0x40000000 + creature)).u8(90);
            messages += 2;
        }
        for (int line = 0; line < 10; ++line)
        {
            builder.u8(170)
                .u32(static_cast<std::uint32_t>(line))
                .str("Player Name")
                .u16(120)
                .u8(1)
                .coord(1000, 1000, 7);
            builder.str("hello, anyone here to trade a few items with me?");
            builder.u8(180).u8(25).coord(1001, 1000, 7).u32(45).u8(180).str("You lose 45 hitpoints.");
            messages += 2;
        }
        builder.u8(29);
        ++messages;
    }
    return TRealisticStream{builder.bytes(), messages};
}

const TRealisticStream& realisticStream()
{
    // Built on the first call and shared by both benchmarks, so building it is never timed.
    static const TRealisticStream stream = makeRealisticStream();
    return stream;
}

quelm::appearances::TSpecialAppearancesForProtocolParsing benchSpecialAppearances()
{
    // The value 200 here is the same one groundField writes for every third field.
    return quelm::appearances::TSpecialAppearancesForProtocolParsing({200}, {300}, {400});
}

void reportThroughput(benchmark::State& state, const TRealisticStream& stream, const char* label)
{
    // Both counts scale with the iteration count, so bytes_per_second and items_per_second are
    // per-second rates across the whole run.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * stream.bytes.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * stream.messageCount);
    state.SetLabel(label);
}

void BM_ServerTranslator_DecodeRealisticStream(benchmark::State& state)
{
    const TRealisticStream& stream = realisticStream();
    const auto special = benchSpecialAppearances();
    for (auto _ : state)
    {
        // A session's pipeline: the payload buffer, its reader and a fresh translator.
        auto buffer = std::make_shared<QBuffer>();
        // A new buffer, reader and translator are made in every iteration, so no state carries
        // over between runs, and their setup is part of the measured cost.
        buffer->setData(stream.bytes);
        buffer->open(QIODevice::ReadOnly);
        auto reader = std::make_shared<quelm::shared::TIODeviceReader>(buffer, QDataStream::LittleEndian);
        auto translator = std::make_shared<quelm::protocol::TProtobufServerMessageTranslator>(
            special, std::make_shared<quelm::protocol::TProtocolReader>(reader));
        std::int64_t messages = 0;
        try
        {
            while (translator->hasUnreadBytes())
            {
                benchmark::DoNotOptimize(translator->translateNextMessage());
                ++messages;
            }
        }
        catch (const std::exception& error)
        {
            // Any standard exception ends the benchmark, with its message as the error.
            state.SkipWithError(error.what());
            break;
        }
        // Fewer or more than the 497 messages written means the decoding drifted out of step with
        // the stream.
        if (messages != stream.messageCount)
        {
            state.SkipWithError("the stream did not decode into its messages");
            break;
        }
    }
    reportThroughput(state, stream, "translator");
}
BENCHMARK(BM_ServerTranslator_DecodeRealisticStream);

void BM_ServerTranslator_Baseline_CopyStream(benchmark::State& state)
{
    const TRealisticStream& stream = realisticStream();
    // Allocated once, outside the loop, so only the copy itself is timed.
    std::string target(static_cast<std::size_t>(stream.bytes.size()), '\0');
    for (auto _ : state)
    {
        std::memcpy(target.data(), stream.bytes.constData(), static_cast<std::size_t>(stream.bytes.size()));
        benchmark::DoNotOptimize(target.data());
        // DoNotOptimize and ClobberMemory together keep the copy from being optimized away.
        benchmark::ClobberMemory();
    }
    reportThroughput(state, stream, "memcpy baseline");
}
BENCHMARK(BM_ServerTranslator_Baseline_CopyStream);

} // namespace
