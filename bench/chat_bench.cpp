// Lines arriving in one chat channel through the console's line model, beside the same lines added
// to the channel alone, measured in the same run. The mix has speakers with levels, NPC lines with
// braced keywords, server lines and web links. Past the channel's line limit every new line drops
// the oldest, so the model's memory must stay flat: the counters report the lines held and the
// bytes of their rendered text after 5,000 and after 20,000 lines.
#include "chat/chatchannel.h"
#include "chat/chatentry.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamewindow/chatchannelcontroller.h"

#include <benchmark/benchmark.h>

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
            if (++added == 5000)
            {
                State.PauseTiming();
                bytesAfterFiveThousand = renderedBytes(model);
                State.ResumeTiming();
            }
        }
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

} // namespace
