/*
 * Measures how fast generated sprite sheets decode through the sheet manager, against liblzma plus
 * Qt's image decoder on the same sheets, and how much a frame's sprite-info lookups cost, against
 * a plain hash map. sheets() builds the shared input once: each packed sheet, and an .lzma stream
 * rebuilt from it for the baseline decoder. The manager benchmarks take the baseline's mean time
 * per sheet first, outside the timed loop, and report their own mean as a ratio to it. The screen
 * benchmarks build 495 object instances through the appearance factory and look up each one's
 * current sprite info every iteration.
 */
#include "appearances/appearanceinstance.h"
#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancesmanager.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "renderer/spritetexturecache.h"
#include "shared/leastrecentlyusedcache.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetdecompressorthreadpool.h"
#include "sprites/spritesheetmanager.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <lzma.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// Sheets decoded per second through the sheet manager (synchronous and thread-pool decoders),
// beside liblzma plus Qt's image decoder on the same bytes; and the per-frame cost of the sprite
// infos of a screen of animated instances (15 x 11 fields, three layers), beside bare hash-map
// lookups of the same infos. The counters "vs_baseline" carry the ratio (1.0 = no overhead).

namespace
{

using namespace quelm;

struct TSheets
{
    // Kept with the sheets because the manager benchmarks take each sheet's file name from its
    // spritesheets().
    assetgenerator::TAssetGenerator m_Generator;
    std::vector<QByteArray> m_Packed;
    // The .lzma form of each packed sheet: properties, the unpacked size, then the stream.
    std::vector<std::vector<std::uint8_t>> m_AloneStreams;
    // One per sheet, in the same order as m_Packed and m_AloneStreams, so that one index selects
    // all three.
    std::vector<std::uint64_t> m_UnpackedSizes;
};

// Reads a base-128 varint: seven bits per byte, lowest group first, until a byte's high bit is
// clear, with Position left just past the last byte; for example, bytes 0xAC 0x02 give 0x2C |
// (0x02 << 7) = 300.
std::uint64_t readVarint(const QByteArray& Bytes, int& Position)
{
    std::uint64_t Value = 0;
    for (int Shift = 0;; Shift += 7)
    {
        const auto Byte = static_cast<std::uint8_t>(Bytes.at(Position++));
        Value |= std::uint64_t(Byte & 0x7F) << Shift;
        if ((Byte & 0x80) == 0)
        {
            return Value;
        }
    }
}

const TSheets& sheets()
{
    // A function-local static, so the generator and every stream are built once, on the first
    // call, and shared by all later benchmarks.
    static const std::unique_ptr<TSheets> pInstance = []
    {
        auto pResult = std::make_unique<TSheets>();
        TSheets& Result = *pResult;
        for (std::size_t Index = 0; Index < Result.m_Generator.spritesheets().size(); ++Index)
        {
            const QByteArray Packed = Result.m_Generator.packedSpritesheet(Index);
            Result.m_Packed.push_back(Packed);
            // Starts two bytes past the first byte equal to 0x70; if there is no such byte,
            // indexOf returns -1 and Position starts at 1.
            int Position = Packed.indexOf(char(0x70)) + 2;
            const std::uint64_t Unpacked = readVarint(Packed, Position);
            // The second varint is read only to move Position past it; its value is dropped.
            readVarint(Packed, Position);
            const QByteArray Payload = Packed.mid(Position);
            std::vector<std::uint8_t> Alone(Payload.begin(), Payload.begin() + 5);
            // The size goes in as eight bytes, lowest byte first; an unpacked size of 0x1234 is
            // written as 34 12 00 00 00 00 00 00.
            for (int Byte = 0; Byte < 8; ++Byte)
            {
                Alone.push_back(static_cast<std::uint8_t>(Unpacked >> (8 * Byte)));
            }
            Alone.insert(Alone.end(), Payload.begin() + 5, Payload.end());
            Result.m_AloneStreams.push_back(std::move(Alone));
            Result.m_UnpackedSizes.push_back(Unpacked);
        }
        return pResult;
    }();
    return *pInstance;
}

QImage decodeWithLiblzmaAndQt(const std::vector<std::uint8_t>& Input, std::uint64_t UnpackedSize)
{
    // The output buffer is sized to exactly the unpacked size given in the stream.
    QByteArray Output(int(UnpackedSize), Qt::Uninitialized);
    lzma_stream Stream = LZMA_STREAM_INIT;
    // UINT64_MAX sets no memory limit for the decoder.
    if (lzma_alone_decoder(&Stream, UINT64_MAX) != LZMA_OK)
    {
        throw std::runtime_error("lzma_alone_decoder failed");
    }
    Stream.next_in = Input.data();
    Stream.avail_in = Input.size();
    Stream.next_out = reinterpret_cast<std::uint8_t*>(Output.data());
    Stream.avail_out = std::size_t(Output.size());
    // A single lzma_code call with LZMA_FINISH decodes the whole input into the buffer.
    const lzma_ret Result = lzma_code(&Stream, LZMA_FINISH);
    // The decoder is freed before the result is checked, so its memory is released on the failing
    // path as well.
    lzma_end(&Stream);
    // Anything but LZMA_STREAM_END throws, including a stream that needs more output room than the
    // buffer has.
    if (Result != LZMA_STREAM_END)
    {
        throw std::runtime_error("liblzma could not decode the sheet");
    }
    return QImage::fromData(Output).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

double secondsPerBaselineSheet()
{
    const TSheets& Data = sheets();
    const auto Start = std::chrono::steady_clock::now();
    constexpr int Rounds = 3;
    for (int Round = 0; Round < Rounds; ++Round)
    {
        for (std::size_t Index = 0; Index < Data.m_AloneStreams.size(); ++Index)
        {
            benchmark::DoNotOptimize(
                decodeWithLiblzmaAndQt(Data.m_AloneStreams[Index], Data.m_UnpackedSizes[Index]));
        }
    }
    // The mean over every decode; for example, 3 rounds of 4 sheets taking 0.06 s give 0.005 s per
    // sheet.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() /
           double(Rounds * Data.m_AloneStreams.size());
}

// One round: a fresh manager receives every sheet and is asked for each until all are decoded.
template <class TDecoder> void decodeAllThroughManager(benchmark::State& State)
{
    const TSheets& Data = sheets();
    const double Baseline = secondsPerBaselineSheet();
    std::int64_t Sheets = 0;
    double Seconds = 0.0;
    for (auto _ : State)
    {
        State.PauseTiming();
        // The manager and its filled cache are built while timing is paused, so that each round
        // times only decoding; the cache is sized to the number of sheets.
        sprites::TSpritesheetManager Manager(
            std::make_shared<TDecoder>(),
            std::make_shared<sprites::TSpritesheetCache>(int(Data.m_Packed.size())));
        for (std::size_t Index = 0; Index < Data.m_Packed.size(); ++Index)
        {
            Manager.addCompressedSpritesheet(
                Data.m_Generator.spritesheets()[Index].m_File,
                std::make_shared<::shared::TLZMACompressedReadOnlyMemoryBlob>(Data.m_Packed[Index]));
        }
        State.ResumeTiming();
        const auto Start = std::chrono::steady_clock::now();
        std::size_t Decoded = 0;
        // Asks for every sheet again until a single pass returns all of them.
        while (Decoded < Data.m_Packed.size())
        {
            Decoded = 0;
            for (const auto& Sheet : Data.m_Generator.spritesheets())
            {
                Decoded += Manager.spritesheet(Sheet.m_File) ? 1 : 0;
            }
            if (Decoded < Data.m_Packed.size())
            {
                // Between passes, queued Qt events are processed, waiting at most 5 ms for one to
                // arrive.
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
        }
        // Timed by hand so that vs_baseline compares the same span that the baseline's per-sheet
        // figure covers.
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        Sheets += std::int64_t(Data.m_Packed.size());
    }
    State.SetItemsProcessed(Sheets);
    State.counters["sheets_per_s"] = benchmark::Counter(double(Sheets), benchmark::Counter::kIsRate);
    // Mean seconds per sheet through the manager over the baseline's; 0.006 s against 0.005 s
    // gives 1.2.
    State.counters["vs_baseline"] = (Seconds / double(Sheets)) / Baseline;
}

void BM_SpritesheetManagerDecode_Synchronous(benchmark::State& State)
{
    decodeAllThroughManager<sprites::TSpritesheetDecompressorSynchronous>(State);
}

void BM_SpritesheetManagerDecode_ThreadPool(benchmark::State& State)
{
    decodeAllThroughManager<sprites::TSpritesheetDecompressorThreadpool>(State);
}

void BM_SpritesheetDecode_BaselineLiblzmaAndQImage(benchmark::State& State)
{
    const TSheets& Data = sheets();
    std::int64_t Sheets = 0;
    for (auto _ : State)
    {
        // Each round decodes every sheet; the output buffer's allocation and the format conversion
        // are timed with it.
        for (std::size_t Index = 0; Index < Data.m_AloneStreams.size(); ++Index)
        {
            benchmark::DoNotOptimize(
                decodeWithLiblzmaAndQt(Data.m_AloneStreams[Index], Data.m_UnpackedSizes[Index]));
        }
        Sheets += std::int64_t(Data.m_AloneStreams.size());
    }
    State.SetItemsProcessed(Sheets);
    State.counters["sheets_per_s"] = benchmark::Counter(double(Sheets), benchmark::Counter::kIsRate);
}

// A screen of 15 x 11 fields, each with a ground, a torch and a crystal (two of them animated).
struct TScreen
{
    // Kept alongside the instances for as long as the screen is in use.
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::vector<std::shared_ptr<appearances::TAppearanceInstance>> m_Instances;
};

TScreen makeScreen()
{
    const assetgenerator::TAssetGenerator Generator;
    // Every sheet's sprite-ID range and layout is registered before the metadata is handed to
    // loadAppearances.
    auto pMetadata = std::make_shared<sprites::TSpritesheetsMetadataManager>();
    for (const auto& Sheet : Generator.spritesheets())
    {
        pMetadata->addSpritesheet(Sheet.m_File, Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID, Sheet.m_Layout);
    }
    auto pAppearances = std::make_shared<appearances::TAppearancesManager>();
    pAppearances->loadAppearances(Generator.appearanceData(), pMetadata);
    TScreen Screen;
    Screen.m_pFactory = std::make_shared<appearances::TAppearanceInstanceFactory>(pAppearances);
    // 15 x 11 fields with three objects each make 495 instances, all on layer 7 and offset to
    // 1000.
    for (int X = 0; X < 15; ++X)
    {
        for (int Y = 0; Y < 11; ++Y)
        {
            const ::shared::TCoordinate Field(1000 + X, 1000 + Y, 7);
            for (const quint16 Object : {assetgenerator::object::Ground, assetgenerator::object::Torch,
                                         assetgenerator::object::Crystal})
            {
                Screen.m_Instances.push_back(Screen.m_pFactory->createObjectInstance(Object, 0, Field, 0));
            }
        }
    }
    return Screen;
}

using TInfoCache = quelm::shared::TLeastRecentlyUsedCache<appearances::TSpriteInfoPointer, int,
                                                          worldmap::TSpriteInfoPointerHash,
                                                          worldmap::TSpriteInfoPointerEqual>;

void BM_ScreenSpriteInfosPerFrame(benchmark::State& State)
{
    TScreen Screen = makeScreen();
    // The texture cache's lookup path, with every distinct info present as after a warm-up.
    TInfoCache Cache(1 << 30);
    qint64 Time = 0;
    // 200 warm-up frames of 16 ms each cover 3.2 s of animation; the current info of every
    // instance is inserted each frame, so the infos the animations reach are present before timing
    // starts.
    for (int Frame = 0; Frame < 200; ++Frame, Time += 16)
    {
        for (const auto& pInstance : Screen.m_Instances)
        {
            pInstance->advanceAnimation(Time);
            Cache.insert(pInstance->currentSpriteInfo(), 1, 1);
        }
    }
    for (auto _ : State)
    {
        // Each iteration moves the animations on by one more 16 ms frame and looks up every
        // instance's info in its new state.
        Time += 16;
        int Hits = 0;
        for (const auto& pInstance : Screen.m_Instances)
        {
            pInstance->advanceAnimation(Time);
            Hits += Cache.find(pInstance->currentSpriteInfo());
        }
        // The summed hits keep the lookups from being optimized away.
        benchmark::DoNotOptimize(Hits);
    }
    State.counters["instances"] = double(Screen.m_Instances.size());
    State.SetItemsProcessed(std::int64_t(State.iterations()) * std::int64_t(Screen.m_Instances.size()));
}

void BM_ScreenSpriteInfosPerFrame_BaselineHashMap(benchmark::State& State)
{
    TScreen Screen = makeScreen();
    std::vector<appearances::TSpriteInfoPointer> Infos;
    std::unordered_map<appearances::TSpriteInfoPointer, int, worldmap::TSpriteInfoPointerHash,
                       worldmap::TSpriteInfoPointerEqual>
        Map;
    // The infos are taken once, with no animation advanced, so every timed lookup finds a key
    // inserted here; emplace ignores duplicate infos, so the map can have fewer entries than the
    // vector.
    for (const auto& pInstance : Screen.m_Instances)
    {
        Infos.push_back(pInstance->currentSpriteInfo());
        Map.emplace(Infos.back(), 1);
    }
    for (auto _ : State)
    {
        int Hits = 0;
        for (const auto& pInfo : Infos)
        {
            // The find cannot miss, because every info in Infos was inserted above.
            Hits += Map.find(pInfo)->second;
        }
        benchmark::DoNotOptimize(Hits);
    }
    State.counters["instances"] = double(Infos.size());
    State.SetItemsProcessed(std::int64_t(State.iterations()) * std::int64_t(Infos.size()));
}

} // namespace

// Real time is used, so that decoding done on threads other than the benchmark's is counted.
BENCHMARK(BM_SpritesheetManagerDecode_Synchronous)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesheetManagerDecode_ThreadPool)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesheetDecode_BaselineLiblzmaAndQImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenSpriteInfosPerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenSpriteInfosPerFrame_BaselineHashMap)->Unit(benchmark::kMicrosecond);
