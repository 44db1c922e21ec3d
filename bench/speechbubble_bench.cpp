// The speech-bubble overlay over a speaker who floods his field, through the text storage, its render
// provider and the overlay on the client's compiled template, beside the same overlay showing one
// ordinary say, measured in the same run. The goal: ten says of 60,000 characters, or 5,000 short
// says in 5 s, from one speaker leave the window answering within 2 s.
//
// - BM_SpeechBubble_OrdinarySay: the baseline, one frame after a speaker said one short line.
// - BM_SpeechBubble_TenLongSays: the ten says stored and the next frame laid out. flood_ms is the
//   goal's figure (within 2,000 ms); vs_ordinary the ratio to the baseline's frame; text_chars,
//   rows and height_px the length, the wrapped rows and the height of the text the bubble shows
//   (at most a third of the view's 352 pixels).
// - BM_SpeechBubble_FiveThousandSaysInFiveSeconds: the says stored as they arrive, a frame every
//   16 ms (313 frames, each laying the changed bubble out). flood_ms is the client's work over the
//   5 s (the goal's figure: the window answers when this is a small share of 5,000 ms), frame_us the
//   slowest frame.
// - BM_SpeechBubble_ManySpeakersOnManyFields: the same 5,000 says in 5 s, each from another of 1,000
//   speakers on the fields of the view, so that bubbles come and go every frame; the first ten
//   speakers' names are 60,000 characters long. Figures as above; bubbles how many are up at the
//   end, height_px the tallest text's height.
// - BM_SpeechBubble_TenWideSpeakers: ten speakers side by side, named with 255 of the widest letters,
//   each saying as many, and the next frame laid out: each header is cut to one row and each say after
//   the rows that fit. frame_us that frame, vs_ordinary its ratio to the baseline's frame, height_px
//   the tallest bubble's height (at most a third of the view's 352 pixels).
//
// The other texts over the map, with the same goal:
// - BM_TextOverlay_TenLongNpcAnswers: an NPC's ten answers of 60,000 characters stored and the next
//   frame laid out; height_px and text_chars of the NPC's bubble (352 pixels is the view's height),
//   waiting its lines that wait.
// - BM_TextOverlay_TenLongMessagesToEachFixedText: ten messages of 60,000 characters (every other one
//   60,000 characters of short lines) to the status line, the game-window message and both message
//   queues, with as long a speaker's name, and the next frame laid out; height_px of the tallest.
// - BM_TextOverlay_FiveThousandMessagesInFiveSeconds: 5,000 short messages in 5 s, spread over the
//   four fixed texts, a frame every 16 ms. Figures as for the 5,000 says.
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
        m_pCamera->setPosition(0, 0);
        m_pOverlay->setSessionServices(m_pCamera,
                                       std::make_shared<chat::TTextOverlayRenderProvider>(m_pStorage));
        m_pOverlay->createTextItems();
    }

    void say(const QString& Text, const QString& Speaker = QStringLiteral("Chatterbox"),
             const worldmap::TWorldMapCoordinate& Field = SpeakerField)
    {
        m_pStorage->addSpeechBubbleText(Speaker, chat::SpeechVolumeSay, Text, Qt::yellow, Field);
    }

    // A new session's texts, so that nothing waits in a queue from the round before.
    void restart()
    {
        m_pStorage = std::make_shared<chat::TTextStorage>(m_pClock);
        m_pOverlay->setSessionServices(m_pCamera,
                                       std::make_shared<chat::TTextOverlayRenderProvider>(m_pStorage));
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
    QQuickItem* npcItem() const { return m_pOverlay->allItems().at(4); }
    // The height of the tallest shown text, in pixels (a rich text counts no rows).
    double tallestHeight() const
    {
        double Height = 0;
        for (QQuickItem* pItem : m_pOverlay->allItems())
        {
            if (pItem->isVisible())
            {
                Height = std::max(Height, pItem->height());
            }
        }
        return Height;
    }

    test::TTestTranslator m_Headers{{{QStringLiteral("speech_bubble_volume_say"), QStringLiteral("%1 says:")},
                                     {QStringLiteral("speech_npc_header"), QStringLiteral("%1 says:")}}};
    QQmlEngine m_Engine;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera = std::make_shared<renderer::TWorldMapCamera>();
    std::shared_ptr<TSteppedClock> m_pClock = std::make_shared<TSteppedClock>();
    std::shared_ptr<chat::TTextStorage> m_pStorage = std::make_shared<chat::TTextStorage>(m_pClock);
    std::unique_ptr<worldmap::TSpeechBubbleOvelayQuickItem> m_pOverlay;
};

