/*
 * Tests the chat text timers and queues: a timed text that is active from its start up to its
 * expiry, queues that show waiting texts one after another, a message queue with a limit on
 * waiting texts, an NPC bubble, and player speech bubbles built from a header and lines. Time
 * passes only through update calls with growing millisecond values, so the order of calls in each
 * test stands for the order of events.
 */
#include "chat/fleetingtextqueue.h"
#include "chat/npcspeechbubble.h"
#include "chat/speechbubble.h"
#include "chat/textmessagequeue.h"
#include "chat/timedtext.h"
#include "chattestsupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quelm::chat;

namespace
{

// A text set at 1000 for 500 ms gets expiry 1500; it is still active at 1499 and inactive at 1500,
// so the expiry millisecond itself is excluded.
TEST(TimedTextTest, ExpiresAtItsExpiryMillisecond)
{
    TTimedText text;
    EXPECT_EQ(text.color(), QColor(Qt::white));
    text.set("hello", 1000, 500, Qt::red);
    EXPECT_TRUE(text.isActive());
    EXPECT_EQ(text.start(), 1000);
    EXPECT_EQ(text.expiry(), 1500);
    text.update(1499);
    EXPECT_TRUE(text.isActive());
    text.update(1500);
    EXPECT_FALSE(text.isActive());
    // Clearing also restores the default white colour, not only the text and expiry.
    text.clear();
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(text.expiry(), 0);
    EXPECT_EQ(text.color(), QColor(Qt::white));
}

TEST(FleetingTextQueueTest, ShowsWaitingTextsOneAfterAnother)
{
    TFleetingTextQueue queue;
    queue.addText("first", 100, Qt::red);
    queue.addText("second", 200, Qt::blue);
    // Nothing is current until the first update; at 0 "first" starts with expiry 100.
    queue.update(0);
    EXPECT_EQ(queue.currentText(), "first");
    queue.update(99);
    EXPECT_EQ(queue.currentText(), "first");
    // At 100 "first" expires and "second" starts in the same update, so 100 + 200 gives expiry
    // 300.
    queue.update(100);
    EXPECT_EQ(queue.currentText(), "second");
    EXPECT_EQ(queue.current().expiry(), 300);
    EXPECT_EQ(queue.current().color(), QColor(Qt::blue));
    // With nothing left waiting, the current text stays inactive after its expiry.
    queue.update(300);
    EXPECT_FALSE(queue.current().isActive());
}

TEST(TextMessageQueueTest, IdleQueueDoublesAndHoldsAtMostNineWaiting)
{
    TTextMessageQueue queue(9);
    queue.addText("shown", 100, Qt::red);
    // "shown" starts while nothing else waits, so its 100 ms becomes 200 and expiry 0 + 200 = 200.
    queue.update(0);
    EXPECT_EQ(queue.current().expiry(), 200) << "a text that starts on an idle queue is shown twice as long";
    // Ten texts against a limit of nine: the tenth pushes out "waiting 1" and leaves "waiting 2"
    // to "waiting 10".
    for (int i = 1; i <= 10; ++i)
    {
        queue.addText(QString("waiting %1").arg(i), 100, Qt::red);
    }
    EXPECT_EQ(queue.waitingCount(), 9u);
    // "waiting 2" starts at 200 while others still wait, so it keeps its plain 100 ms and expires
    // at 300.
    queue.update(200);
    EXPECT_EQ(queue.currentText(), "waiting 2") << "the tenth dropped the oldest waiting one";
    EXPECT_EQ(queue.current().expiry(), 300);
}

TEST(NpcSpeechBubbleTest, IgnoresPlainAddTextAndShowsHeaderAboveLine)
{
    TNpcSpeechBubble bubble(9);
    EXPECT_EQ(bubble.color(), QColor(Qt::transparent));
    // A plain addText is dropped by this bubble; only addLine feeds it, and its default colour is
    // transparent.
    bubble.addText("ignored", 100, Qt::red);
    EXPECT_EQ(bubble.waitingCount(), 0u);
    bubble.setHeader("Ned says:");
    bubble.addLine("Hello", 100, Qt::red);
    bubble.update(0);
    // The header and the line are joined by "<br>" and a newline.
    EXPECT_EQ(bubble.text(), "Ned says:<br>\nHello");
}

TEST(SpeechBubbleTest, HeadersByVolume)
{
    // The monster volume and a value outside the named volumes both give an empty header.
    const std::vector<std::pair<ESpeechVolume, QString>> headers = {
        {SpeechVolumeWhisper, "speech_bubble_volume_whisper"}, {SpeechVolumeSay, "speech_bubble_volume_say"},
        {SpeechVolumeYell, "speech_bubble_volume_yell"},       {SpeechVolumeMonster, ""},
        {SpeechVolumeCast, "speech_bubble_volume_cast"},       {ESpeechVolume(7), ""},
    };
    for (const auto& [volume, header] : headers)
    {
        TSpeechBubble bubble("Aldo", volume, Qt::yellow, {});
        bubble.addLine("OK", 0, 100);
        EXPECT_EQ(bubble.header(), header) << int(volume);
        // With an empty header the text is the lines alone; otherwise the header, a newline, then
        // the lines.
        EXPECT_EQ(bubble.text(), header.isEmpty() ? QString("OK") : header + "\nOK") << int(volume);
    }
}

TEST(SpeechBubbleTest, YellsInCapitalsAndLinesLeaveOnlyFromTheFront)
{
    TSpeechBubble bubble("Aldo", SpeechVolumeYell, Qt::yellow, {});
    // The third argument is the expiry: latestExpiry reports the later of 1000 and 200.
    bubble.addLine("a long line", 0, 1000);
    bubble.addLine("short", 100, 200);
    EXPECT_EQ(bubble.latestExpiry(), 1000);
    // At 500 "short" has expired but stays, because a line leaves only once every line ahead of it
    // has gone; yelling capitalises the lines but not the header.
    bubble.update(500);
    EXPECT_EQ(bubble.lineCount(), 2u) << "the expired short line waits behind the long one";
    EXPECT_EQ(bubble.text(), "speech_bubble_volume_yell\nA LONG LINE\nSHORT");
    // At 1000 the front line expires and the already expired line behind it goes in the same
    // update.
    bubble.update(1000);
    EXPECT_EQ(bubble.lineCount(), 0u);
    // An empty bubble reports the largest int64 as its front start.
    EXPECT_EQ(bubble.frontLineStart(), std::numeric_limits<int64_t>::max());
}

TEST(SpeechBubbleTest, ClearingTheFrontLineLetsTheNextUpdateDropIt)
{
    TSpeechBubble bubble("Aldo", SpeechVolumeSay, Qt::yellow, {});
    bubble.addLine("one", 10, 1000);
    bubble.addLine("two", 20, 1000);
    EXPECT_EQ(bubble.frontLineStart(), 10);
    // Clearing only marks the front line; the update at 30 drops it even though its expiry of 1000
    // has not come.
    bubble.clearFrontLine();
    bubble.update(30);
    EXPECT_EQ(bubble.lineCount(), 1u);
    EXPECT_EQ(bubble.frontLineStart(), 20);
}

} // namespace
