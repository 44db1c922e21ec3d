/*
 * Measures how fast the compressed blob hands back a generated sprite sheet, beside a bare liblzma
 * decode of the same compressed bytes. sheet() builds the raw pixels once, packs them with
 * packCompressedBytes, and rewrites the packed payload into the .lzma layout that liblzma's alone
 * decoder reads, so both benchmarks start from one stream. The blob benchmark first checks that
 * the blob yields the raw sheet. It then times a short baseline run of its own and reports its
 * per-iteration time divided by that baseline.
 */
#include "shared/compressedbytes.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"

#include <lzma.h>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Unpacking a 384x384 RGBA sprite sheet through the compressed blob, beside liblzma decoding the
// same LZMA stream into a preallocated buffer. The blob's benchmark also carries the ratio to the
// baseline as the counter "vs_liblzma" (1.0 = no overhead).

namespace
{

constexpr int SheetSide = 384;

// Tiles of gradients, flat areas and transparent borders: compresses about like real sheets.
QByteArray generateSheet()
{
    // Four bytes per pixel: 384 * 384 * 4 = 589,824 bytes, zero-filled and then overwritten in
    // full by the loops.
    QByteArray pixels(SheetSide * SheetSide * 4, '\0');
    for (int y = 0; y < SheetSide; ++y)
    {
        for (int x = 0; x < SheetSide; ++x)
        {
            char* pixel = pixels.data() + (y * SheetSide + x) * 4;
            // Tiles are 32 pixels square, twelve to a row (384 / 32 = 12); for example, pixel x
            // 70, y 40 falls in tile 1 * 12 + 2 = 14.
            const int tile = (y / 32) * 12 + x / 32;
            // The first two rows and columns of each tile get alpha 0, which gives the transparent
            // borders.
            const bool border = x % 32 < 2 || y % 32 < 2;
            pixel[0] = static_cast<char>((tile * 37 + x) & 0xff);
            pixel[1] = static_cast<char>((tile * 91 + y * 2) & 0xff);
            pixel[2] = static_cast<char>(((x * y) >> 6) & 0xff);
            pixel[3] = static_cast<char>(border ? 0 : 255);
        }
    }
    return pixels;
}

struct TSheet
{
    QByteArray unpacked;
    QByteArray framed;
    // The .lzma form of the same stream: properties, the known size, then the stream itself.
    std::vector<std::uint8_t> aloneStream;
};

const TSheet& sheet()
{
    // Built on the first call and shared by both benchmarks, so generating and packing the sheet
    // stay out of every timed loop.
    static const TSheet instance = []
    {
        TSheet result;
        result.unpacked = generateSheet();
        result.framed = shared::packCompressedBytes(result.unpacked);
        // Frame: marker, codec, two varints, then the payload (5 property bytes + stream).
        int position = 2;
        for (int varint = 0; varint < 2; ++varint)
        {
            while (static_cast<std::uint8_t>(result.framed.at(position)) & 0x80)
            {
                ++position;
            }
            ++position;
        }
        const QByteArray payload = result.framed.mid(position);
        // The alone header is the 5 property bytes, then the uncompressed size as 8 little-endian
        // bytes, then the stream; 589,824 goes out as 00 00 09 00 00 00 00 00.
        result.aloneStream.assign(payload.begin(), payload.begin() + 5);
        const auto size = static_cast<std::uint64_t>(result.unpacked.size());
        for (int byte = 0; byte < 8; ++byte)
        {
            result.aloneStream.push_back(static_cast<std::uint8_t>(size >> (8 * byte)));
        }
        result.aloneStream.insert(result.aloneStream.end(), payload.begin() + 5, payload.end());
        return result;
    }();
    return instance;
}

void decodeWithLiblzma(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output)
{
    lzma_stream stream = LZMA_STREAM_INIT;
    // UINT64_MAX lifts the decoder's memory limit.
    if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK)
    {
        throw std::runtime_error("lzma_alone_decoder failed");
    }
    stream.next_in = input.data();
    stream.avail_in = input.size();
    stream.next_out = output.data();
    stream.avail_out = output.size();
    // One call with LZMA_FINISH decodes the whole input into an output already sized to the sheet;
    // any result other than LZMA_STREAM_END throws below.
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    // The decoder is ended before the result check, so it is freed on the throwing path too.
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
    {
        throw std::runtime_error("liblzma could not decode the sheet");
    }
}

// Averages 20 decodes on steady_clock, the same clock the blob benchmark uses for its own time, so
// the two sides of the ratio are measured alike.
double secondsPerBaselineDecode()
{
    const TSheet& data = sheet();
    std::vector<std::uint8_t> output(static_cast<std::size_t>(data.unpacked.size()));
    constexpr int Rounds = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < Rounds; ++round)
    {
        decodeWithLiblzma(data.aloneStream, output);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Rounds;
}

void BM_CompressedBlobSheet_Ours(benchmark::State& state)
{
    const TSheet& data = sheet();
    const shared::TLZMACompressedReadOnlyMemoryBlob blob(data.framed);
    // Checks the output before any timing; a blob that unpacked to other bytes would make both the
    // ratio and the throughput meaningless.
    if (blob.data() != data.unpacked)
    {
        state.SkipWithError("blob does not unpack to the sheet");
        return;
    }
    const double baseline = secondsPerBaselineDecode();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(blob.data());
    }
    // Wall time over the whole loop divided by the iteration count. For example, 2.4 ms per call
    // against a 2.0 ms baseline gives vs_liblzma 1.2.
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.unpacked.size());
    state.counters["vs_liblzma"] = ours / baseline;
    // Framed bytes over raw bytes, so the frame header counts along with the compressed payload.
    state.counters["packed_ratio"] = static_cast<double>(data.framed.size()) / data.unpacked.size();
    state.SetLabel("ours");
}

void BM_CompressedBlobSheet_Baseline(benchmark::State& state)
{
    const TSheet& data = sheet();
    std::vector<std::uint8_t> output(static_cast<std::size_t>(data.unpacked.size()));
    for (auto _ : state)
    {
        decodeWithLiblzma(data.aloneStream, output);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * data.unpacked.size());
    state.SetLabel("liblzma alone");
}

} // namespace

BENCHMARK(BM_CompressedBlobSheet_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressedBlobSheet_Baseline)->Unit(benchmark::kMillisecond);
