/*
 * Tests the chat channel's entry store. Ids keep counting up while old entries leave by capacity,
 * by a character budget, by removal or by clearing, and each change of the kept id range is
 * reported through idRangeChanged. The fixture records every reported range and marker change, so
 * tests check both the stored state and the signals. Other tests cover the tutorial marker, which
 * sits on the newest entry matching a keyword and leaves with that entry, the closed and
 * subscription flags, and the cutting of over-long texts and speaker names.
 */
#include "chat/chatchannel.h"
#include "chat/chatcolors.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/serverlogchannelidentifier.h"
#include "shared/chatinputlimits.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace quelm::chat;

namespace
{

// Capacity is the number of entries kept; the default of 5 makes the sixth entry push out the
// oldest.
class ChatChannelTest : public ::testing::Test
{
protected:
    explicit ChatChannelTest(uint32_t Capacity = 5)
        : Channel(Capacity, std::make_shared<TLocalChatChannelIdentifier>())
    {
        QObject::connect(&Channel, &TChatChannel::idRangeChanged,
                         [this](TChatEntryID First, TChatEntryID AfterLast)
                         { Ranges.emplace_back(First, AfterLast); });
        QObject::connect(&Channel, &TChatChannel::tutorialMarkerChanged, [this] { ++MarkerChanges; });
    }

    // Adds a plain entry with a null time and white colour; only its text matters to these tests.
    void add(const QString& Text)
    {
        Channel.addEntry(makePlainChatEntry(QDateTime(), ChatColors::White, Text));
    }

    TChatChannel Channel;
    // Holds every reported (first, after-last) id pair in order; back() is the range after the
    // latest change.
    std::vector<std::pair<TChatEntryID, TChatEntryID>> Ranges;
    int MarkerChanges = 0;
};

// Seven entries with room for five drop ids 0 and 1 and keep ids 2 to 6. The range is [2, 7), so
// asking for id 1 or id 7 throws out_of_range.
TEST_F(ChatChannelTest, CapacityDropsOldestAndKeepsNumbering)
{
    for (int i = 0; i < 7; ++i)
    {
        add(QString::number(i));
    }
    EXPECT_EQ(Channel.firstEntryID(), 2u);
    EXPECT_EQ(Channel.afterLastEntryID(), 7u);
    EXPECT_EQ(Channel.entryCount(), 5u);
    EXPECT_EQ(Ranges.back(), std::make_pair(2u, 7u));
    EXPECT_EQ(Channel.entry(2).text(), "2");
    EXPECT_EQ(Channel.entry(6).text(), "6");
    EXPECT_THROW(Channel.entry(1), std::out_of_range);
    EXPECT_THROW(Channel.entry(7), std::out_of_range);
}

// Ten entries leave ids 5 to 9. Clearing empties the channel but moves the first id on to 10, so
// the range is the empty [10, 10) and the next entry gets id 10.
TEST_F(ChatChannelTest, ClearingContinuesTheNumbering)
{
    for (int i = 0; i < 10; ++i)
    {
        add(QString::number(i));
    }
    ASSERT_EQ(Channel.firstEntryID(), 5u);
    Channel.clearEntries();
    EXPECT_EQ(Channel.entryCount(), 0u);
    EXPECT_EQ(Channel.firstEntryID(), 10u);
    EXPECT_EQ(Ranges.back(), std::make_pair(10u, 10u));
    add("next");
    EXPECT_EQ(Channel.entry(10).text(), "next");
}

// Removing from an empty channel reports nothing; with ids 0 and 1, removing the oldest reports
// [1, 2).
TEST_F(ChatChannelTest, RemoveOldestEntry)
{
    Channel.removeOldestEntry();
    EXPECT_TRUE(Ranges.empty()) << "nothing to remove, nothing reported";
    add("a");
    add("b");
    Channel.removeOldestEntry();
    EXPECT_EQ(Ranges.back(), std::make_pair(1u, 2u));
    EXPECT_EQ(Channel.entry(1).text(), "b");
}

// Of the two entries containing {trade}, the marker takes the newer one, id 4, and reports one
// change.
TEST_F(ChatChannelTest, MarkerFollowsLastMatchAndLeavesWithItsEntry)
{
    EXPECT_FALSE(Channel.addTutorialMarker(1, "trade")) << "an empty channel takes no marker";
    add("zero");
    add("one");
    add("say {trade}");
    add("three");
    add("{trade} again");
    EXPECT_TRUE(Channel.addTutorialMarker(7, "trade"));
    ASSERT_TRUE(Channel.tutorialMarker());
    EXPECT_EQ(Channel.tutorialMarker()->entryID, 4u);
    EXPECT_EQ(Channel.tutorialMarker()->markerID, 7);
    EXPECT_EQ(MarkerChanges, 1);

    // A keyword with no match, or one differing only in case, leaves the earlier marker in place
    // and still returns true.
    EXPECT_TRUE(Channel.addTutorialMarker(8, "nowhere")) << "the older marker is still set";
    EXPECT_EQ(Channel.tutorialMarker()->entryID, 4u);
    Channel.addTutorialMarker(9, "Trade");
    EXPECT_EQ(Channel.tutorialMarker()->markerID, 7) << "keywords match case-sensitively";

    // Four fillers make ids 5 to 8, so the channel holds ids 4 to 8 at capacity. The next entry
    // drops id 4 and the marker with it, reporting one more change.
    for (int i = 0; i < 4; ++i)
    {
        add("filler");
    }
    ASSERT_TRUE(Channel.tutorialMarker());
    const int changesBefore = MarkerChanges;
    add("drops entry 4");
    EXPECT_FALSE(Channel.tutorialMarker());
    EXPECT_EQ(MarkerChanges, changesBefore + 1);
}

// With no marker set, a keyword without a match returns false and reports nothing, while
// removeTutorialMarker reports a change anyway.
TEST_F(ChatChannelTest, MarkerAbsentEverywhereReturnsFalse)
{
    add("nothing here");
    EXPECT_FALSE(Channel.addTutorialMarker(1, "trade"));
    EXPECT_EQ(MarkerChanges, 0);
    Channel.removeTutorialMarker();
    EXPECT_EQ(MarkerChanges, 1) << "removal reports even without a marker";
}

// Setting a flag to the value it already has emits nothing, so the first false and the repeated
// true each count zero.
TEST_F(ChatChannelTest, FlagsReportOnlyChanges)
{
    int closedChanges = 0;
    int subscriptionChanges = 0;
    QObject::connect(&Channel, &TChatChannel::isClosedChanged, [&] { ++closedChanges; });
    QObject::connect(&Channel, &TChatChannel::serverLogSubscriptionChanged, [&] { ++subscriptionChanges; });
    Channel.setClosed(false);
    Channel.setClosed(true);
    Channel.setClosed(true);
    Channel.setServerLogSubscription(true);
    Channel.setServerLogSubscription(true);
    EXPECT_EQ(closedChanges, 1);
    EXPECT_EQ(subscriptionChanges, 1);
    EXPECT_TRUE(Channel.isClosed());
    EXPECT_TRUE(Channel.isSubscribedToServerLog());
}

// A server decides how long a line is: the channel keeps a long text and a long name cut, ending in
// an ellipsis, and what it hands on is what it keeps.
TEST_F(ChatChannelTest, LongTextsAndSpeakersAreKeptCutWithAnEllipsis)
{
    // Texts and names are cut to their maximum minus one and end in U+2026, so each kept length
    // equals the maximum; the added signal carries the cut entry.
    std::vector<TChatEntry> announced;
    QObject::connect(&Channel, &TChatChannel::chatEntryAdded,
                     [&announced](const TChatEntry& Entry) { announced.push_back(Entry); });
    const QString longText = QStringLiteral("Long say:") + QString(60000, QLatin1Char('x'));
    const QString longName = QStringLiteral("Speaker") + QString(60000, QLatin1Char('n'));
    const QDateTime time(QDate(2026, 12, 13), QTime(10, 0));
    Channel.addEntry(makeSpeakerWithLevelChatEntry(time, ChatColors::White, longName, 30, longText, 77));
    Channel.addEntry(
        makeSpeakerChatEntry(time, ChatColors::White, QStringLiteral("Ann"), QStringLiteral("hi")));

    const TChatEntry cut = Channel.entry(0);
    EXPECT_EQ(cut.text().size(), TChatChannel::MaximumEntryTextLength);
    EXPECT_EQ(cut.text(), longText.left(TChatChannel::MaximumEntryTextLength - 1) + QChar(0x2026));
    EXPECT_EQ(cut.speaker(), longName.left(TChatChannel::MaximumSpeakerLength - 1) + QChar(0x2026));
    EXPECT_EQ(
        std::make_tuple(cut.kind(), cut.time(), cut.statementID(), cut.speakerLevel(), cut.color()),
        std::make_tuple(TChatEntry::SpeakerWithLevelKind, time, 77u, uint16_t(30), QColor(ChatColors::White)))
        << "only the texts are cut";
    EXPECT_EQ(Channel.entry(1).text(), "hi");
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced.front(), cut);
    // characterCount sums text and speaker lengths: the cut entry's two maximums, plus 3 for "Ann"
    // and 2 for "hi".
    EXPECT_EQ(Channel.characterCount(),
              uint32_t(TChatChannel::MaximumEntryTextLength + TChatChannel::MaximumSpeakerLength + 3 + 2));
}

// With room for 1000 entries, the tests below see entries leave only through the character budget.
class ChatChannelBudgetTest : public ChatChannelTest
{
protected:
    ChatChannelBudgetTest() : ChatChannelTest(1000) {}

    // The speaker defaults to an empty name, so such a line costs exactly TextLength characters.
    void addLine(int TextLength, int SpeakerLength = 0)
    {
        Channel.addEntry(makeSpeakerChatEntry(QDateTime(), ChatColors::White,
                                              QString(SpeakerLength, QLatin1Char('n')),
                                              QString(TextLength, QLatin1Char('t'))));
    }
};

// 1,000 lines of the longest a player can type, each from a name of the longest kept length, are all
// kept; a flood of long lines keeps the channel within its characters, however many lines that is.
TEST_F(ChatChannelBudgetTest, AFullBacklogOfTypedLinesIsKeptWhole)
{
    // The expected count shows that 1000 such lines fit the budget, with id 0 still the first.
    for (int line = 0; line < 1000; ++line)
    {
        addLine(::shared::ChatInputMaximumLength, TChatChannel::MaximumSpeakerLength);
    }
    EXPECT_EQ(Channel.entryCount(), 1000u);
    EXPECT_EQ(Channel.firstEntryID(), 0u);
    EXPECT_EQ(Channel.entry(999).text().size(), ::shared::ChatInputMaximumLength);
    EXPECT_EQ(Channel.characterCount(),
              uint32_t(1000 * (::shared::ChatInputMaximumLength + TChatChannel::MaximumSpeakerLength)));
}

// Every 60000-character text and name is cut, so each line costs PerLine. The channel keeps as
// many whole lines as fit, MaximumCharacters / PerLine rounded down, and those are the newest.
TEST_F(ChatChannelBudgetTest, AFloodOfLongLinesStaysWithinTheCharactersOldestFirst)
{
    constexpr int Lines = 1000;
    for (int line = 0; line < Lines; ++line)
    {
        addLine(60000, 60000);
        ASSERT_LE(Channel.characterCount(), TChatChannel::MaximumCharacters) << "line " << line;
    }
    constexpr uint32_t PerLine = TChatChannel::MaximumEntryTextLength + TChatChannel::MaximumSpeakerLength;
    EXPECT_EQ(Channel.entryCount(), TChatChannel::MaximumCharacters / PerLine);
    EXPECT_EQ(Channel.afterLastEntryID(), uint32_t(Lines)) << "the newest lines are the ones kept";
    EXPECT_EQ(Channel.characterCount(), Channel.entryCount() * PerLine);
}

// A long line can take the room of many short ones: they go at once, reported as one new range, and
// the marker goes with its line.
TEST_F(ChatChannelBudgetTest, ALongLineDropsAsManyOldLinesAsItNeedsInOneStep)
{
    // Short lines up to 100 characters below the budget; the first carries the marker.
    constexpr int ShortLength = 1000;
    // ShortLines is how many 1,000-character lines fit. They get ids 0 to ShortLines - 1, and the
    // line filling the rest takes id ShortLines.
    constexpr int ShortLines = int(TChatChannel::MaximumCharacters / ShortLength);
    Channel.addEntry(
        makePlainChatEntry(QDateTime(), ChatColors::White,
                           QStringLiteral("{trade}") + QString(ShortLength - 7, QLatin1Char('t'))));
    for (int line = 1; line < ShortLines; ++line)
    {
        addLine(ShortLength);
    }
    addLine(int(TChatChannel::MaximumCharacters) - ShortLines * ShortLength - 100);
    ASSERT_TRUE(Channel.addTutorialMarker(1, QStringLiteral("trade")));
    ASSERT_EQ(Channel.firstEntryID(), 0u);
    Ranges.clear();
    const int changesBefore = MarkerChanges;

    // The new line gets id ShortLines + 1, so the single reported range [4, ShortLines + 2) means
    // ids 0 to 3 left in one change. Id 0 carried the marker, so the marker is cleared with one
    // change report.
    addLine(TChatChannel::MaximumEntryTextLength);
    // 100 characters were free: the line needs the room of four 1,000-character lines more.
    EXPECT_EQ(Ranges, (std::vector<std::pair<TChatEntryID, TChatEntryID>>{{4u, uint32_t(ShortLines + 2)}}));
    EXPECT_EQ(Channel.characterCount(), TChatChannel::MaximumCharacters - 100 - (4 * ShortLength) +
                                            TChatChannel::MaximumEntryTextLength);
    EXPECT_FALSE(Channel.tutorialMarker());
    EXPECT_EQ(MarkerChanges, changesBefore + 1);
}

// The lines cost 300 + 10 and 200 + 5 characters. Removing the first leaves 205, clearing leaves
// 0, and a 7-character line with no speaker counts 7.
TEST_F(ChatChannelBudgetTest, RemovingAndClearingGiveTheirCharactersBack)
{
    addLine(300, 10);
    addLine(200, 5);
    Channel.removeOldestEntry();
    EXPECT_EQ(Channel.characterCount(), 205u);
    Channel.clearEntries();
    EXPECT_EQ(Channel.characterCount(), 0u);
    addLine(7);
    EXPECT_EQ(Channel.characterCount(), 7u);
}

// With a server-log identifier, the channel reports itself subscribed even after being set to
// false.
TEST(ChatChannelServerLogTest, ServerLogChannelIsAlwaysSubscribed)
{
    TChatChannel channel(5, std::make_shared<TServerLogChannelIdentifier>());
    EXPECT_TRUE(channel.isSubscribedToServerLog());
    channel.setServerLogSubscription(false);
    EXPECT_TRUE(channel.isSubscribedToServerLog());
}

} // namespace
