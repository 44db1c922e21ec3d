#include "benchlivesession.h"

#include "assetgenerator/generatedassets.h"
#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "creatures/creaturestorage.h"
#include "gamewindow/battlelistcontroller.h"
#include "input/gameactionruleset.h"
#include "session/battlelistrenderprovider.h"
#include "worldmap/worldmaprenderprovider.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

// The battle list's per-frame update over 300 creatures in view, a third of them stepping and
// losing or regaining health every frame, with a sort order and filters on: the controller's
// triggerUpdate on its real document (rows built, filtered, sorted and handed to the delegates),
// printed beside the frame step of the same world (the session's onPrepareNextFrameToRender and
// the world-map render provider's rebuild). list_us is the goal's figure (within 200 us on one
// core), vs_frame the list's share of the world's own frame work, entries_us the rows alone (built,
// filtered, sorted), resets the share of frames whose row count changed (rows are then added or
// removed at the end of the document's list).

namespace quelm::test
{
namespace
{

constexpr int BattleListCreatureCount = 300;

struct TBattleListScene : TBenchLiveSession
{
    TBattleListScene()
    {
        config::TBattleListWidgetOptions Options;
        Options.battleListSortOrder = {config::EBattleListSortKey::ByHitpointsDescending,
                                       config::EBattleListSortKey::ByAgeAscending};
        Options.showNPCs = false;
        Options.showPartyMembers = false;
        m_pOptions->setBattleListWidgetOptions(Options);

        TTestPlayer player;
        player.creature.position = {100, 100, 7};
        TTestWorldMap world;
        world.fillGround({90, 92, 7}, 22, 18, assetgenerator::object::Ground);
        // Inside the visible 18 x 14, so that a step never leaves it: 17 x 14 fields, some with two
        // creatures; every tenth is an NPC.
        for (int index = 0; index < BattleListCreatureCount; ++index)
        {
            TTestCreature creature;
            creature.id = 0x40000001 + std::uint32_t(index);
            creature.name = index % 2 == 0 ? "Rotworm" : "cave rat";
            creature.type = index % 10 == 0 ? 2 : 1;
            creature.lookType = assetgenerator::outfit::Citizen;
            creature.position = {92 + index % 17, 94 + (index / 17) % 14, 7};
            if (creature.position.x == 100 && creature.position.y == 100)
            {
                creature.position.y = 94;
            }
            world.addCreature(creature);
            m_Creatures.push_back(creature);
            m_Origins.push_back(creature.position.x);
        }
        deliver(makeEnterGameSequence(player, world));

        client::registerCompiledQmlUnits();
        client::registerQmlComponentsDirectory();
        client::TGameApplication::registerNativeQmlTypes();
        m_pGameWindow = std::make_unique<QQuickItem>();
        m_pController = std::make_unique<gamewindow::TBattleListController>(
            m_pOptions, std::make_shared<input::TGameActionRuleSet>(), m_pGameWindow.get(), &m_Engine);
        m_pController->widgetQuickItem()->setParentItem(m_Window.contentItem());
        m_pController->widgetQuickItem()->setSize(QSizeF(180, 400));
        m_pController->setGameSession(m_pSession);
    }

    ~TBattleListScene()
    {
        m_pController.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A third of the creatures, a different third each frame, step east or back west and lose or
    // regain a tenth of their health.
    void changeAThird(std::int64_t Frame)
    {
        TServerMessages changes;
        for (std::size_t index = std::size_t(Frame % 3); index < m_Creatures.size(); index += 3)
        {
            TTestCreature& creature = m_Creatures[index];
            const bool east = creature.position.x == m_Origins[index];
            creature.position.x += east ? 1 : -1;
            changes.push_back(makeCreatureMove(creature.id, creature.position));
            changes.push_back(makeCreatureHealth(creature.id, east ? 90 : 100));
        }
        deliver(changes);
    }

    std::vector<TTestCreature> m_Creatures;
    std::vector<int> m_Origins;
    QQmlEngine m_Engine;
    QQuickWindow m_Window;
    std::unique_ptr<QQuickItem> m_pGameWindow;
    std::unique_ptr<gamewindow::TBattleListController> m_pController;
};

void BM_BattleList_UpdatePerFrame(benchmark::State& State)
{
    using TClock = std::chrono::steady_clock;
    TBattleListScene scene;
    const auto provider = scene.m_pSession->getWorldMapRenderProvider();
    TClock::duration list{};
    TClock::duration frame{};
    TClock::duration entriesTime{};
    int resets = 0;
    std::int64_t frames = 0;
    for (auto _ : State)
    {
        scene.changeAThird(frames);
        ++frames;
        scene.m_pClock->advanceMilliseconds(16);
        const auto start = TClock::now();
        scene.m_pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(2000));
        provider->prepareFrame();
        benchmark::DoNotOptimize(provider->drawRecords()->data());
        // The rows alone, built, filtered and sorted as the update does, to tell them from the
        // document's share.
        const auto framed0 = TClock::now();
        {
            creatures::TBattleListEntries entries =
                scene.m_pSession->getBattleListRenderProvider()->buildEntries();
            const config::TBattleListWidgetOptions& options = scene.m_pOptions->battleListWidgetOptions();
            creatures::applyBattleListFilter(entries, options, *scene.m_pSession->getCreatureStorage());
            creatures::sortBattleListEntries(entries, options);
            benchmark::DoNotOptimize(entries.data());
        }
        const auto framed = TClock::now();
        entriesTime += framed - framed0;
        const auto before = scene.m_pController->rowObjects().size();
        scene.m_pController->triggerUpdate();
        const auto listed = TClock::now();
        resets += before != scene.m_pController->rowObjects().size() ? 1 : 0;
        frame += framed - start;
        list += listed - framed;
    }
    const double iterations = double(std::max<std::int64_t>(frames, 1));
    State.counters["list_us"] = std::chrono::duration<double, std::micro>(list).count() / iterations;
    State.counters["frame_us"] = std::chrono::duration<double, std::micro>(frame).count() / iterations;
    State.counters["vs_frame"] =
        std::chrono::duration<double>(list).count() / std::chrono::duration<double>(frame).count();
    State.counters["entries_us"] =
        std::chrono::duration<double, std::micro>(entriesTime).count() / iterations;
    State.counters["resets"] = resets / iterations;
    State.counters["rows"] = double(scene.m_pController->rowObjects().size());
    State.SetLabel("the battle list's triggerUpdate beside the world's frame step");
}
BENCHMARK(BM_BattleList_UpdatePerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelm::test
