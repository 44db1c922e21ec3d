// The test world's floods: only "flood <name>" orders one, and a name the world does not know is
// refused in the status line with the names it knows, so that a player who mistypes learns them.
// The floods of creatures and containers send what their names promise, and take it away again.
#include "minimap/minimapmarkerfilecontent.h"
#include "testworld/testworldfloods.h"

#include "assetgenerator/generatedassets.h"
#include "support/markedbook.h"
#include "support/servermessageencoder.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace
{

using quelm::testworld::TTestWorldFloods;
namespace pp = quelm::protobuf::protocol;

// A non-fatal check: a wrong type is reported, yet the talk extension is still returned, so the
// caller's further checks run and report too.
const pp::GameserverMessageTalk& talkOf(const pp::GameserverMessage& Envelope)
{
    EXPECT_EQ(Envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_TALK);
    return Envelope.GetExtension(pp::GameserverMessageTalk::extension);
}

TEST(TestWorldFloods, OnlyTheFloodWordOrdersAFloodAndAnUnknownOneIsRefusedWithTheKnownNames)
{
    struct TCase
    {
        const char* words;
        bool handled;
        const char* line;
    };
    // Only the word "flood" followed by a name is taken: bare "flood" and words that merely start
    // with it are left to the world. Word and name match regardless of case and surrounding
    // spaces, and the refusal line shows the name in lower case.
    const TCase Cases[] = {
        {"hello", false, nullptr},
        {"flood", false, nullptr},
        {"flooding the meadow", false, nullptr},
        {"flood nothing-known", true, "flood refused nothing-known"},
        {"  FLOOD   Nothing-Known ", true, "flood refused nothing-known"},
        {"Flood Markers", true, "flood markers"},
    };
    for (const TCase& Case : Cases)
    {
        QStringList Lines;
        std::size_t Sent = 0;
        // A fresh handler for each case, so nothing carries over from one word to the next.
        TTestWorldFloods Floods([&Sent](const quelm::test::TServerMessages& Messages)
                                { Sent += Messages.size(); },
                                [&Lines](const QString& Line) { Lines.append(Line); });
        EXPECT_EQ(Floods.handle(QString::fromLatin1(Case.words), quelm::test::TTestPlayer{}), Case.handled)
            << Case.words;
        EXPECT_EQ(Lines, Case.line ? QStringList{QString::fromLatin1(Case.line)} : QStringList{})
            << Case.words;
        // A handled word, refused or not, makes at least one message reach the send callback; an
        // unhandled one makes none.
        EXPECT_EQ(Sent > 0, Case.handled) << Case.words;
    }
}

// The speech floods: one speaker on the field beside the player, says of 60,000 characters one by
// one, and 5,000 short says in ticks that leave the world time to answer.
TEST(TestWorldFloods, SayFloodsComeFromOneSpeakerBesideThePlayer)
{
    quelm::test::TTestPlayer Player;
    Player.creature.position = {100, 100, 7};
    // One field east of the player's position, on the same floor.
    const quelm::test::TWireCoordinate Beside{101, 100, 7};
    std::vector<std::string> Said;
    // The short says are spread over ShortSayTicks ticks. Across all ticks they must number
    // ShortSayCount and count up from "say 1" to "say 5000" in the order the ticks give them.
    for (int Tick = 0; Tick < TTestWorldFloods::ShortSayTicks; ++Tick)
    {
        for (const auto& Envelope : TTestWorldFloods::shortSays(Player, Tick))
        {
            const pp::GameserverMessageTalk& Talk = talkOf(Envelope);
            EXPECT_EQ(Talk.speaker_name(), TTestWorldFloods::FloodSpeaker);
            EXPECT_EQ(Talk.mode(), pp::MESSAGE_MODE_SAY);
            EXPECT_EQ(quelm::test::TWireCoordinate(
                          {int(Talk.position().x()), int(Talk.position().y()), int(Talk.position().z())}),
                      Beside);
            Said.push_back(Talk.text());
        }
    }
    ASSERT_EQ(Said.size(), std::size_t(TTestWorldFloods::ShortSayCount));
    EXPECT_EQ(Said.front(), "say 1");
    EXPECT_EQ(Said.back(), "say 5000");

    // One long say per tick, its text starting "Long say N:" where N is the tick plus one, so tick
    // 0 says "Long say 1:".
    for (int Tick = 0; Tick < TTestWorldFloods::LongSayCount; ++Tick)
    {
        const auto Messages = TTestWorldFloods::longSays(Player, Tick);
        ASSERT_EQ(Messages.size(), 1u) << "each fills a frame of its own";
        const pp::GameserverMessageTalk& Talk = talkOf(Messages.front());
        EXPECT_EQ(Talk.text().size(), std::size_t(TTestWorldFloods::LongSayLength));
        // rfind with a start position of 0 can only match at the front, so this checks that the
        // text starts with the prefix.
        EXPECT_EQ(Talk.text().rfind("Long say " + std::to_string(Tick + 1) + ":", 0), 0u);
        EXPECT_EQ(Talk.speaker_name(), TTestWorldFloods::FloodSpeaker);
        // x 101 is the field east of the player at x 100.
        EXPECT_EQ(Talk.position().x(), 101u);
    }
}

// The floods of the other texts over the map: long texts first, one to a frame (whose length counts
// at most 65,535 bytes: a checksum, the payload's own length, the payload and up to 7 bytes of
// padding), then ShortSayCount short ones spread over the ticks, each of the kinds its name says.
TEST(TestWorldFloods, TextFloodsSendLongTextsFirstThenManyShortOnes)
{
    quelm::test::TTestPlayer Player;
    Player.creature.position = {100, 100, 7};
    using TBurst = quelm::test::TServerMessages (*)(const quelm::test::TTestPlayer&, int);
    // Each row gives a flood's burst function, the ticks it runs, how many first ticks make up its
    // long phase of one message each, and the exact set of modes its messages use. For status
    // lines the long phase is FixedTextKinds times LongSayCount ticks.
    const struct
    {
        const char* name;
        TBurst burst;
        int ticks;
        int longTicks;
        std::set<int> modes;
    } Floods[] = {
        {"statuslines",
         &TTestWorldFloods::statusLines,
         TTestWorldFloods::StatusLineFloodTicks,
         TTestWorldFloods::FixedTextKinds * TTestWorldFloods::LongSayCount,
         {4, 13, 19, 21, 22}},
        {"npc",
         &TTestWorldFloods::npcAnswers,
         TTestWorldFloods::FloodTicks,
         TTestWorldFloods::LongSayCount,
         {10, 11}},
        {"speakers",
         &TTestWorldFloods::speakers,
         TTestWorldFloods::FloodTicks,
         TTestWorldFloods::LongSayCount,
         {1}},
    };
    quelm::test::TServerMessageEncoder Encoder;
    for (const auto& Flood : Floods)
    {
        std::set<int> Modes;
        std::set<std::string> Speakers;
        std::set<std::tuple<int, int, int>> Fields;
        std::size_t Short = 0;
        for (int Tick = 0; Tick < Flood.ticks; ++Tick)
        {
            const quelm::test::TServerMessages Messages = Flood.burst(Player, Tick);
            // One tick's burst goes out as one frame: 4 checksum bytes, 2 length bytes, the
            // encoded payload and up to 7 padding bytes must fit in 65,535.
            EXPECT_LE(4 + 2 + Encoder.encodeAll(Messages).size() + 7, 65535)
                << Flood.name << " tick " << Tick;
            // The first longTicks ticks are the long phase; every message after it counts as a
            // short one.
            const bool Long = Tick < Flood.longTicks;
            if (Long)
            {
                EXPECT_EQ(Messages.size(), 1u) << Flood.name;
            }
            for (const auto& Envelope : Messages)
            {
                std::string Text;
                std::string Speaker;
                // Talks carry mode, speaker and field. Any other envelope is read as a plain
                // message with only a mode and a text, so its speaker stays empty.
                if (Envelope.type() == pp::GAMESERVER_MESSAGE_TYPE_TALK)
                {
                    const pp::GameserverMessageTalk& Talk = talkOf(Envelope);
                    Modes.insert(int(Talk.mode()));
                    Speaker = Talk.speaker_name();
                    Speakers.insert(Speaker);
                    Fields.insert(
                        {int(Talk.position().x()), int(Talk.position().y()), int(Talk.position().z())});
                    Text = Talk.text();
                }
                else
                {
                    const auto& Message = Envelope.GetExtension(pp::GameserverMessageMessage::extension);
                    Modes.insert(int(Message.mode()));
                    Text = Message.text();
                }
                if (Long)
                {
                    // In the long phase either the text or the speaker's name is the long one, so
                    // the longer of the two must be exactly LongSayLength.
                    EXPECT_EQ(std::max(Text.size(), Speaker.size()),
                              std::size_t(TTestWorldFloods::LongSayLength))
                        << Flood.name << " tick " << Tick;
                }
                Short += Long ? 0 : 1;
            }
        }
        // The modes seen over the whole flood must equal the listed set, none missing and none
        // extra.
        EXPECT_EQ(Modes, Flood.modes) << Flood.name;
        EXPECT_EQ(Short, std::size_t(TTestWorldFloods::ShortSayCount)) << Flood.name;
        // Only the speakers flood uses mode 1 alone. Its set of names must hold LongSayCount plus
        // SpeakerCount entries, and its talks must come from all 15 by 11 fields.
        if (Flood.modes == std::set<int>{1})
        {
            EXPECT_EQ(Speakers.size(),
                      std::size_t(TTestWorldFloods::LongSayCount + TTestWorldFloods::SpeakerCount));
            EXPECT_EQ(Fields.size(), 15u * 11u) << "every field of the view";
        }
    }
}

// The long says go one per turn of the event loop, so a test turns it without waiting for time.
TEST(TestWorldFloods, LongSaysAreSentOneByOneAndReportedOver)
{
    QStringList Lines;
    std::vector<std::size_t> Frames;
    // Built without the third argument the aftermath tests pass, so the long says go out through
    // the event loop.
    TTestWorldFloods Floods([&Frames](const quelm::test::TServerMessages& Messages)
                            { Frames.push_back(Messages.size()); },
                            [&Lines](const QString& Line) { Lines.append(Line); });
    // Handling logs the opening line at once; the says themselves follow, one per turn of the
    // loop.
    ASSERT_TRUE(Floods.handle(QStringLiteral("flood longsays"), quelm::test::TTestPlayer{}));
    EXPECT_EQ(Lines, QStringList{QStringLiteral("flood longsays")});
    // Turns the loop until every long say has gone out, capped at 100 turns, so a stalled flood
    // fails the checks below instead of hanging.
    for (int Turn = 0; Turn < 100 && Frames.size() < std::size_t(TTestWorldFloods::LongSayCount); ++Turn)
    {
        QCoreApplication::processEvents();
    }
    // One more turn after the last say must pass before the "over" line is expected.
    QCoreApplication::processEvents();
    // Each of the LongSayCount frames carries exactly one message.
    EXPECT_EQ(Frames, std::vector<std::size_t>(std::size_t(TTestWorldFloods::LongSayCount), 1u));
    EXPECT_EQ(Lines, (QStringList{QStringLiteral("flood longsays"), QStringLiteral("flood longsays over")}));
    EXPECT_TRUE(Floods.names().contains(QStringLiteral("says")));
}

TEST(TestWorldFloods, TheMarkerFloodPinsAsManyMarkersAsTheClientKeepsOnDistinctFieldsAroundThePlayer)
{
    quelm::test::TServerMessages Sent;
    // Keeps only the latest burst, so after handling Sent holds the markers.
    TTestWorldFloods Floods([&Sent](const quelm::test::TServerMessages& Messages) { Sent = Messages; },
                            [](const QString&) {});
    quelm::test::TTestPlayer Player;
    Player.creature.position = {32100, 31900, 6};

    ASSERT_TRUE(Floods.handle(QStringLiteral("flood markers"), Player));

    // Exactly as many markers as the minimap keeps for server markers.
    ASSERT_EQ(Sent.size(), std::size_t(quelm::minimap::MaximumMarkerCountForServerMarkers));
    std::set<std::tuple<quint32, quint32, quint32>> Fields;
    for (const auto& Message : Sent)
    {
        ASSERT_EQ(Message.type(), pp::GAMESERVER_MESSAGE_TYPE_AUTOMAP_FLAG);
        const auto& Flag = Message.GetExtension(pp::GameserverMessageAutomapFlag::extension);
        // Each marker lies within 50 fields of the player on both axes, on the player's floor,
        // with an icon below 20.
        EXPECT_LE(std::abs(int(Flag.position().x()) - Player.creature.position.x), 50);
        EXPECT_LE(std::abs(int(Flag.position().y()) - Player.creature.position.y), 50);
        EXPECT_EQ(int(Flag.position().z()), Player.creature.position.z);
        EXPECT_LT(Flag.icon(), 20u);
        Fields.emplace(Flag.position().x(), Flag.position().y(), Flag.position().z());
    }
    // A set as large as the burst means no two markers share a field.
    EXPECT_EQ(Fields.size(), Sent.size());
}

// Sends the flood and waits for its aftermath; the world's bursts in the order they came.
std::vector<quelm::test::TServerMessages> floodAndAftermath(const char* Name,
                                                            const quelm::test::TTestPlayer& Player)
{
    std::vector<quelm::test::TServerMessages> bursts;
    QStringList lines;
    TTestWorldFloods floods([&bursts](const quelm::test::TServerMessages& Messages)
                            { bursts.push_back(Messages); },
                            [&lines](const QString& Line) { lines.append(Line); }, 0);
    // The opening line is logged at once; waiting for a second line waits for the "over" line,
    // after which the caller expects both the flood's burst and its aftermath.
    EXPECT_TRUE(floods.handle(QStringLiteral("flood %1").arg(QLatin1String(Name)), Player));
    EXPECT_TRUE(quelm::test::waitUntil([&lines] { return lines.size() == 2; })) << Name;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("flood %1").arg(QLatin1String(Name)),
                                  QStringLiteral("flood %1 over").arg(QLatin1String(Name))}));
    return bursts;
}

