/*
 * Checks TTextStorage's timing and limits for every text the map shows. Fixed texts expire on the
 * fake clock after durations that grow with their shown length, and queues double an idle text's
 * time and drop the oldest waiting texts. Speech bubbles group, cut and replace each other, and
 * the NPC bubble escapes, splits and drops its lines. Later tests feed huge, multi-line and
 * hiding-character input through every path and check the order clearOldestMessage follows. Tests
 * that build extra storages share the fixture's clock, so their times count from now().
 */
#include "chat/speechbubble.h"
#include "chat/textstorage.h"
#include "creatures/creature.h"
#include "support/fakeclockservice.h"
#include "support/hidingcharacters.h"
#include "support/testtranslator.h"

#include "chattestsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>

#include <functional>

using namespace quelm::chat;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

class TextStorageTest : public ::testing::Test
{
protected:
    int64_t now() { return Clock->getElapsedMilliseconds(); }
    void advance(int64_t Milliseconds) { advanceStorage(Storage, Milliseconds); }
    // Works for any storage bound to Clock, so loops that build their own storage still advance
    // the one shared clock. The update comes after the move so that it sees the new time.
    void advanceStorage(TTextStorage& Texts, int64_t Milliseconds)
    {
        Clock->advanceMilliseconds(Milliseconds);
        Texts.updateTexts(now());
    }

    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    TTextStorage Storage{Clock};
};

TEST_F(TextStorageTest, StatusLineAndGameWindowMessageExpireOnTheClock)
{
    Storage.setStatusLineMessage("status", Qt::white);
    // A 10-character game-window message lasts 3000 + 50 * 10 = 3500 ms; the status line lasts
    // 5000 ms whatever its length.
    Storage.setGameWindowMessage("0123456789", Qt::green);
    EXPECT_TRUE(Storage.hasStatusLineMessage());
    advance(3499);
    EXPECT_TRUE(Storage.hasGameWindowMessage());
    advance(1);
    EXPECT_FALSE(Storage.hasGameWindowMessage()) << "3000 + 50 * 10 ms, expired at its expiry";
    // The status line needs 1499 more ms to reach 4999 ms, one short of its 5000.
    advance(1499);
    EXPECT_TRUE(Storage.hasStatusLineMessage());
    advance(1);
    EXPECT_FALSE(Storage.hasStatusLineMessage());
}

TEST_F(TextStorageTest, BeneathMiddleQueueShowsIdleTextTwiceAsLong)
{
    Storage.addBeneathMiddleWorldmapMessage("first", Qt::white);
    EXPECT_TRUE(Storage.hasBeneathMiddleWorldmapMessage());
    Storage.addBeneathMiddleWorldmapSpeakerMessage("Gm", "second", Qt::red);
    // "first" is alone on an idle queue and gets twice 3000 + 50 * 5 ms, so it shows until 6499 ms
    // and gives way to the waiting message at 6500.
    advance(2 * (3000 + 50 * 5) - 1);
    EXPECT_EQ(Storage.beneathMiddleWorldmapMessageText(), "first");
    advance(1);
    // The speaker's name heads the message as its own line, ending in a colon.
    EXPECT_EQ(Storage.beneathMiddleWorldmapMessageText(), "Gm:\nsecond");
    EXPECT_EQ(Storage.beneathMiddleWorldmapMessageColor(), QColor(Qt::red));
    // "second" gets 3000 + 50 * 6 = 3300 ms: only the message's six characters count, not the name
    // line.
    advance(3000 + 50 * 6 - 1);
    EXPECT_TRUE(Storage.hasBeneathMiddleWorldmapMessage()) << "a text that waited keeps its plain duration";
    advance(1);
    EXPECT_FALSE(Storage.hasBeneathMiddleWorldmapMessage());
}

TEST_F(TextStorageTest, PrivateQueueHoldsNineWaiting)
{
    // The first private message shows at once, with the name line in front of it.
    Storage.addPrivateGameWindowMessage("Bert", "shown", Qt::cyan);
    EXPECT_EQ(Storage.privateGameWindowMessageText(), "Bert:\nshown");
    for (int i = 1; i <= 10; ++i)
    {
        Storage.addPrivateGameWindowMessage("Bert", QString::number(i), Qt::cyan);
    }
    // "shown" on an idle queue lasts 2 * (1500 + 25 * 5) = 3250 ms. Of the ten texts sent to wait,
    // "1" was dropped as the oldest, so "2" comes next.
    advance(2 * (1500 + 25 * 5));
    EXPECT_EQ(Storage.privateGameWindowMessageText(), "Bert:\n2");
}

