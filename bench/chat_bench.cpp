// Lines arriving in one chat channel through the console's line model, beside the same lines added
// to the channel alone, measured in the same run. The mix has speakers with levels, NPC lines with
// braced keywords, server lines and web links. Past the channel's line limit every new line drops
// the oldest, so the model's memory must stay flat: the counters report the lines held and the
// bytes of their rendered text after 5,000 and after 20,000 lines.
//
// Then the shown chat list taking a flood: 20,000 says in 5 s into the channel shown in the real
// console document. As in the client, each frame takes the lines that arrived until it began and
// is drawn; a frame starts a sixtieth of a second after the one before, or when that one ends if it
// took longer (time runs on the frames' measured work, nobody waits). The goal is a window that
// answers within 2 s: lag_ms is the longest a line waited from its arrival to the end of the frame
// that showed it, longest_frame_ms the longest the window was busy at once, done_s when the last
// line was shown (5 s when the window keeps up). The baseline in the same run is the list told of
// every line on its own (one insert, one removal and one scroll per line), over the first 1,000
// lines: vs_one_change_per_line is the work per line of the flood against that of the baseline.
#include "benchclientdocuments.h"
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatentry.h"
#include "chat/clientchatentryfactory.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamewindow/chatchannelcontroller.h"
#include "gamewindow/chatchanneltabcontroller.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "shared/clockservice.h"

#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

using quelm::chat::TChatChannel;
using quelm::chat::TChatEntry;

constexpr int LinesPerRun = 20000;
constexpr uint32_t ChannelLineLimit = 1000;

std::vector<TChatEntry> mixedLines(int Count)
{
    const QDateTime time(QDate(2026, 12, 13), QTime(10, 0));
    std::vector<TChatEntry> lines;
    lines.reserve(std::size_t(Count));
    for (int index = 0; index < Count; ++index)
    {
        switch (index % 4)
        {
        case 0:
            lines.push_back(quelm::chat::makeSpeakerWithLevelChatEntry(
                time, Qt::yellow, QStringLiteral("Player %1").arg(index % 50), uint16_t(index % 300),
                QStringLiteral("selling a sword & shield, line %1 <cheap>").arg(index), uint32_t(index)));
            break;
        case 1:
            lines.push_back(quelm::chat::makeSpeakerChatEntry(
                time, Qt::cyan, QStringLiteral("Tom"),
                QStringLiteral("Ask me about {trade}, the {weather} or {apples} (%1).").arg(index)));
            break;
        case 2:
            lines.push_back(quelm::chat::makePlainChatEntry(
                time, Qt::white, QStringLiteral("You see a chest. Line %1").arg(index)));
            break;
        default:
            lines.push_back(quelm::chat::makeSpeakerWithLevelChatEntry(
                time, Qt::yellow, QStringLiteral("Guide"), 50,
                QStringLiteral("Read https://example.invalid/help/%1 first").arg(index), uint32_t(index)));
            break;
        }
    }
    return lines;
}

std::shared_ptr<TChatChannel> makeChannel()
{
    return std::make_shared<TChatChannel>(ChannelLineLimit,
                                          std::make_shared<quelm::chat::TLocalChatChannelIdentifier>());
}

qint64 renderedBytes(const quelm::gamewindow::TChatChannelController& Model)
{
    qint64 bytes = 0;
    for (int row = 0; row < Model.rowCount(); ++row)
    {
        bytes += Model.line(row).html.size() * qint64(sizeof(QChar));
    }
    return bytes;
}

// Baseline: the channel alone keeps its entries.
void BM_ChatChannelAlone(benchmark::State& State)
{
    const std::vector<TChatEntry> lines = mixedLines(LinesPerRun);
    for (auto _ : State)
    {
        const auto pChannel = makeChannel();
        for (const TChatEntry& line : lines)
        {
            pChannel->addEntry(line);
        }
        benchmark::DoNotOptimize(pChannel->entryCount());
    }
    State.SetItemsProcessed(State.iterations() * LinesPerRun);
}
BENCHMARK(BM_ChatChannelAlone)->Unit(benchmark::kMillisecond);

// The console's model follows the channel: every line is rendered once as it arrives.
void BM_ChatLineModelFollowingTheChannel(benchmark::State& State)
{
    const std::vector<TChatEntry> lines = mixedLines(LinesPerRun);
    qint64 bytesAfterFiveThousand = 0;
    qint64 bytesAtEnd = 0;
    int rowsAtEnd = 0;
    for (auto _ : State)
    {
        const auto pChannel = makeChannel();
        quelm::gamewindow::TChatChannelController model(nullptr);
        model.setChatChannel(pChannel);
        int added = 0;
        for (const TChatEntry& line : lines)
        {
            pChannel->addEntry(line);
            // The model takes the lines of a frame together, 67 a frame in a flood of 4,000 a second.
            if (++added % 67 == 0)
            {
                model.applyPendingLines();
            }
            if (added == 5000)
            {
                State.PauseTiming();
                bytesAfterFiveThousand = renderedBytes(model);
                State.ResumeTiming();
            }
        }
        model.applyPendingLines();
        State.PauseTiming();
        bytesAtEnd = renderedBytes(model);
        rowsAtEnd = model.rowCount();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * LinesPerRun);
    State.counters["rows held"] = rowsAtEnd;
    State.counters["text bytes at 5k"] = double(bytesAfterFiveThousand);
    State.counters["text bytes at 20k"] = double(bytesAtEnd);
}
BENCHMARK(BM_ChatLineModelFollowingTheChannel)->Unit(benchmark::kMillisecond);

