#include "benchclientdocuments.h"
#include "benchlivesession.h"

#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "gamewindow/minimapcontroller.h"
#include "input/mouseinputtogameactionmapper.h"
#include "minimap/minimapmarkeroverlaycontroller.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimaptile.h"
#include "minimap/minimaptilestorage.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "support/countingmarkerstorage.h"

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

// A server's burst of 10,000 minimap markers (the most the client keeps) on the fields around the
// player, through the path the game takes: the wire bytes read by the client's translator, the
// protocol queue, the session's minimap handler and the marker storage, the marker file's save at
// the next turn of the event loop, and the minimap panel in its real document refreshing its
// marker overlay. burst_ms is the goal's figure: from the first byte read until the event loop is
// free again, every marker shown and the file handed over for saving, within 2000 ms; vs_storage
// sets it beside the same burst into the storage alone (translator, queue, handler, storage and
// save), storage_ms; refreshes and saves count what the burst caused, shown the marker items.

namespace quelm::test
{
namespace
{

constexpr int MarkerFloodSide = 100;

// The session with the minimap storages, saved as the game client saves them; with the panel
// document and its controller when asked for.
struct TMarkerFloodScene : TBenchLiveSession
{
    explicit TMarkerFloodScene(bool WithPanel)
    {
        TTestPlayer player;
        player.creature.position = {32000, 32000, 7};
        TTestWorldMap world;
        world.fillGround({31990, 31992, 7}, 22, 18, assetgenerator::object::Ground);
        deliver(makeEnterGameSequence(player, world));

        m_SaveTimer.setSingleShot(true);
        m_SaveTimer.setInterval(0);
        QObject::connect(m_pMarkers.get(), &minimap::TMinimapMarkerStorage::requestDelayedCallback,
                         &m_SaveTimer, qOverload<>(&QTimer::start));
        QObject::connect(&m_SaveTimer, &QTimer::timeout, m_pMarkers.get(),
                         &minimap::TMinimapMarkerStorage::onDelayedCallback);
        QObject::connect(m_pMarkers.get(),
                         &minimap::TMinimapMarkerStorage::startSavingMinimapMarkerFileContentToDisk,
                         [this] { ++m_Saves; });
        QObject::connect(m_pTiles.get(), &minimap::TMinimapTileStorage::startLoadingMinimapTileFromDisk,
                         m_pTiles.get(), &minimap::TMinimapTileStorage::loadingMinimapTileFailed);

        TServerMessages flood;
        for (int index = 0; index < MarkerFloodSide * MarkerFloodSide; ++index)
        {
            m_Fields.push_back({player.creature.position.x - MarkerFloodSide / 2 + index % MarkerFloodSide,
                                player.creature.position.y - MarkerFloodSide / 2 + index / MarkerFloodSide,
                                player.creature.position.z});
            flood.push_back(makeAutomapFlag(m_Fields.back(), std::uint32_t(index % 20),
                                            "marker " + std::to_string(index)));
        }
        for (const auto& message : flood)
        {
            m_FloodBytes += m_pEncoder->encode(message);
        }

        if (!WithPanel)
        {
            m_pSession->setMinimapStorage(m_pTiles, m_pMarkers);
            return;
        }
        registerTheClientsDocuments(m_Engine);
        m_Window.resize(400, 300);
        m_pPanelItem = qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/MinimapPanel.qml")),
                                                    &m_Engine, m_Window.contentItem(), nullptr);
        m_pPanelItem->setWidth(176);
        m_pController = std::make_unique<gamewindow::TMinimapController>(
            m_pTiles, m_pMarkers, std::make_shared<input::TMouseInputToGameActionMapper>(), m_pOptions);
        m_pController->setPanelQuickItem(m_pPanelItem);
        m_pController->setGameSession(m_pSession);
        m_pOverlayItem = m_pPanelItem->findChild<QQuickItem*>(QStringLiteral("minimapMarkerOverlay"));
        settle();
    }

    ~TMarkerFloodScene()
    {
        m_pController.reset();
        delete m_pPanelItem;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The burst as the socket hands it over, then one turn of the event loop.
    void flood()
    {
        deliverEncoded(m_FloodBytes);
        QCoreApplication::processEvents();
    }

    // The player clears the minimap again, outside the measurement.
    void clear()
    {
        for (const TWireCoordinate& field : m_Fields)
        {
            m_pMarkers->deleteMarker(worldmap::TWorldMapCoordinate(field.x, field.y, field.z));
        }
        settle();
        m_Saves = 0;
        m_pMarkers->m_VisibleQueries = 0;
    }

    // The marker items on the panel.
    int shown() const { return m_pOverlayItem ? m_pOverlayItem->childItems().size() : 0; }

    void settle()
    {
        for (int pass = 0; pass < 3; ++pass)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::shared_ptr<minimap::TMinimapTileStorage> m_pTiles = std::make_shared<minimap::TMinimapTileStorage>();
    std::shared_ptr<TCountingMarkerStorage> m_pMarkers = std::make_shared<TCountingMarkerStorage>();
    QTimer m_SaveTimer;
    int m_Saves = 0;
    std::vector<TWireCoordinate> m_Fields;
    QByteArray m_FloodBytes;
    QQmlEngine m_Engine;
    QQuickWindow m_Window;
    QQuickItem* m_pPanelItem = nullptr;
    QQuickItem* m_pOverlayItem = nullptr;
    std::unique_ptr<gamewindow::TMinimapController> m_pController;
};

void BM_MinimapMarkers_TenThousandInOneBurst(benchmark::State& State)
{
    using TClock = std::chrono::steady_clock;
    TMarkerFloodScene storageOnly(false);
    TMarkerFloodScene panel(true);
    TClock::duration burst{};
    TClock::duration baseline{};
    int refreshes = 0;
    int saves = 0;
    int shown = 0;
    std::int64_t bursts = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        storageOnly.clear();
        panel.clear();
        State.ResumeTiming();

        const auto start = TClock::now();
        storageOnly.flood();
        const auto stored = TClock::now();
        panel.flood();
        const auto flooded = TClock::now();

        baseline += stored - start;
        burst += flooded - stored;
        refreshes += panel.m_pMarkers->m_VisibleQueries;
        saves += panel.m_Saves;
        shown = panel.shown();
        ++bursts;
    }
    const double count = double(std::max<std::int64_t>(bursts, 1));
    State.counters["burst_ms"] = std::chrono::duration<double, std::milli>(burst).count() / count;
    State.counters["storage_ms"] = std::chrono::duration<double, std::milli>(baseline).count() / count;
    State.counters["vs_storage"] =
        std::chrono::duration<double>(burst).count() / std::chrono::duration<double>(baseline).count();
    State.counters["goal_ms"] = 2000;
    State.counters["saves"] = saves / count;
    State.counters["refreshes"] = refreshes / count;
    State.counters["shown"] = double(shown);
    State.SetLabel("10,000 server markers into the minimap panel beside the storage alone");
}
BENCHMARK(BM_MinimapMarkers_TenThousandInOneBurst)->Unit(benchmark::kMillisecond)->Iterations(3);

// One tile's waypoint costs taken out of the path search's table and put back, among as many tiles
// kept as the argument says. Saving every tile at exit removes each tile's costs in turn, so a
// removal that scanned the whole table made the exit quadratic in the tiles kept: vs_export, the
// removal beside putting the same costs in, stays near one however large the table grows.
void BM_MinimapTiles_RemoveOneTilesCostsAmongMany(benchmark::State& State)
{
    using TClock = std::chrono::steady_clock;
    const auto TilesKept = qint32(State.range(0));
    constexpr qint32 Size = minimap::TMinimapTile::Size;
    minimap::TMinimapTileStorage storage;
    for (qint32 tile = 0; tile < TilesKept; ++tile)
    {
        // Every other field known, as a walk along the map leaves them.
        for (qint32 y = 0; y < Size; y += 2)
        {
            for (qint32 x = 0; x < Size; x += 2)
            {
                storage.setField(worldmap::TWorldMapCoordinate(tile * Size + x, y, 7), QColor(), 90, false,
                                 false);
            }
        }
    }
    const minimap::TMinimapTileID measured(0, 0, 7);
    TClock::duration removal{};
    TClock::duration adding{};
    std::int64_t rounds = 0;
    for (auto _ : State)
    {
        const auto start = TClock::now();
        storage.removeCostsOfTile(measured);
        const auto removed = TClock::now();
        storage.exportCostsOfTile(measured);
        const auto added = TClock::now();
        removal += removed - start;
        adding += added - removed;
        ++rounds;
    }
    const double count = double(std::max<std::int64_t>(rounds, 1));
    State.counters["remove_us"] = std::chrono::duration<double, std::micro>(removal).count() / count;
    State.counters["export_us"] = std::chrono::duration<double, std::micro>(adding).count() / count;
    State.counters["vs_export"] =
        std::chrono::duration<double>(removal).count() / std::chrono::duration<double>(adding).count();
    State.counters["entries"] = double(storage.waypointCosts().size());
    State.SetLabel("one tile's costs removed beside added, among the tiles kept");
}
BENCHMARK(BM_MinimapTiles_RemoveOneTilesCostsAmongMany)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelm::test