TEST_F(TextStorageTest, SpeechBubblesGroupBySpeakerFieldVolumeAndColour)
{
    const TWorldMapCoordinate field(100, 100, 7);
    // Two says with the same speaker, field, volume and colour land in one bubble as two lines.
    Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, "one", Qt::yellow, field);
    Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, "two", Qt::yellow, field);
    EXPECT_EQ(Storage.speechBubbleCount(), 1);
    // A different field, volume or colour each opens a new bubble, giving four in all.
    Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, "moved", Qt::yellow,
                                TWorldMapCoordinate(101, 100, 7));
    Storage.addSpeechBubbleText("Aldo", SpeechVolumeYell, "loud", Qt::yellow, field);
    Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, "red", Qt::red, field);
    EXPECT_EQ(Storage.speechBubbleCount(), 4);
    // Bubbles are indexed in creation order, and the yelled line is shown in upper case.
    EXPECT_EQ(Storage.speechBubble(0)->text(), "speech_bubble_volume_say\none\ntwo");
    EXPECT_EQ(Storage.speechBubble(2)->text(), "speech_bubble_volume_yell\nLOUD");
    // An index equal to the count throws std::out_of_range.
    EXPECT_THROW(Storage.speechBubble(4), std::out_of_range);
    // The longest line, "moved" with five characters, sets the last end at 3000 + 50 * 5 = 3250
    // ms, so every bubble is gone by then.
    advance(3000 + 50 * 5);
    EXPECT_FALSE(Storage.hasSpeechBubbles());
}

#ifdef QUELM_CLIENT_BIN_DIR
// With the shipped catalogue a bubble's header says who speaks and how; a monster's has none.
TEST(SpeechBubbleHeaderTest, NamesTheSpeakerWithTheShippedCatalogue)
{
    QTranslator Catalogue;
    // Runs only when the build defines the client's binary folder. A failed load ends the test
    // before the translator is installed, so nothing is left to remove.
    ASSERT_TRUE(Catalogue.load(QStringLiteral(QUELM_CLIENT_BIN_DIR "/client.en")));
    QCoreApplication::installTranslator(&Catalogue);
    const TWorldMapCoordinate field(100, 100, 7);
    const struct
    {
        ESpeechVolume volume;
        const char* pHeader;
    } Cases[] = {{SpeechVolumeSay, "Aldo says"},
                 {SpeechVolumeWhisper, "Aldo whispers"},
                 {SpeechVolumeYell, "Aldo yells"},
                 {SpeechVolumeCast, "Aldo casts"},
                 {SpeechVolumeMonster, ""}};
    for (const auto& Case : Cases)
    {
        // The bubble is built directly here, and the monster volume's header is expected to be
        // empty.
        EXPECT_EQ(TSpeechBubble("Aldo", Case.volume, Qt::yellow, field).header(),
                  QString::fromLatin1(Case.pHeader))
            << Case.pHeader;
    }
    QCoreApplication::removeTranslator(&Catalogue);
}
#endif

TEST_F(TextStorageTest, EleventhSpeakerReplacesTheBubbleThatEndsFirst)
{
    const TWorldMapCoordinate field(100, 100, 7);
    // Speaker0's 34-character line lasts 3000 + 50 * 34 = 4700 ms. The nine others follow a
    // millisecond apart, so Speaker4's single "x" ends first at 4 + 3050 = 3054 ms, before any
    // "medium" line's 3300 ms plus its start.
    Storage.addSpeechBubbleText("Speaker0", SpeechVolumeSay, "a much longer line than the others", Qt::yellow,
                                field);
    for (int i = 1; i < 10; ++i)
    {
        Clock->advanceMilliseconds(1);
        Storage.addSpeechBubbleText(QString("Speaker%1").arg(i), SpeechVolumeSay, i == 4 ? "x" : "medium",
                                    Qt::yellow, field);
    }
    // The eleventh speaker finds ten bubbles. The bubble that ends first is removed, the later
    // bubbles move up one index, and the newcomer is appended last.
    Storage.addSpeechBubbleText("Newcomer", SpeechVolumeSay, "hi", Qt::yellow, field);
    ASSERT_EQ(Storage.speechBubbleCount(), 10);
    EXPECT_EQ(Storage.speechBubble(0)->speaker(), "Speaker0") << "the oldest bubble lasts longest and stays";
    EXPECT_EQ(Storage.speechBubble(4)->speaker(), "Speaker5") << "Speaker4's short line ended first";
    EXPECT_EQ(Storage.speechBubble(9)->speaker(), "Newcomer");
}

// A server may send says of any length and any number: a bubble shows its speaker's newest lines
// only, each no longer than a player can type, and none stays up longer than such a line takes to
// read.
TEST_F(TextStorageTest, SpeechBubbleShowsOnlyTheSpeakersNewestLines)
{
    const TWorldMapCoordinate field(100, 100, 7);
    // Six says from one speaker stay in a single bubble, which keeps only the four newest lines.
    for (int i = 1; i <= 6; ++i)
    {
        Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, QString::number(i), Qt::yellow, field);
    }
    ASSERT_EQ(Storage.speechBubbleCount(), 1);
    EXPECT_EQ(TSpeechBubble::MaximumLineCount, 4u);
    EXPECT_EQ(Storage.speechBubble(0)->lineCount(), 4u);
    EXPECT_EQ(Storage.speechBubble(0)->text(), "speech_bubble_volume_say\n3\n4\n5\n6");
}

TEST_F(TextStorageTest, SpeechBubbleLinesAreCutToTheChatInputLimit)
{
    const QString ellipsis(QChar(0x2026));
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    // A cut line keeps 254 characters and an ellipsis, 255 in all. A surrogate pair that would
    // straddle the cut is dropped whole, leaving 253 characters plus the ellipsis. Each run of
    // line breaks of any kind turns into one space, and soft hyphens are removed before the line
    // is measured. A yelled "ß" becomes "SS" first, so 200 of them give 400 letters, which are
    // then cut to 254.
    const struct
    {
        const char* name;
        ESpeechVolume volume;
        QString said;
        QString shown;
    } Cases[] = {
        {"as long as the chat input takes", SpeechVolumeMonster, QString(255, 'a'), QString(255, 'a')},
        {"one longer", SpeechVolumeMonster, QString(256, 'a'), QString(254, 'a') + ellipsis},
        {"sixty thousand", SpeechVolumeMonster, QString(60000, 'a'), QString(254, 'a') + ellipsis},
        {"a character is never halved", SpeechVolumeMonster, QString(253, 'a') + face + "tail",
         QString(253, 'a') + ellipsis},
        {"line breaks become spaces", SpeechVolumeMonster,
         QString::fromUtf8("one\ntwo\r\nthree\u2028four\u2029five"), "one two three four five"},
        {"a run of line breaks becomes one space", SpeechVolumeMonster,
         "one" + QString(300, '\n') + "two\r\n\r\n\rthree", "one two three"},
        {"soft hyphens are left out before the cut", SpeechVolumeMonster,
         "Soft" + QString(300, QChar(0x00AD)) + "Hyphen", "SoftHyphen"},
        {"yelled, cut after upper case", SpeechVolumeYell, QString::fromUtf8("\xC3\x9F").repeated(200),
         QString("S").repeated(254) + ellipsis},
    };
    const TWorldMapCoordinate field(100, 100, 7);
    for (const auto& Case : Cases)
    {
        // A fresh storage per case keeps each say in its own bubble, while the fixture's clock
        // stays shared.
        TTextStorage storage{Clock};
        storage.addSpeechBubbleText("Aldo", Case.volume, Case.said, Qt::yellow, field);
        ASSERT_EQ(storage.speechBubbleCount(), 1) << Case.name;
        const QString text = storage.speechBubble(0)->text();
        // The said line is the text after the first line feed; the line before it is the header,
        // the untranslated volume key.
        EXPECT_EQ(text.mid(text.indexOf('\n') + 1), Case.shown) << Case.name;
        EXPECT_LE(Case.shown.size(), TSpeechBubble::MaximumLineLength) << Case.name;
    }
    EXPECT_EQ(TSpeechBubble::MaximumLineLength, 255);
}