// The ids a burst removes; a removal of anything but a creature by its id fails the test.
std::set<std::uint32_t> creaturesRemovedByTheirIds(const quelm::test::TServerMessages& Burst)
{
    std::set<std::uint32_t> removed;
    for (const pp::GameserverMessage& envelope : Burst)
    {
        // Non-fatal checks: a wrong envelope is still read, and its creature id, 0 when unset,
        // joins the set the caller compares.
        EXPECT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP);
        const auto& remove = envelope.GetExtension(pp::GameserverMessageDeleteOnMap::extension);
        EXPECT_EQ(remove.target_case(), pp::GameserverMessageDeleteOnMap::kCreatureId);
        removed.insert(remove.creature_id());
    }
    return removed;
}

TEST(TestWorldFloods, CreaturesAppearAroundThePlayerNearestFirstAndAreRemovedByTheirIds)
{
    quelm::test::TTestPlayer player;
    player.creature.position = {100, 100, 7};
    const auto bursts = floodAndAftermath("creatures", player);
    ASSERT_EQ(bursts.size(), 2u);
    ASSERT_EQ(bursts[0].size(), std::size_t(TTestWorldFloods::FloodCreatureCount));
    std::map<std::tuple<int, int, int>, int> perField;
    std::set<std::uint32_t> appeared;
    int farthest = 0;
    for (const pp::GameserverMessage& envelope : bursts[0])
    {
        ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_CREATE_ON_MAP);
        const auto& create = envelope.GetExtension(pp::GameserverMessageCreateOnMap::extension);
        // Offsets from the player at 100,100: creatures stay within -8 to 9 east–west and -6 to 7
        // north–south, and never on the player's own field.
        const int x = int(create.position().x()) - 100;
        const int y = int(create.position().y()) - 100;
        EXPECT_TRUE(x >= -8 && x <= 9 && y >= -6 && y <= 7 && (x != 0 || y != 0)) << x << " " << y;
        EXPECT_EQ(create.position().z(), 7u);
        // The distance is the larger of the two offsets, so the eight fields around the player are
        // at distance 1. Each creature must be at least as far as every creature before it.
        const int distance = std::max(std::abs(x), std::abs(y));
        EXPECT_GE(distance, farthest) << "nearest first";
        farthest = std::max(farthest, distance);
        // A field may hold several creatures, up to FloodCreaturesPerField, counted per offset.
        ++perField[{x, y, 7}];
        const auto& data = create.appearance_instance().GetExtension(pp::CreatureData::extension);
        EXPECT_TRUE(appeared.insert(data.id()).second);
        // Each creature's known id must differ from its id, which the check's message reads as a
        // creature that is new.
        EXPECT_NE(data.known_id(), data.id()) << "a new creature";
    }
    for (const auto& [field, count] : perField)
    {
        EXPECT_LE(count, TTestWorldFloods::FloodCreaturesPerField);
    }
    // The field just east of the player must hold creatures.
    EXPECT_EQ(perField.count({1, 0, 7}), 1u);

    // The aftermath removes exactly the ids that appeared, each by creature id.
    EXPECT_EQ(creaturesRemovedByTheirIds(bursts[1]), appeared);
}

// "flood names": players named with 60,000 characters on the fields nearest the player (those around
// it first), one to a field and each in a frame of its own (at most 65,535 bytes with checksum, length and
// padding), removed later by their ids.
TEST(TestWorldFloods, LongNamedPlayersAppearBesideThePlayerAndAreRemovedByTheirIds)
{
    quelm::test::TTestPlayer player;
    player.creature.position = {100, 100, 7};
    const auto bursts = floodAndAftermath("names", player);
    ASSERT_EQ(bursts.size(), 2u);
    ASSERT_EQ(bursts[0].size(), std::size_t(TTestWorldFloods::LongNamedCreatureCount));
    quelm::test::TServerMessageEncoder encoder;
    std::set<std::tuple<int, int, int>> fields;
    std::set<std::uint32_t> appeared;
    // Starting at 1 makes a first creature at distance 0, on the player's own field, fail the
    // check.
    int farthest = 1;
    for (const pp::GameserverMessage& envelope : bursts[0])
    {
        ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_CREATE_ON_MAP);
        const auto& create = envelope.GetExtension(pp::GameserverMessageCreateOnMap::extension);
        const int x = int(create.position().x()) - 100;
        const int y = int(create.position().y()) - 100;
        const int distance = std::max(std::abs(x), std::abs(y));
        EXPECT_GE(distance, farthest) << "nearest first";
        // Within two fields on both axes; with each field taken at most once, that leaves the 24
        // fields around the player.
        EXPECT_LE(distance, 2) << x << " " << y;
        farthest = distance;
        EXPECT_TRUE(fields.insert({x, y, int(create.position().z())}).second) << x << " " << y;
        const auto& data = create.appearance_instance().GetExtension(pp::CreatureData::extension);
        EXPECT_EQ(data.name().size(), std::size_t(TTestWorldFloods::LongSayLength));
        // Names count up in order of appearance: before the first insert appeared is empty, so the
        // first name must start "Long Name 1", the second "Long Name 2".
        EXPECT_EQ(data.name().rfind("Long Name " + std::to_string(appeared.size() + 1), 0), 0u);
        EXPECT_EQ(data.type(), pp::CREATURE_TYPE_PLAYER);
        EXPECT_TRUE(appeared.insert(data.id()).second);
        EXPECT_GE(data.id(), TTestWorldFloods::FirstLongNamedCreatureId);
        // Each create message on its own must fit one frame: 4 + 2 + payload + 7 within 65,535.
        EXPECT_LE(4 + 2 + encoder.encodeAll({envelope}).size() + 7, 65535u);
    }
    // Nobody stands at offset 0,0 on the player's floor.
    EXPECT_EQ(fields.count({0, 0, 7}), 0u) << "the player's own field stays free";

    EXPECT_EQ(creaturesRemovedByTheirIds(bursts[1]), appeared);
}

TEST(TestWorldFloods, FullContainersOpenAndCloseAgain)
{
    const auto bursts = floodAndAftermath("containers", quelm::test::TTestPlayer{});
    ASSERT_EQ(bursts.size(), 2u);
    std::set<std::uint32_t> opened;
    for (const pp::GameserverMessage& envelope : bursts[0])
    {
        ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_CONTAINER);
        const auto& container = envelope.GetExtension(pp::GameserverMessageContainer::extension);
        // Every window is full: its capacity is FloodContainerCapacity and it holds as many
        // objects.
        EXPECT_EQ(container.capacity(), TTestWorldFloods::FloodContainerCapacity);
        EXPECT_EQ(container.objects_size(), int(TTestWorldFloods::FloodContainerCapacity));
        opened.insert(container.container_id());
    }
    EXPECT_EQ(opened.size(), std::size_t(TTestWorldFloods::FloodContainerCount));
    // The lowest opened id must be FirstFloodContainerId.
    EXPECT_EQ(*opened.begin(), TTestWorldFloods::FirstFloodContainerId);
    std::set<std::uint32_t> closed;
    for (const pp::GameserverMessage& envelope : bursts[1])
    {
        ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_CLOSE_CONTAINER);
        closed.insert(envelope.GetExtension(pp::GameserverMessageCloseContainer::extension).container_id());
    }
    // The aftermath closes exactly the windows that opened.
    EXPECT_EQ(closed, opened);
}

