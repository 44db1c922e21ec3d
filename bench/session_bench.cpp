#include "benchlivesession.h"

#include "assetgenerator/generatedassets.h"
#include "worldmap/worldmaprenderprovider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

// The frame step of a live session over a populated world: a full map of ground and objects,
// 30 creatures walking to and fro, graphical effects and speech bubbles. Each iteration is one
// onPrepareNextFrameToRender (socket read, model advance, movement, render provider rebuild),
// printed beside the world-map render provider's rebuild alone on the same world: frame_us is the
// goal's figure (within 500 us on one core), vs_rebuild the share of the rest of the step.

namespace quelm::test
{
namespace
{

namespace object = assetgenerator::object;
namespace pb = protobuf::protocol;

constexpr int CreatureCount = 30;

struct TLiveScene : TBenchLiveSession
{
    TLiveScene()
    {
        TTestPlayer player;
        player.creature.position = {100, 100, 7};
        TTestWorldMap world;
        const quint16 objects[] = {object::Torch, object::Coins, object::Chest, object::Table, object::Lamp};
        world.fillGround({90, 92, 7}, 22, 18, object::Ground);
        for (int index = 0; index < 60; ++index)
        {
            world.addObject({91 + (index * 7) % 20, 93 + (index * 3) % 16, 7}, objects[index % 5]);
        }
        for (int index = 0; index < CreatureCount; ++index)
        {
            TTestCreature creature;
            creature.id = 0x40000001 + std::uint32_t(index);
            creature.name = "Test Beast";
            creature.type = 1;
            creature.lookType = assetgenerator::outfit::Citizen;
            creature.position = {92 + (index * 5) % 16, 94 + index % 12, 7};
            world.addCreature(creature);
            m_Creatures.push_back(creature);
        }
        deliver(makeEnterGameSequence(player, world));
        for (int index = 0; index < 20; ++index)
        {
            deliver(
                {makeGraphicalEffect({93 + index % 16, 95 + index % 10, 7}, assetgenerator::effect::Sparkle),
                 makeSay("Alpha", 20, {94 + index % 12, 96 + index % 8, 7}, "hello there")});
        }
    }

    // Every creature takes a step east or back west, alternately.
    void walkCreatures()
    {
        TServerMessages moves;
        m_WalkEast = !m_WalkEast;
        for (const TTestCreature& creature : m_Creatures)
        {
            TWireCoordinate to = creature.position;
            to.x += m_WalkEast ? 1 : 0;
            moves.push_back(makeCreatureMove(creature.id, to));
        }
        deliver(moves);
    }

    std::vector<TTestCreature> m_Creatures;
    bool m_WalkEast = false;
};

void BM_Session_FrameStep(benchmark::State& State)
{
    using TClock = std::chrono::steady_clock;
    TLiveScene scene;
    const auto provider = scene.m_pSession->getWorldMapRenderProvider();
    TClock::duration frame{};
    TClock::duration rebuild{};
    std::int64_t frames = 0;
    for (auto _ : State)
    {
        // The creatures start a step every 400 ms of the session's time (one frame in 25).
        if (frames % 25 == 0)
        {
            scene.walkCreatures();
        }
        ++frames;
        scene.m_pClock->advanceMilliseconds(16);
        const auto start = TClock::now();
        scene.m_pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(2000));
        const auto stepped = TClock::now();
        provider->prepareFrame();
        benchmark::DoNotOptimize(provider->drawRecords()->data());
        const auto rebuilt = TClock::now();
        frame += stepped - start;
        rebuild += rebuilt - stepped;
    }
    const double iterations = double(std::max<std::int64_t>(frames, 1));
    State.counters["frame_us"] = std::chrono::duration<double, std::micro>(frame).count() / iterations;
    State.counters["rebuild_us"] = std::chrono::duration<double, std::micro>(rebuild).count() / iterations;
    State.counters["vs_rebuild"] =
        std::chrono::duration<double>(frame).count() / std::chrono::duration<double>(rebuild).count();
    State.counters["records"] = double(provider->drawRecords()->size());
    State.SetLabel("onPrepareNextFrameToRender, then the render provider's rebuild alone");
}
BENCHMARK(BM_Session_FrameStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelm::test