TEST_F(TextStorageTest, SpeechBubbleLineStaysNoLongerThanACutLineTakesToRead)
{
    const TWorldMapCoordinate field(100, 100, 7);
    // A line cut to 255 characters lasts 3000 + 50 * 255 = 15750 ms, however long the say was.
    const int64_t longest = 3000 + 50 * 255;
    for (int i = 0; i < 10; ++i)
    {
        // Ten 60000-character says are each cut to 255 characters, so the bubble's latest end is
        // one cut line's time from now.
        Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, QString(60000, QChar('a' + i)), Qt::yellow,
                                    field);
    }
    EXPECT_EQ(Storage.speechBubble(0)->latestExpiry(), now() + longest);
    advance(longest - 1);
    EXPECT_TRUE(Storage.hasSpeechBubbles());
    advance(1);
    EXPECT_FALSE(Storage.hasSpeechBubbles()) << "gone after 15.75 s, not after 50 minutes";

    // Five thousand short says in five seconds: never more than the newest lines, all gone after the
    // last one's time.
    for (int i = 1; i <= 5000; ++i)
    {
        // 5000 says with 5 ms after every fifth one span 5000 ms, and the line count is checked
        // after every say.
        Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, QString("say %1").arg(i), Qt::yellow, field);
        ASSERT_LE(Storage.speechBubble(0)->lineCount(), TSpeechBubble::MaximumLineCount);
        if (i % 5 == 0)
        {
            advance(5);
        }
    }
    // Only the four newest lines survive. The last one, "say 5000" with eight characters, lasts
    // 3000 + 50 * 8 = 3400 ms, so the step below removes the bubble.
    EXPECT_EQ(Storage.speechBubble(0)->text(),
              "speech_bubble_volume_say\nsay 4997\nsay 4998\nsay 4999\nsay 5000");
    advance(3000 + 50 * 8);
    EXPECT_FALSE(Storage.hasSpeechBubbles());
}

// A name of any length, with line breaks or without, heads a bubble as one line of a said line's
// length at most.
TEST_F(TextStorageTest, SpeechBubbleHeaderNamesTheSpeakerOnOneCutLine)
{
    // While Headers exists, the say header reads "%1 says:", so the cut name shows inside it.
    const quelm::test::TTestTranslator Headers{
        {{QStringLiteral("speech_bubble_volume_say"), QStringLiteral("%1 says:")}}};
    // 12000 copies of "Aldo" with a line break make 60000 characters. With the breaks turned into
    // spaces, the name is cut like a said line: 50 copies of "Aldo " plus "Aldo" make 254
    // characters, and an ellipsis follows.
    const QString Name = QStringLiteral("Aldo\n").repeated(12000);
    Storage.addSpeechBubbleText(Name, SpeechVolumeSay, "hi", Qt::yellow, TWorldMapCoordinate(100, 100, 7));
    ASSERT_EQ(Storage.speechBubbleCount(), 1);
    EXPECT_EQ(Storage.speechBubble(0)->speaker(), Name) << "the name itself is kept to tell speakers apart";
    EXPECT_EQ(Storage.speechBubble(0)->text(), QStringLiteral("Aldo ").repeated(50) + QStringLiteral("Aldo") +
                                                   QChar(0x2026) + QStringLiteral(" says:\nhi"));
}