constexpr double FloodLinesPerSecond = 4000;
constexpr double FrameSeconds = 1.0 / 60;
constexpr int OneChangePerLineBaselineLines = 1000;
// The client's default chat backlog.
constexpr uint32_t ShownChannelLineLimit = 1000;

// The console document in a window of the client's smallest size, showing the local chat.
struct TShownChatList
{
    TShownChatList()
    {
        quelm::test::registerTheClientsDocuments(m_Engine);
        m_Window.resize(800, 600);
        m_pChat = quelm::qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/Chat.qml")), &m_Engine,
                                                      m_Window.contentItem(), nullptr);
        m_pChat->setSize(QSizeF(800, 200));
        m_Tabs.setStorage(m_pStorage);
        m_Lines.setChatChannel(m_pStorage->localChatChannel());
        m_pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(&m_Tabs));
        m_pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(&m_Lines));
        QObject::connect(&m_Lines, SIGNAL(scrollViewToEnd()), m_pChat, SLOT(onTriggerScrollChatListToEnd()));
        m_Window.show();
        QElapsedTimer waited;
        waited.start();
        while (!m_Window.isExposed() && waited.elapsed() < 10000)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        drawFrame();
    }

    ~TShownChatList()
    {
        m_pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(nullptr));
        m_pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(nullptr));
        delete m_pChat;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void say(const TChatEntry& Line)
    {
        const QString speaker = Line.speaker().isEmpty() ? QStringLiteral("Crier") : Line.speaker();
        m_pStorage->addLocalChatMessage(Line.timestamp(), Line.color(), Line.text(), speaker, 20, 1);
    }

    // The turn of the event loop that ends a frame's dispatch, then the frame: polish, sync, draw.
    void drawFrame()
    {
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(m_Window.grabWindow().constBits());
    }

    QQmlEngine m_Engine;
    QQuickWindow m_Window;
    std::shared_ptr<quelm::chat::TChatChannelStorage> m_pStorage =
        std::make_shared<quelm::chat::TChatChannelStorage>(
            ShownChannelLineLimit, std::make_shared<quelm::chat::TClientChatEntryFactory>(
                                       std::make_shared<::shared::TClockService>()));
    quelm::gamewindow::TChatChannelTabController m_Tabs;
    quelm::gamewindow::TChatChannelController m_Lines{nullptr};
    QQuickItem* m_pChat = nullptr;
};

struct TFloodFigures
{
    double longestFrameMilliseconds = 0;
    double lagMilliseconds = 0;
    double doneSeconds = 0;
    double workSeconds = 0;
    int frames = 0;
};

// Lines arrive at FloodLinesPerSecond, each frame takes those that arrived until it began; with
// OneChangePerLine the list is told of every line at once, as a list without frame batches would be.
TFloodFigures floodTheShownList(TShownChatList& List, const std::vector<TChatEntry>& Lines,
                                bool OneChangePerLine)
{
    using TClock = std::chrono::steady_clock;
    TFloodFigures figures;
    double now = 0;
    std::size_t next = 0;
    while (next < Lines.size())
    {
        const auto start = TClock::now();
        const std::size_t firstOfFrame = next;
        while (next < Lines.size() && double(next) / FloodLinesPerSecond <= now)
        {
            List.say(Lines[next++]);
            if (OneChangePerLine)
            {
                List.m_Lines.applyPendingLines();
            }
        }
        List.drawFrame();
        const double work = std::chrono::duration<double>(TClock::now() - start).count();
        figures.workSeconds += work;
        figures.longestFrameMilliseconds = std::max(figures.longestFrameMilliseconds, work * 1000);
        if (next > firstOfFrame)
        {
            const double arrivedFirst = double(firstOfFrame) / FloodLinesPerSecond;
            figures.lagMilliseconds = std::max(figures.lagMilliseconds, (now + work - arrivedFirst) * 1000);
        }
        now += std::max(work, FrameSeconds);
        ++figures.frames;
    }
    figures.doneSeconds = now;
    return figures;
}

void BM_ChatShownList_TwentyThousandSaysInFiveSeconds(benchmark::State& State)
{
    const std::vector<TChatEntry> lines = mixedLines(LinesPerRun);
    const std::vector<TChatEntry> baselineLines(lines.begin(), lines.begin() + OneChangePerLineBaselineLines);
    TFloodFigures flood;
    TFloodFigures baseline;
    int rowsHeld = 0;
    for (auto _ : State)
    {
        {
            TShownChatList list;
            baseline = floodTheShownList(list, baselineLines, true);
        }
        TShownChatList list;
        flood = floodTheShownList(list, lines, false);
        rowsHeld = list.m_Lines.rowCount();
    }
    State.counters["lag_ms"] = flood.lagMilliseconds;
    State.counters["longest_frame_ms"] = flood.longestFrameMilliseconds;
    State.counters["done_s"] = flood.doneSeconds;
    State.counters["frames"] = flood.frames;
    State.counters["rows_held"] = rowsHeld;
    State.counters["baseline_lag_ms"] = baseline.lagMilliseconds;
    State.counters["vs_one_change_per_line"] =
        (flood.workSeconds / LinesPerRun) / (baseline.workSeconds / OneChangePerLineBaselineLines);
    State.SetLabel("goal: lag_ms under 2000");
}
BENCHMARK(BM_ChatShownList_TwentyThousandSaysInFiveSeconds)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
