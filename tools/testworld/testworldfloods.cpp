/*
 * Answers a player's FloodWord-plus-name command with bursts of server messages that put load on
 * the client, and logs each burst. The constructor builds one table row per flood. handle finds
 * the row by name and sends its messages in one of three ways: as one burst, one frame per
 * message, or as prebuilt frames; the last two are followed by a ping whose answer time is logged.
 * Timed floods send tick 0 at once and let a repeating timer send the remaining ticks through
 * sendNextTick. Floods with an aftermath undo themselves after a delay, and the dialog and book
 * floods keep enough state to recognise the client's answers.
 */
#include "testworldfloods.h"

#include "testworldrefreshfloods.h"

#include "assetgenerator/generatedassets.h"
#include "support/markedbook.h"
#include "support/sidebarwidgetmessages.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

namespace quelm::testworld
{

namespace
{

// "flood markers": as many server markers as the client keeps, on every field of a square of 100 by
// 100 fields around the player, all in one burst.
test::TServerMessages markerFloodMessages(const test::TTestPlayer& Player)
{
    // The square runs from 50 fields west and north of the player to 49 east and south, with one
    // marker per field and symbols cycling through 20. For example, index 150 lies at the player's
    // x and 49 fields north, with symbol 10 and the text "flood marker 151".
    constexpr int Side = 100;
    constexpr int SymbolCount = 20;
    const test::TWireCoordinate& centre = Player.creature.position;
    test::TServerMessages messages;
    messages.reserve(Side * Side);
    for (int index = 0; index < Side * Side; ++index)
    {
        const test::TWireCoordinate field{centre.x - Side / 2 + index % Side,
                                          centre.y - Side / 2 + index / Side, centre.z};
        messages.push_back(test::makeAutomapFlag(field, std::uint32_t(index % SymbolCount),
                                                 "flood marker " + std::to_string(index + 1)));
    }
    return messages;
}

namespace object = assetgenerator::object;
namespace outfit = assetgenerator::outfit;

// What the player sees around them on their floor: 8 fields west to 9 east, 6 north to 7 south.
constexpr int ViewWest = 8;
constexpr int ViewEast = 9;
constexpr int ViewNorth = 6;
constexpr int ViewSouth = 7;
constexpr std::uint8_t PlaceByStackOrder = 255;

// One removal by id for each of Count creatures numbered from FirstId.
test::TServerMessages creaturesRemovedByIds(std::uint32_t FirstId, int Count)
{
    // Ids run from FirstId to FirstId + Count - 1, the same range the appearing floods handed out.
    test::TServerMessages messages;
    for (int index = 0; index < Count; ++index)
    {
        messages.push_back(test::makeCreatureDisappear(FirstId + static_cast<std::uint32_t>(index)));
    }
    return messages;
}

// The fields the player sees, the player's own left out, nearest first.
std::vector<test::TWireCoordinate> fieldsAroundNearestFirst(const test::TWireCoordinate& Centre)
{
    std::vector<test::TWireCoordinate> fields;
    // The view is 18 columns by 14 rows, so 251 fields remain once the player's own field is left
    // out.
    for (int dx = -ViewWest; dx <= ViewEast; ++dx)
    {
        for (int dy = -ViewNorth; dy <= ViewSouth; ++dy)
        {
            if (dx != 0 || dy != 0)
            {
                fields.push_back({Centre.x + dx, Centre.y + dy, Centre.z});
            }
        }
    }
    // Distance is the larger of the two offsets, so each ring around the player is one step. The
    // stable sort keeps each ring in column order, west to east and north to south within a
    // column, so the first field is the one just north-west of the player.
    const auto distance = [&Centre](const test::TWireCoordinate& Field)
    { return std::max(std::abs(Field.x - Centre.x), std::abs(Field.y - Centre.y)); };
    std::stable_sort(fields.begin(), fields.end(),
                     [&distance](const test::TWireCoordinate& Left, const test::TWireCoordinate& Right)
                     { return distance(Left) < distance(Right); });
    return fields;
}

// The prey's result dialog, which the client shows in its message box.
protobuf::protocol::GameserverMessage preyResultDialog(const std::string& Text)
{
    constexpr std::uint32_t PreyResultDialog = 20;
    protobuf::protocol::GameserverMessage envelope;
    auto* pDialog = test::typedServerMessage<protobuf::protocol::GameserverMessageShowMessageDialog>(
        envelope, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG);
    // The dialog type goes on the wire as a plain number cast to the enum.
    pDialog->set_dialog_type(static_cast<protobuf::protocol::MessageDialogType>(PreyResultDialog));
    pDialog->set_text(Text);
    return envelope;
}

} // namespace

TTestWorldFloods::TTestWorldFloods(TSend Send, TReport Report, int AftermathMilliseconds)
    : m_Send(std::move(Send)), m_Report(std::move(Report)), m_AftermathMilliseconds(AftermathMilliseconds)
{
    // One row per flood: its name, the burst it sends and what follows after a while.
    m_Floods = {
        timedFlood("longsays", LongSayCount, 0, &TTestWorldFloods::longSays),
        timedFlood("says", ShortSayTicks, SayTickMilliseconds, &TTestWorldFloods::shortSays),
        {"markers", &markerFloodMessages},
        {"creatures", &TTestWorldFloods::creaturesAround, &TTestWorldFloods::creaturesRemovedById},
        {"names", &TTestWorldFloods::longNamedCreatures, &TTestWorldFloods::longNamedCreaturesRemovedById},
        {"containers", [](const test::TTestPlayer&) { return fullContainers(); },
         &TTestWorldFloods::containersClosed},
        {"manycontainers", [](const test::TTestPlayer&) { return manyContainers(); },
         &TTestWorldFloods::manyContainersClosed},
        {"vips", [](const test::TTestPlayer&) { return vipEntries(); }},
        {"dialogs",
         [this](const test::TTestPlayer&)
         {
             // Only the last dialog of the burst is remembered as open, so takeDialogAnswer
             // accepts an answer to that one alone.
             m_OpenDialogId = FirstFloodDialogId + FloodDialogCount - 1;
             return dialogs();
         }},
        {"longdialog",
         [this](const test::TTestPlayer&)
         {
             // The long dialog replaces any dialog id remembered earlier, so an answer to an older
             // flood dialog is no longer accepted.
             m_OpenDialogId = LongFloodDialogId;
             return longDialog();
         }},
        {"longmessage", [](const test::TTestPlayer&) { return longMessageDialog(); }},
        {"market", [](const test::TTestPlayer&) { return marketLists(); }},
        {"npcoffers", [](const test::TTestPlayer&) { return npcOffers(); }},
        {"trades", [](const test::TTestPlayer&) { return tradeCycles(TradeCycleCount); }, {}, true},
        {"npctrades", [](const test::TTestPlayer&) { return npcTradeCycles(TradeCycleCount); }, {}, true},
        {"deaths", [](const test::TTestPlayer&) { return deaths(false); }, {}, true},
        {"deathentries", [](const test::TTestPlayer&) { return deaths(true); }, {}, true},
        {"messagedialogs", [](const test::TTestPlayer&) { return messageDialogs(); }, {}, true},
        timedFlood("chat", ChatSayTicks, SayTickMilliseconds, &TTestWorldFloods::chatSays),
        timedFlood("statuslines", StatusLineFloodTicks, SayTickMilliseconds, &TTestWorldFloods::statusLines),
        timedFlood("npc", FloodTicks, SayTickMilliseconds, &TTestWorldFloods::npcAnswers),
        timedFlood("speakers", FloodTicks, SayTickMilliseconds, &TTestWorldFloods::speakers),
        timedFlood("channels", ChannelFloodTicks, ChannelTickMilliseconds, &TTestWorldFloods::channelLines),
        {"widesay", &TTestWorldFloods::wideSay},
        {"widespeakers", &TTestWorldFloods::wideSpeakers},
        {"widenpc", &TTestWorldFloods::wideNpc},
        {"widestatus", &TTestWorldFloods::wideStatus},
        {"wideprivate", &TTestWorldFloods::widePrivate},
        {"strings", &TTestWorldFloods::hidingStrings, &TTestWorldFloods::hidingStringsTakenAway},
        {"book", [](const test::TTestPlayer&) { return bookToWrite(); }, {}, true},
        {"readbook", [](const test::TTestPlayer&) { return bookToRead(); }, {}, true},
        {"lonecrbook", [](const test::TTestPlayer&) { return loneCrBookToWrite(); }, {}, true},
        {"houselist", [](const test::TTestPlayer&) { return houseList(); }, {}, true},
        {"guildmessage", [](const test::TTestPlayer&) { return guildMessage(); }, {}, true},
        {"shrinerefreshes", {}, {}, false, &TTestWorldRefreshFloods::shrineRefreshesInOneFrame},
        {"shrineframes", {}, {}, false, &TTestWorldRefreshFloods::shrineRefreshesAFrameEach},
        {"marketbrowse", {}, {}, false, &TTestWorldRefreshFloods::marketBrowseAnswers},
        {"tradewindows", {}, {}, false, &TTestWorldRefreshFloods::tradeWindowsAlternating},
        {"allwindows", {}, {}, false, &TTestWorldRefreshFloods::allWindowKindsAlternating},
    };
    // Each timeout of the one shared tick timer sends the next tick of whichever timed flood
    // started it last.
    QObject::connect(&m_TickTimer, &QTimer::timeout, &m_TickTimer, [this] { sendNextTick(); });
}

bool TTestWorldFloods::handle(const QString& Words, const test::TTestPlayer& Player)
{
    // The words are trimmed, runs of spaces collapsed and the case lowered, so any spacing or case
    // matches. Anything but exactly two words starting with FloodWord returns false, leaving the
    // words to other handlers.
    const QStringList words = Words.simplified().toLower().split(QLatin1Char(' '));
    if (words.size() != 2 || words.front() != QLatin1String(FloodWord))
    {
        return false;
    }
    const QString& name = words.back();
    for (const TFlood& flood : m_Floods)
    {
        if (name == QLatin1String(flood.name))
        {
            // Frame floods come prebuilt from the refresh floods and go out one send per frame.
            // The ping after them, as after the per-message floods, is the one whose answer time
            // is logged.
            if (flood.frames)
            {
                for (const test::TServerMessages& frame : flood.frames())
                {
                    m_Send(frame);
                }
                sendFloodPing();
            }
            else if (flood.framePerMessage)
            {
                for (const auto& Message : flood.messages(Player))
                {
                    // Each message is sent alone, so the client gets one frame per message instead
                    // of one large burst.
                    m_Send({Message});
                }
                sendFloodPing();
            }
            else
            {
                // Every other flood goes out in a single send, and the sender splits it into
                // frames as needed.
                m_Send(flood.messages(Player));
            }
            m_Report(QStringLiteral("flood %1").arg(name));
            if (flood.aftermath)
            {
                // The aftermath is copied into the timer's functor and tied to m_AftermathContext,
                // so it is dropped if that context goes away first. Several floods can have
                // aftermaths pending at the same time.
                QTimer::singleShot(m_AftermathMilliseconds, &m_AftermathContext,
                                   [this, aftermath = flood.aftermath, name]
                                   {
                                       m_Send(aftermath());
                                       m_Report(QStringLiteral("flood %1 over").arg(name));
                                   });
            }
            return true;
        }
    }
    // An unknown name still counts as handled: the player is told every flood name in table order,
    // and the refusal is logged.
    const QString refusal =
        QStringLiteral("There is no flood %1. Floods: %2.").arg(name, names().join(QStringLiteral(", ")));
    m_Send({test::makeTextMessage(RefusalMessageMode, refusal.toStdString())});
    m_Report(QStringLiteral("flood refused %1").arg(name));
    return true;
}

bool TTestWorldFloods::takeDialogAnswer(std::uint32_t DialogId)
{
    // Zero never matches, so an answer cannot clear a dialog when none is open. Only the id
    // remembered by the last dialog flood is accepted, and only once.
    if (DialogId == 0 || DialogId != m_OpenDialogId)
    {
        return false;
    }
    m_OpenDialogId = 0;
    m_Report(QStringLiteral("flood dialog %1 answered").arg(DialogId));
    return true;
}

void TTestWorldFloods::sendFloodPing()
{
    m_Send({test::makePing()});
    // The flood's ping is remembered by its place among all pings of this connection, including
    // those counted by notePingSent.
    m_FloodPing = ++m_PingsSent;
    m_SincePing.start();
}

void TTestWorldFloods::notePingSent()
{
    // Pings sent outside the floods still take a place in the count, so answers, taken to arrive
    // in order, can be matched to the flood's ping.
    ++m_PingsSent;
}

void TTestWorldFloods::takePingAnswer()
{
    // An answer to no Ping of this connection's answers none of the floods'.
    if (m_PingAnswers == m_PingsSent)
    {
        return;
    }
    // For example, if two pings went out before the flood's ping, that ping is the third: the
    // first two answers only advance the count, and the third logs the elapsed time.
    ++m_PingAnswers;
    if (m_PingAnswers != m_FloodPing)
    {
        return;
    }
    m_Report(QStringLiteral("flood ping answered after %1 ms").arg(m_SincePing.elapsed()));
    // Cleared so that later answers log nothing until the next flood ping.
    m_FloodPing = 0;
}

void TTestWorldFloods::forgetPings()
{
    // The counts start again from zero for a new connection's pings.
    m_PingsSent = 0;
    m_PingAnswers = 0;
    m_FloodPing = 0;
}

QString TTestWorldFloods::floodBookText()
{
    // Built on the first call and kept, so every book flood and every answer check sees the same
    // text.
    static const QString Book = test::markedBook(FloodBookLength, FloodBookControls, FloodBookSeed);
    return Book;
}

test::TServerMessages TTestWorldFloods::bookToWrite()
{
    return {test::makeEditText(FloodBookEditId, object::Letter, FloodBookLength,
                               floodBookText().toStdString(), "Chatterbox", "")};
}

test::TServerMessages TTestWorldFloods::bookToRead()
{
    return {test::makeEditText(FloodBookEditId, object::Book, FloodBookLength, floodBookText().toStdString(),
                               "Chatterbox", "")};
}

QString TTestWorldFloods::loneCrBookText()
{
    static const QString Book = []()
    {
        QString book;
        // Each line is 23 characters and ends in a lone CR. Lines are added until the text reaches
        // 60000 characters: that takes 2609 lines, numbered 00000 to 02608, and 60007 characters,
        // which stays below the 65535 the edit allows.
        for (int line = 0; book.size() < 60000; ++line)
        {
            book += QStringLiteral("line %1 of the book\r").arg(line, 5, 10, QLatin1Char('0'));
        }
        return book;
    }();
    return Book;
}

test::TServerMessages TTestWorldFloods::loneCrBookToWrite()
{
    return {test::makeEditText(FloodLoneCrBookEditId, object::Letter, 65535, loneCrBookText().toStdString(),
                               "Chatterbox", "")};
}

test::TServerMessages TTestWorldFloods::houseList()
{
    protobuf::protocol::GameserverMessage envelope;
    auto* pList = test::typedServerMessage<protobuf::protocol::GameserverMessageEditList>(
        envelope, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_LIST);
    // The house list reuses the flood book's edit id and text, so takeBookAnswer checks its answer
    // as it checks a book's.
    pList->set_list_type(protobuf::protocol::EDIT_LIST_TYPE_2);
    pList->set_edit_id(FloodBookEditId);
    pList->set_text(floodBookText().toStdString());
    return {envelope};
}

test::TServerMessages TTestWorldFloods::guildMessage()
{
    protobuf::protocol::GameserverMessage envelope;
    // The guild message carries no edit id, so takeBookAnswer accepts its answer by kind alone.
    test::typedServerMessage<protobuf::protocol::GameserverMessageEditGuildMessage>(
        envelope, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_EDIT_GUILD_MESSAGE)
        ->set_text(floodBookText().toStdString());
    return {envelope};
}

bool TTestWorldFloods::takeBookAnswer(const char* pKind, std::uint32_t EditId, const QString& Text)
{
    const QString kind = QLatin1String(pKind);
    // The lone-CR book is recognised by the kind "book" together with its own edit id, before the
    // general check below.
    if (kind == QLatin1String("book") && EditId == FloodLoneCrBookEditId)
    {
        // A typed break before a line's CR shows as one after it.
        const QString answer = QString(Text).replace(QStringLiteral("\n\r"), QStringLiteral("\r\r\n"));
        // Both texts are brought into one form and compared character by character: each CR of the
        // book, and each break followed by a CR in the answer, becomes CR CR LF. index stops at
        // the first difference or at the end of the shorter text.
        const QString broken = QString(loneCrBookText()).replace(QLatin1Char('\r'), QStringLiteral("\r\r\n"));
        int index = 0;
        while (index < answer.size() && index < broken.size() && answer[index] == broken[index])
        {
            ++index;
        }
        // A full match reports whatever the answer holds beyond the book. Otherwise the report
        // gives the answer's own length and the first differing position in the normalised texts.
        m_Report(
            index == broken.size()
                ? QStringLiteral("flood lonecrbook answered: every line byte for byte with a typed break "
                                 "after it, then \"%1\"")
                      .arg(answer.mid(index))
                : QStringLiteral("flood lonecrbook answered: %1 bytes, the book changed at byte %2")
                      .arg(Text.size())
                      .arg(index));
        return true;
    }
    // A guild message answer is accepted whatever its edit id; any other kind only with the flood
    // book's edit id. Answers for other books return false.
    if (kind != QLatin1String("guildmessage") && EditId != FloodBookEditId)
    {
        return false;
    }
    // The hash is taken over the answer's Latin-1 bytes, so two answers can be compared by their
    // logged lines.
    m_Report(QStringLiteral("flood %1 answer of %2 bytes with SHA-256 %3")
                 .arg(kind)
                 .arg(Text.size())
                 .arg(QString::fromLatin1(
                     QCryptographicHash::hash(Text.toLatin1(), QCryptographicHash::Sha256).toHex())));
    const QString& book = floodBookText();
    // There are three outcomes: the whole book appears inside the answer, the answer is a leading
    // part of the book, or the answer differs at some position. An empty answer falls into the
    // second case, as the first 0 bytes of the book.
    const int at = Text.indexOf(book);
    if (at >= 0)
    {
        m_Report(QStringLiteral("flood %1 answered: the book byte for byte between \"%2\" and \"%3\"")
                     .arg(kind, Text.left(at), Text.mid(at + book.size())));
    }
    else if (book.startsWith(Text))
    {
        m_Report(QStringLiteral("flood %1 answered: the first %2 of the book's %3 bytes")
                     .arg(kind)
                     .arg(Text.size())
                     .arg(book.size()));
    }
    else
    {
        int index = 0;
        while (index < Text.size() && index < book.size() && Text[index] == book[index])
        {
            ++index;
        }
        // index is the length of the common start, which is also the position of the first
        // differing character.
        m_Report(QStringLiteral("flood %1 answered: %2 bytes, the book changed at byte %3")
                     .arg(kind)
                     .arg(Text.size())
                     .arg(index));
    }
    return true;
}

QStringList TTestWorldFloods::names() const
{
    // The names come in table order, the same order listed to a player who asks for an unknown
    // flood.
    QStringList result;
    for (const TFlood& flood : m_Floods)
    {
        result.append(QLatin1String(flood.name));
    }
    return result;
}

namespace
{

// Where a flood's speaker stands: next to the player, in the middle of the view.
test::TWireCoordinate besideThePlayer(const test::TTestPlayer& Player)
{
    test::TWireCoordinate field = Player.creature.position;
    ++field.x;
    return field;
}

// A text of the long floods: its start, then the piece again and again, LongSayLength characters
// in all. Words wrap as speech does; short lines make a text as tall as it can be.
std::string longFloodText(std::string Text, const std::string& Piece)
{
    // The start is padded with whole pieces and then cut to exactly LongSayLength, so the last
    // piece may be cut off. A start that is already longer than the limit is cut too.
    while (Text.size() < std::size_t(TTestWorldFloods::LongSayLength))
    {
        Text += Piece;
    }
    Text.resize(std::size_t(TTestWorldFloods::LongSayLength));
    return Text;
}

const std::string FloodWords = " and on";
const std::string FloodLines = "\nline";

// The short texts of a flood's ticks from FirstShortTick on, numbered from 1 over all of them, each
// made by Make.
template <typename TMake> test::TServerMessages shortFloodTexts(int Tick, int FirstShortTick, TMake Make)
{
    // The ticks before FirstShortTick send long texts, so numbering starts at 1 on the first short
    // tick and continues across ticks. The second short tick numbers its texts from PerTick + 1 to
    // 2 × PerTick.
    constexpr int PerTick = TTestWorldFloods::ShortSayCount / TTestWorldFloods::ShortSayTicks;
    test::TServerMessages messages;
    for (int index = 0; index < PerTick; ++index)
    {
        messages.push_back(Make((Tick - FirstShortTick) * PerTick + index + 1));
    }
    return messages;
}

// A message to one of the fixed texts, by kind in turn: the status line alone, a look (the
// game-window message), an event beneath the middle of the map, a gamemaster's broadcast and a
// private message.
protobuf::protocol::GameserverMessage fixedTextMessage(int Kind, const std::string& Speaker,
                                                       const std::string& Text)
{
    // The kind wraps at FixedTextKinds, so consecutive numbers cycle through the kinds listed
    // above. Only the broadcast and the private message carry the speaker.
    switch (Kind % TTestWorldFloods::FixedTextKinds)
    {
    case 0:
        return test::makeTextMessage(21, Text);
    case 1:
        return test::makeTextMessage(22, Text);
    case 2:
        return test::makeTextMessage(19, Text);
    case 3:
        return test::makeBroadcast(Speaker, Text);
    default:
        return test::makePrivateTalk(Speaker, 1, Text);
    }
}

} // namespace

test::TServerMessages TTestWorldFloods::longSays(const test::TTestPlayer& Player, int Tick)
{
    return {test::makeSay(FloodSpeaker, 1, besideThePlayer(Player),
                          longFloodText("Long say " + std::to_string(Tick + 1) + ":", FloodWords))};
}

test::TServerMessages TTestWorldFloods::statusLines(const test::TTestPlayer& /*Player*/, int Tick)
{
    // Each of the LongSayCount long messages is sent once in every kind, one kind per tick, before
    // the short texts begin.
    constexpr int LongTicks = FixedTextKinds * LongSayCount;
    if (Tick < LongTicks)
    {
        // One to a frame, for a frame holds no more. The broadcast's length is in its name, which a
        // frame holds together with its text.
        const int number = Tick / FixedTextKinds + 1;
        const std::string start = "Long message " + std::to_string(number) + ":";
        // On the broadcast tick the speaker's name is stretched and the text stays short. Every
        // other kind stretches the text instead, with line breaks for even numbers and words for
        // odd ones.
        const bool named = Tick % FixedTextKinds == 3;
        return {fixedTextMessage(Tick, named ? longFloodText(FloodSpeaker, "\nname") : FloodSpeaker,
                                 named ? start
                                       : longFloodText(start, number % 2 == 0 ? FloodLines : FloodWords))};
    }
    return shortFloodTexts(
        Tick, LongTicks,
        [](int Number)
        { return fixedTextMessage(Number, FloodSpeaker, "message " + std::to_string(Number)); });
}

test::TServerMessages TTestWorldFloods::npcAnswers(const test::TTestPlayer& Player, int Tick)
{
    const test::TWireCoordinate field = besideThePlayer(Player);
    if (Tick < LongSayCount)
    {
        // The first answer opens the talk; the others go on with it.
        return {test::makeNpcTalk(
            FloodSpeaker, field,
            longFloodText("Answer " + std::to_string(Tick + 1) + ": ask me about the {flood}.", FloodWords),
            Tick > 0)};
    }
    // The short answers all continue the talk, and each carries the keyword {again}.
    return shortFloodTexts(Tick, LongSayCount,
                           [&field](int Number) {
                               return test::makeNpcTalk(FloodSpeaker, field,
                                                        "answer " + std::to_string(Number) + " {again}",
                                                        true);
                           });
}

test::TServerMessages TTestWorldFloods::speakers(const test::TTestPlayer& Player, int Tick)
{
    // Each speaker on a field of his own, over the player's view of 15 x 11 fields.
    const auto fieldOf = [&Player](int Speaker)
    {
        test::TWireCoordinate field = Player.creature.position;
        // Offsets run from -7 to 7 east and from -5 to 5 south. For example, speaker 16 stands 6
        // west and 4 north of the player.
        field.x += Speaker % 15 - 7;
        field.y += Speaker / 15 % 11 - 5;
        return field;
    };
    if (Tick < LongSayCount)
    {
        // Each long tick has one speaker, whose name is stretched with line breaks and who says
        // only "hello".
        return {test::makeSay(longFloodText("Speaker " + std::to_string(Tick + 1), "\nname"), 1,
                              fieldOf(Tick), "hello")};
    }
    return shortFloodTexts(Tick, LongSayCount,
                           [&fieldOf](int Number)
                           {
                               // Short says cycle through SpeakerCount speakers, so say Number
                               // comes from speaker (Number - 1) mod SpeakerCount, standing on
                               // that speaker's field.
                               const int speaker = (Number - 1) % SpeakerCount;
                               return test::makeSay("Speaker " + std::to_string(speaker + 1), 1,
                                                    fieldOf(speaker), "say " + std::to_string(Number));
                           });
}

namespace
{

std::string wideText()
{
    return std::string(TTestWorldFloods::WideTextLength, 'W');
}

std::string wideLines()
{
    std::string text = wideText();
    // The text is WideTextLines lines of WideTextLength W's each, joined by single line breaks.
    for (int line = 1; line < TTestWorldFloods::WideTextLines; ++line)
    {
        text += "\n" + wideText();
    }
    return text;
}

} // namespace

test::TServerMessages TTestWorldFloods::wideSay(const test::TTestPlayer& Player)
{
    return {test::makeSay(wideText(), 1, besideThePlayer(Player), wideText())};
}

test::TServerMessages TTestWorldFloods::wideSpeakers(const test::TTestPlayer& Player)
{
    test::TServerMessages messages;
    for (int speaker = 0; speaker < WideSpeakerCount; ++speaker)
    {
        test::TWireCoordinate field = Player.creature.position;
        // The speakers stand in one row along the player's line, centred on the player.
        field.x += speaker - WideSpeakerCount / 2;
        messages.push_back(
            test::makeSay("Wide speaker " + std::to_string(speaker + 1), 1, field, wideText()));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::wideNpc(const test::TTestPlayer& Player)
{
    // The name is as wide as the other wide texts, made of N's.
    const std::string name(WideTextLength, 'N');
    std::string answer;
    while (answer.size() < std::size_t(WideNpcAnswerLength))
    {
        answer += "WWWWWWWWWWWW {WWWWWW} WWWWWWWWWWW ";
    }
    // The pattern repeats until the answer is long enough and is then cut, so the last repetition
    // may end inside a word or keyword.
    answer.resize(std::size_t(WideNpcAnswerLength));
    return {test::makeNpcTalk(name, besideThePlayer(Player), answer)};
}

test::TServerMessages TTestWorldFloods::wideStatus(const test::TTestPlayer& /*Player*/)
{
    // Mode 21 is the same status-line mode as the first kind in fixedTextMessage.
    return {test::makeTextMessage(21, wideLines())};
}

test::TServerMessages TTestWorldFloods::widePrivate(const test::TTestPlayer& /*Player*/)
{
    return {test::makePrivateTalk(wideText(), 1, wideLines())};
}

test::TServerMessages TTestWorldFloods::channelLines(const test::TTestPlayer& /*Player*/, int Tick)
{
    // The channels open first, in a tick of their own, so that every line finds its channel.
    return Tick == 0 ? floodChannelsOpened(FloodChannelCount) : floodChannelLine(FloodChannelCount, Tick);
}

test::TServerMessages TTestWorldFloods::floodChannelsOpened(int Count)
{
    test::TServerMessages messages;
    for (int channel = 0; channel < Count; ++channel)
    {
        // Channels take consecutive ids from FirstFloodChannelId and are named "Flood 1" onwards.
        messages.push_back(test::makeOpenChannel(FirstFloodChannelId + std::uint32_t(channel),
                                                 "Flood " + std::to_string(channel + 1)));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::floodChannelLine(int Count, int Line)
{
    // Each line fills a frame of its own; the sender splits the tick's lines into frames.
    test::TServerMessages messages;
    for (int channel = 0; channel < Count; ++channel)
    {
        // Every channel gets the same long line, numbered by the tick; the line number is also
        // passed as the message's last argument.
        messages.push_back(test::makeChannelTalk(
            FloodChannelSpeaker, 20, FirstFloodChannelId + std::uint32_t(channel),
            longFloodText("Channel line " + std::to_string(Line) + ":", FloodWords), std::uint32_t(Line)));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::shortSays(const test::TTestPlayer& Player, int Tick)
{
    // Says are numbered from 1 across all ticks, tick 0 included: tick t sends the numbers from t
    // × SaysPerTick + 1 onward.
    constexpr int SaysPerTick = ShortSayCount / ShortSayTicks;
    test::TServerMessages messages;
    for (int index = 0; index < SaysPerTick; ++index)
    {
        messages.push_back(test::makeSay(FloodSpeaker, 1, besideThePlayer(Player),
                                         "say " + std::to_string(Tick * SaysPerTick + index + 1)));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::chatSays(const test::TTestPlayer& Player, int Tick)
{
    struct TChatSpeaker
    {
        const char* name;
        int eastward;
        int southward;
    };
    static constexpr TChatSpeaker Speakers[ChatSpeakers] = {
        {"Loud Lenny", -2, -1}, {"Crier Cora", 2, -1}, {"Hawker Hal", -1, 2}, {"Barker Bea", 1, 2}};
    constexpr int SaysPerTick = ChatSayCount / ChatSayTicks;
    test::TServerMessages messages;
    messages.reserve(std::size_t(SaysPerTick));
    for (int index = 0; index < SaysPerTick; ++index)
    {
        const int say = Tick * SaysPerTick + index + 1;
        // Speakers take turns by the say's number. Say 1 comes from Crier Cora, 2 east and 1 north
        // of the player; say 4 comes from Loud Lenny.
        const TChatSpeaker& speaker = Speakers[say % ChatSpeakers];
        const test::TWireCoordinate position{Player.creature.position.x + speaker.eastward,
                                             Player.creature.position.y + speaker.southward,
                                             Player.creature.position.z};
        // The say's number is also passed as the message's last argument.
        messages.push_back(test::makeSay(speaker.name, 20, position,
                                         "Selling apples, say " + std::to_string(say) + " of " +
                                             std::to_string(ChatSayCount) + "!",
                                         std::uint32_t(say)));
    }
    return messages;
}

TTestWorldFloods::TFlood TTestWorldFloods::timedFlood(const char* pName, int Ticks, int IntervalMilliseconds,
                                                      TTickBurst pBurst)
{
    // The returned burst is tick 0, which handle sends at once. The lambda also stores the flood's
    // state for the timer, which carries on from tick 1.
    return {pName, [this, pName, Ticks, IntervalMilliseconds, pBurst](const test::TTestPlayer& Player)
            {
                // Stopping first ends any timed flood that is still running, without its "over"
                // line, so the new flood takes its place.
                m_TickTimer.stop();
                m_TickFloodName = QLatin1String(pName);
                m_TickPlayer = Player;
                m_pTickBurst = pBurst;
                m_NextTick = 1;
                m_TickCount = Ticks;
                m_TickTimer.start(IntervalMilliseconds);
                return pBurst(Player, 0);
            }};
}

void TTestWorldFloods::sendNextTick()
{
    // With Ticks 3: tick 0 goes out with the command, the first timeout sends tick 1, and the
    // second sends tick 2, then stops and logs the end. With Ticks 1, the first timeout only logs
    // the end.
    if (m_NextTick < m_TickCount)
    {
        m_Send(m_pTickBurst(m_TickPlayer, m_NextTick));
        ++m_NextTick;
    }
    if (m_NextTick >= m_TickCount)
    {
        m_TickTimer.stop();
        m_Report(QStringLiteral("flood %1 over").arg(m_TickFloodName));
    }
}

test::TServerMessages TTestWorldFloods::creaturesAround(const test::TTestPlayer& Player)
{
    const std::vector<test::TWireCoordinate> fields = fieldsAroundNearestFirst(Player.creature.position);
    test::TServerMessages messages;
    for (int index = 0; index < FloodCreatureCount; ++index)
    {
        test::TTestCreature creature;
        creature.id = FirstFloodCreatureId + static_cast<std::uint32_t>(index);
        creature.name = "flood " + std::to_string(index + 1);
        creature.type = 1;
        // FloodCreaturesPerField creatures share each field, nearest fields first, wrapping back
        // to the nearest once all 251 fields are used. Outfits cycle through the generated
        // creature outfits.
        creature.position = fields[static_cast<std::size_t>(index / FloodCreaturesPerField) % fields.size()];
        creature.lookType = outfit::Creatures[static_cast<std::size_t>(index) % std::size(outfit::Creatures)];
        messages.push_back(test::makeCreatureAppear(creature, PlaceByStackOrder));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::creaturesRemovedById()
{
    return creaturesRemovedByIds(FirstFloodCreatureId, FloodCreatureCount);
}

test::TServerMessages TTestWorldFloods::longNamedCreatures(const test::TTestPlayer& Player)
{
    const std::vector<test::TWireCoordinate> fields = fieldsAroundNearestFirst(Player.creature.position);
    test::TServerMessages messages;
    for (int index = 0; index < LongNamedCreatureCount; ++index)
    {
        test::TTestCreature creature;
        creature.id = FirstLongNamedCreatureId + static_cast<std::uint32_t>(index);
        // Each fills a frame of its own; the sender splits the burst into frames.
        creature.name = longFloodText("Long Name " + std::to_string(index + 1), FloodWords);
        creature.type = 0;
        // Each long-named creature takes a field of its own, nearest first.
        creature.position = fields[static_cast<std::size_t>(index)];
        creature.lookType = outfit::Creatures[static_cast<std::size_t>(index) % std::size(outfit::Creatures)];
        messages.push_back(test::makeCreatureAppear(creature, PlaceByStackOrder));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::longNamedCreaturesRemovedById()
{
    return creaturesRemovedByIds(FirstLongNamedCreatureId, LongNamedCreatureCount);
}

test::TServerMessages TTestWorldFloods::fullContainers()
{
    // The kinds of things a container shows: stacks of every size, liquids, writing, containers. (No
    // animated ones: the world sends none of them.)
    const std::uint16_t kinds[] = {object::Coins, object::Ring,     object::Book,  object::Letter,
                                   object::Vial,  object::Backpack, object::Chest, object::Lamp};
    test::TServerMessages messages;
    for (int container = 0; container < FloodContainerCount; ++container)
    {
        std::vector<protobuf::protocol::AppearanceInstance> objects;
        for (int slot = 0; slot < FloodContainerCapacity; ++slot)
        {
            // Each container shifts the kind sequence by one. For example, container 1 starts with
            // a ring and holds its coins in slot 7, as a stack of 8.
            const std::uint16_t kind = kinds[static_cast<std::size_t>(slot + container) % std::size(kinds)];
            // Coin stacks grow with the slot, from 1 up to 100 and then again from 1.
            objects.push_back(kind == object::Coins ? test::makeCumulativeObject(
                                                          kind, static_cast<std::uint8_t>(slot % 100 + 1))
                                                    : test::makeObject(kind));
        }
        // Ids count up from FirstFloodContainerId, the same ids containersClosed closes.
        const auto id = static_cast<std::uint8_t>(FirstFloodContainerId + container);
        messages.push_back(test::makeOpenContainer(
            id, object::Backpack, "flood " + std::to_string(container + 1), FloodContainerCapacity, objects));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::containersClosed()
{
    test::TServerMessages messages;
    for (int container = 0; container < FloodContainerCount; ++container)
    {
        messages.push_back(
            test::makeCloseContainer(static_cast<std::uint8_t>(FirstFloodContainerId + container)));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::manyContainers()
{
    test::TServerMessages messages;
    for (int container = 0; container < ManyContainersCount; ++container)
    {
        char caption[ManyContainersCaptionLength + 1];
        // snprintf cuts the caption to ManyContainersCaptionLength characters; the first box is
        // named "flood box 0001".
        std::snprintf(caption, sizeof caption, "flood box %04d", container + 1);
        // Container ids start at 0 and are truncated to one byte, the same way
        // manyContainersClosed truncates the ids it closes.
        messages.push_back(test::makeOpenContainer(
            static_cast<std::uint8_t>(container), object::Backpack, caption, 8,
            {test::makeCumulativeObject(object::Coins, 7), test::makeObject(object::Ring)}));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::manyContainersClosed()
{
    test::TServerMessages messages;
    for (int container = 0; container < ManyContainersCount; ++container)
    {
        messages.push_back(test::makeCloseContainer(static_cast<std::uint8_t>(container)));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::vipEntries()
{
    test::TServerMessages messages;
    for (int index = 0; index < FloodVipCount; ++index)
    {
        test::TTestVip vip;
        vip.id = FirstFloodVipId + static_cast<std::uint32_t>(index);
        vip.name = "Flood Friend " + std::to_string(index + 1);
        // States alternate between 0 and 1 from one index to the next.
        vip.state = static_cast<std::uint32_t>(index % 2);
        messages.push_back(test::makeVipEntry(vip));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::dialogs()
{
    test::TServerMessages messages;
    for (int index = 0; index < FloodDialogCount; ++index)
    {
        const std::string number = std::to_string(index + 1);
        // Every dialog gets its own id, but the table's lambda remembers only the last one as
        // open.
        messages.push_back(test::makeShowModalDialog(FirstFloodDialogId + static_cast<std::uint32_t>(index),
                                                     "Question " + number, "This is question " + number + ".",
                                                     {{"Ok", 1}}, {}, 1, 1));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::longDialog()
{
    std::vector<std::pair<std::string, std::uint32_t>> buttons;
    for (int index = 0; index < LongDialogButtonCount; ++index)
    {
        buttons.emplace_back("Answer " + std::to_string(index + 1), std::uint32_t(index + 1));
    }
    std::vector<std::pair<std::string, std::uint32_t>> choices;
    for (int index = 0; index < LongDialogChoiceCount; ++index)
    {
        choices.emplace_back("Way " + std::to_string(index + 1), std::uint32_t(index + 1));
    }
    // The title is an L followed by 60 line breaks.
    return {test::makeShowModalDialog(LongFloodDialogId, "L" + std::string(60, '\n'),
                                      longFloodText("A long question:", FloodWords), buttons, choices, 0, 1)};
}

test::TServerMessages TTestWorldFloods::longMessageDialog()
{
    return {preyResultDialog(longFloodText("A long message:", FloodWords))};
}

namespace
{

namespace floodWire = protobuf::protocol;

// Browse targets of the player's own offers and history, beside an item's type id.
constexpr std::uint16_t FloodBrowseOwnOffers = 0xFFFE;
constexpr std::uint16_t FloodBrowseHistory = 0xFFFF;
// Offers end a day after the world market's own, so that no flood offer takes the id of one of them;
// the history's ended in 2026.
constexpr std::uint32_t FloodOfferEnd = 1893542400;
constexpr std::uint32_t FloodHistoryEnd = 1767225600;

// One list of the market flood: its offers carry the list's number in their counters, so that no
// two lists share an offer.
floodWire::GameserverMessage floodMarketList(std::uint16_t Target, int List)
{
    floodWire::GameserverMessage envelope;
    auto* pBrowse = test::typedServerMessage<floodWire::GameserverMessageMarketBrowse>(
        envelope, floodWire::GAMESERVER_MESSAGE_TYPE_MARKET_BROWSE);
    pBrowse->set_browse_target(Target);
    // Own-offer and history lists are not about one item, so their offers carry the ring's type
    // id. Item lists name a trader per list instead, and history offers carry a state from 1 to 3.
    const bool item = Target != FloodBrowseOwnOffers && Target != FloodBrowseHistory;
    for (int index = 0; index < 2 * TTestWorldFloods::FloodMarketOffersPerList; ++index)
    {
        // Even indexes are buy offers and odd ones sell offers, FloodMarketOffersPerList of each.
        const bool sell = index % 2 == 1;
        floodWire::MarketOffer* pOffer = sell ? pBrowse->add_sell_offers() : pBrowse->add_buy_offers();
        pOffer->mutable_offer_id()->set_timestamp(Target == FloodBrowseHistory ? FloodHistoryEnd
                                                                               : FloodOfferEnd);
        // Counters number the offers of one target's lists one after another, so list 1 starts at
        // 2 × FloodMarketOffersPerList + 1.
        pOffer->mutable_offer_id()->set_counter(
            static_cast<std::uint32_t>(List * 2 * TTestWorldFloods::FloodMarketOffersPerList + index + 1));
        if (!item)
        {
            pOffer->set_type_id(object::Ring);
        }
        pOffer->set_amount(static_cast<std::uint32_t>(index % 10 + 1));
        // Prices stay between 100 and 999. For example, index 1 of list 0 is a sell offer of 2
        // pieces at 137.
        pOffer->set_piece_price(static_cast<std::uint32_t>(100 + (index * 37 + List) % 900));
        if (Target == FloodBrowseHistory)
        {
            pOffer->set_state(static_cast<floodWire::MarketOfferState>(1 + index % 3));
        }
        else if (item)
        {
            pOffer->set_character_name("Flood Trader " + std::to_string(List + 1));
        }
    }
    return envelope;
}

} // namespace

test::TServerMessages TTestWorldFloods::marketLists()
{
    test::TServerMessages messages;
    floodWire::GameserverMessage enter;
    auto* pEnter = test::typedServerMessage<floodWire::GameserverMessageMarketEnter>(
        enter, floodWire::GAMESERVER_MESSAGE_TYPE_MARKET_ENTER);
    auto* pDepot = pEnter->add_depot_items();
    pDepot->set_type_id(object::Ring);
    pDepot->set_amount(FloodMarketDepotCount);
    messages.push_back(enter);
    // The market entry with its depot of rings comes first, then all lists for the ring, then
    // those of the own offers, then the history.
    for (const std::uint16_t target : {std::uint16_t(object::Ring), FloodBrowseOwnOffers, FloodBrowseHistory})
    {
        for (int list = 0; list < FloodMarketListCount; ++list)
        {
            messages.push_back(floodMarketList(target, list));
        }
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::npcOffers()
{
    const std::uint16_t kinds[] = {object::Ring, object::Vial, object::Book, object::Lamp, object::Backpack};
    test::TServerMessages messages;
    for (int offer = 0; offer < FloodNpcOfferCount; ++offer)
    {
        floodWire::GameserverMessage envelope;
        auto* pOffer = test::typedServerMessage<floodWire::GameserverMessageNPCOffer>(
            envelope, floodWire::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
        pOffer->set_npc_name(FloodNpcTrader);
        for (int good = 0; good < FloodNpcGoodsPerOffer; ++good)
        {
            floodWire::NPCOffer* pGood = pOffer->add_offers();
            *pGood->mutable_object() =
                test::makeObject(kinds[static_cast<std::size_t>(good) % std::size(kinds)]);
            pGood->set_name("flood good " + std::to_string(offer + 1) + "." + std::to_string(good + 1));
            pGood->set_weight(100);
            // Buy prices grow with the good's position, while sell prices cycle from 5 to 9.
            pGood->set_buy_price(static_cast<std::uint32_t>(10 + good));
            pGood->set_sell_price(static_cast<std::uint32_t>(5 + good % 5));
        }
        messages.push_back(envelope);
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::deaths(bool WithEntries)
{
    // A fair-fight factor of 100 and more makes a regular death, one below it an unfair one.
    constexpr std::uint32_t RegularDeathFactor = 100;
    test::TServerMessages messages;
    for (int death = 1; death <= DialogFloodCount; ++death)
    {
        // The factor wraps at 101: deaths 1 to 99 are unfair, death 100 is regular, and death 101
        // wraps to factor 0.
        messages.push_back(test::makeDead(0, std::uint32_t(death) % (RegularDeathFactor + 1)));
        if (WithEntries)
        {
            // With entries, each death is followed by a fresh world entry.
            messages.push_back(test::makeWorldEntered());
        }
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::messageDialogs()
{
    test::TServerMessages messages;
    for (int dialog = 1; dialog <= DialogFloodCount; ++dialog)
    {
        messages.push_back(preyResultDialog("Flood message " + std::to_string(dialog) + " of " +
                                            std::to_string(DialogFloodCount)));
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::tradeCycles(int Count)
{
    test::TServerMessages messages;
    for (int cycle = 1; cycle <= Count; ++cycle)
    {
        floodWire::GameserverMessage own;
        auto* pOwn = test::typedServerMessage<floodWire::GameserverMessageOwnOffer>(
            own, floodWire::GAMESERVER_MESSAGE_TYPE_OWN_OFFER);
        pOwn->set_player_name("Flood Trader");
        *pOwn->add_objects() = test::makeObject(object::Ring);
        floodWire::GameserverMessage counter;
        auto* pCounter = test::typedServerMessage<floodWire::GameserverMessageCounterOffer>(
            counter, floodWire::GAMESERVER_MESSAGE_TYPE_COUNTER_OFFER);
        pCounter->set_player_name(FloodTradePartner);
        *pCounter->add_objects() = test::makeObject(object::Book);
        *pCounter->add_objects() = test::makeCumulativeObject(object::Coins, std::uint8_t(cycle % 100 + 1));
        floodWire::GameserverMessage close;
        test::typedServerMessage<floodWire::GameserverMessageCloseTrade>(
            close, floodWire::GAMESERVER_MESSAGE_TYPE_CLOSE_TRADE);
        // Each cycle sends the own offer, the counter offer and the close in that order.
        messages.push_back(own);
        messages.push_back(counter);
        messages.push_back(close);
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::npcTradeCycles(int Count)
{
    const std::uint16_t kinds[] = {object::Ring, object::Vial, object::Book};
    // The assert keeps kinds[good] inside the array for every good the loop adds.
    static_assert(std::size(kinds) == std::size_t(FloodNpcTradeGoods));
    test::TServerMessages messages;
    for (int cycle = 1; cycle <= Count; ++cycle)
    {
        floodWire::GameserverMessage offer;
        auto* pOffer = test::typedServerMessage<floodWire::GameserverMessageNPCOffer>(
            offer, floodWire::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
        pOffer->set_npc_name(FloodNpcTrader);
        for (int good = 0; good < FloodNpcTradeGoods; ++good)
        {
            floodWire::NPCOffer* pGood = pOffer->add_offers();
            *pGood->mutable_object() = test::makeObject(kinds[good]);
            pGood->set_name("trade " + std::to_string(cycle) + " good " + std::to_string(good + 1));
            pGood->set_weight(100);
            pGood->set_buy_price(static_cast<std::uint32_t>(10 + good));
            pGood->set_sell_price(static_cast<std::uint32_t>(5 + good));
        }
        floodWire::GameserverMessage close;
        test::typedServerMessage<floodWire::GameserverMessageCloseNPCTrade>(
            close, floodWire::GAMESERVER_MESSAGE_TYPE_CLOSE_NPC_TRADE);
        // Each cycle opens the shop's offer and closes it straight away.
        messages.push_back(offer);
        messages.push_back(close);
    }
    return messages;
}

test::TServerMessages TTestWorldFloods::hidingStrings(const test::TTestPlayer& Player)
{
    const std::string hiding = "Label\xC2\x9CHIDDEN";
    const std::string breaks(LineBreakCount, '\n');
    std::string softHyphens;
    for (int count = 0; count < SoftHyphenCount; ++count)
    {
        softHyphens += "\xC2\xAD";
    }
    // U+0085 in UTF-8, which the encoder writes as the byte 0x85.
    std::string nextLines;
    for (int count = 0; count < LineBreakCount; ++count)
    {
        nextLines += "\xC2\x85";
    }
    test::TTestCreature creature;
    creature.id = HidingStringCreatureId;
    creature.name = "Tab" + nextLines + "End";
    creature.type = 0;
    // The creature stands on the nearest field, the one just north-west of the player.
    creature.position = fieldsAroundNearestFirst(Player.creature.position).front();
    creature.lookType = outfit::Creatures[0];
    // Four containers, three channels and one creature, each name hiding unusual characters
    // between readable words.
    return {test::makeOpenContainer(FirstHidingStringContainerId, object::Backpack, hiding, 4,
                                    {test::makeObject(object::Ring)}),
            test::makeOpenContainer(FirstHidingStringContainerId + 1, object::Backpack,
                                    "Top" + breaks + "Bottom", 4, {test::makeObject(object::Ring)}),
            test::makeOpenContainer(FirstHidingStringContainerId + 2, object::Backpack,
                                    "Soft" + softHyphens + "Hyphen", 4, {test::makeObject(object::Ring)}),
            test::makeOpenContainer(FirstHidingStringContainerId + 3, object::Backpack,
                                    "Tab" + nextLines + "End", 4, {test::makeObject(object::Ring)}),
            test::makeOpenChannel(FirstHidingStringChannelId, hiding),
            test::makeOpenChannel(FirstHidingStringChannelId + 1, "Tab" + breaks + "End"),
            test::makeOpenChannel(FirstHidingStringChannelId + 2, "Next" + nextLines + "Line"),
            test::makeCreatureAppear(creature, PlaceByStackOrder)};
}

test::TServerMessages TTestWorldFloods::hidingStringsTakenAway()
{
    test::TServerMessages messages;
    // The aftermath closes the hiding-string containers and removes the creature.
    for (int container = 0; container < HidingStringContainerCount; ++container)
    {
        messages.push_back(
            test::makeCloseContainer(static_cast<std::uint8_t>(FirstHidingStringContainerId + container)));
    }
    const test::TServerMessages removed = creaturesRemovedByIds(HidingStringCreatureId, 1);
    messages.insert(messages.end(), removed.begin(), removed.end());
    return messages;
}

} // namespace quelm::testworld