// The four fixed texts show no more of a server's message than a full speech bubble would, its first
// lines each cut as a said line is, and stay up only as long as what they show takes to read; a
// speaker's name is one such line. The chat console keeps the full texts.
TEST_F(TextStorageTest, FixedTextsShowAtMostABubblesLinesForTheirReadingTime)
{
    const QChar Ellipsis(0x2026);
    // Ties each fixed-text writer to its reader and its expected duration; named marks writers
    // whose text starts with the speaker's name line.
    struct TWriter
    {
        const char* name;
        std::function<void(TTextStorage&, const QString& Speaker, const QString& Text)> write;
        std::function<bool(const TTextStorage&)> shown;
        std::function<QString(const TTextStorage&)> text;
        // How long a shown message of that many characters stays, alone on an idle queue.
        std::function<int64_t(int64_t Length)> duration;
        bool named;
    };
    // The status line stays 5000 ms whatever it shows, and the game-window message 3000 ms plus 50
    // per shown character. The two queued texts get twice their plain time because each is alone
    // on an idle queue.
    const TWriter Writers[] = {
        {"status line",
         [](TTextStorage& S, const QString&, const QString& T) { S.setStatusLineMessage(T, Qt::white); },
         [](const TTextStorage& S) { return S.hasStatusLineMessage(); },
         [](const TTextStorage& S) { return S.statusLineMessageText(); },
         [](int64_t) { return int64_t(5000); }, false},
        {"game-window message",
         [](TTextStorage& S, const QString&, const QString& T) { S.setGameWindowMessage(T, Qt::white); },
         [](const TTextStorage& S) { return S.hasGameWindowMessage(); },
         [](const TTextStorage& S) { return S.gameWindowMessageText(); },
         [](int64_t L) { return 3000 + 50 * L; }, false},
        {"beneath-middle message",
         [](TTextStorage& S, const QString&, const QString& T)
         { S.addBeneathMiddleWorldmapMessage(T, Qt::white); },
         [](const TTextStorage& S) { return S.hasBeneathMiddleWorldmapMessage(); },
         [](const TTextStorage& S) { return S.beneathMiddleWorldmapMessageText(); },
         [](int64_t L) { return 2 * (3000 + 50 * L); }, false},
        {"beneath-middle message with a speaker",
         [](TTextStorage& S, const QString& N, const QString& T)
         { S.addBeneathMiddleWorldmapSpeakerMessage(N, T, Qt::white); },
         [](const TTextStorage& S) { return S.hasBeneathMiddleWorldmapMessage(); },
         [](const TTextStorage& S) { return S.beneathMiddleWorldmapMessageText(); },
         [](int64_t L) { return 2 * (3000 + 50 * L); }, true},
        {"private message",
         [](TTextStorage& S, const QString& N, const QString& T)
         { S.addPrivateGameWindowMessage(N, T, Qt::white); },
         [](const TTextStorage& S) { return S.hasPrivateGameWindowMessage(); },
         [](const TTextStorage& S) { return S.privateGameWindowMessageText(); },
         [](int64_t L) { return 2 * (1500 + 25 * L); }, true},
    };
    const QString Cut = QString(254, 'a') + Ellipsis;
    // Fixed texts keep their line breaks, and at most four lines show. A fifth line adds an
    // ellipsis to the fourth, while a trailing break adds no line. Each kind of break, \r\n
    // included, counts once, and each line is cut at 255. A long name becomes one cut line, with
    // its breaks turned into spaces.
    const struct
    {
        const char* name;
        QString speaker;
        QString said;
        QString shownSpeaker;
        QString shown;
    } Messages[] = {
        {"lines of a look", "Gm", "You see a sword.\nIt weighs 35.00 oz.", "Gm",
         "You see a sword.\nIt weighs 35.00 oz."},
        {"four lines, no more", "Gm", "1\n2\n3\n4\n", "Gm", "1\n2\n3\n4"},
        {"sixty thousand characters", "Gm", QString(60000, 'a'), "Gm", Cut},
        {"sixty thousand line breaks", "Gm", QStringLiteral("line\n").repeated(12000), "Gm",
         QStringLiteral("line\nline\nline\nline") + Ellipsis},
        {"every kind of line break", "Gm", QString::fromUtf8("one\u2028two\u2029three\rfour\r\nfive"), "Gm",
         QStringLiteral("one\ntwo\nthree\nfour") + Ellipsis},
        {"six lines, each too long", "Gm", (QString(300, 'a') + "\r\n").repeated(6), "Gm",
         (Cut + "\n").repeated(4).chopped(1)},
        {"a name of sixty thousand characters", QStringLiteral("Gm\n").repeated(20000), "hello",
         QStringLiteral("Gm ").repeated(85).left(254) + Ellipsis, "hello"},
        {"soft hyphens across a line's bound", "Gm",
         QStringLiteral("Soft") + QString(300, QChar(0x00AD)) + QStringLiteral("Hyphen"), "Gm",
         QStringLiteral("SoftHyphen")},
    };
    for (const TWriter& Writer : Writers)
    {
        for (const auto& Message : Messages)
        {
            // Each writer and message gets a fresh storage on the shared clock, so the timing
            // starts from now().
            TTextStorage storage{Clock};
            Writer.write(storage, Message.speaker, Message.said);
            const QString Expected =
                Writer.named ? Message.shownSpeaker + ":\n" + Message.shown : Message.shown;
            EXPECT_EQ(Writer.text(storage), Expected) << Writer.name << ", " << Message.name;
            // The duration counts the shown text's characters, ellipsis and line breaks included,
            // not the up to 60000 the server sent.
            const int64_t Duration = Writer.duration(Message.shown.size());
            Clock->advanceMilliseconds(Duration - 1);
            storage.updateTexts(now());
            EXPECT_TRUE(Writer.shown(storage)) << Writer.name << ", " << Message.name;
            Clock->advanceMilliseconds(1);
            storage.updateTexts(now());
            EXPECT_FALSE(Writer.shown(storage))
                << Writer.name << ", " << Message.name << ": up for " << Duration;
        }
    }
}

TEST_F(TextStorageTest, NpcBubbleIsEscapedRichTextForTheCurrentNpcOnly)
{
    // Lines from any speaker other than the current NPC are ignored.
    Storage.setNpcSpeechBubbleSpeaker("<b>Ned</b>", Qt::cyan, TWorldMapCoordinate(100, 100, 7));
    Storage.addNpcSpeechBubbleText("Other", "ignored");
    EXPECT_FALSE(Storage.hasNpcSpeechBubble());
    Storage.addNpcSpeechBubbleText("<b>Ned</b>", "I <i>sell</i> {plate} & \"more\"");
    EXPECT_TRUE(Storage.hasNpcSpeechBubble());
    // The server's tags, ampersand and quotes arrive escaped, and only the braced keyword becomes
    // a coloured font tag. The untranslated header is joined to the text by a <br>.
    EXPECT_EQ(Storage.npcSpeechBubbleText(),
              "speech_npc_header<br>\nI &lt;i&gt;sell&lt;/i&gt; <font color=\"#20a0ff\">plate</font> &amp; "
              "&quot;more&quot;");
    EXPECT_EQ(Storage.npcSpeechBubbleColor(), QColor(Qt::cyan));
    EXPECT_EQ(Storage.npcSpeechBubbleSpeaker(), "<b>Ned</b>");
}

TEST_F(TextStorageTest, NpcLinesWaitAndAreDroppedWhenThePlayerWalksAway)
{
    const TWorldMapCoordinate npc(100, 100, 7);
    Storage.setNpcSpeechBubbleSpeaker("Ned", Qt::cyan, npc);
    Storage.addNpcSpeechBubbleText("Ned", "first");
    Storage.addNpcSpeechBubbleText("Ned", "second");
    Storage.addNpcSpeechBubbleText("Ned", "third");
    // The first line shows at once, and the other two wait.
    EXPECT_EQ(Storage.npcSpeechBubbleQueuedLineCount(), 2);

    advance(10);
    EXPECT_EQ(Storage.npcSpeechBubbleQueuedLineCount(), 2) << "without a known player nothing is dropped";

    auto pPlayer = std::make_shared<quelm::creatures::TCreature>();
    // Three fields off on both axes and one floor up, the player is still in range.
    pPlayer->setPosition(TWorldMapCoordinate(103, 97, 6));
    Storage.onPlayerCreatureAddedToGameSession(pPlayer);
    advance(10);
    EXPECT_EQ(Storage.npcSpeechBubbleQueuedLineCount(), 2) << "3 fields away is in range, floors aside";

    // Four fields away is out of range, so the next update drops the waiting lines but leaves the
    // shown one. The storage holds the player creature, so the move counts without handing it over
    // again.
    pPlayer->setPosition(TWorldMapCoordinate(104, 100, 7));
    advance(10);
    EXPECT_EQ(Storage.npcSpeechBubbleQueuedLineCount(), 0);
    EXPECT_TRUE(Storage.hasNpcSpeechBubble()) << "the current line runs out";
    // "first" has five characters, so it lasts 4000 + (4000 * 5 >> 8) = 4078 ms. 30 ms have passed
    // already, so this step goes past its end.
    advance(4000 + ((4000 * 5) >> 8));
    EXPECT_FALSE(Storage.hasNpcSpeechBubble());

    // Naming the speaker again starts no bubble until a line arrives.
    Storage.setNpcSpeechBubbleSpeaker("Ned", Qt::cyan, npc);
    EXPECT_FALSE(Storage.hasNpcSpeechBubble());
}

