// The speech-bubble overlay over a speaker who floods his field, through the text storage, its render
// provider and the overlay on the client's compiled template, beside the same overlay showing one
// ordinary say, measured in the same run. The goal: ten says of 60,000 characters, or 5,000 short
// says in 5 s, from one speaker leave the window answering within 2 s.
//
// - BM_SpeechBubble_OrdinarySay: the baseline, one frame after a speaker said one short line.
// - BM_SpeechBubble_TenLongSays: the ten says stored and the next frame laid out. flood_ms is the
//   goal's figure (within 2,000 ms); vs_ordinary the ratio to the baseline's frame; text_chars and
//   rows the length and the wrapped rows of the text the bubble lays out.
// - BM_SpeechBubble_FiveThousandSaysInFiveSeconds: the says stored as they arrive, a frame every
//   16 ms (313 frames, each laying the changed bubble out). flood_ms is the client's work over the
//   5 s (the goal's figure: the window answers when this is a small share of 5,000 ms), frame_us the
//   slowest frame.
#include "chat/speechbubble.h"
#include "chat/textoverlayrenderprovider.h"
#include "chat/textstorage.h"
#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "renderer/worldmapcamera.h"
#include "shared/iclockservice.h"
#include "support/testtranslator.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace quelm
{
namespace
{

using TBenchClock = std::chrono::steady_clock;

// The session's clock, moved by the benchmark frame by frame.
class TSteppedClock : public ::shared::IClockService
{
public:
    std::int64_t getElapsedMilliseconds() override { return m_Milliseconds; }
    std::int64_t getElapsedNanoseconds() override { return m_Milliseconds * 1000000; }
    std::int64_t getElapsedMicroseconds() override { return m_Milliseconds * 1000; }
    QDateTime getCurrentDateTime() override
    {
        return QDateTime::fromMSecsSinceEpoch(m_Milliseconds, Qt::UTC);
    }

    std::int64_t m_Milliseconds = 0;
};

// Below the middle of the view, so that the bubble grows up into it.
const worldmap::TWorldMapCoordinate SpeakerField(7, 8, 0);

// One session's texts and the map window's overlay over them, 480 x 352 pixels. Every round says
// new words: the overlay lays a text out again only when it changed.
struct TBubbleScene
{
    TBubbleScene()
    {
        client::registerCompiledQmlUnits();
        client::registerQmlComponentsDirectory();
        client::TGameApplication::registerNativeQmlTypes();
        m_pOverlay = std::make_unique<worldmap::TSpeechBubbleOvelayQuickItem>();
        QQmlEngine::setContextForObject(m_pOverlay.get(), m_Engine.rootContext());
        m_pOverlay->setSize(QSizeF(480, 352));
        auto pCamera = std::make_shared<renderer::TWorldMapCamera>();
        pCamera->setPosition(0, 0);
        m_pOverlay->setSessionServices(pCamera,
                                       std::make_shared<chat::TTextOverlayRenderProvider>(m_pStorage));
        m_pOverlay->createTextItems();
    }

    void say(const QString& Text)
    {
        m_pStorage->addSpeechBubbleText(QStringLiteral("Chatterbox"), chat::SpeechVolumeSay, Text, Qt::yellow,
                                        SpeakerField);
    }

    void frame(std::int64_t Milliseconds)
    {
        m_pClock->m_Milliseconds += Milliseconds;
        m_pStorage->updateTexts(m_pClock->m_Milliseconds);
        m_pOverlay->updateTextOverlays();
    }

    // Lets every shown line expire, so that the next round starts without a bubble.
    void clear()
    {
        frame(60LL * 60 * 1000);
        benchmark::DoNotOptimize(m_pStorage->hasSpeechBubbles());
    }

    QQuickItem* bubbleItem() const { return m_pOverlay->allItems().at(6); }

    test::TTestTranslator m_Headers{
        {{QStringLiteral("speech_bubble_volume_say"), QStringLiteral("%1 says:")}}};
    QQmlEngine m_Engine;
    std::shared_ptr<TSteppedClock> m_pClock = std::make_shared<TSteppedClock>();
    std::shared_ptr<chat::TTextStorage> m_pStorage = std::make_shared<chat::TTextStorage>(m_pClock);
    std::unique_ptr<worldmap::TSpeechBubbleOvelayQuickItem> m_pOverlay;
};

// The says of the next round, each naming the round, so that none is one the overlay has laid out.
template <typename TText> void sayAnew(std::vector<QString>& Says, int& Round, TText Text)
{
    ++Round;
    for (std::size_t Index = 0; Index < Says.size(); ++Index)
    {
        Says[Index] = Text(int(Index) + 1, Round);
    }
}

double milliseconds(TBenchClock::duration Duration)
{
    return std::chrono::duration<double, std::milli>(Duration).count();
}

// The baseline's frame, for the ratios below; measured once per process.
double ordinaryFrameMilliseconds = 0;

void BM_SpeechBubble_OrdinarySay(benchmark::State& State)
{
    TBubbleScene Scene;
    TBenchClock::duration Total{};
    int Round = 0;
    for (auto _ : State)
    {
        Scene.say(QStringLiteral("Hello, anyone selling a sword? %1").arg(++Round));
        const auto Start = TBenchClock::now();
        Scene.frame(16);
        Total += TBenchClock::now() - Start;
        State.PauseTiming();
        Scene.clear();
        State.ResumeTiming();
    }
    ordinaryFrameMilliseconds =
        milliseconds(Total) / double(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["frame_us"] = ordinaryFrameMilliseconds * 1000;
}
BENCHMARK(BM_SpeechBubble_OrdinarySay)->Unit(benchmark::kMicrosecond);

void BM_SpeechBubble_TenLongSays(benchmark::State& State)
{
    constexpr int SayLength = 60000;
    TBubbleScene Scene;
    const QString Words = QStringLiteral(" and on").repeated(SayLength / 7 + 1);
    std::vector<QString> Says(10);
    TBenchClock::duration Flood{};
    TBenchClock::duration Frame{};
    int Round = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        sayAnew(Says, Round,
                [&Words](int Say, int Of)
                {
                    const QString Start = QStringLiteral("Long say %1 of round %2:").arg(Say).arg(Of);
                    return Start + Words.left(SayLength - Start.size());
                });
        State.ResumeTiming();
        const auto Start = TBenchClock::now();
        for (const QString& Text : Says)
        {
            Scene.say(Text);
        }
        const auto Stored = TBenchClock::now();
        Scene.frame(16);
        const auto Shown = TBenchClock::now();
        Flood += Shown - Start;
        Frame += Shown - Stored;
        State.PauseTiming();
        State.counters["text_chars"] = Scene.bubbleItem()->property("text").toString().size();
        State.counters["rows"] = Scene.bubbleItem()->property("lineCount").toInt();
        Scene.clear();
        State.ResumeTiming();
    }
    const double Iterations = double(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["flood_ms"] = milliseconds(Flood) / Iterations;
    if (ordinaryFrameMilliseconds > 0)
    {
        State.counters["vs_ordinary"] = milliseconds(Frame) / Iterations / ordinaryFrameMilliseconds;
    }
}
BENCHMARK(BM_SpeechBubble_TenLongSays)->Unit(benchmark::kMillisecond);

void BM_SpeechBubble_FiveThousandSaysInFiveSeconds(benchmark::State& State)
{
    constexpr int SayCount = 5000;
    constexpr int FrameMilliseconds = 16;
    TBubbleScene Scene;
    std::vector<QString> Says(SayCount);
    TBenchClock::duration Flood{};
    TBenchClock::duration SlowestFrame{};
    int Round = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        sayAnew(Says, Round,
                [](int Say, int Of) { return QStringLiteral("say %1 of round %2").arg(Say).arg(Of); });
        State.ResumeTiming();
        const auto Start = TBenchClock::now();
        // 5,000 says over 5,000 ms: one frame after every 16 says.
        for (int Index = 0; Index < SayCount; ++Index)
        {
            Scene.say(Says[std::size_t(Index)]);
            if ((Index + 1) % FrameMilliseconds == 0 || Index + 1 == SayCount)
            {
                const auto FrameStart = TBenchClock::now();
                Scene.frame(FrameMilliseconds);
                SlowestFrame = std::max(SlowestFrame, TBenchClock::now() - FrameStart);
            }
        }
        Flood += TBenchClock::now() - Start;
        State.PauseTiming();
        State.counters["rows"] = Scene.bubbleItem()->property("lineCount").toInt();
        Scene.clear();
        State.ResumeTiming();
    }
    State.counters["flood_ms"] =
        milliseconds(Flood) / double(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["frame_us"] = milliseconds(SlowestFrame) * 1000;
}
BENCHMARK(BM_SpeechBubble_FiveThousandSaysInFiveSeconds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelm
