#include "benchclientdocuments.h"
#include "benchlivesession.h"
#include "benchmeasures.h"

#include "assetgenerator/generatedassets.h"
#include "game/edittextprotocolmessagehandler.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "input/eventfiltermanager.h"
#include "shared/writtenbacktext.h"
#include "support/markedbook.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

// The texts of a careless or hostile server in the edit text dialog: a book of 65,000 characters
// with 10,000 control bytes and every other mark (CR LF, lone CR, LF, next line, soft hyphens, no-break
// spaces, tabs) opened in the real dialog as a book to write, a book to read, a house list and a
// guild message, beside a book of as many plain letters and blanks; and the answer to the player's
// heavy edit of such a book. The goals: a book opens within 1 s of main-thread time on one core
// (open_cpu_ms; run under `taskset -c 0`) and keeps at most 50 MB more while it is open
// (rss_open_mb), and an answer takes at most 0.5 s (answer_cpu_ms), whatever the number and spread of
// the player's edits.

namespace quelm::test
{
namespace
{

// The edit text dialog of a live session in a shown window, as the game window holds it.
struct TEditTextScene : TBenchLiveSession
{
    TEditTextScene()
    {
        registerTheClientsDocuments(m_Engine);
        gamewindow::TDialogControllerBase::setDialogStack(
            std::make_shared<gamewindow::TDialogStackController>(
                std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)));
        m_Window.resize(800, 600);
        m_pDialog = std::make_unique<gamewindow::TEditTextController>(&m_Engine, m_Window.contentItem());
        m_pDialog->setGameSession(m_pSession);
        m_Window.show();
        QCoreApplication::processEvents();
    }

    ~TEditTextScene()
    {
        m_pDialog->setGameSession(nullptr);
        m_pDialog->closeDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pDialog.reset();
        gamewindow::TDialogControllerBase::setDialogStack(nullptr);
    }

    // The request taken, its dialog made when the loop turns, and one frame of it drawn.
    void open(const QByteArray& Request)
    {
        deliverEncoded(Request);
        QCoreApplication::processEvents();
        m_Window.grabWindow();
    }