// An NPC's answer stays readable: it keeps as many characters as a full bubble's lines, shown in
// parts no longer than a said line one after another (so that the NPC's bubble is never taller than
// a creature's), each up for what it shows and split at a space, never inside a keyword's braces; its
// name heads it as one said line. A flood of NPC speech keeps only the newest lines waiting; the NPC
// channel keeps them all.
TEST_F(TextStorageTest, NpcBubbleKeepsALongAnswerReadableAndTheNewestLinesWaiting)
{
    const QChar Ellipsis(0x2026);
    const TWorldMapCoordinate npc(100, 100, 7);
    // 4 * 255 = 1020 is the most characters an NPC answer keeps.
    const int Kept = int(TSpeechBubble::MaximumLineCount) * TSpeechBubble::MaximumLineLength;
    ASSERT_EQ(Kept, 1020);
    const QString Header = QStringLiteral("speech_npc_header<br>\n");
    const QString Answer = QStringLiteral("An answer of many words and a {keyword}. ");
    // The keyword starts at character 241 and runs past the 255-character bound. Splitting at the
    // spaces inside its braces is refused, so the first part ends at the space before the keyword.
    const QString KeywordAtTheCut = QString(240, 'x') + QStringLiteral(" {trade goods and more wares} then");
    // In the 60000-character case one unbroken word is cut hard, into four parts that rejoin with
    // nothing between them: 1019 letters plus an ellipsis.
    const struct
    {
        const char* name;
        QString said;
        QString shown;
        // What joins the parts again: the space they were split at, or nothing for an unbroken word.
        QString joint;
        int parts;
    } Cases[] = {
        {"an answer of a thousand characters is shown whole", Answer.repeated(24).left(1000),
         Answer.repeated(24).left(1000), " ", 4},
        {"sixty thousand characters", QString(60000, 'a'), QString(Kept - 1, 'a') + Ellipsis, "", 4},
        {"a keyword at the cut goes whole into the next part", KeywordAtTheCut, KeywordAtTheCut, " ", 2},
        {"line breaks become spaces", QString::fromUtf8("one\u2028two\nthree"), "one two three", " ", 1},
    };
    for (const auto& Case : Cases)
    {
        TTextStorage storage{Clock};
        storage.setNpcSpeechBubbleSpeaker("Ned", Qt::cyan, npc);
        storage.addNpcSpeechBubbleText("Ned", Case.said);
        // Builds the expected markup the way the bubble does: escape the text, then turn each
        // brace into a keyword font tag.
        QString Shown = Case.shown.toHtmlEscaped();
        Shown.replace("{", "<font color=\"#20a0ff\">").replace("}", "</font>");
        QStringList Parts;
        // The cap of 10 parts stops the loop if the bubble never ends.
        while (storage.hasNpcSpeechBubble() && Parts.size() < 10)
        {
            const QString Text = storage.npcSpeechBubbleText();
            ASSERT_TRUE(Text.startsWith(Header)) << Case.name;
            const QString Part = Text.mid(Header.size());
            Parts << Part;
            QString Visible = Part;
            // Tags are stripped so that the length limit applies to visible characters only.
            Visible.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            EXPECT_LE(Visible.size(), TSpeechBubble::MaximumLineLength) << Case.name;
            // Equal counts of opening and closing font tags show that no keyword was split between
            // parts.
            EXPECT_EQ(Part.count(QStringLiteral("<font")), Part.count(QStringLiteral("</font>")))
                << Case.name;
            // No part needs escaping, so the marked-up part is what the duration counts.
            const int64_t Duration = 4000 + ((4000 * int64_t(Part.size())) >> 8);
            // The part stays unchanged until one millisecond before its end; the final millisecond
            // moves on to the next part or ends the bubble.
            advanceStorage(storage, Duration - 1);
            EXPECT_EQ(storage.npcSpeechBubbleText(), Text) << Case.name;
            advanceStorage(storage, 1);
        }
        EXPECT_EQ(Parts.size(), Case.parts) << Case.name;
        EXPECT_EQ(Parts.join(Case.joint), Shown) << Case.name;
        EXPECT_FALSE(storage.hasNpcSpeechBubble()) << Case.name;
    }

    // A 60000-character name full of tags and line breaks, together with 5000 lines, floods the
    // NPC bubble.
    const QString Name = QStringLiteral("<Ned>\n").repeated(10000);
    Storage.setNpcSpeechBubbleSpeaker(Name, Qt::cyan, npc);
    for (int Line = 1; Line <= 5000; ++Line)
    {
        Storage.addNpcSpeechBubbleText(Name, QString::number(Line));
        // The waiting queue never grows past its limit, however many lines arrive.
        ASSERT_LE(Storage.npcSpeechBubbleQueuedLineCount(), TTextStorage::MaximumWaitingMessages);
    }
    EXPECT_EQ(Storage.npcSpeechBubbleQueuedLineCount(), TTextStorage::MaximumWaitingMessages);
    EXPECT_EQ(Storage.npcSpeechBubbleText(), "speech_npc_header<br>\n1")
        << "the translator-less header names no one";
    // "1" lasts 4000 + (4000 >> 8) = 4015 ms. The next line shown is "4992", so the nine newest
    // lines, 4992 to 5000, were the ones waiting.
    advance(4000 + ((4000 * 1) >> 8));
    EXPECT_EQ(Storage.npcSpeechBubbleText(), Header + "4992") << "the oldest waiting lines went first";
    EXPECT_EQ(Storage.npcSpeechBubbleSpeaker(), Name);
    const quelm::test::TTestTranslator Headers{
        {{QStringLiteral("speech_npc_header"), QStringLiteral("%1 says:")}}};
    // Naming the speaker again drops the waiting flood, so "hi" shows at once under the translated
    // header.
    Storage.setNpcSpeechBubbleSpeaker(Name, Qt::cyan, npc);
    Storage.addNpcSpeechBubbleText(Name, "hi");
    // The name's line breaks become spaces, and it is cut to 254 characters plus an ellipsis
    // before escaping, so the cut counts each "<" and ">" as one character.
    EXPECT_EQ(Storage.npcSpeechBubbleText(),
              (QStringLiteral("<Ned> ").repeated(43).left(254) + Ellipsis).toHtmlEscaped() +
                  QStringLiteral(" says:<br>\nhi"));
}

// Every text the map shows, its speaker's name too, shows every character it holds: a control
// character or a separator that the text item would draw as nothing, break the line at, or take for
// the end of what it shows (U+009C) never hides what follows it.
TEST_F(TextStorageTest, EveryTextOverTheMapShowsWhatFollowsAHidingCharacter)
{
    // Both headers name the speaker, so the name passes through every path below.
    const quelm::test::TTestTranslator Headers{
        {{QStringLiteral("speech_bubble_volume_say"), QStringLiteral("%1 says:")},
         {QStringLiteral("speech_npc_header"), QStringLiteral("%1 says:")}}};
    const TWorldMapCoordinate field(100, 100, 7);
    struct TPath
    {
        const char* name;
        // The shown text of a message whose speaker and text are both the given text.
        std::function<QString(TTextStorage&, const QString&)> shown;
    };
    // Each path shows the test text twice: as both name and text, or, for the status line and the
    // game-window message, as the text doubled.
    const TPath Paths[] = {
        {"speech bubble",
         [&field](TTextStorage& S, const QString& T)
         {
             S.addSpeechBubbleText(T, SpeechVolumeSay, T, Qt::yellow, field);
             return S.speechBubble(0)->text();
         }},
        {"status line",
         [](TTextStorage& S, const QString& T)
         {
             S.setStatusLineMessage(T + T, Qt::white);
             return S.statusLineMessageText();
         }},
        {"game-window message",
         [](TTextStorage& S, const QString& T)
         {
             S.setGameWindowMessage(T + T, Qt::white);
             return S.gameWindowMessageText();
         }},
        {"beneath-middle message",
         [](TTextStorage& S, const QString& T)
         {
             S.addBeneathMiddleWorldmapSpeakerMessage(T, T, Qt::white);
             return S.beneathMiddleWorldmapMessageText();
         }},
        {"private message",
         [](TTextStorage& S, const QString& T)
         {
             S.addPrivateGameWindowMessage(T, T, Qt::white);
             return S.privateGameWindowMessageText();
         }},
        {"NPC bubble",
         [&field](TTextStorage& S, const QString& T)
         {
             S.setNpcSpeechBubbleSpeaker(T, Qt::cyan, field);
             S.addNpcSpeechBubbleText(T, T);
             return S.npcSpeechBubbleText();
         }},
    };
    for (const TPath& Path : Paths)
    {
        for (const char16_t Code : quelm::test::hidingCharacters())
        {
            TTextStorage storage{Clock};
            // One storage per path and character keeps earlier texts out of the check.
            const QString Shown = Path.shown(storage, quelm::test::textAround(Code));
            // Line feeds here are the texts' own line ends, between the name and the text.
            EXPECT_FALSE(quelm::test::holdsHidingCharacter(Shown, false))
                << Path.name << ", " << quelm::test::codeName(Code);
            // Both copies must show what follows the hiding character, so neither the name nor the
            // text lost its tail.
            EXPECT_EQ(Shown.count(QStringLiteral("hidden part")), 2)
                << Path.name << ", " << quelm::test::codeName(Code) << ": " << Shown.toStdString();
        }
    }
}

TEST_F(TextStorageTest, ClearOldestMessageTakesTheOldestShownText)
{
    Storage.setStatusLineMessage("status", Qt::white);
    // With only the status line shown, nothing is cleared.
    Storage.clearOldestMessage();
    EXPECT_TRUE(Storage.hasStatusLineMessage()) << "the status line is never cleared";

    // Aldo's bubble starts 10 ms before the game-window message and Bert's bubble, so it is the
    // oldest text shown.
    Storage.addSpeechBubbleText("Aldo", SpeechVolumeSay, "oldest", Qt::yellow, TWorldMapCoordinate(1, 1, 7));
    advance(10);
    Storage.setGameWindowMessage("window", Qt::green);
    Storage.addSpeechBubbleText("Bert", SpeechVolumeSay, "newer", Qt::yellow, TWorldMapCoordinate(1, 1, 7));
    Storage.clearOldestMessage();
    advance(0);
    ASSERT_EQ(Storage.speechBubbleCount(), 1);
    EXPECT_EQ(Storage.speechBubble(0)->speaker(), "Bert");
    Storage.clearOldestMessage();
    EXPECT_FALSE(Storage.hasGameWindowMessage()) << "on equal start the game-window message goes first";
    EXPECT_EQ(Storage.speechBubbleCount(), 1);
}

} // namespace
