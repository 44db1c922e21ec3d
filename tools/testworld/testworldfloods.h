#pragma once

#include "support/servermessagescenarios.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace quelm::testworld
{

// A busy or hostile server, on the player's word: "flood <name>" said in the local chat makes the
// world send one burst of messages of the kind the name says, so that a player can watch the client
// stay answerable under it. A name the world does not know is refused in the status line with the
// names it knows. A timed flood sends its bursts one tick after another, so that the world keeps
// answering while it runs. Some floods undo themselves after a while (creatures leave, containers
// close), so that the player can see whether the client gives back what the burst took.
class TTestWorldFloods
{
public:
    using TSend = std::function<void(const test::TServerMessages& Messages)>;
    using TReport = std::function<void(const QString& Line)>;

    static constexpr const char* FloodWord = "flood";

    // How long a flood's creatures stand or its containers stay open before the world takes them
    // away again, unless the world is built with another delay.
    static constexpr int DefaultAftermathMilliseconds = 15000;

    // "flood creatures": this many creatures appear around the player, a few on each field nearest
    // first, with ids from FirstFloodCreatureId on; later the world removes each by its id.
    static constexpr int FloodCreatureCount = 1000;
    static constexpr int FloodCreaturesPerField = 4;
    static constexpr std::uint32_t FirstFloodCreatureId = 0x50000001;
    // "flood names": this many players named with LongSayLength characters appear on the fields
    // nearest the player, one to a field, with ids from FirstLongNamedCreatureId on; later the world
    // removes each by its id.
    static constexpr int LongNamedCreatureCount = 10;
    static constexpr std::uint32_t FirstLongNamedCreatureId = 0x51000001;
    // "flood containers": this many containers of FloodContainerCapacity objects each open, with
    // ids from FirstFloodContainerId on (the player's own get the lowest free ids); later the
    // world closes them.
    static constexpr int FloodContainerCount = 20;
    static constexpr std::uint8_t FloodContainerCapacity = 255;
    static constexpr std::uint8_t FirstFloodContainerId = 12;
    // "flood manycontainers": a container window for every id the protocol has, each with a caption
    // of ManyContainersCaptionLength characters and two objects; later the world closes them all.
    static constexpr int ManyContainersCount = 255;
    static constexpr int ManyContainersCaptionLength = 14;
    // "flood vips": this many VIP entries, one message each, with ids from FirstFloodVipId on.
    static constexpr int FloodVipCount = 1000;
    static constexpr std::uint32_t FirstFloodVipId = 0x60000001;
    // "flood dialogs": this many dialogs of the world's own, each replacing the one before, with
    // ids from FirstFloodDialogId on; the last one is the one to answer.
    static constexpr int FloodDialogCount = 100;
    static constexpr std::uint32_t FirstFloodDialogId = 1000;
    // "flood longdialog": one dialog of the world's own, id LongFloodDialogId, whose title is "L" and
    // 60 line breaks, whose text has LongSayLength characters, with LongDialogChoiceCount choices and
    // LongDialogButtonCount buttons, Enter answering with the first and Escape with the second; it
    // takes its answer as the flood's last dialog does. "flood longmessage": a message dialog (the
    // prey's result) whose text has LongSayLength characters.
    static constexpr std::uint32_t LongFloodDialogId = FirstFloodDialogId + FloodDialogCount;
    static constexpr int LongDialogChoiceCount = 12;
    static constexpr int LongDialogButtonCount = 4;
    static test::TServerMessages longDialog();
    static test::TServerMessages longMessageDialog();
    // Takes the player's answer to the flood's last dialog, once, as the server that asked it; false
    // for any other dialog, which the world answers or refuses itself.
    bool takeDialogAnswer(std::uint32_t DialogId);

    TTestWorldFloods(TSend Send, TReport Report, int AftermathMilliseconds = DefaultAftermathMilliseconds);

    // Whether the words asked for a flood; when they did, the flood (or its refusal) has been sent
    // and reported as "flood <name>" (or "flood refused <name>"); an aftermath follows later,
    // reported as "flood <name> over".
    bool handle(const QString& Words, const test::TTestPlayer& Player);
    // The names "flood <name>" knows, in the order the refusal lists them.
    QStringList names() const;

    // "flood longsays": LongSayCount says of LongSayLength characters, one per turn of the event loop
    // (each fills a frame of its own); "flood says": ShortSayCount short says spread over
    // ShortSayTicks ticks of SayTickMilliseconds. All from FloodSpeaker on the field east of the
    // player; each ends with the report "flood <name> over".
    static constexpr const char* FloodSpeaker = "Chatterbox";
    static constexpr int LongSayCount = 10;
    static constexpr int LongSayLength = 60000;
    static constexpr int ShortSayCount = 5000;
    static constexpr int ShortSayTicks = 100;
    static constexpr int SayTickMilliseconds = 50;

    // The says one tick of those floods sends, counted from 0.
    static test::TServerMessages longSays(const test::TTestPlayer& Player, int Tick);
    static test::TServerMessages shortSays(const test::TTestPlayer& Player, int Tick);

    // The bursts of the floods, for a check of what they send.
    static test::TServerMessages creaturesAround(const test::TTestPlayer& Player);
    static test::TServerMessages creaturesRemovedById();
    static test::TServerMessages longNamedCreatures(const test::TTestPlayer& Player);
    static test::TServerMessages longNamedCreaturesRemovedById();
    static test::TServerMessages fullContainers();
    static test::TServerMessages containersClosed();
    static test::TServerMessages manyContainers();
    static test::TServerMessages manyContainersClosed();
    static test::TServerMessages vipEntries();
    static test::TServerMessages dialogs();
    // "flood market": the market opens with FloodMarketDepotCount rings in the depot, then
    // FloodMarketListCount lists of each kind come in a row (offers of the ring, the player's own
    // offers, the player's history), each of FloodMarketOffersPerList buy and as many sell offers of
    // their own ids, so that each kind's lists add up to as many offers as the client keeps. The
    // world's market knows none of these offers and refuses to accept or cancel them.
    static constexpr int FloodMarketListCount = 100;
    static constexpr int FloodMarketOffersPerList = 100;
    static constexpr std::uint32_t FloodMarketDepotCount = 100;
    static test::TServerMessages marketLists();
    // "flood npcoffers": FloodNpcOfferCount offers of FloodNpcTrader's goods, each of
    // FloodNpcGoodsPerOffer goods and each replacing the one before.
    static constexpr const char* FloodNpcTrader = "Flood Trader";
    static constexpr int FloodNpcOfferCount = 100;
    static constexpr int FloodNpcGoodsPerOffer = 1000;
    static test::TServerMessages npcOffers();
    // "flood trades": TradeCycleCount player trades with FloodTradePartner, each the player's offer,
    // the partner's and the trade's close; "flood npctrades": as many trades with FloodNpcTrader of
    // FloodNpcTradeGoods goods each and their close. Every message comes in a frame of its own, the
    // bursts end with a Ping, and the world reports "flood ping answered after <ms> ms" once the
    // client answers it.
    static constexpr const char* FloodTradePartner = "Flood Partner";
    static constexpr int TradeCycleCount = 1000;
    static constexpr int FloodNpcTradeGoods = 3;
    static test::TServerMessages tradeCycles(int Count);
    static test::TServerMessages npcTradeCycles(int Count);
    // "flood deaths": DialogFloodCount deaths of the player, unfair ones of every percentage below
    // 100 in turn with a regular one; "flood deathentries": as many deaths, each followed by the
    // world's entry; "flood messagedialogs": as many message dialogs (the prey's result), each with a
    // text of its own. Every message comes in a frame of its own and a Ping follows, as after the trade
    // floods. The world itself stays as it was: the player lives on, and an answer to the dialog
    // changes nothing.
    static constexpr int DialogFloodCount = 1000;
    static test::TServerMessages deaths(bool WithEntries);
    static test::TServerMessages messageDialogs();
    // A Ping carries nothing that tells it from another, and the client answers each one in the
    // order they came: the world counts the Pings it sends on the connection and the answers it
    // takes, so that only the answer to the Ping a flood's burst ended with is reported, never the
    // answer to one of the world's own Pings that was still on its way when the flood went out.
    //
    // A Ping of the world's own, sent apart from the floods.
    void notePingSent();
    // The client's answer to the oldest Ping it still owes; reported when that Ping ended a flood's
    // burst.
    void takePingAnswer();
    // The connection has gone with the answers it still owed.
    void forgetPings();

    // "flood chat": ChatSayCount says spread over ChatSayTicks ticks of SayTickMilliseconds, from the
    // ChatSpeakers standing around the player, so that they land in the local chat.
    static constexpr int ChatSayCount = 20000;
    static constexpr int ChatSayTicks = 100;
    static constexpr int ChatSpeakers = 4;
    static test::TServerMessages chatSays(const test::TTestPlayer& Player, int Tick);

    // "flood channels": the world opens FloodChannelCount channels of its own, with ids from
    // FirstFloodChannelId on, then FloodChannelSpeaker says FloodChannelLines lines of LongSayLength
    // characters in each, one line to every channel a tick, a tick every ChannelTickMilliseconds.
    static constexpr const char* FloodChannelSpeaker = "Channel Crier";
    static constexpr int FloodChannelCount = 5;
    static constexpr std::uint32_t FirstFloodChannelId = 100;
    static constexpr int FloodChannelLines = 1000;
    static constexpr int ChannelFloodTicks = FloodChannelLines + 1;
    static constexpr int ChannelTickMilliseconds = 20;
    static test::TServerMessages channelLines(const test::TTestPlayer& Player, int Tick);
    // The opening of Count such channels, and the line numbered Line (from 1) said in each of them.
    static test::TServerMessages floodChannelsOpened(int Count);
    static test::TServerMessages floodChannelLine(int Count, int Line);

    // The floods of the other texts over the map, each first long texts, one to a tick, and then
    // ShortSayTicks ticks of ShortSayCount short ones in all, a tick every SayTickMilliseconds:
    // - "flood statuslines": LongSayCount messages of LongSayLength characters, words or short
    //   lines, to each of the FixedTextKinds kinds in turn (the status line, the game-window message,
    //   the beneath-middle message, a gamemaster's broadcast whose name is as long and of many lines,
    //   and a private message from FloodSpeaker); then short ones of every kind in turn.
    // - "flood npc": FloodSpeaker as an NPC beside the player, first answering with LongSayLength
    //   characters and keywords, going on with LongSayCount - 1 more such answers and then with short
    //   ones.
    // - "flood speakers": LongSayCount speakers with names of LongSayLength characters and many lines
    //   say a word; then SpeakerCount speakers in turn, each on another field of the view.
    static constexpr int FixedTextKinds = 5;
    static constexpr int StatusLineFloodTicks = FixedTextKinds * LongSayCount + ShortSayTicks;
    static constexpr int FloodTicks = LongSayCount + ShortSayTicks;
    static constexpr int SpeakerCount = 1000;
    static test::TServerMessages statusLines(const test::TTestPlayer& Player, int Tick);
    static test::TServerMessages npcAnswers(const test::TTestPlayer& Player, int Tick);
    static test::TServerMessages speakers(const test::TTestPlayer& Player, int Tick);

    // The texts over the map in the widest letters, one burst each, from names of WideTextLength of
    // them: "flood widesay" such a speaker beside the player saying WideTextLength of them;
    // "flood widespeakers" WideSpeakerCount speakers side by side on the player's row saying as much;
    // "flood widenpc" such an NPC beside the player answering with WideNpcAnswerLength characters of
    // wide words and keywords; "flood widestatus" a status line (mode 21) and "flood wideprivate" a
    // private message, each of WideTextLines lines of WideTextLength.
    static constexpr int WideTextLength = 255;
    static constexpr int WideSpeakerCount = 10;
    static constexpr int WideNpcAnswerLength = 1020;
    static constexpr int WideTextLines = 4;
    static test::TServerMessages wideSay(const test::TTestPlayer& Player);
    static test::TServerMessages wideSpeakers(const test::TTestPlayer& Player);
    static test::TServerMessages wideNpc(const test::TTestPlayer& Player);
    static test::TServerMessages wideStatus(const test::TTestPlayer& Player);
    static test::TServerMessages widePrivate(const test::TTestPlayer& Player);

    // "flood strings": what a hostile server names things with, where one line is expected: a
    // container captioned "Label", U+009C, "HIDDEN", one captioned with LineBreakCount line breaks
    // between two words, one with SoftHyphenCount soft hyphens between two words, more than a caption
    // keeps, and one with LineBreakCount next lines (U+0085) between two words, with the ids from
    // FirstHidingStringContainerId on; three channels of the world's own named as the first two and
    // with next lines between two words, with the ids from FirstHidingStringChannelId on; and a
    // player named with the next lines on the field nearest the player. Later the world closes the
    // containers and removes the player.
    static constexpr int LineBreakCount = 40;
    static constexpr int SoftHyphenCount = 250;
    static constexpr int HidingStringContainerCount = 4;
    static constexpr std::uint8_t FirstHidingStringContainerId = 40;
    static constexpr std::uint32_t FirstHidingStringChannelId = 130;
    static constexpr std::uint32_t HidingStringCreatureId = 0x52000001;
    static test::TServerMessages hidingStrings(const test::TTestPlayer& Player);
    static test::TServerMessages hidingStringsTakenAway();

    // The texts of a careless server, each in a frame of its own and a Ping after it, reported as the
    // trades' bursts are: "flood book" asks the player to write FloodBookEditId, a letter whose text
    // is the book of marks, FloodBookLength characters with FloodBookControls control bytes and every
    // other mark (test::markedBook with FloodBookSeed); "flood readbook" shows the same book to read;
    // "flood houselist" sends it as the house list of FloodBookEditId and "flood guildmessage" as the
    // guild message.
    static constexpr std::uint32_t FloodBookEditId = 0x7B000001;
    static constexpr int FloodBookLength = 65000;
    static constexpr int FloodBookControls = 10000;
    static constexpr std::uint32_t FloodBookSeed = 1;
    static QString floodBookText();
    static test::TServerMessages bookToWrite();
    static test::TServerMessages bookToRead();
    static test::TServerMessages houseList();
    static test::TServerMessages guildMessage();
    // "flood lonecrbook" asks the player to write FloodLoneCrBookEditId, a letter of some 60,000
    // characters whose every line ends in a lone CR; its answer is reported as "flood lonecrbook
    // answered: every line byte for byte with a typed break after it, then "<typed>"", where a typed
    // break goes back after the line's CR (as CR LF) or before it, the two breaks the player saw
    // either way, or as where it first differs from that.
    static constexpr std::uint32_t FloodLoneCrBookEditId = 0x7C000001;
    static QString loneCrBookText();
    static test::TServerMessages loneCrBookToWrite();
    // Takes the player's answer to a text of these floods (Kind "book", "houselist" or
    // "guildmessage"; for the first two only of FloodBookEditId, false for any other) and reports
    // its bytes, "flood <kind> answer of <n> bytes with SHA-256 <hex>", and how it holds the book: "flood
    // <kind> answered: the book byte for byte between "<typed>" and
    // "<typed>"", "flood <kind> answered: the first <n> of the book's <length> bytes", or
    // "flood <kind> answered: <n> bytes, the book changed at byte <index>".
    bool takeBookAnswer(const char* pKind, std::uint32_t EditId, const QString& Text);

private:
    // The status line's mode of the server's refusals.
    static constexpr std::uint32_t RefusalMessageMode = 17;

    struct TFlood
    {
        const char* name;
        std::function<test::TServerMessages(const test::TTestPlayer& Player)> messages;
        // What the world sends once the aftermath delay has passed; none when empty.
        std::function<test::TServerMessages()> aftermath = {};
        // Each message in a frame of its own, as a server sends what happens one thing at a time,
        // and a Ping after them.
        bool framePerMessage = false;
        // Frames of the flood's own making, sent in turn and a Ping after them; none when empty.
        std::function<std::vector<test::TServerMessages>()> frames = {};
    };

    using TTickBurst = test::TServerMessages (*)(const test::TTestPlayer& Player, int Tick);

    // A flood whose bursts the timer sends, one every IntervalMilliseconds: the first goes at once
    // as the row's burst. A timed flood ordered while another runs takes its place.
    TFlood timedFlood(const char* pName, int Ticks, int IntervalMilliseconds, TTickBurst pBurst);
    void sendNextTick();
    // The Ping that ends a burst, whose answer is reported.
    void sendFloodPing();

    TSend m_Send;
    TReport m_Report;
    int m_AftermathMilliseconds;
    std::vector<TFlood> m_Floods;
    // The timed flood that runs.
    QTimer m_TickTimer;
    QString m_TickFloodName;
    test::TTestPlayer m_TickPlayer;
    TTickBurst m_pTickBurst = nullptr;
    int m_NextTick = 0;
    int m_TickCount = 0;
    // The flood's dialog still waiting for its answer; 0 when none is.
    std::uint32_t m_OpenDialogId = 0;
    // The Pings sent on the connection and the answers taken, and the place among them of the Ping
    // that ended a flood's burst, counted from 1; 0 when no answer is awaited.
    std::uint64_t m_PingsSent = 0;
    std::uint64_t m_PingAnswers = 0;
    std::uint64_t m_FloodPing = 0;
    // Since the burst that ended with that Ping was sent.
    QElapsedTimer m_SincePing;
    // Ends the aftermaths still waiting when the world goes.
    QObject m_AftermathContext;
};

} // namespace quelm::testworld