    void close()
    {
        m_pDialog->abortEditing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QQmlEngine m_Engine;
    QQuickWindow m_Window;
    std::unique_ptr<gamewindow::TEditTextController> m_pDialog;
};

enum EBookKind
{
    BookToWrite,
    BookToRead,
    HouseList,
    GuildMessage,
};

const char* const BookKindNames[] = {"book to write", "book to read", "house list", "guild message"};

protobuf::protocol::GameserverMessage requestFor(EBookKind Kind, const QString& Text)
{
    const std::string text = Text.toStdString();
    protobuf::protocol::GameserverMessage envelope;
    switch (Kind)
    {
    case BookToWrite:
        return makeEditText(9, assetgenerator::object::Letter, 65535, text, "", "");
    case BookToRead:
        return makeEditText(9, assetgenerator::object::Book, 65535, text, "", "");
    case HouseList:
        envelope.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_LIST);
        envelope.MutableExtension(protobuf::protocol::GameserverMessageEditList::extension)->set_edit_id(12);
        envelope.MutableExtension(protobuf::protocol::GameserverMessageEditList::extension)->set_text(text);
        return envelope;
    case GuildMessage:
        envelope.set_type(protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_GUILD_MESSAGE);
        envelope.MutableExtension(protobuf::protocol::GameserverMessageEditGuildMessage::extension)
            ->set_text(text);
        return envelope;
    }
    return envelope;
}

// The same number of characters in words and blanks only.
QString plainBook(int Length)
{
    return QStringLiteral("plain words ").repeated(Length / 12 + 1).left(Length);
}

// Each round: the book of marks opened and closed again, then the plain one. open_cpu_ms and open_ms
// are the book of marks' main-thread and wall time to the first frame of the dialog, vs_plain its
// time beside the plain book's; rss_open_mb the resident memory the open book of marks adds,
// rss_after_close_mb what stays once it is closed.
void BM_EditText_OpenBookOfMarks(benchmark::State& State)
{
    const auto kind = static_cast<EBookKind>(State.range(0));
    TEditTextScene scene;
    const QString book = markedBook(65000, 10000, 1);
    const QByteArray marked = scene.m_pEncoder->encode(requestFor(kind, book));
    const QByteArray plain = scene.m_pEncoder->encode(requestFor(kind, plainBook(book.size())));
    // A first round makes the dialog's document and fonts ready, as a game has them.
    scene.open(plain);
    scene.close();
    double openCpu = 0;
    double openWall = 0;
    double plainCpu = 0;
    double rssOpen = 0;
    double rssAfterClose = 0;
    for (auto _ : State)
    {
        malloc_trim(0);
        const double rssBefore = residentMegabytes();
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = threadProcessorMilliseconds();
        scene.open(marked);
        openCpu += threadProcessorMilliseconds() - cpuStart;
        openWall +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        rssOpen = std::max(rssOpen, residentMegabytes() - rssBefore);
        if (scene.m_pDialog->dialogQuickItem() == nullptr)
        {
            State.SkipWithError("the dialog did not open");
            return;
        }
        scene.close();
        malloc_trim(0);
        rssAfterClose = std::max(rssAfterClose, residentMegabytes() - rssBefore);
        const double plainStart = threadProcessorMilliseconds();
        scene.open(plain);
        plainCpu += threadProcessorMilliseconds() - plainStart;
        scene.close();
    }
    const double rounds = double(std::max<std::int64_t>(State.iterations(), 1));
    State.counters["open_cpu_ms"] = openCpu / rounds;
    State.counters["open_ms"] = openWall / rounds;
    State.counters["plain_cpu_ms"] = plainCpu / rounds;
    State.counters["vs_plain"] = plainCpu > 0 ? openCpu / plainCpu : 0;
    State.counters["rss_open_mb"] = rssOpen;
    State.counters["rss_after_close_mb"] = rssAfterClose;
    State.SetLabel(std::string("65,000 characters, ") + std::to_string(controlByteCount(book)) +
                   " control bytes, as a " + BookKindNames[kind]);
}
BENCHMARK(BM_EditText_OpenBookOfMarks)
    ->Arg(BookToWrite)
    ->Arg(BookToRead)
    ->Arg(HouseList)
    ->Arg(GuildMessage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Each round the answer to Edited, checked by Check (an error, or null where it is right), and the
// answer to the book confirmed unchanged: answer_cpu_ms is the first's main-thread time and
// vs_unchanged its ratio to the second's.
template <class TCheck>
void measureAnswer(benchmark::State& State, const QString& Book, const QString& Edited,
                   const QString& Unchanged, TCheck Check)
{
    double answerCpu = 0;
    double unchangedCpu = 0;
    for (auto _ : State)
    {
        const double start = threadProcessorMilliseconds();
        const QString written = ::shared::writtenBackText(Book, Edited);
        answerCpu += threadProcessorMilliseconds() - start;
        if (const char* pError = Check(written))
        {
            State.SkipWithError(pError);
            return;
        }
        const double unchangedStart = threadProcessorMilliseconds();
        benchmark::DoNotOptimize(::shared::writtenBackText(Book, Unchanged));
        unchangedCpu += threadProcessorMilliseconds() - unchangedStart;
    }
    const double rounds = double(std::max<std::int64_t>(State.iterations(), 1));
    State.counters["answer_cpu_ms"] = answerCpu / rounds;
    State.counters["vs_unchanged"] = unchangedCpu > 0 ? answerCpu / unchangedCpu : 0;
}

// The answer to a player's edit of the book of marks: TypedAtEachEnd letters typed at its start and
// its end and Edits edits spread through it, written back so that every byte the player left alone
// goes as it was sent (checked every round). answer_cpu_ms is its main-thread time; vs_unchanged
// its ratio to the answer for the book confirmed unchanged, which only compares the texts.
void BM_EditText_AnswerHeavyEdit(benchmark::State& State)
{
    const int typedAtEachEnd = static_cast<int>(State.range(0));
    const int edits = static_cast<int>(State.range(1));
    const QString book = markedBook(65000, 10000, 1);
    const TPlayerEdit edit = spreadPlayerEdit(book, typedAtEachEnd, edits, 2);
    const QString unchanged = spreadPlayerEdit(book, 0, 0, 2).edited;
    measureAnswer(State, book, edit.edited, unchanged,
                  [&edit](const QString& Written)
                  {
                      return Written == edit.written
                                 ? nullptr
                                 : "a byte the player left alone did not go back as it was sent";
                  });
    State.SetLabel(std::to_string(edits) + " edits and " + std::to_string(typedAtEachEnd) +
                   " letters typed at each end of 65,000 characters with " +
                   std::to_string(controlByteCount(book)) + " control bytes");
}
BENCHMARK(BM_EditText_AnswerHeavyEdit)
    ->Args({300, 0})
    ->Args({600, 0})
    ->Args({600, 2000})
    ->Args({0, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

enum EHardEdit
{
    MovedParagraphs,
    RepeatedPatternEditedThroughout,
};

const char* const HardEditNames[] = {
    "twenty paragraphs of 300 characters moved 2,000 characters on through the book of marks",
    "a capital typed in every line of 65,000 characters of one repeated line"};

// The sent text and the player's edit of it for each hard edit.
std::pair<QString, TEditorText> hardEdit(EHardEdit Kind)
{
    if (Kind == MovedParagraphs)
    {
        const QString book = markedBook(65000, 10000, 1);
        TEditorText text(book);
        for (int paragraph = 0; paragraph < 20; ++paragraph)
        {
            const int from = 1000 + paragraph * 3000;
            text.move(from, 300, from + 2000);
        }
        return {book, text};
    }
    const QString pattern = QStringLiteral("word\tword\r\n");
    const QString book = pattern.repeated(65000 / pattern.size());
    TEditorText text(book);
    for (int line = book.size() / pattern.size() - 1; line >= 0; --line)
    {
        text.type(line * 10 + 2, QStringLiteral("X"));
    }
    return {book, text};
}

// The answer to an edit that the anchors do not split into pieces of few changes: paragraphs moved
// across others, whose anchors cross, and one piece edited throughout past the search's step cap,
// which is matched in parts. answer_cpu_ms is its main-thread time and vs_unchanged its ratio to
// the answer for the text confirmed unchanged. Each round checks that what goes back shows as the
// player confirmed it, and, for the repeated line, that every mark of it goes back as sent.
void BM_EditText_AnswerHardEdit(benchmark::State& State)
{
    const auto kind = static_cast<EHardEdit>(State.range(0));
    // Named apart, as a lambda may not capture a structured binding in C++17.
    const std::pair<QString, TEditorText> hard = hardEdit(kind);
    const QString& book = hard.first;
    const TEditorText& text = hard.second;
    const QString edited = text.edited();
    const QString unchanged = TEditorText(book).edited();
    measureAnswer(
        State, book, edited, unchanged,
        [&](const QString& Written)
        {
            QString shown = ::shared::visibleText(Written);
            shown.replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?'))
                .replace(QChar(QChar::Nbsp), QLatin1Char(' '));
            return shown == edited && (kind != RepeatedPatternEditedThroughout || Written == text.written())
                       ? nullptr
                       : "what goes back is not what the player confirmed with every mark left alone";
        });
    State.SetLabel(HardEditNames[kind]);
}
BENCHMARK(BM_EditText_AnswerHardEdit)
    ->Arg(MovedParagraphs)
    ->Arg(RepeatedPatternEditedThroughout)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace quelm::test
