#include "benchclientdocuments.h"
#include "benchlivesession.h"
#include "benchmeasures.h"

#include "assetgenerator/generatedassets.h"
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "container/containerstorage.h"
#include "creatures/creature.h"
#include "creatures/vipstorage.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/deathdialogcontroller.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/draganddropcontroller.h"
#include "gamewindow/imbuingdialogcontroller.h"
#include "gamewindow/marketcontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "gamewindow/premiumpanelcontroller.h"
#include "gamewindow/preydialogcontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarwidgetkinds.h"
#include "gamewindow/sidebarwidgetsmanager.h"
#include "gamewindow/vipwidgetcontroller.h"
#include "gamewindow/vipwidgetdatamodel.h"
#include "input/eventfiltermanager.h"
#include "market/marketstorage.h"
#include "qmlcomponents/creaturehudoverlaycontroller.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "shared/drawnframes.h"
#include "shared/durations.h"
#include "support/documentrows.h"
#include "support/objectsbuilt.h"
#include "support/sidebarwidgetmessages.h"
#include "testworld/testworldfloods.h"
#include "testworld/testworldrefreshfloods.h"
#include "worldmap/worldmapstorage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

// The bursts of a busy or hostile server that the test world's floods send, each taken by a live
// session (and, where one shows it, the window's controller and document) as the client takes it:
// the messages, then one turn of the event loop. The goal of every one: the window answers within
// 2 s of the burst (its figure in ms stays far below), memory comes back when what the burst brought
// goes (rss_growth_mb over the rounds after the first stays near 0), and a burst costs its messages
// and one refresh of what it shows, not a refresh per message over every entry (vs_one, the burst
// beside one such refresh, stays far below the burst's length).

namespace quelm::test
{
namespace
{

using TClock = std::chrono::steady_clock;
using testworld::TTestWorldFloods;

double milliseconds(TClock::duration Duration)
{
    return std::chrono::duration<double, std::milli>(Duration).count();
}

// A burst's figures beside those of the one refresh it should cost: burst_ms, the single one's
// figure under its own name, and their ratio vs_one.
void reportBurst(benchmark::State& State, TClock::duration Burst, TClock::duration One, const char* pOneName)
{
    const double rounds = double(std::max<std::int64_t>(State.iterations(), 1));
    State.counters["burst_ms"] = milliseconds(Burst) / rounds;
    State.counters[pOneName] = milliseconds(One) / rounds;
    State.counters["vs_one"] = milliseconds(Burst) / std::max(milliseconds(One), 1e-6);
}

// The player at 100 100 on a meadow that covers the whole view.
struct TMeadowSession : TBenchLiveSession
{
    explicit TMeadowSession(std::int32_t ChatBacklogLength = 100) : TBenchLiveSession(ChatBacklogLength)
    {
        m_Player.creature.position = {100, 100, 7};
        TTestWorldMap world;
        world.fillGround({90, 92, 7}, 22, 18, assetgenerator::object::Ground);
        deliver(makeEnterGameSequence(m_Player, world));
    }

    TTestPlayer m_Player;
};

// Every chat channel the client keeps open flooded with 1,000 lines of 60,000 characters: the
// world's channel flood over the channels the client opens besides local chat and the server log,
// and as many says and broadcasts of that length into those two, at the client's default backlog of
// 1,000 lines. kept_chat_mb is what the allocator still holds once the flood's messages are gone
// (the goal: at most 150 MB), beside the flood's own text (sent_text_mb, as UTF-16); vs_sent is
// their ratio. rss_growth_mb is the resident memory's rise, with what malloc keeps for reuse.
void BM_Flood_EveryChatChannelWithLongLines(benchmark::State& State)
{
    constexpr int Lines = TTestWorldFloods::FloodChannelLines;
    constexpr int NumberedChannels = int(chat::TChatChannelStorage::MaximumOpenChatChannels) - 2;
    double keptMegabytes = 0;
    double rssGrowth = 0;
    double sentMegabytes = 0;
    double characters = 0;
    double entries = 0;
    for (auto _ : State)
    {
        TMeadowSession scene(Lines);
        const auto pStorage = scene.m_pSession->getChatChannelStorage();
        QCoreApplication::processEvents();
        const double heapBefore = heapInUseMegabytes();
        const double rssBefore = residentMegabytes();
        scene.deliver(TTestWorldFloods::floodChannelsOpened(NumberedChannels));
        QCoreApplication::processEvents();
        qint64 sentCharacters = 0;
        for (int line = 1; line <= Lines; ++line)
        {
            TServerMessages messages = TTestWorldFloods::floodChannelLine(NumberedChannels, line);
            const std::string& text =
                messages.front().GetExtension(protobuf::protocol::GameserverMessageTalk::extension).text();
            messages.push_back(makeSay(TTestWorldFloods::FloodSpeaker, 1, {101, 100, 7}, text));
            messages.push_back(makeBroadcast(TTestWorldFloods::FloodSpeaker, text));
            sentCharacters += qint64(messages.size() * text.size());
            scene.deliver(messages);
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        keptMegabytes = heapInUseMegabytes() - heapBefore;
        rssGrowth = residentMegabytes() - rssBefore;
        sentMegabytes = double(sentCharacters) * 2 / (1024.0 * 1024.0);
        characters = 0;
        entries = 0;
        for (const auto& pIdentifier : pStorage->chatChannelIdentifiers())
        {
            const auto pChannel = pStorage->findChatChannel(pIdentifier);
            characters += pChannel->characterCount();
            entries += pChannel->entryCount();
        }
    }
    State.counters["kept_chat_mb"] = keptMegabytes;
    State.counters["sent_text_mb"] = sentMegabytes;
    State.counters["vs_sent"] = keptMegabytes / std::max(sentMegabytes, 1e-6);
    State.counters["rss_growth_mb"] = rssGrowth;
    State.counters["channels"] = double(NumberedChannels + 2);
    State.counters["kept_lines"] = entries;
    State.counters["kept_characters"] = characters;
    State.SetLabel("goal: kept_chat_mb at most 150 over 50 channels");
}
BENCHMARK(BM_Flood_EveryChatChannelWithLongLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// A thousand creatures appear around the player, then the server removes each by its id. The
// removal burst (remove_ms) beside the appearing one (appear_ms); left_on_map must be 0.
void BM_Flood_ThousandCreaturesAppearAndLeaveById(benchmark::State& State)
{
    TMeadowSession scene;
    const auto map = scene.m_pSession->getWorldMapStorage();
    TClock::duration appear{};
    TClock::duration remove{};
    std::size_t left = 0;
    for (auto _ : State)
    {
        const auto start = TClock::now();
        scene.deliver(TTestWorldFloods::creaturesAround(scene.m_Player));
        QCoreApplication::processEvents();
        const auto appeared = TClock::now();
        scene.deliver(TTestWorldFloods::creaturesRemovedById());
        QCoreApplication::processEvents();
        const auto removed = TClock::now();
        appear += appeared - start;
        remove += removed - appeared;
        std::size_t leftThisRound = 0;
        for (const auto& pCreature : map->creaturesInCuboid(map->storedVolume()))
        {
            leftThisRound += pCreature->getID() >= TTestWorldFloods::FirstFloodCreatureId ? 1 : 0;
        }
        left = std::max(left, leftThisRound);
    }
    const double rounds = double(std::max<std::int64_t>(State.iterations(), 1));
    State.counters["appear_ms"] = milliseconds(appear) / rounds;
    State.counters["remove_ms"] = milliseconds(remove) / rounds;
    State.counters["left_on_map"] = double(left);
    State.SetLabel("1,000 creatures removed by their ids beside their appearing");
}
BENCHMARK(BM_Flood_ThousandCreaturesAppearAndLeaveById)->Unit(benchmark::kMillisecond);

// The container widgets of a session in a sidebar column of a shown window, as the game window
// holds them.
struct TContainerScene : TMeadowSession
{
    TContainerScene()
    {
        registerTheClientsDocuments(m_Engine);
        m_Window.resize(800, 600);
        m_pGameWindow = std::make_unique<QQuickItem>(m_Window.contentItem());
        m_pGameWindow->setSize(QSizeF(800, 600));
        m_pColumns = std::make_unique<QQuickItem>(m_pGameWindow.get());
        m_pColumns->setSize(QSizeF(800, 600));
        m_pSidebars = std::make_shared<gamewindow::TSidebarManager>(&m_Engine, m_pColumns.get(),
                                                                    static_cast<QQuickItem*>(nullptr));
        for (const auto& pSidebar : m_pSidebars->sidebars())
        {
            pSidebar->sidebarItem()->setSize(QSizeF(176, 600));
        }
        m_pContainers = std::make_unique<gamewindow::TContainerStorageController>(
            m_pSidebars, gamewindow::TSlotInteractionServices{}, m_pGameWindow.get());
        m_pContainers->setGameSession(m_pSession);
        m_Window.show();
    }

    ~TContainerScene()
    {
        m_pContainers.reset();
        m_pSidebars.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A turn of the event loop, and the deletions and layout it leaves for the next frame.
    void turn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Each read taken in a turn of its own.
    void deliverInTurns(std::initializer_list<std::reference_wrapper<const QByteArray>> Reads)
    {
        for (const QByteArray& Read : Reads)
        {
            deliverEncoded(Read);
            turn();
        }
    }

    // The messages as the server's bytes, so that a measurement holds only what the client does.
    QByteArray encoded(const TServerMessages& Messages) const
    {
        QByteArray bytes;
        for (const auto& message : Messages)
        {
            bytes += m_pEncoder->encode(message);
        }
        return bytes;
    }

    QQmlEngine m_Engine;
    QQuickWindow m_Window;
    std::unique_ptr<QQuickItem> m_pGameWindow;
    std::unique_ptr<QQuickItem> m_pColumns;
    std::shared_ptr<gamewindow::TSidebarManager> m_pSidebars;
    std::unique_ptr<gamewindow::TContainerStorageController> m_pContainers;
};

// The NPC trade window of such a session in the game window.
struct TTradeScene : TContainerScene
{
    TTradeScene() : m_Trade(m_pGameWindow.get(), &m_Engine)
    {
        m_Trade.widgetQuickItem()->setParentItem(m_pGameWindow.get());
        m_Trade.setGameSession(m_pSession);
    }
    ~TTradeScene() { m_Trade.setGameSession(nullptr); }

    gamewindow::TNPCTradeController m_Trade;
};

// Each round: a burst and the turn after it, timed on the wall clock and on the main thread's
// processor, then AfterBurst untimed, then the one refresh (or message, or cycle) the burst stands
// beside and its turn, timed; reported as burst_ms and burst_cpu_ms beside the single one under its
// own name, and their ratio vs_one.
template <class TBurst, class TAfterBurst, class TOne>
void measureBurstBesideOne(benchmark::State& State, TContainerScene& Scene, TBurst Burst,
                           TAfterBurst AfterBurst, TOne One, const char* pOneName)
{
    TClock::duration burst{};
    TClock::duration once{};
    double processor = 0;
    for (auto _ : State)
    {
        const auto start = TClock::now();
        const double processorStart = threadProcessorMilliseconds();
        Burst();
        Scene.turn();
        processor += threadProcessorMilliseconds() - processorStart;
        burst += TClock::now() - start;
        AfterBurst();
        const auto oneStart = TClock::now();
        One();
        Scene.turn();
        once += TClock::now() - oneStart;
    }
    reportBurst(State, burst, once, pOneName);
    State.counters["burst_cpu_ms"] = processor / double(std::max<std::int64_t>(State.iterations(), 1));
}

template <class TBurst, class TOne>
void measureBurstBesideOne(benchmark::State& State, TContainerScene& Scene, TBurst Burst, TOne One,
                           const char* pOneName)
{
    measureBurstBesideOne(
        State, Scene, Burst, [] {}, One, pOneName);
}

// Twenty containers of 255 objects open, with their widgets, and close again. open_ms is the burst
// until the widgets show; rss_growth_mb the memory the rounds after the first keep (the first
// round's rise, rss_first_round_mb, is what malloc keeps for the next burst).
void BM_Flood_TwentyFullContainersOpenAndClose(benchmark::State& State)
{
    TContainerScene scene;
    TClock::duration open{};
    double before = residentMegabytes();
    double afterFirst = 0;
    std::int64_t round = 0;
    for (auto _ : State)
    {
        const auto start = TClock::now();
        scene.deliver(TTestWorldFloods::fullContainers());
        scene.turn();
        open += TClock::now() - start;
        scene.deliver(TTestWorldFloods::containersClosed());
        scene.turn();
        if (++round == 1)
        {
            afterFirst = residentMegabytes();
        }
    }
    const double rounds = double(std::max<std::int64_t>(round, 1));
    State.counters["open_ms"] = milliseconds(open) / rounds;
    State.counters["rss_first_round_mb"] = afterFirst - before;
    State.counters["rss_growth_mb"] = residentMegabytes() - afterFirst;
    State.counters["widgets_left"] = double(scene.m_pContainers->numberOfContainerWidgets());
    State.SetLabel("20 containers of 255 objects opened and closed with their widgets");
}
BENCHMARK(BM_Flood_TwentyFullContainersOpenAndClose)->Unit(benchmark::kMillisecond)->Iterations(5);

// A container window for every container id, each with two objects, opened in one burst beside the
// player's backpack opened alone, then closed again. burst_ms is the burst until the window answers
// (the turn after it included), vs_one its ratio to the one container; rss_open_mb what the open
// windows hold, rss_left_mb what stays once they are closed; widgets and waiting what the column made
// of them.
void BM_Flood_EveryContainerIdOpenAndClose(benchmark::State& State)
{
    TContainerScene scene;
    TClock::duration burst{};
    TClock::duration once{};
    double opened = 0;
    double left = 0;
    double widgets = 0;
    double waiting = 0;
    for (auto _ : State)
    {
        // The flood's first container alone.
        TServerMessages one = TTestWorldFloods::manyContainers();
        one.resize(1);
        const auto oneStart = TClock::now();
        scene.deliver(one);
        scene.turn();
        once += TClock::now() - oneStart;
        scene.deliver(TTestWorldFloods::manyContainersClosed());
        scene.turn();

        const double before = residentMegabytes();
        const auto start = TClock::now();
        scene.deliver(TTestWorldFloods::manyContainers());
        scene.turn();
        burst += TClock::now() - start;
        opened = std::max(opened, residentMegabytes() - before);
        widgets = double(scene.m_pContainers->numberOfContainerWidgets());
        waiting = double(scene.m_pContainers->numberOfWaitingContainers());
        scene.deliver(TTestWorldFloods::manyContainersClosed());
        scene.turn();
        scene.turn();
        left = std::max(left, residentMegabytes() - before);
    }
    reportBurst(State, burst, once, "one_ms");
    State.counters["rss_open_mb"] = opened;
    State.counters["rss_left_mb"] = left;
    State.counters["widgets"] = widgets;
    State.counters["waiting"] = waiting;
    State.SetLabel("255 containers of two objects opened and closed beside one");
}
BENCHMARK(BM_Flood_EveryContainerIdOpenAndClose)->Unit(benchmark::kMillisecond)->Iterations(3);

// The trade windows of a session in its column, as the game window holds them, beside the battle
// list, the VIP list and the skills the player keeps open there.
struct TTradeWindowsScene : TContainerScene
{
    TTradeWindowsScene()
        : m_DragAndDrop(m_pGameWindow.get(), nullptr),
          m_Widgets(m_pSidebars, nullptr, m_pOptions, nullptr, m_pGameWindow.get())
    {
        m_Engine.rootContext()->setContextProperty(QStringLiteral("quelmDragAndDropController"),
                                                   &m_DragAndDrop);
        m_Widgets.setWidgetKind(gamewindow::EWidgetType::BattleList, gamewindow::battleListWidgetKind());
        m_Widgets.setWidgetKind(gamewindow::EWidgetType::Vip, gamewindow::vipWidgetKind());
        m_Widgets.setWidgetKind(gamewindow::EWidgetType::Skills, gamewindow::skillsWidgetKind());
        m_Widgets.setGameSession(m_pSession);
        for (const auto Type : {gamewindow::EWidgetType::BattleList, gamewindow::EWidgetType::Vip,
                                gamewindow::EWidgetType::Skills})
        {
            m_Widgets.handleGameAction(std::make_shared<input::TGameActionToggleWidget>(int(Type), 0));
            turn();
        }
    }
    ~TTradeWindowsScene()
    {
        m_Widgets.setGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Engine.rootContext()->setContextProperty(QStringLiteral("quelmDragAndDropController"), nullptr);
    }

    gamewindow::TDragAndDropController m_DragAndDrop;
    gamewindow::TSidebarWidgetsManager m_Widgets;
};

// Trades the server opens and closes again in one burst, with the battle list, the VIP list and the
// skills open: the first argument's kind (0 a player trade: both offers, then the close; 1 an NPC
// trade of three goods, then the close), as many times as the second says. burst_ms is the burst
// until the window answers again (its turn included) and burst_cpu_ms the main thread's processor
// time in it, beside one trade shown in its window and closed again (one_ms); rss_kept_mb is the resident
// memory the bursts leave once their turn is over, against where the first began (the goal: at most 50 MB for
// 1,000 trades, 150 MB for 3,000); documents the trade windows made in all the bursts (the goal: none).
// rss_before_mb and rss_after_mb are the figures it was taken from.
void BM_Flood_TradesOpenAndClose(benchmark::State& State)
{
    const bool Npc = State.range(0) == 1;
    const int Cycles = int(State.range(1));
    TTradeWindowsScene scene;
    const QByteArray burst =
        scene.encoded(Npc ? TTestWorldFloods::npcTradeCycles(Cycles) : TTestWorldFloods::tradeCycles(Cycles));
    TServerMessages oneTrade = Npc ? TTestWorldFloods::npcTradeCycles(1) : TTestWorldFloods::tradeCycles(1);
    const QByteArray oneClose = scene.encoded({oneTrade.back()});
    oneTrade.pop_back();
    const QByteArray oneOpen = scene.encoded(oneTrade);
    // One trade shown in its window and closed: the window's type is made once, and the column's
    // queue, as a first trade makes them.
    const auto showOne = [&] { scene.deliverInTurns({oneOpen, oneClose}); };
    showOne();
    const int builtBefore = scene.m_Widgets.tradeDocumentsBuilt();
    const double before = residentMegabytes();
    measureBurstBesideOne(
        State, scene, [&] { scene.deliverEncoded(burst); }, showOne, "one_ms");
    const double after = residentMegabytes();
    State.counters["rss_before_mb"] = before;
    State.counters["rss_after_mb"] = after;
    State.counters["rss_kept_mb"] = after - before;
    // Less the one window each round shows beside its burst.
    State.counters["documents"] =
        double(scene.m_Widgets.tradeDocumentsBuilt() - builtBefore) - double(State.iterations());
    State.counters["widgets_open"] =
        double(scene.m_Widgets.openWidget(gamewindow::EWidgetType::BattleList) != nullptr) +
        double(scene.m_Widgets.openWidget(gamewindow::EWidgetType::Vip) != nullptr) +
        double(scene.m_Widgets.openWidget(gamewindow::EWidgetType::Skills) != nullptr);
    State.SetLabel(QStringLiteral("%1 %2 trades opened and closed in one burst beside one")
                       .arg(Cycles)
                       .arg(Npc ? QStringLiteral("NPC") : QStringLiteral("player"))
                       .toStdString());
}
BENCHMARK(BM_Flood_TradesOpenAndClose)
    ->Args({0, 1000})
    ->Args({0, 3000})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The creature displays of a session over its map, in a shown window, as the map pane holds them.
struct TCreatureDisplayScene : TContainerScene
{
    TCreatureDisplayScene()
    {
        m_pMap = std::make_unique<QQuickItem>(m_pGameWindow.get());
        QQmlEngine::setContextForObject(m_pMap.get(), m_Engine.rootContext());
        m_pMap->setSize(QSizeF(480, 352));
        m_pDisplays = std::make_unique<worldmap::TCreatureHUDOverlayController>(m_pMap.get());
        m_pDisplays->setUp(m_pSession);
    }
    ~TCreatureDisplayScene() { m_pDisplays.reset(); }

    // A frame: the session's step, the displays refreshed, and the window drawn.
    void frame()
    {
        m_pClock->advanceMilliseconds(16);
        m_pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(2000));
        m_pDisplays->refreshCreatureHUDs();
        turn();
        // A display whose document was still being made takes its record now.
        m_pDisplays->refreshCreatureHUDs();
        benchmark::DoNotOptimize(m_Window.grabWindow());
    }

    std::unique_ptr<QQuickItem> m_pMap;
    std::unique_ptr<worldmap::TCreatureHUDOverlayController> m_pDisplays;
};

// The world's name flood: ten players named with 60,000 characters appear beside the player, their
// names drawn over the map, and the server removes each by its id; beside it, the same ten with the
// short names a server gives. appear_ms and remove_ms run from the burst to the window drawn again
// (the goal: the window answers within 2 s); kept_mb is what the allocator holds while they stand
// (the goal: a few MB), vs_short_names its ratio to the short names'; rss_growth_mb the resident
// memory's rise over the rounds after the first (near 0: removing them gives it back).
void BM_Flood_TenLongNamedCreaturesAppearAndLeaveById(benchmark::State& State)
{
    TCreatureDisplayScene scene;
    scene.frame();
    const TServerMessages named = TTestWorldFloods::longNamedCreatures(scene.m_Player);
    TServerMessages shortNamed = named;
    for (auto& envelope : shortNamed)
    {
        auto* pCreature =
            envelope.MutableExtension(protobuf::protocol::GameserverMessageCreateOnMap::extension)
                ->mutable_appearance_instance()
                ->MutableExtension(protobuf::protocol::CreatureData::extension);
        pCreature->set_name(pCreature->name().substr(0, pCreature->name().find(" and")));
    }
    const TServerMessages removed = TTestWorldFloods::longNamedCreaturesRemovedById();
    struct TFigures
    {
        double kept = 0;
        std::size_t displays = 0;
        TClock::duration appear{};
        TClock::duration remove{};
    };
    // One appearing and leaving: the heap held and the displays shown while they stand, and the
    // time to each drawn window.
    const auto round = [&scene, &removed](const TServerMessages& Appearing, TFigures& Figures)
    {
        const double before = heapInUseMegabytes();
        const auto start = TClock::now();
        scene.deliver(Appearing);
        scene.frame();
        const auto appeared = TClock::now();
        Figures.kept = std::max(Figures.kept, heapInUseMegabytes() - before);
        Figures.displays = std::max(Figures.displays, scene.m_pDisplays->controllers().size());
        scene.deliver(removed);
        scene.frame();
        Figures.appear += appeared - start;
        Figures.remove += TClock::now() - appeared;
    };
    TFigures longNames;
    TFigures shortNames;
    double afterFirst = 0;
    std::int64_t rounds = 0;
    for (auto _ : State)
    {
        round(shortNamed, shortNames);
        round(named, longNames);
        if (++rounds == 1)
        {
            afterFirst = residentMegabytes();
        }
    }
    const double count = double(std::max<std::int64_t>(rounds, 1));
    State.counters["appear_ms"] = milliseconds(longNames.appear) / count;
    State.counters["remove_ms"] = milliseconds(longNames.remove) / count;
    State.counters["short_appear_ms"] = milliseconds(shortNames.appear) / count;
    State.counters["kept_mb"] = longNames.kept;
    State.counters["short_kept_mb"] = shortNames.kept;
    State.counters["vs_short_names"] = longNames.kept / std::max(shortNames.kept, 1e-6);
    State.counters["rss_growth_mb"] = residentMegabytes() - afterFirst;
    State.counters["displays_shown"] = double(longNames.displays);
    State.counters["displays_left"] = double(scene.m_pDisplays->controllers().size());
    State.SetLabel("10 players named with 60,000 characters drawn and removed by id, beside short names");
}
BENCHMARK(BM_Flood_TenLongNamedCreaturesAppearAndLeaveById)->Unit(benchmark::kMillisecond)->Iterations(5);

container::TContainerID firstFloodContainer()
{
    return container::TContainerID(TTestWorldFloods::FirstFloodContainerId);
}

// A change of the first slot of a full container of 255 slots.
protobuf::protocol::GameserverMessage slotChange(int Count)
{
    protobuf::protocol::GameserverMessage envelope;
    envelope.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_CHANGE_IN_CONTAINER);
    auto* pChange =
        envelope.MutableExtension(protobuf::protocol::GameserverMessageChangeInContainer::extension);
    pChange->set_container_id(firstFloodContainer());
    pChange->set_slot(0);
    *pChange->mutable_appearance_instance() =
        makeCumulativeObject(assetgenerator::object::Coins, static_cast<std::uint8_t>(Count % 100 + 1));
    return envelope;
}

// 1,000 changes of one full container's slots in one burst, and its widget's refresh (burst_ms),
// beside one change with its refresh (one_change_ms) in the same scene.
void BM_Flood_ThousandChangesOfOneContainer(benchmark::State& State)
{
    TContainerScene scene;
    TServerMessages open = TTestWorldFloods::fullContainers();
    open.resize(1);
    scene.deliver(open);
    scene.turn();
    TServerMessages burst;
    for (int change = 0; change < 1000; ++change)
    {
        burst.push_back(slotChange(change));
    }
    TClock::duration many{};
    TClock::duration one{};
    int round = 0;
    for (auto _ : State)
    {
        const auto start = TClock::now();
        scene.deliver({slotChange(++round)});
        scene.turn();
        const auto single = TClock::now();
        scene.deliver(burst);
        scene.turn();
        one += single - start;
        many += TClock::now() - single;
    }
    reportBurst(State, many, one, "one_change_ms");
    State.SetLabel("1,000 changes of a 255-slot container beside one");
}
BENCHMARK(BM_Flood_ThousandChangesOfOneContainer)->Unit(benchmark::kMillisecond);

// A VIP list of 1,000 entries arriving entry by entry in one burst (burst_ms), beside the rows of
// the same list built once (one_rebuild_ms).
void BM_Flood_ThousandVipEntries(benchmark::State& State)
{
    const auto entry = [](quint32 Id)
    {
        creatures::TVipData Vip;
        Vip.id = Id;
        Vip.name = QStringLiteral("friend %1").arg(Id);
        return Vip;
    };
    TClock::duration burst{};
    TClock::duration once{};
    for (auto _ : State)
    {
        auto pStorage = std::make_shared<creatures::TVipStorage>();
        gamewindow::TVipWidgetDataModel model;
        model.setVipStorage(pStorage);
        const auto start = TClock::now();
        for (quint32 id = 1; id <= 1000; ++id)
        {
            pStorage->addOrUpdateVipData(entry(id));
        }
        QCoreApplication::processEvents();
        const auto arrived = TClock::now();
        gamewindow::TVipWidgetDataModel rebuilt;
        rebuilt.setVipStorage(pStorage);
        once += TClock::now() - arrived;
        burst += arrived - start;
        benchmark::DoNotOptimize(model.rowCount());
    }
    reportBurst(State, burst, once, "one_rebuild_ms");
    State.SetLabel("1,000 VIP entries in one burst beside one rebuild of their rows");
}
BENCHMARK(BM_Flood_ThousandVipEntries)->Unit(benchmark::kMillisecond);

// A trader's 5,000 goods shown while a fight brings 1,000 player data messages (hit points) in one
// burst (burst_ms), beside listing the goods once (one_listing_ms): the list stays as it is.
void BM_Flood_PlayerDataWithATradersGoodsShown(benchmark::State& State)
{
    TTradeScene scene;
    gamewindow::TNPCTradeController& trade = scene.m_Trade;
    protobuf::protocol::GameserverMessage offer;
    offer.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
    auto* pOffer = offer.MutableExtension(protobuf::protocol::GameserverMessageNPCOffer::extension);
    pOffer->set_npc_name("Tom");
    for (int good = 0; good < 5000; ++good)
    {
        protobuf::protocol::NPCOffer* pGood = pOffer->add_offers();
        *pGood->mutable_object() = makeObject(assetgenerator::object::Ring);
        pGood->set_name("ring " + std::to_string(good));
        pGood->set_buy_price(50 + std::uint32_t(good));
        pGood->set_sell_price(20);
    }
    scene.deliver({offer});
    scene.turn();
    TServerMessages fight;
    for (int message = 0; message < 1000; ++message)
    {
        TTestPlayer hurt = scene.m_Player;
        hurt.hitPoints = std::uint32_t(50 + message % 100);
        fight.push_back(makePlayerDataCurrent(hurt));
    }
    measureBurstBesideOne(
        State, scene, [&] { scene.deliver(fight); }, [&] { scene.deliver({offer}); }, "one_listing_ms");
    State.counters["goods"] = double(trade.traderInventory().size());
    State.SetLabel("1,000 player data messages with 5,000 goods listed beside one listing");
}
BENCHMARK(BM_Flood_PlayerDataWithATradersGoodsShown)->Unit(benchmark::kMillisecond);

// 100 dialogs of the server's own in one burst, each replacing the one before (burst_ms), beside one
// such dialog (one_dialog_ms): the player sees the last one, and the window answers at once.
void BM_Flood_HundredServerDialogs(benchmark::State& State)
{
    TContainerScene scene;
    const auto pStack = std::make_shared<gamewindow::TDialogStackController>(
        std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr));
    gamewindow::TDialogControllerBase::setDialogStack(pStack);
    {
        gamewindow::TServerModalDialogController dialogs(&scene.m_Engine, scene.m_Window.contentItem());
        dialogs.setGameSession(scene.m_pSession);
        const auto pHandler = scene.m_pSession->getServerModalDialogProtocolMessageHandler();
        game::TServerModalDialogData data;
        data.title = QStringLiteral("A question");
        data.text = QStringLiteral("Which way?");
        data.buttons = {{1, QStringLiteral("North")}, {2, QStringLiteral("South")}};
        data.choices = {{1, QStringLiteral("Over the hill")}, {2, QStringLiteral("Along the river")}};
        TClock::duration burst{};
        TClock::duration one{};
        for (auto _ : State)
        {
            const auto start = TClock::now();
            data.dialogID = 1;
            emit pHandler->openModalDialog(data);
            scene.turn();
            const auto shown = TClock::now();
            for (quint32 dialog = 2; dialog <= 101; ++dialog)
            {
                data.dialogID = dialog;
                emit pHandler->openModalDialog(data);
            }
            scene.turn();
            one += shown - start;
            burst += TClock::now() - shown;
        }
        reportBurst(State, burst, one, "one_dialog_ms");
        State.SetLabel("100 server dialogs in one burst beside one");
        dialogs.setGameSession(nullptr);
        dialogs.closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gamewindow::TDialogControllerBase::setDialogStack(nullptr);
}
BENCHMARK(BM_Flood_HundredServerDialogs)->Unit(benchmark::kMillisecond);

// The dialog stack the market's dialog joins, for the life of a benchmark.
struct TInstalledBenchDialogStack
{
    TInstalledBenchDialogStack()
    {
        gamewindow::TDialogControllerBase::setDialogStack(
            std::make_shared<gamewindow::TDialogStackController>(
                std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)));
    }
    ~TInstalledBenchDialogStack() { gamewindow::TDialogControllerBase::setDialogStack(nullptr); }
};

// The market flood: the market opens, then a hundred lists of each kind (the ring's offers adding
// up to the list's bound, the own offers, the history) in one burst (burst_ms), beside the shown
// lists built once (one_build_ms). shown_rows counts the rows the dialog shows afterwards.
void BM_Flood_MarketLists(benchmark::State& State)
{
    TContainerScene scene;
    TInstalledBenchDialogStack stack;
    {
        market::TMarketController market(&scene.m_Engine, scene.m_Window.contentItem());
        market.connectToGameSession(scene.m_pSession);
        const auto pStorage = scene.m_pSession->getMarketStorage();
        const QByteArray burst = scene.encoded(TTestWorldFloods::marketLists());
        // The dialog opens once, before the measurement.
        scene.deliverEncoded(burst);
        scene.turn();
        measureBurstBesideOne(
            State, scene, [&] { scene.deliverEncoded(burst); },
            [&]
            {
                // Each list taken anew, in place of the one shown.
                const market::TMarketOfferList offers = pStorage->marketOffers();
                const market::TMarketOfferList history = pStorage->marketHistory();
                const market::TMarketOfferList own = pStorage->marketOwnOffers();
                pStorage->setMarketOffers(0xFFFF, offers);
                pStorage->setMarketHistory(history);
                pStorage->setMarketOwnOffers(own);
                scene.turn();
            },
            "one_build_ms");
        int rows = 0;
        for (const char* pModel : {"buyOffersModel", "sellOffersModel", "historicBuyOffersModel",
                                   "historicSellOffersModel", "ownBuyOffersModel", "ownSellOffersModel"})
        {
            const QVariant shown =
                market.dialogQuickItem() != nullptr ? market.dialogQuickItem()->property(pModel) : QVariant();
            rows += test::documentRows(shown).size();
        }
        State.counters["shown_rows"] = rows;
        State.SetLabel("the market flood's 300 offer lists in one burst beside the shown ones built once");
        market.connectToGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_Flood_MarketLists)->Unit(benchmark::kMillisecond);

// The shrine's and the market's dialogs over a scene's session.
struct TShrineAndMarket
{
    explicit TShrineAndMarket(TContainerScene& Scene)
        : shrine(std::make_shared<appearances::TAppearanceInstanceFactory>(generatedAppearancesManager()),
                 Scene.m_pOptions, &Scene.m_Engine, Scene.m_Window.contentItem()),
          market(&Scene.m_Engine, Scene.m_Window.contentItem())
    {
        shrine.connectToGameSession(Scene.m_pSession);
        market.connectToGameSession(Scene.m_pSession);
    }
    ~TShrineAndMarket()
    {
        market.connectToGameSession(nullptr);
        shrine.connectToGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    gamewindow::TImbuingDialogController shrine;
    market::TMarketController market;
};

// The server's dialogs that it opens and closes by its messages, each the kind's burst of Cycles
// openings and closings.
struct TServerDialogKind
{
    const char* name;
    TServerMessages (*opening)();
    TServerMessages (*closing)();
};

TServerMessages shrineOpened()
{
    protobuf::protocol::GameserverMessage envelope;
    auto* pRefresh = test::typedServerMessage<protobuf::protocol::GameserverMessageImbuingDialogRefresh>(
        envelope, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_IMBUING_DIALOG_REFRESH);
    pRefresh->set_item_type(assetgenerator::object::Ring);
    pRefresh->add_slots();
    auto* pImbuement = pRefresh->add_imbuements();
    pImbuement->set_id(1);
    pImbuement->set_name("Void");
    pImbuement->set_group("Mana");
    pImbuement->set_success_rate(50);
    auto* pStock = pRefresh->add_astral_sources();
    pStock->set_type_id(assetgenerator::object::Crystal);
    pStock->set_amount(5);
    return {envelope};
}

TServerMessages shrineClosed()
{
    protobuf::protocol::GameserverMessage envelope;
    test::typedServerMessage<protobuf::protocol::GameserverMessageCloseImbuingDialog>(
        envelope, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_CLOSE_IMBUING_DIALOG);
    return {envelope};
}

TServerMessages marketEntered()
{
    TServerMessages messages = TTestWorldFloods::marketLists();
    messages.resize(1);
    return messages;
}

TServerMessages marketLeft()
{
    protobuf::protocol::GameserverMessage envelope;
    test::typedServerMessage<protobuf::protocol::GameserverMessageMarketLeave>(
        envelope, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_MARKET_LEAVE);
    return {envelope};
}

// The server opens and closes the shrine (argument 0) or the market (1) a thousand times in one
// burst. burst_ms is the burst until the window answers again (its turn included) and burst_cpu_ms
// the main thread's processor time in it, beside the dialog shown once and closed again (one_ms);
// rss_kept_mb the resident memory the bursts leave once their turn is over (the goal: a few MB);
// items_made what the bursts added to the window's items (the goal: none, no dialog made).
void BM_Flood_ServerDialogsOpenAndClose(benchmark::State& State)
{
    static constexpr TServerDialogKind Kinds[] = {{"shrines", &shrineOpened, &shrineClosed},
                                                  {"markets", &marketEntered, &marketLeft}};
    const TServerDialogKind& Kind = Kinds[State.range(0)];
    constexpr int Cycles = 1000;
    TContainerScene scene;
    TInstalledBenchDialogStack stack;
    {
        const TShrineAndMarket dialogs(scene);
        int itemsMade = 0;
        QObject::connect(scene.m_Window.contentItem(), &QQuickItem::childrenChanged, &scene.m_Engine,
                         [&itemsMade] { ++itemsMade; });
        TServerMessages cycles;
        for (int cycle = 0; cycle < Cycles; ++cycle)
        {
            for (auto pPart : {Kind.opening, Kind.closing})
            {
                const TServerMessages Part = pPart();
                cycles.insert(cycles.end(), Part.begin(), Part.end());
            }
        }
        const QByteArray burst = scene.encoded(cycles);
        const QByteArray opening = scene.encoded(Kind.opening());
        const QByteArray closing = scene.encoded(Kind.closing());
        const auto showOne = [&] { scene.deliverInTurns({opening, closing}); };
        showOne();
        const double before = residentMegabytes();
        int made = 0;
        int burstStart = 0;
        measureBurstBesideOne(
            State, scene,
            [&]
            {
                burstStart = itemsMade;
                scene.deliverEncoded(burst);
            },
            [&] { made += itemsMade - burstStart; }, showOne, "one_ms");
        State.counters["rss_kept_mb"] = residentMegabytes() - before;
        State.counters["items_made"] = double(made);
        State.SetLabel(std::to_string(Cycles) + " " + Kind.name +
                       " opened and closed in one burst beside one");
    }
}
BENCHMARK(BM_Flood_ServerDialogsOpenAndClose)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The server's message dialogs in a burst, each message in a frame of its own and all read at once,
// with the battle list, the VIP list and the skills open beside them: the first argument's kind (0 a
// thousand deaths, 1 a thousand deaths each followed by the world's entry, 2 a thousand of the prey's
// message dialogs, each with a text of its own). Each round the burst shows its dialog, which the
// player then answers. burst_ms is the burst until the window answers again (its turn included) and
// burst_cpu_ms the main thread's processor time in it, beside one such message shown and answered
// (one_ms); items_made is what a burst adds to the window's items beside one message's (one_items:
// a burst builds one dialog, as one message does); rss_kept_mb is the resident memory the bursts
// leave once their dialogs are answered (the goal: at most 50 MB), against rss_before_mb.
void BM_Flood_ServerMessageDialogs(benchmark::State& State)
{
    const int Kind = int(State.range(0));
    TTradeWindowsScene scene;
    TInstalledBenchDialogStack stack;
    {
        gamewindow::TDeathDialogController death(&scene.m_Engine, scene.m_Window.contentItem());
        death.setGameSession(scene.m_pSession);
        gamewindow::TPreyDialogController prey(scene.m_pOptions, &scene.m_Engine,
                                               scene.m_Window.contentItem());
        prey.connectToGameSession(scene.m_pSession);
        const TServerMessages messages =
            Kind == 2 ? TTestWorldFloods::messageDialogs() : TTestWorldFloods::deaths(Kind == 1);
        const QByteArray burst = scene.encoded(messages);
        // One death with its entry, one death, one message.
        const QByteArray one =
            scene.encoded(TServerMessages(messages.end() - (Kind == 1 ? 2 : 1), messages.end()));
        gamewindow::TMessageDialogController& dialog =
            Kind == 2 ? static_cast<gamewindow::TMessageDialogController&>(prey.infoDialog()) : death;
        int itemsMade = 0;
        QObject::connect(scene.m_Window.contentItem(), &QQuickItem::childrenChanged, &scene.m_Engine,
                         [&itemsMade] { ++itemsMade; });
        // The player's answer: Escape after a death (the way out that asks the server nothing),
        // Return after a message.
        const auto answer = [&]
        {
            if (Kind == 2)
            {
                dialog.onDialogReturnKeyPressed();
            }
            else
            {
                dialog.onDialogEscapeKeyPressed();
            }
            scene.turn();
        };
        scene.deliverEncoded(one);
        scene.turn();
        answer();
        const double before = residentMegabytes();
        int burstItems = 0;
        int oneItems = 0;
        int burstStart = 0;
        measureBurstBesideOne(
            State, scene,
            [&]
            {
                burstStart = itemsMade;
                scene.deliverEncoded(burst);
            },
            [&]
            {
                burstItems += itemsMade - burstStart;
                answer();
            },
            [&]
            {
                const int oneStart = itemsMade;
                scene.deliverEncoded(one);
                scene.turn();
                oneItems += itemsMade - oneStart;
                answer();
            },
            "one_ms");
        const double after = residentMegabytes();
        const double rounds = double(std::max<std::int64_t>(State.iterations(), 1));
        State.counters["items_made"] = double(burstItems) / rounds;
        State.counters["one_items"] = double(oneItems) / rounds;
        State.counters["rss_before_mb"] = before;
        State.counters["rss_kept_mb"] = after - before;
        State.counters["dialog_left"] = double(dialog.dialogQuickItem() != nullptr);
        static constexpr const char* Names[] = {"deaths", "deaths each with the world's entry",
                                                "message dialogs"};
        State.SetLabel(std::to_string(TTestWorldFloods::DialogFloodCount) + " " + Names[Kind] +
                       " in one burst beside one");
        prey.connectToGameSession(nullptr);
        death.setGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_Flood_ServerMessageDialogs)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The trader flood: a hundred offers of a thousand goods each, each replacing the one before, in
// one burst (burst_ms), beside the last offer alone (one_offer_ms).
void BM_Flood_NpcOffers(benchmark::State& State)
{
    TTradeScene scene;
    gamewindow::TNPCTradeController& trade = scene.m_Trade;
    const TServerMessages offers = TTestWorldFloods::npcOffers();
    const QByteArray burst = scene.encoded(offers);
    const QByteArray last = scene.encoded({offers.back()});
    measureBurstBesideOne(
        State, scene, [&] { scene.deliverEncoded(burst); }, [&] { scene.deliverEncoded(last); },
        "one_offer_ms");
    State.counters["goods"] = double(trade.traderInventory().size());
    State.SetLabel("100 offers of 1,000 goods in one burst beside one");
}
BENCHMARK(BM_Flood_NpcOffers)->Unit(benchmark::kMillisecond);

// The frames the scene's window draws, told to the windows' refresh gates as the client tells them.
struct TDrawnWindowFrames
{
    TDrawnWindowFrames(QQuickWindow& Window, QQmlEngine& Engine)
        : m_pFrames(::shared::TDrawnFrames::of(&Engine))
    {
        m_Connection = QObject::connect(&Window, &QQuickWindow::afterAnimating, m_pFrames,
                                        [this, &Window]
                                        {
                                            m_pFrames->setDrawing(Window.isExposed());
                                            m_pFrames->frameStarting();
                                        });
        m_pFrames->setDrawing(Window.isExposed());
    }
    ~TDrawnWindowFrames()
    {
        QObject::disconnect(m_Connection);
        m_pFrames->setDrawing(false);
    }

    ::shared::TDrawnFrames* m_pFrames;
    QMetaObject::Connection m_Connection;
};

// The resident memory a benchmark's bursts keep, from the figure taken before them with what malloc
// held for reuse given back; rss_kept_mb against rss_before_mb.
struct TKeptMemory
{
    TKeptMemory()
    {
        malloc_trim(0);
        before = residentMegabytes();
    }

    void report(benchmark::State& State) const
    {
        malloc_trim(0);
        State.counters["rss_before_mb"] = before;
        State.counters["rss_kept_mb"] = residentMegabytes() - before;
    }

    double before = 0;
};

// The bursts of changes to windows that are open (the test world's refresh floods), with the battle
// list, the VIP list and the skills open: the argument's kind (0 a thousand shrine refreshes in one
// read, 1 the same a read each, 2 the market open with a thousand browse answers a read each, 3 a
// thousand each of a trade, an NPC trade, the shrine, the market and a container alternating a read
// each, 4 a thousand rounds of those and the other kinds the world refreshes). Each read is taken in
// a turn of its own, as fast as a client may read them, while the window draws what it can.
// burst_ms is the burst until the window answers again (its turn included; the goal: within 1 s for
// the shrine, 2 s for the rest) and burst_cpu_ms the main thread's processor time in it, beside the
// windows opened and shown once (one_ms); objects_built what the burst made on the main thread
// beside one_objects, what one change of each window made; rss_open_mb the resident memory's rise
// with the windows still open and rss_kept_mb once the world closed them and the memory settled,
// against rss_before_mb (the goal: at most 50 MB); frames_drawn the frames the window drew in the
// burst and reads_cpu_ms the processor time of handling the reads alone.
void BM_Refresh_OpenWindows(benchmark::State& State)
{
    using T = testworld::TTestWorldRefreshFloods;
    static constexpr const char* Names[] = {
        "a thousand shrine refreshes in one read", "a thousand shrine refreshes a read each",
        "the market with a thousand browse answers a read each",
        "a thousand changes of five trade windows alternating a read each",
        "a thousand rounds of every window kind a read each"};
    const int Kind = int(State.range(0));
    TTradeWindowsScene scene;
    TInstalledBenchDialogStack stack;
    TDrawnWindowFrames drawn(scene.m_Window, scene.m_Engine);
    if (Kind == 4)
    {
        // The flood of every kind refreshes the prey and unjustified points widgets as well.
        scene.m_Widgets.setWidgetKind(gamewindow::EWidgetType::Prey, gamewindow::preyWidgetKind());
        scene.m_Widgets.setWidgetKind(gamewindow::EWidgetType::UnjustifiedPoints,
                                      gamewindow::unjustifiedPointsWidgetKind());
        for (const auto Type : {gamewindow::EWidgetType::Prey, gamewindow::EWidgetType::UnjustifiedPoints})
        {
            scene.m_Widgets.handleGameAction(std::make_shared<input::TGameActionToggleWidget>(int(Type), 0));
            scene.turn();
        }
    }
    {
        const TShrineAndMarket dialogs(scene);
        using TFrames = T::TFrames;
        static constexpr TFrames (*Floods[])() = {&T::shrineRefreshesInOneFrame,
                                                  &T::shrineRefreshesAFrameEach, &T::marketBrowseAnswers,
                                                  &T::tradeWindowsAlternating, &T::allWindowKindsAlternating};
        TFrames frames = Floods[Kind]();
        std::vector<QByteArray> reads;
        for (const TServerMessages& frame : frames)
        {
            reads.push_back(scene.encoded(frame));
        }
        const QByteArray opening = reads.front();
        const QByteArray closing = reads.back();
        reads.erase(reads.begin());
        reads.pop_back();
        // One change of every window the flood refreshes, in one read: a round of the mixes, which
        // send RefreshCount rounds a message a read.
        const std::size_t kindsOfRound = Kind < 3 ? 1 : (frames.size() - 2) / T::RefreshCount;
        TServerMessages everyOnce;
        for (std::size_t index = 1; index + 1 < frames.size() && everyOnce.size() < kindsOfRound; ++index)
        {
            everyOnce.insert(everyOnce.end(), frames[index].begin(), frames[index].end());
        }
        everyOnce.resize(std::min(everyOnce.size(), kindsOfRound));
        const QByteArray oneChange = scene.encoded(everyOnce);
        const auto close = [&]
        {
            scene.deliverEncoded(closing);
            scene.turn();
            // Whatever dialog a flood left, the player answers.
            for (int answer = 0; answer < 10 && gamewindow::TDialogControllerBase::isAnyDialogOpen();
                 ++answer)
            {
                const auto& dialogs = gamewindow::TDialogControllerBase::dialogStack()->dialogs();
                dialogs.back()->closeDialog();
                scene.turn();
            }
        };
        scene.deliverInTurns({opening, oneChange});
        close();
        const TKeptMemory memory;
        double open = 0;
        std::int64_t built = 0;
        std::int64_t oneBuilt = 0;
        std::uint64_t framesDrawn = 0;
        double readsMs = 0;
        measureBurstBesideOne(
            State, scene,
            [&]
            {
                scene.deliverEncoded(opening);
                scene.turn();
                const test::TObjectsBuilt objects;
                const std::uint64_t firstFrame = drawn.m_pFrames->frameNumber();
                for (const QByteArray& read : reads)
                {
                    const double readStart = threadProcessorMilliseconds();
                    scene.deliverEncoded(read);
                    readsMs += threadProcessorMilliseconds() - readStart;
                    QCoreApplication::processEvents();
                }
                scene.turn();
                built += objects.count();
                framesDrawn += drawn.m_pFrames->frameNumber() - firstFrame;
            },
            [&]
            {
                open = std::max(open, residentMegabytes() - memory.before);
                close();
            },
            [&]
            {
                scene.deliverEncoded(opening);
                scene.turn();
                const test::TObjectsBuilt objects;
                scene.deliverEncoded(oneChange);
                scene.turn();
                oneBuilt += objects.count();
                close();
            },
            "one_ms");
        memory.report(State);
        const double rounds = double(std::max<std::int64_t>(State.iterations(), 1));
        State.counters["rss_open_mb"] = open;
        State.counters["objects_built"] = double(built) / rounds;
        State.counters["one_objects"] = double(oneBuilt) / rounds;
        State.counters["frames_drawn"] = double(framesDrawn) / rounds;
        State.counters["reads_cpu_ms"] = readsMs / rounds;
        State.SetLabel(Names[Kind]);
    }
}
BENCHMARK(BM_Refresh_OpenWindows)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

// The server's premium feature lists, a thousand in one read, while the premium panel shows its list in
// the game window: each list of its own, the last one listed. burst_ms is the burst until the window
// answers again (its turn included) and burst_cpu_ms the main thread's processor time in it (the goal:
// within 2 s), beside one list (one_ms); lists_shown the times the panel told its document of a new
// list in a burst (the goal: 1); rss_kept_mb what the bursts keep (the goal: at most 50 MB).
void BM_Refresh_PremiumTriggersInOneRead(benchmark::State& State)
{
    constexpr int Lists = 1000;
    constexpr std::uint32_t Triggers = protobuf::protocol::PREMIUM_TRIGGER_ARENA + 1;
    // The gates are told of no frame: the panel lists the burst at the turn after the read, inside the
    // measured time, rather than at a frame that may come after it.
    TContainerScene scene;
    gamewindow::TPremiumPanelController panel(scene.m_pOptions);
    const std::unique_ptr<QQuickItem> pItem(
        qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/PremiumPanel.qml")), &scene.m_Engine,
                                     scene.m_pGameWindow.get(), nullptr));
    panel.setPanelQuickItem(pItem.get());
    panel.setGameSession(scene.m_pSession);
    panel.maximizePanel();
    int listsShown = 0;
    QObject::connect(&panel, &gamewindow::TPremiumPanelController::premiumMessagesChanged, &panel,
                     [&listsShown] { ++listsShown; });
    // List number L: every feature but the L-th (counted round), so that two lists in turn differ.
    const auto list = [](int Number)
    {
        std::vector<std::uint32_t> features;
        for (std::uint32_t feature = 1; feature < Triggers; ++feature)
        {
            features.push_back((std::uint32_t(Number) + feature) % Triggers);
        }
        return makePremiumTrigger(features);
    };
    TServerMessages lists;
    for (int number = 0; number < Lists; ++number)
    {
        lists.push_back(list(number));
    }
    const QByteArray burst = scene.encoded(lists);
    const QByteArray first = scene.encoded({list(Lists)});
    const QByteArray second = scene.encoded({list(Lists + 1)});
    scene.deliverInTurns({first});
    const TKeptMemory memory;
    int burstLists = 0;
    int round = 0;
    measureBurstBesideOne(
        State, scene,
        [&]
        {
            listsShown = 0;
            scene.deliverEncoded(burst);
        },
        [&] { burstLists += listsShown; },
        // A list of its own after each burst, so that the next burst's last list is news again.
        [&] { scene.deliverEncoded(++round % 2 == 0 ? first : second); }, "one_ms");
    memory.report(State);
    State.counters["lists_shown"] =
        double(burstLists) / double(std::max<std::int64_t>(State.iterations(), 1));
    State.counters["listed"] = double(panel.premiumMessages().size());
    State.SetLabel("1,000 premium feature lists in one read beside one, the panel's list shown");
    panel.setGameSession(nullptr);
    panel.releasePanelQuickItem();
}
BENCHMARK(BM_Refresh_PremiumTriggersInOneRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// The VIP list open and shown in the column with the most entries a list keeps, and two hundred thousand
// changes of their states in one read: each entry two hundred times, offline and online in turn, the
// last online. burst_ms is the burst until the window answers again (its turn included) and
// burst_cpu_ms the main thread's processor time in it (the goal: within 2 s), beside one entry's change
// (one_ms); row_changes what the burst told the view of its rows (the goal: a few per entry, not one per
// change); rss_burst_mb the resident memory's rise right after a burst and rss_kept_mb what the bursts
// keep (the goal: at most 50 MB).
void BM_Refresh_VipStatesInOneRead(benchmark::State& State)
{
    constexpr std::uint32_t Entries = creatures::TVipStorage::MaximumVipEntries;
    constexpr std::uint32_t Changes = 200000;
    constexpr std::uint32_t FirstId = 0x63000000;
    // The gates are told of no frame: the rows take the burst at the turn after the read, inside the
    // measured time, rather than at a frame that may come after it.
    TTradeWindowsScene scene;
    TServerMessages listed;
    for (std::uint32_t entry = 0; entry < Entries; ++entry)
    {
        TTestVip vip;
        vip.id = FirstId + entry;
        vip.name = "Friend " + std::to_string(entry);
        listed.push_back(makeVipEntry(vip));
    }
    const QByteArray list = scene.encoded(listed);
    scene.deliverInTurns({list});
    QByteArray burst;
    {
        TServerMessages changes;
        changes.reserve(Changes);
        for (std::uint32_t change = 0; change < Changes; ++change)
        {
            // Entry by entry in turn; each entry's last change is odd, online.
            changes.push_back(makeVipState(FirstId + change % Entries, change / Entries % 2));
        }
        burst = scene.encoded(changes);
    }
    auto* pList = static_cast<gamewindow::TVipWidgetController*>(
        scene.m_Widgets.openWidget(gamewindow::EWidgetType::Vip));
    int rowChanges = 0;
    QObject::connect(&pList->model(), &QAbstractItemModel::dataChanged, &scene.m_Engine,
                     [&rowChanges] { ++rowChanges; });
    const QByteArray goOffline = scene.encoded({makeVipState(FirstId, 0)});
    const QByteArray goOnline = scene.encoded({makeVipState(FirstId, 1)});
    const TKeptMemory memory;
    double burstMemory = 0;
    int burstRowChanges = 0;
    int round = 0;
    measureBurstBesideOne(
        State, scene,
        [&]
        {
            rowChanges = 0;
            scene.deliverEncoded(burst);
        },
        [&]
        {
            burstRowChanges += rowChanges;
            burstMemory = std::max(burstMemory, residentMegabytes() - memory.before);
        },
        // The first entry offline and online in turn, a change each round.
        [&] { scene.deliverEncoded(++round % 2 == 0 ? goOnline : goOffline); }, "one_ms");
    memory.report(State);
    State.counters["rss_burst_mb"] = burstMemory;
    State.counters["row_changes"] =
        double(burstRowChanges) / double(std::max<std::int64_t>(State.iterations(), 1));
    State.counters["rows"] = double(pList->model().rowCount());
    State.SetLabel("200,000 state changes of 1,000 VIP entries in one read beside one, the list shown");
}
BENCHMARK(BM_Refresh_VipStatesInOneRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// A player's first market burst, the test world's "flood market": the market opens and three hundred
// lists come in one read. rss_peak_mb is the resident memory's rise while the market is open (read
// as the burst's turn ends and after each turn until it settles), rss_kept_mb once it has left.
void BM_Refresh_FirstMarketBurst(benchmark::State& State)
{
    for (auto _ : State)
    {
        TContainerScene scene;
        TInstalledBenchDialogStack stack;
        TDrawnWindowFrames drawn(scene.m_Window, scene.m_Engine);
        market::TMarketController market(&scene.m_Engine, scene.m_Window.contentItem());
        market.connectToGameSession(scene.m_pSession);
        const QByteArray burst = scene.encoded(TTestWorldFloods::marketLists());
        const QByteArray leave = scene.encoded(marketLeft());
        scene.turn();
        malloc_trim(0);
        const double before = residentMegabytes();
        const double processorStart = threadProcessorMilliseconds();
        scene.deliverEncoded(burst);
        double peak = 0;
        for (int turns = 0; turns < 20; ++turns)
        {
            scene.turn();
            peak = std::max(peak, residentMegabytes() - before);
        }
        State.counters["burst_cpu_ms"] = threadProcessorMilliseconds() - processorStart;
        scene.deliverEncoded(leave);
        scene.turn();
        malloc_trim(0);
        State.counters["rss_peak_mb"] = peak;
        State.counters["rss_kept_mb"] = residentMegabytes() - before;
        market.connectToGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    State.SetLabel("the market flood's first burst while the market is open");
}
BENCHMARK(BM_Refresh_FirstMarketBurst)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace quelm::test