// A window for every container id, as small as a server can make one, and all of them closed.
TEST(TestWorldFloods, ManyContainersOpenEveryIdAndCloseAgain)
{
    const auto bursts = floodAndAftermath("manycontainers", quelm::test::TTestPlayer{});
    ASSERT_EQ(bursts.size(), 2u);
    std::set<std::uint32_t> opened;
    for (const pp::GameserverMessage& envelope : bursts[0])
    {
        ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_CONTAINER);
        const auto& container = envelope.GetExtension(pp::GameserverMessageContainer::extension);
        // Each window has a caption of ManyContainersCaptionLength and two objects.
        EXPECT_EQ(container.name().size(), std::size_t(TTestWorldFloods::ManyContainersCaptionLength));
        EXPECT_EQ(container.objects_size(), 2);
        opened.insert(container.container_id());
    }
    ASSERT_EQ(opened.size(), std::size_t(TTestWorldFloods::ManyContainersCount));
    // The set's ends must be ids 0 and 254.
    EXPECT_EQ(*opened.begin(), 0u);
    EXPECT_EQ(*opened.rbegin(), 254u);
    std::set<std::uint32_t> closed;
    for (const pp::GameserverMessage& envelope : bursts[1])
    {
        ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_CLOSE_CONTAINER);
        closed.insert(envelope.GetExtension(pp::GameserverMessageCloseContainer::extension).container_id());
    }
    EXPECT_EQ(closed, opened);
}

// The bursts that stay: a thousand VIP entries of their own ids, a hundred dialogs of their own ids,
// each with a button to answer.
TEST(TestWorldFloods, VipEntriesAndDialogsComeOneMessageEach)
{
    struct TCase
    {
        const char* name;
        int count;
        pp::EGameserverMessageType type;
    };
    const TCase Cases[] = {
        {"vips", TTestWorldFloods::FloodVipCount, pp::GAMESERVER_MESSAGE_TYPE_BUDDY_DATA},
        {"dialogs", TTestWorldFloods::FloodDialogCount, pp::GAMESERVER_MESSAGE_TYPE_SHOW_MODAL_DIALOG},
    };
    for (const TCase& Case : Cases)
    {
        std::vector<quelm::test::TServerMessages> bursts;
        QStringList lines;
        TTestWorldFloods floods([&bursts](const quelm::test::TServerMessages& Messages)
                                { bursts.push_back(Messages); },
                                [&lines](const QString& Line) { lines.append(Line); }, 0);
        ASSERT_TRUE(floods.handle(QStringLiteral("flood %1").arg(QLatin1String(Case.name)),
                                  quelm::test::TTestPlayer{}));
        // One turn of the event loop is enough: these floods send a single burst with no
        // aftermath, and log only their opening line.
        QCoreApplication::processEvents();
        ASSERT_EQ(bursts.size(), 1u) << Case.name;
        ASSERT_EQ(bursts[0].size(), std::size_t(Case.count)) << Case.name;
        std::set<std::uint32_t> ids;
        for (const pp::GameserverMessage& envelope : bursts[0])
        {
            ASSERT_EQ(envelope.type(), Case.type) << Case.name;
            // VIP entries are told apart by buddy id, dialogs by dialog id; the set reaching the
            // count proves the ids are distinct.
            ids.insert(
                Case.type == pp::GAMESERVER_MESSAGE_TYPE_BUDDY_DATA
                    ? envelope.GetExtension(pp::GameserverMessageBuddyData::extension).buddy().id()
                    : envelope.GetExtension(pp::GameserverMessageShowModalDialog::extension).dialog_id());
        }
        EXPECT_EQ(ids.size(), std::size_t(Case.count)) << Case.name;
        EXPECT_EQ(lines, QStringList{QStringLiteral("flood %1").arg(QLatin1String(Case.name))});
    }
}

// Of the flood's dialogs only the last, still open, takes the player's answer, and only once; the
// earlier ones and any other dialog are not the flood's to answer.
TEST(TestWorldFloods, OnlyTheLastFloodDialogTakesItsAnswerOnce)
{
    QStringList lines;
    TTestWorldFloods floods([](const quelm::test::TServerMessages&) {},
                            [&lines](const QString& Line) { lines.append(Line); }, 0);
    // The last of the flood's dialogs: a first id of 10 and a count of 3 would give 12.
    const std::uint32_t last = TTestWorldFloods::FirstFloodDialogId + TTestWorldFloods::FloodDialogCount - 1;
    // Before any flood no dialog belongs to the flood, so even this id is refused.
    EXPECT_FALSE(floods.takeDialogAnswer(last)) << "no flood yet";
    ASSERT_TRUE(floods.handle(QStringLiteral("flood dialogs"), quelm::test::TTestPlayer{}));
    // The first flood dialog is refused, and so is id 0; neither logs a line.
    EXPECT_FALSE(floods.takeDialogAnswer(TTestWorldFloods::FirstFloodDialogId));
    EXPECT_FALSE(floods.takeDialogAnswer(0));
    EXPECT_TRUE(floods.takeDialogAnswer(last));
    EXPECT_FALSE(floods.takeDialogAnswer(last)) << "answered already";
    // Only the accepted answer adds a line after the opening one.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("flood dialogs"),
                                  QStringLiteral("flood dialog %1 answered").arg(last)}));
}

// The one burst a flood sends at once, with the report of it.
quelm::test::TServerMessages floodBurst(const char* pName)
{
    std::vector<quelm::test::TServerMessages> bursts;
    QStringList lines;
    TTestWorldFloods floods([&bursts](const quelm::test::TServerMessages& Messages)
                            { bursts.push_back(Messages); },
                            [&lines](const QString& Line) { lines.append(Line); }, 0);
    EXPECT_TRUE(
        floods.handle(QStringLiteral("flood %1").arg(QLatin1String(pName)), quelm::test::TTestPlayer{}));
    EXPECT_EQ(lines, QStringList{QStringLiteral("flood %1").arg(QLatin1String(pName))});
    EXPECT_EQ(bursts.size(), 1u) << pName;
    // An empty burst comes back when none was sent, so the caller's size checks fail instead of
    // indexing nothing.
    return bursts.empty() ? quelm::test::TServerMessages{} : bursts.front();
}