// The says of a round, each naming the round, so that none is one the overlay has laid out.
template <typename TText> void sayAnew(std::vector<QString>& Says, int Round, TText Text)
{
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
        sayAnew(Says, ++Round,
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
        State.counters["height_px"] = Scene.bubbleItem()->height();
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

void BM_SpeechBubble_TenWideSpeakers(benchmark::State& State)
{
    constexpr int Speakers = 10;
    constexpr int WideLength = 255;
    TBubbleScene Scene;
    const QString Wide(WideLength, QLatin1Char('W'));
    TBenchClock::duration Frame{};
    int Round = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        ++Round;
        for (int Speaker = 0; Speaker < Speakers; ++Speaker)
        {
            const QString Start = QStringLiteral("%1 %2 ").arg(Round).arg(Speaker);
            Scene.say(Start + Wide.left(WideLength - Start.size()),
                      Start + Wide.left(WideLength - Start.size()),
                      worldmap::TWorldMapCoordinate(2 + Speaker, SpeakerField.y, SpeakerField.z));
        }
        State.ResumeTiming();
        const auto Start = TBenchClock::now();
        Scene.frame(16);
        Frame += TBenchClock::now() - Start;
        State.PauseTiming();
        State.counters["height_px"] = Scene.tallestHeight();
        Scene.clear();
        State.ResumeTiming();
    }
    const double Iterations = double(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["frame_us"] = milliseconds(Frame) / Iterations * 1000;
    if (ordinaryFrameMilliseconds > 0)
    {
        State.counters["vs_ordinary"] = milliseconds(Frame) / Iterations / ordinaryFrameMilliseconds;
    }
}
BENCHMARK(BM_SpeechBubble_TenWideSpeakers)->Unit(benchmark::kMicrosecond);

// A flood spread over time: messages arrive one per millisecond, and a frame is laid out every
// 16 ms. Work is the client's time over the flood, slowestFrame its slowest frame.
struct TSpreadFlood
{
    TBenchClock::duration work{};
    TBenchClock::duration slowestFrame{};
};

template <typename TArrive>
void floodOverFrames(TBubbleScene& Scene, int MessageCount, TArrive Arrive, TSpreadFlood& Figures)
{
    constexpr int FrameMilliseconds = 16;
    const auto Start = TBenchClock::now();
    for (int Index = 0; Index < MessageCount; ++Index)
    {
        Arrive(Index);
        if ((Index + 1) % FrameMilliseconds == 0 || Index + 1 == MessageCount)
        {
            const auto FrameStart = TBenchClock::now();
            Scene.frame(FrameMilliseconds);
            Figures.slowestFrame = std::max(Figures.slowestFrame, TBenchClock::now() - FrameStart);
        }
    }
    Figures.work += TBenchClock::now() - Start;
}

void reportSpreadFlood(benchmark::State& State, const TSpreadFlood& Figures)
{
    State.counters["flood_ms"] =
        milliseconds(Figures.work) / double(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["frame_us"] = milliseconds(Figures.slowestFrame) * 1000;
}

constexpr int SpreadMessageCount = 5000;

// Rounds of 5,000 messages in 5 s: each round's messages are made by Text, in a new session's texts,
// after NewRound has made what else the round needs, and arrive through Arrive (the scene, the
// message's index and the message); Count adds the round's own figures.
template <typename TText, typename TNewRound, typename TArrive, typename TCount>
void floodRounds(benchmark::State& State, TText Text, TNewRound NewRound, TArrive Arrive, TCount Count)
{
    TBubbleScene Scene;
    std::vector<QString> Messages(SpreadMessageCount);
    TSpreadFlood Figures;
    int Round = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        sayAnew(Messages, ++Round, Text);
        NewRound(Round);
        Scene.restart();
        State.ResumeTiming();
        floodOverFrames(
            Scene, SpreadMessageCount, [&](int Index) { Arrive(Scene, Index, Messages[std::size_t(Index)]); },
            Figures);
        State.PauseTiming();
        Count(Scene);
        Scene.clear();
        State.ResumeTiming();
    }
    reportSpreadFlood(State, Figures);
}

void noNewRound(int /*Round*/) {}

void BM_SpeechBubble_FiveThousandSaysInFiveSeconds(benchmark::State& State)
{
    floodRounds(
        State, [](int Say, int Of) { return QStringLiteral("say %1 of round %2").arg(Say).arg(Of); },
        noNewRound, [](TBubbleScene& Scene, int /*Index*/, const QString& Say) { Scene.say(Say); },
        [&State](const TBubbleScene& Scene)
        { State.counters["rows"] = Scene.bubbleItem()->property("lineCount").toInt(); });
}
BENCHMARK(BM_SpeechBubble_FiveThousandSaysInFiveSeconds)->Unit(benchmark::kMillisecond);

void BM_SpeechBubble_ManySpeakersOnManyFields(benchmark::State& State)
{
    constexpr int SpeakerCount = 1000;
    // The view's fields: 15 x 11.
    constexpr int ViewWidth = 15;
    constexpr int ViewHeight = 11;
    std::vector<QString> Speakers(SpeakerCount);
    floodRounds(
        State, [](int Say, int Of) { return QStringLiteral("say %1 of round %2").arg(Say).arg(Of); },
        [&Speakers](int Round)
        {
            sayAnew(Speakers, Round,
                    [](int Speaker, int Of)
                    {
                        const QString Name = QStringLiteral("Speaker %1 of round %2").arg(Speaker).arg(Of);
                        return Speaker <= 10 ? (Name + QLatin1Char('\n')).repeated(60000 / (Name.size() + 1))
                                             : Name;
                    });
        },
        [&Speakers](TBubbleScene& Scene, int Index, const QString& Say)
        {
            const int Speaker = Index % SpeakerCount;
            Scene.say(
                Say, Speakers[std::size_t(Speaker)],
                worldmap::TWorldMapCoordinate(Speaker % ViewWidth, (Speaker / ViewWidth) % ViewHeight, 0));
        },
        [&State](const TBubbleScene& Scene)
        {
            State.counters["bubbles"] = Scene.m_pStorage->speechBubbleCount();
            State.counters["height_px"] = Scene.tallestHeight();
        });
}
BENCHMARK(BM_SpeechBubble_ManySpeakersOnManyFields)->Unit(benchmark::kMillisecond);

// Sixty thousand characters of words, or of short lines, naming the round so that no text is one the
// overlay has laid out before.
QString longMessage(int Message, int Round, bool Lines)
{
    const QString Start = QStringLiteral("Long message %1 of round %2:").arg(Message).arg(Round);
    const QString Words = Lines ? QStringLiteral(" line\n") : QStringLiteral(" and on");
    return (Start + Words.repeated(60000 / Words.size())).left(60000);
}

// Ten long texts of a new round, made by Text, stored by Store in a new session's texts (after Start
// there) and the next frame laid out; flood_ms is the time that takes, Count adds its own figures.
template <typename TText, typename TStart, typename TStore, typename TCount>
void storeTenLongTexts(benchmark::State& State, TText Text, TStart Start, TStore Store, TCount Count)
{
    TBubbleScene Scene;
    std::vector<QString> Texts(10);
    TBenchClock::duration Flood{};
    int Round = 0;
    for (auto _ : State)
    {
        State.PauseTiming();
        sayAnew(Texts, ++Round, Text);
        Scene.restart();
        Start(*Scene.m_pStorage);
        State.ResumeTiming();
        const auto Begin = TBenchClock::now();
        for (const QString& Stored : Texts)
        {
            Store(*Scene.m_pStorage, Stored);
        }
        Scene.frame(16);
        Flood += TBenchClock::now() - Begin;
        State.PauseTiming();
        Count(Scene);
        State.ResumeTiming();
    }
    State.counters["flood_ms"] =
        milliseconds(Flood) / double(std::max<benchmark::IterationCount>(State.iterations(), 1));
}

void BM_TextOverlay_TenLongNpcAnswers(benchmark::State& State)
{
    const QString Npc = QStringLiteral("Ned");
    storeTenLongTexts(
        State,
        [](int Answer, int Of)
        { return QStringLiteral("Ask me about the {%1}. ").arg(Answer) + longMessage(Answer, Of, false); },
        [&Npc](chat::TTextStorage& Storage)
        { Storage.setNpcSpeechBubbleSpeaker(Npc, Qt::cyan, SpeakerField); },
        [&Npc](chat::TTextStorage& Storage, const QString& Answer)
        { Storage.addNpcSpeechBubbleText(Npc, Answer); },
        [&State](const TBubbleScene& Scene)
        {
            State.counters["text_chars"] = Scene.npcItem()->property("text").toString().size();
            State.counters["height_px"] = Scene.npcItem()->height();
            State.counters["waiting"] = Scene.m_pStorage->npcSpeechBubbleQueuedLineCount();
        });
}
BENCHMARK(BM_TextOverlay_TenLongNpcAnswers)->Unit(benchmark::kMillisecond);

void BM_TextOverlay_TenLongMessagesToEachFixedText(benchmark::State& State)
{
    storeTenLongTexts(
        State, [](int Message, int Of) { return longMessage(Message, Of, Message % 2 == 0); },
        [](chat::TTextStorage&) {},
        [](chat::TTextStorage& Storage, const QString& Message)
        {
            Storage.setStatusLineMessage(Message, Qt::white);
            Storage.setGameWindowMessage(Message, Qt::white);
            Storage.addBeneathMiddleWorldmapSpeakerMessage(Message, Message, Qt::white);
            Storage.addPrivateGameWindowMessage(Message, Message, Qt::white);
        },
        [&State](const TBubbleScene& Scene) { State.counters["height_px"] = Scene.tallestHeight(); });
}
BENCHMARK(BM_TextOverlay_TenLongMessagesToEachFixedText)->Unit(benchmark::kMillisecond);

void BM_TextOverlay_FiveThousandMessagesInFiveSeconds(benchmark::State& State)
{
    floodRounds(
        State,
        [](int Message, int Of) { return QStringLiteral("message %1 of round %2").arg(Message).arg(Of); },
        noNewRound,
        [](TBubbleScene& Scene, int Index, const QString& Message)
        {
            chat::TTextStorage& Storage = *Scene.m_pStorage;
            switch (Index % 4)
            {
            case 0:
                Storage.setStatusLineMessage(Message, Qt::white);
                break;
            case 1:
                Storage.setGameWindowMessage(Message, Qt::white);
                break;
            case 2:
                Storage.addBeneathMiddleWorldmapMessage(Message, Qt::white);
                break;
            default:
                Storage.addPrivateGameWindowMessage(QStringLiteral("Gm"), Message, Qt::white);
                break;
            }
        },
        [](const TBubbleScene&) {});
}
BENCHMARK(BM_TextOverlay_FiveThousandMessagesInFiveSeconds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelm
