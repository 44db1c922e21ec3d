// Loading the appearance data: our conversion into appearance types (on the thread pool, as the
// client does) beside the bare protobuf parse of the same bytes. The CPU column counts every thread
// of the process, so the pool's work is not hidden.
#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancesmanager.h"
#include "appearances/patternobjectappearanceinstance.h"
#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include "quelmprotobuf/appearances.pb.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

namespace generated = quelm::assetgenerator;

// The generated objects repeated under new ids, to about the size of a real object list.
struct TLargeAppearanceData
{
    // Fills the generated object list up to 6,000 entries by copying the originals in turn. For
    // example, with 40 originals the copy at Copy 45 repeats original 5 under id 1045. Each copy
    // has its market flag cleared, so only the originals keep it.
    TLargeAppearanceData()
    {
        const generated::TAssetGenerator Generator;
        quelm::protobuf::appearances::Appearances Data = Generator.appearances();
        const int Originals = Data.object_size();
        for (int Copy = 0; Data.object_size() < 6000; ++Copy)
        {
            auto* pObject = Data.add_object();
            *pObject = Data.object(Copy % Originals);
            pObject->set_id(quint32(1000 + Copy));
            pObject->mutable_flags()->clear_market();
        }
        // Serialized once, so every iteration of both load benchmarks reads the very same bytes.
        m_Bytes = QByteArray::fromStdString(Data.SerializeAsString());
        // The spritesheet metadata is shared by the load and by the mapping step that follows it.
        m_pMetadata = std::make_shared<quelm::sprites::TSpritesheetsMetadataManager>();
        for (const auto& Sheet : Generator.spritesheets())
        {
            m_pMetadata->addSpritesheet(Sheet.m_File, Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID,
                                        Sheet.m_Layout);
        }
    }

    QByteArray m_Bytes;
    std::shared_ptr<quelm::sprites::TSpritesheetsMetadataManager> m_pMetadata;
};

const TLargeAppearanceData& largeData()
{
    // A function-local static is built once per process, on the first call. Every benchmark calls
    // this before its timing loop, so building the 6,000 objects is never measured.
    static const TLargeAppearanceData Data;
    return Data;
}

// Gives the mean wall time of 20 parses of the same bytes. A fresh message each round keeps one
// parse from reusing another's memory. It is called after BM_LoadAppearances' loop, so its own
// time stays out of that benchmark's figures.
double secondsPerBaselineParse(const QByteArray& Bytes)
{
    constexpr int Rounds = 20;
    const auto Start = std::chrono::steady_clock::now();
    for (int Round = 0; Round < Rounds; ++Round)
    {
        quelm::protobuf::appearances::Appearances Parsed;
        benchmark::DoNotOptimize(Parsed.ParseFromArray(Bytes.constData(), Bytes.size()));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() / Rounds;
}

// The counter "vs_parse" is the load's time over the bare parse's (at most 2 is the goal).
void BM_LoadAppearances(benchmark::State& State)
{
    const auto& Data = largeData();
    // Wall time is taken around the whole loop and divided by the iteration count. For example, 20
    // iterations over 1.2 s give 60 ms; against a 30 ms parse, vs_parse is 2.
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State)
    {
        // A new manager each iteration, so every load starts from an empty manager.
        quelm::appearances::TAppearancesManager Manager;
        Manager.loadAppearances(Data.m_Bytes, Data.m_pMetadata);
        Manager.mapSpritesheets(Data.m_pMetadata);
        // Reading a result of the load keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(Manager.specialAppearancesForProtocolParsing().m_Cumulative.size());
    }
    const double Ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() /
                        double(State.iterations());
    // Bytes processed counts the serialized input, so the rate can be compared with the parse
    // baseline's.
    State.SetBytesProcessed(qint64(State.iterations()) * Data.m_Bytes.size());
    State.counters["vs_parse"] = Ours / secondsPerBaselineParse(Data.m_Bytes);
}

void BM_LoadAppearances_BaselineProtobufParse(benchmark::State& State)
{
    const auto& Data = largeData();
    for (auto _ : State)
    {
        quelm::protobuf::appearances::Appearances Parsed;
        benchmark::DoNotOptimize(Parsed.ParseFromArray(Data.m_Bytes.constData(), Data.m_Bytes.size()));
    }
    State.SetBytesProcessed(qint64(State.iterations()) * Data.m_Bytes.size());
}

// A map screen's worth of object instances made and dropped, beside plain shared allocations.
void BM_CreateObjectInstances(benchmark::State& State)
{
    const auto& Data = largeData();
    // Loading and mapping happen once outside the loop, so only instance creation is timed.
    auto pManager = std::make_shared<quelm::appearances::TAppearancesManager>();
    pManager->loadAppearances(Data.m_Bytes, Data.m_pMetadata);
    pManager->mapSpritesheets(Data.m_pMetadata);
    quelm::appearances::TAppearanceInstanceFactory Factory(pManager);
    for (auto _ : State)
    {
        // 18 * 14 * 3 = 756 instances per iteration, all on floor 7. x runs 0 to 17, and y = Index
        // / 18 runs 0 to 41.
        for (int Index = 0; Index < 18 * 14 * 3; ++Index)
        {
            benchmark::DoNotOptimize(Factory.createObjectInstance(
                quint16(generated::object::Ground), 0, ::shared::TCoordinate(Index % 18, Index / 18, 7), 0));
        }
    }
}

void BM_CreateObjectInstances_BaselineSharedAllocation(benchmark::State& State)
{
    for (auto _ : State)
    {
        for (int Index = 0; Index < 18 * 14 * 3; ++Index)
        {
            // Makes the same 756 allocations per iteration, each a shared 96-byte block, as the
            // baseline for the factory's instances.
            benchmark::DoNotOptimize(std::make_shared<std::array<char, 96>>());
        }
    }
}

} // namespace

// UseRealTime reports and drives the iteration count by wall time, which includes the pool's
// threads finishing.
BENCHMARK(BM_LoadAppearances)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadAppearances_BaselineProtobufParse)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// Only the main thread's work is involved here, so the default CPU-time measurement is kept.
BENCHMARK(BM_CreateObjectInstances)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateObjectInstances_BaselineSharedAllocation)->Unit(benchmark::kMicrosecond);