// "flood market": the market opens with rings in the depot, then a hundred lists of each kind in a
// row (the ring's offers, the own offers, the history), no offer twice within a kind.
TEST(TestWorldFloods, TheMarketOpensAndEachKindOfListComesAHundredTimesInARow)
{
    const quelm::test::TServerMessages burst = floodBurst("market");
    const int lists = TTestWorldFloods::FloodMarketListCount;
    // The market's enter message, then three runs of FloodMarketListCount browse lists each.
    ASSERT_EQ(burst.size(), std::size_t(1 + 3 * lists));
    ASSERT_EQ(burst[0].type(), pp::GAMESERVER_MESSAGE_TYPE_MARKET_ENTER);
    const auto& enter = burst[0].GetExtension(pp::GameserverMessageMarketEnter::extension);
    ASSERT_EQ(enter.depot_items_size(), 1);
    EXPECT_EQ(enter.depot_items(0).amount(), TTestWorldFloods::FloodMarketDepotCount);
    // The three kinds are told apart by browse target: the depot item's type id, then 0xFFFE, then
    // 0xFFFF.
    const std::uint32_t targets[] = {enter.depot_items(0).type_id(), 0xFFFE, 0xFFFF};
    for (int kind = 0; kind < 3; ++kind)
    {
        // Counters are collected per kind over both sides of all its lists: a counter repeated
        // anywhere within one kind fails, while different kinds may share counters.
        std::set<std::uint32_t> counters;
        for (int list = 0; list < lists; ++list)
        {
            // List l of kind k sits at 1 + k·lists + l; with a hundred lists, the first list of
            // kind 1 is message 101.
            const pp::GameserverMessage& envelope = burst[std::size_t(1 + kind * lists + list)];
            ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_MARKET_BROWSE);
            const auto& browse = envelope.GetExtension(pp::GameserverMessageMarketBrowse::extension);
            EXPECT_EQ(browse.browse_target(), targets[kind]) << kind;
            ASSERT_EQ(browse.buy_offers_size(), TTestWorldFloods::FloodMarketOffersPerList);
            ASSERT_EQ(browse.sell_offers_size(), TTestWorldFloods::FloodMarketOffersPerList);
            // Each side holds FloodMarketOffersPerList offers, each with a nonzero amount and
            // piece price.
            for (const auto* pSide : {&browse.buy_offers(), &browse.sell_offers()})
            {
                for (const pp::MarketOffer& offer : *pSide)
                {
                    EXPECT_TRUE(counters.insert(offer.offer_id().counter()).second);
                    EXPECT_GT(offer.amount(), 0u);
                    EXPECT_GT(offer.piece_price(), 0u);
                }
            }
        }
    }
}

// "flood npcoffers": a hundred offers of one trader in a row, each of a thousand goods.
TEST(TestWorldFloods, ATraderOffersItsGoodsAHundredTimesInARow)
{
    const quelm::test::TServerMessages burst = floodBurst("npcoffers");
    ASSERT_EQ(burst.size(), std::size_t(TTestWorldFloods::FloodNpcOfferCount));
    for (const pp::GameserverMessage& envelope : burst)
    {
        ASSERT_EQ(envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
        const auto& offer = envelope.GetExtension(pp::GameserverMessageNPCOffer::extension);
        // Every offer names the same trader and carries FloodNpcGoodsPerOffer goods.
        EXPECT_EQ(offer.npc_name(), TTestWorldFloods::FloodNpcTrader);
        EXPECT_EQ(offer.offers_size(), TTestWorldFloods::FloodNpcGoodsPerOffer);
    }
}

// "flood trades" and "flood npctrades": a thousand trades opened and closed; "flood deaths", "flood
// deathentries" and "flood messagedialogs": a thousand deaths, deaths each with the world's entry, and
// message dialogs. Each message in a frame of its own and a Ping after them; the client's next answer
// is reported once, with the time since.
TEST(TestWorldFloods, TheTradeAndDialogFloodsSendAThousandCyclesOneFrameAMessageThenPing)
{
    const struct
    {
        const char* name;
        std::vector<pp::EGameserverMessageType> cycle;
    } Floods[] = {
        {"trades",
         {pp::GAMESERVER_MESSAGE_TYPE_OWN_OFFER, pp::GAMESERVER_MESSAGE_TYPE_COUNTER_OFFER,
          pp::GAMESERVER_MESSAGE_TYPE_CLOSE_TRADE}},
        {"npctrades", {pp::GAMESERVER_MESSAGE_TYPE_NPC_OFFER, pp::GAMESERVER_MESSAGE_TYPE_CLOSE_NPC_TRADE}},
        {"deaths", {pp::GAMESERVER_MESSAGE_TYPE_DEAD}},
        {"deathentries", {pp::GAMESERVER_MESSAGE_TYPE_DEAD, pp::GAMESERVER_MESSAGE_TYPE_WORLD_ENTERED}},
        {"messagedialogs", {pp::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG}},
    };
    // The dialog floods are checked against the trade cycle count, so the two counts must be
    // equal.
    static_assert(TTestWorldFloods::DialogFloodCount == TTestWorldFloods::TradeCycleCount);
    for (const auto& Flood : Floods)
    {
        std::vector<quelm::test::TServerMessages> frames;
        QStringList lines;
        TTestWorldFloods floods([&frames](const quelm::test::TServerMessages& Messages)
                                { frames.push_back(Messages); },
                                [&lines](const QString& Line) { lines.append(Line); }, 0);
        // An answer before the flood finds no flood Ping owed and must log nothing; the line count
        // below proves it.
        floods.takePingAnswer();
        ASSERT_TRUE(floods.handle(QStringLiteral("flood %1").arg(QLatin1String(Flood.name)),
                                  quelm::test::TTestPlayer{}));
        const std::size_t Cycle = Flood.cycle.size();
        // Every message of every cycle in a frame of one, then the closing Ping: trades send 3 per
        // cycle, so that is 3 × TradeCycleCount + 1 frames.
        ASSERT_EQ(frames.size(), Cycle * TTestWorldFloods::TradeCycleCount + 1) << Flood.name;
        for (std::size_t index = 0; index + 1 < frames.size(); ++index)
        {
            ASSERT_EQ(frames[index].size(), 1u) << Flood.name << " frame " << index;
            // The index modulo the cycle length gives the expected type, so the cycle repeats in
            // order from its first message.
            ASSERT_EQ(frames[index].front().type(), Flood.cycle[index % Cycle]) << Flood.name << " " << index;
            if (frames[index].front().type() == pp::GAMESERVER_MESSAGE_TYPE_NPC_OFFER)
            {
                EXPECT_EQ(frames[index]
                              .front()
                              .GetExtension(pp::GameserverMessageNPCOffer::extension)
                              .offers_size(),
                          TTestWorldFloods::FloodNpcTradeGoods);
            }
        }
        ASSERT_EQ(frames.back().size(), 1u);
        EXPECT_EQ(frames.back().front().type(), pp::GAMESERVER_MESSAGE_TYPE_PING) << Flood.name;
        // The first answer after the Ping is reported; the second finds nothing owed and adds no
        // line.
        floods.takePingAnswer();
        floods.takePingAnswer();
        ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("flood %1").arg(QLatin1String(Flood.name)));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("flood ping answered after ")))
            << lines[1].toStdString();
    }
}

// The client answers Pings in the order they came, and the world's own Pings go on while a flood
// runs: only the answer to the Ping that ended the flood's burst is reported, whatever the world's
// Pings still owed before it or sent after it, and a connection that has gone owes nothing more.
TEST(TestWorldFloods, OnlyTheAnswerToThePingThatEndedTheBurstIsReported)
{
    struct TCase
    {
        const char* name;
        // The world's own Pings sent before the flood, and how many of them the client answered
        // before the flood.
        int pingsBefore;
        int answeredBefore;
        // Whether the connection went and a new one came before the flood.
        bool reconnected;
        // The world's own Pings sent after the flood's Ping.
        int pingsAfter;
        // The answer after the flood, counted from 1, that answers the flood's Ping.
        int floodAnswer;
    };
    const TCase Cases[] = {
        {"no Ping owed", 0, 0, false, 0, 1},
        {"two Pings owed", 2, 0, false, 0, 3},
        {"one of two Pings answered", 2, 1, false, 0, 2},
        {"answers to no Ping", 0, 3, false, 0, 1},
        {"a Ping after the flood's", 1, 0, false, 1, 2},
        {"Pings owed by a connection that went", 3, 1, true, 2, 1},
    };
    for (const TCase& Case : Cases)
    {
        QStringList lines;
        TTestWorldFloods floods([](const quelm::test::TServerMessages&) {},
                                [&lines](const QString& Line) { lines.append(Line); }, 0);
        for (int ping = 0; ping < Case.pingsBefore; ++ping)
        {
            // notePingSent counts one more Ping the client owes an answer to.
            floods.notePingSent();
        }
        for (int answer = 0; answer < Case.answeredBefore; ++answer)
        {
            // Each answer settles the oldest Ping owed; surplus answers, as in "answers to no
            // Ping", do not leave a credit for later Pings.
            floods.takePingAnswer();
        }
        if (Case.reconnected)
        {
            // The Pings the old connection owed are dropped, so the flood's Ping is the first
            // answered after it.
            floods.forgetPings();
        }
        ASSERT_TRUE(floods.handle(QStringLiteral("flood trades"), quelm::test::TTestPlayer{}));
        ASSERT_EQ(lines, QStringList{QStringLiteral("flood trades")}) << Case.name;
        for (int ping = 0; ping < Case.pingsAfter; ++ping)
        {
            floods.notePingSent();
        }
        // Every answer owed and one more: the report comes with the flood's own, and only once.
        const int owedBefore = Case.reconnected ? 0 : std::max(0, Case.pingsBefore - Case.answeredBefore);
        const int owed = owedBefore + 1 + Case.pingsAfter;
        for (int answer = 1; answer <= owed + 1; ++answer)
        {
            floods.takePingAnswer();
            // Before the flood's answer only the opening line exists; from it on exactly two, so a
            // second report would fail.
            const int reports = answer >= Case.floodAnswer ? 2 : 1;
            ASSERT_EQ(lines.size(), reports) << Case.name << ", answer " << answer;
        }
        EXPECT_TRUE(lines.back().startsWith(QStringLiteral("flood ping answered after "))) << Case.name;
    }
}

// The book of marks as a book to write, a book to read, a house list and a guild message, each in a
// frame of its own and a Ping after it; the player's answer to each is reported by how it holds the
// book, and an answer to another text is left to the world.
TEST(TestWorldFloods, TheBookFloodsSendTheBookOfMarksInEveryKindAndReportTheAnswers)
{
    const QString book = TTestWorldFloods::floodBookText();
    ASSERT_EQ(book.size(), TTestWorldFloods::FloodBookLength);
    // The book may hold up to 100 fewer control bytes than FloodBookControls.
    EXPECT_GE(quelm::test::controlByteCount(book), TTestWorldFloods::FloodBookControls - 100);
    // The book as UTF-8, compared byte for byte with the texts the messages carry.
    const std::string bookText = book.toStdString();
    const struct
    {
        const char* name;
        pp::EGameserverMessageType type;
        // The appearance id the edit-text message must carry; 0 for kinds that have none.
        std::uint16_t objectType;
    } Floods[] = {
        {"book", pp::GAMESERVER_MESSAGE_TYPE_EDIT_TEXT, quelm::assetgenerator::object::Letter},
        {"readbook", pp::GAMESERVER_MESSAGE_TYPE_EDIT_TEXT, quelm::assetgenerator::object::Book},
        {"houselist", pp::GAMESERVER_MESSAGE_TYPE_EDIT_LIST, 0},
        {"guildmessage", pp::GAMESERVER_MESSAGE_TYPE_EDIT_GUILD_MESSAGE, 0},
    };
    for (const auto& Flood : Floods)
    {
        std::vector<quelm::test::TServerMessages> frames;
        TTestWorldFloods floods([&frames](const quelm::test::TServerMessages& Messages)
                                { frames.push_back(Messages); },
                                [](const QString&) {}, 0);
        ASSERT_TRUE(floods.handle(QStringLiteral("flood %1").arg(QLatin1String(Flood.name)),
                                  quelm::test::TTestPlayer{}));
        // The text message in one frame, then a Ping in another.
        ASSERT_EQ(frames.size(), 2u) << Flood.name;
        ASSERT_EQ(frames[0].size(), 1u) << Flood.name;
        const pp::GameserverMessage& message = frames[0].front();
        ASSERT_EQ(message.type(), Flood.type) << Flood.name;
        EXPECT_EQ(frames[1].front().type(), pp::GAMESERVER_MESSAGE_TYPE_PING) << Flood.name;
        if (Flood.type == pp::GAMESERVER_MESSAGE_TYPE_EDIT_TEXT)
        {
            const auto& text = message.GetExtension(pp::GameserverMessageEditText::extension);
            EXPECT_EQ(text.edit_id(), TTestWorldFloods::FloodBookEditId);
            EXPECT_EQ(text.appearance_instance().id(), Flood.objectType) << Flood.name;
            // A plain truth check, so a mismatch reports false rather than printing two texts of
            // tens of thousands of bytes.
            EXPECT_TRUE(text.text() == bookText) << Flood.name;
        }
        else if (Flood.type == pp::GAMESERVER_MESSAGE_TYPE_EDIT_LIST)
        {
            const auto& list = message.GetExtension(pp::GameserverMessageEditList::extension);
            EXPECT_EQ(list.edit_id(), TTestWorldFloods::FloodBookEditId);
            EXPECT_TRUE(list.text() == bookText);
        }
        else
        {
            EXPECT_TRUE(message.GetExtension(pp::GameserverMessageEditGuildMessage::extension).text() ==
                        bookText);
        }
    }

    QStringList lines;
    // A fresh handler with no flood sent: the answers below are taken on their kind and edit id
    // alone.
    TTestWorldFloods floods([](const quelm::test::TServerMessages&) {},
                            [&lines](const QString& Line) { lines.append(Line); }, 0);
    constexpr std::uint32_t Id = TTestWorldFloods::FloodBookEditId;
    // "Hi " (3 bytes), the book's 65,000 and " Bye" (4) make the 65,007 bytes reported, and the
    // book is found whole between them.
    EXPECT_TRUE(floods.takeBookAnswer("book", Id, QStringLiteral("Hi ") + book + QStringLiteral(" Bye")));
    // The first 1999 bytes are reported as a prefix of the book.
    EXPECT_TRUE(floods.takeBookAnswer("houselist", Id, book.left(1999)));
    // A guild message takes edit id 0; 10 book bytes and "?" make 11 bytes, and the change is
    // reported at byte 10, counting from 0.
    EXPECT_TRUE(floods.takeBookAnswer("guildmessage", 0, book.left(10) + QStringLiteral("?")));
    // A wrong edit id is not taken and logs nothing: the six lines below come from the three
    // accepted answers, two each.
    EXPECT_FALSE(floods.takeBookAnswer("book", Id + 1, book));
    // The hash is taken over the text's Latin-1 bytes, shown as hex.
    const auto digest = [](const QString& Text)
    { return QCryptographicHash::hash(Text.toLatin1(), QCryptographicHash::Sha256).toHex(); };
    const QString answer = QStringLiteral("Hi ") + book + QStringLiteral(" Bye");
    EXPECT_EQ(
        lines,
        (QStringList{
            QStringLiteral("flood book answer of 65007 bytes with SHA-256 ") + digest(answer),
            QStringLiteral("flood book answered: the book byte for byte between \"Hi \" and \" Bye\""),
            QStringLiteral("flood houselist answer of 1999 bytes with SHA-256 ") + digest(book.left(1999)),
            QStringLiteral("flood houselist answered: the first 1999 of the book's 65000 bytes"),
            QStringLiteral("flood guildmessage answer of 11 bytes with SHA-256 ") +
                digest(book.left(10) + QStringLiteral("?")),
            QStringLiteral("flood guildmessage answered: 11 bytes, the book changed at byte 10"),
        }));
}

// "flood lonecrbook" asks to write a letter whose lines end in lone CRs; an answer with a break
// typed after every line is reported as holding every line whichever side of the CR the break went,
// and one that lost a byte of the letter by where it changed.
TEST(TestWorldFloods, TheLoneCrBookFloodReportsEveryLineKeptWithItsTypedBreak)
{
    const QString book = TTestWorldFloods::loneCrBookText();
    ASSERT_GE(book.size(), 60000);
    // Every CR in the letter follows "book", so each line ends in "book" and a lone CR.
    ASSERT_EQ(book.count(QLatin1Char('\r')), book.count(QStringLiteral("book\r")));
    std::vector<quelm::test::TServerMessages> frames;
    QStringList lines;
    TTestWorldFloods floods([&frames](const quelm::test::TServerMessages& Messages)
                            { frames.push_back(Messages); },
                            [&lines](const QString& Line) { lines.append(Line); }, 0);
    ASSERT_TRUE(floods.handle(QStringLiteral("flood lonecrbook"), quelm::test::TTestPlayer{}));
    ASSERT_EQ(frames.size(), 2u);
    const auto& text = frames[0].front().GetExtension(pp::GameserverMessageEditText::extension);
    EXPECT_EQ(text.edit_id(), TTestWorldFloods::FloodLoneCrBookEditId);
    EXPECT_TRUE(text.text() == book.toStdString());

    lines.clear();
    // A break typed after every line turns each CR into CR CR LF.
    QString answer = QString(book).replace(QLatin1Char('\r'), QStringLiteral("\r\r\n"));
    // The break of the second line typed before its CR.
    answer.replace(answer.indexOf(QStringLiteral("\r\r\n"), 30), 3, QStringLiteral("\n\r"));
    constexpr std::uint32_t Id = TTestWorldFloods::FloodLoneCrBookEditId;
    // The trailing "ZZ" is reported after every line is found kept.
    EXPECT_TRUE(floods.takeBookAnswer("book", Id, answer + QStringLiteral("ZZ")));
    // An answer cut to 20 bytes is reported by its length and by byte 20, where it stops matching.
    EXPECT_TRUE(floods.takeBookAnswer("book", Id, answer.left(20)));
    EXPECT_EQ(
        lines,
        (QStringList{QStringLiteral("flood lonecrbook answered: every line byte for byte with a "
                                    "typed break after it, then \"ZZ\""),
                     QStringLiteral("flood lonecrbook answered: 20 bytes, the book changed at byte 20")}));
}

// "flood longdialog" and "flood longmessage": one dialog each, with a text as long as the long says;
// the world's own dialog has a title of many lines, more choices than the list shows and more buttons
// than the two keys answer, and takes its answer once.
TEST(TestWorldFloods, TheLongDialogsCarryTextsAsLongAsTheLongSays)
{
    const quelm::test::TServerMessages message = floodBurst("longmessage");
    ASSERT_EQ(message.size(), 1u);
    ASSERT_EQ(message.front().type(), pp::GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG);
    // The message dialog's text is exactly as long as a long say.
    EXPECT_EQ(message.front().GetExtension(pp::GameserverMessageShowMessageDialog::extension).text().size(),
              std::size_t(TTestWorldFloods::LongSayLength));

    QStringList lines;
    std::vector<quelm::test::TServerMessages> bursts;
    TTestWorldFloods floods([&bursts](const quelm::test::TServerMessages& Messages)
                            { bursts.push_back(Messages); },
                            [&lines](const QString& Line) { lines.append(Line); }, 0);
    ASSERT_TRUE(floods.handle(QStringLiteral("flood longdialog"), quelm::test::TTestPlayer{}));
    ASSERT_EQ(bursts.size(), 1u);
    ASSERT_EQ(bursts.front().size(), 1u);
    ASSERT_EQ(bursts.front().front().type(), pp::GAMESERVER_MESSAGE_TYPE_SHOW_MODAL_DIALOG);
    const auto& dialog = bursts.front().front().GetExtension(pp::GameserverMessageShowModalDialog::extension);
    EXPECT_EQ(dialog.dialog_id(), TTestWorldFloods::LongFloodDialogId);
    // The title holds 60 line breaks.
    EXPECT_EQ(std::count(dialog.title().begin(), dialog.title().end(), '\n'), 60);
    EXPECT_EQ(dialog.text().size(), std::size_t(TTestWorldFloods::LongSayLength));
    EXPECT_EQ(dialog.choices_size(), TTestWorldFloods::LongDialogChoiceCount);
    EXPECT_EQ(dialog.buttons_size(), TTestWorldFloods::LongDialogButtonCount);
    // The long dialog takes its answer once; a second answer to the same id is refused.
    EXPECT_TRUE(floods.takeDialogAnswer(TTestWorldFloods::LongFloodDialogId));
    EXPECT_FALSE(floods.takeDialogAnswer(TTestWorldFloods::LongFloodDialogId)) << "answered already";
}

// "flood chat": 20,000 says over five seconds, in the order of their statement ids, from a few
// speakers standing around the player, so that they land in the local chat.
TEST(TestWorldFloods, TheChatFloodComesFromSpeakersAroundThePlayerInOrder)
{
    quelm::test::TTestPlayer Player;
    Player.creature.position = {120, 130, 7};
    // The chat's ticks times the tick length must come to five seconds.
    EXPECT_EQ(TTestWorldFloods::ChatSayTicks * TTestWorldFloods::SayTickMilliseconds, 5000);
    std::uint32_t Expected = 1;
    std::set<std::string> Speakers;
    for (int Tick = 0; Tick < TTestWorldFloods::ChatSayTicks; ++Tick)
    {
        for (const auto& Envelope : TTestWorldFloods::chatSays(Player, Tick))
        {
            const pp::GameserverMessageTalk& Talk = talkOf(Envelope);
            EXPECT_EQ(Talk.mode(), pp::MESSAGE_MODE_SAY);
            // Statement ids run 1, 2, 3 across all ticks with no gap; the assertion stops at the
            // first gap.
            ASSERT_EQ(Talk.statement_id(), Expected);
            // Each text names its own statement id out of 20000.
            EXPECT_EQ(Talk.text(), "Selling apples, say " + std::to_string(Expected) + " of 20000!");
            const int East = int(Talk.position().x()) - 120;
            const int South = int(Talk.position().y()) - 130;
            // Speakers stand within two fields on both axes and on the player's floor, never on
            // the player's own field.
            EXPECT_LE(std::abs(East), 2);
            EXPECT_LE(std::abs(South), 2);
            EXPECT_FALSE(East == 0 && South == 0) << "not on the player's field";
            EXPECT_EQ(Talk.position().z(), 7u);
            Speakers.insert(Talk.speaker_name());
            ++Expected;
        }
    }
    EXPECT_EQ(Expected - 1, std::uint32_t(TTestWorldFloods::ChatSayCount));
    // The says come from exactly ChatSpeakers distinct names.
    EXPECT_EQ(Speakers.size(), std::size_t(TTestWorldFloods::ChatSpeakers));

    QStringList Lines;
    std::size_t Sent = 0;
    TTestWorldFloods Floods([&Sent](const quelm::test::TServerMessages& Messages)
                            { Sent += Messages.size(); },
                            [&Lines](const QString& Line) { Lines.append(Line); });
    ASSERT_TRUE(Floods.handle(QStringLiteral("flood chat"), Player));
    EXPECT_EQ(Lines, QStringList{QStringLiteral("flood chat")});
    // Handling sends the first tick's share at once: ChatSayCount divided by ChatSayTicks, with
    // the remainder dropped.
    EXPECT_EQ(Sent, std::size_t(TTestWorldFloods::ChatSayCount / TTestWorldFloods::ChatSayTicks))
        << "the first tick goes at once";
}

// "flood channels": the world's channels open in the first tick, then every tick says one long line
// in each, numbered in order, each line fitting a frame of its own.
TEST(TestWorldFloods, TheChannelFloodOpensItsChannelsThenSaysLongLinesInEach)
{
    const int Count = TTestWorldFloods::FloodChannelCount;
    // Tick 0 opens Count channels with distinct ids, the lowest being FirstFloodChannelId.
    const quelm::test::TServerMessages Opened = TTestWorldFloods::channelLines(quelm::test::TTestPlayer{}, 0);
    ASSERT_EQ(Opened.size(), std::size_t(Count));
    std::set<std::uint32_t> Channels;
    for (const auto& Envelope : Opened)
    {
        ASSERT_EQ(Envelope.type(), pp::GAMESERVER_MESSAGE_TYPE_OPEN_CHANNEL);
        Channels.insert(Envelope.GetExtension(pp::GameserverMessageOpenChannel::extension).channel_id());
    }
    EXPECT_EQ(Channels.size(), std::size_t(Count));
    EXPECT_EQ(*Channels.begin(), TTestWorldFloods::FirstFloodChannelId);

    quelm::test::TServerMessageEncoder Encoder;
    std::map<std::uint32_t, int> LinesPerChannel;
    // From tick 1 on, each tick gives one line to each channel, starting "Channel line N:" with N
    // the tick.
    for (int Tick = 1; Tick < TTestWorldFloods::ChannelFloodTicks; ++Tick)
    {
        const quelm::test::TServerMessages Messages =
            TTestWorldFloods::channelLines(quelm::test::TTestPlayer{}, Tick);
        ASSERT_EQ(Messages.size(), std::size_t(Count));
        for (const auto& Envelope : Messages)
        {
            const pp::GameserverMessageTalk& Talk = talkOf(Envelope);
            ASSERT_EQ(Talk.mode(), pp::MESSAGE_MODE_CHANNEL);
            ASSERT_EQ(Talk.text().size(), std::size_t(TTestWorldFloods::LongSayLength));
            ASSERT_EQ(Talk.text().rfind("Channel line " + std::to_string(Tick) + ":", 0), 0u);
            ++LinesPerChannel[Talk.channel_id()];
        }
        if (Tick == 1)
        {
            // Only the first line of tick 1 is measured as a frame of its own.
            EXPECT_LE(4 + 2 + Encoder.encodeAll({Messages.front()}).size() + 7, 65535);
        }
    }
    ASSERT_EQ(LinesPerChannel.size(), Channels.size());
    for (const auto& [Channel, Lines] : LinesPerChannel)
    {
        EXPECT_TRUE(Channels.count(Channel)) << Channel;
        // Each channel gets FloodChannelLines lines; with one per tick from tick 1, that is
        // ChannelFloodTicks minus one.
        EXPECT_EQ(Lines, TTestWorldFloods::FloodChannelLines) << Channel;
    }
}

// "flood strings": containers, channels and a player named with a hiding character, with line breaks,
// with soft hyphens and with next lines (U+0085), in UTF-8 that the encoder writes as Latin-1; the
// containers close and the player goes later.
TEST(TestWorldFloods, HidingStringsNameContainersChannelsAndAPlayerWhoGoAgain)
{
    quelm::test::TTestPlayer player;
    const auto bursts = floodAndAftermath("strings", player);
    ASSERT_EQ(bursts.size(), 2u);
    std::vector<std::string> names;
    std::uint32_t creatureId = 0;
    // Names are gathered in message order from containers, channels and the created player,
    // whichever a message carries.
    for (const pp::GameserverMessage& envelope : bursts[0])
    {
        if (envelope.HasExtension(pp::GameserverMessageContainer::extension))
        {
            names.push_back(envelope.GetExtension(pp::GameserverMessageContainer::extension).name());
        }
        if (envelope.HasExtension(pp::GameserverMessageOpenChannel::extension))
        {
            names.push_back(envelope.GetExtension(pp::GameserverMessageOpenChannel::extension).name());
        }
        if (envelope.HasExtension(pp::GameserverMessageCreateOnMap::extension))
        {
            const auto& data = envelope.GetExtension(pp::GameserverMessageCreateOnMap::extension)
                                   .appearance_instance()
                                   .GetExtension(pp::CreatureData::extension);
            names.push_back(data.name());
            creatureId = data.id();
        }
    }
    const std::string breaks(TTestWorldFloods::LineBreakCount, '\n');
    std::string softHyphens;
    // Each soft hyphen and each next line is added in its two-byte UTF-8 form.
    for (int count = 0; count < TTestWorldFloods::SoftHyphenCount; ++count)
    {
        softHyphens += "\xC2\xAD";
    }
    std::string nextLines;
    for (int count = 0; count < TTestWorldFloods::LineBreakCount; ++count)
    {
        nextLines += "\xC2\x85";
    }
    // Eight names in message order; the first and the fifth are the same name.
    const std::vector<std::string> expected{"Label\xC2\x9CHIDDEN",           "Top" + breaks + "Bottom",
                                            "Soft" + softHyphens + "Hyphen", "Tab" + nextLines + "End",
                                            "Label\xC2\x9CHIDDEN",           "Tab" + breaks + "End",
                                            "Next" + nextLines + "Line",     "Tab" + nextLines + "End"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(creatureId, TTestWorldFloods::HidingStringCreatureId);
    std::vector<std::uint32_t> closed;
    std::set<std::uint32_t> removed;
    for (const pp::GameserverMessage& envelope : bursts[1])
    {
        if (envelope.HasExtension(pp::GameserverMessageCloseContainer::extension))
        {
            closed.push_back(
                envelope.GetExtension(pp::GameserverMessageCloseContainer::extension).container_id());
        }
        else
        {
            // Any aftermath message that is not a close must be a creature removal; each one
            // replaces the set, so it holds the last removal's id.
            removed = creaturesRemovedByTheirIds({envelope});
        }
    }
    const std::uint32_t first = TTestWorldFloods::FirstHidingStringContainerId;
    // The four containers close in id order, starting at FirstHidingStringContainerId.
    EXPECT_EQ(closed, (std::vector<std::uint32_t>{first, first + 1, first + 2, first + 3}));
    EXPECT_EQ(removed, std::set<std::uint32_t>{TTestWorldFloods::HidingStringCreatureId});
}

} // namespace
