/*
 * Checks how TTextOverlayRenderProvider reports TTextStorage's texts as overlay records. The five
 * fixed kinds are reported only when they change, texts that name a speaker carry a header line
 * count, and the NPC bubble and speech bubbles get map anchors. The fixture shares one fake clock
 * between the test and the storage. advance moves the clock and then hands the new time to
 * updateTexts, so expiry is judged against the new time.
 */
#include "chat/textoverlayrenderprovider.h"
#include "chat/textstorage.h"
#include "support/fakeclockservice.h"

#include "chattestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quelm::chat;
using quelm::worldmap::TWorldMapCoordinate;
using quelm::worldmap::TWorldMapSubfieldCoordinate;

namespace
{

class TextOverlayRenderProviderTest : public ::testing::Test
{
protected:
    void advance(int64_t Milliseconds)
    {
        Clock->advanceMilliseconds(Milliseconds);
        Storage->updateTexts(Clock->getElapsedMilliseconds());
    }

    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<TTextStorage> Storage = std::make_shared<TTextStorage>(Clock);
    TTextOverlayRenderProvider Provider{Storage};
};

TEST_F(TextOverlayRenderProviderTest, FixedTextsAreReportedOnlyWhenChanged)
{
    // The first call has no earlier state to compare with, so all five kinds, 0 to 4, come back,
    // each invisible because nothing is set yet. A second call right after has no change to
    // report.
    const auto first = Provider.changedFixedTextOverlays();
    ASSERT_EQ(first.size(), 5u) << "the first request reports every fixed text";
    for (int32_t kind = 0; kind < 5; ++kind)
    {
        EXPECT_EQ(first[static_cast<size_t>(kind)].kind, kind);
        EXPECT_FALSE(first[static_cast<size_t>(kind)].visible);
    }
    EXPECT_TRUE(Provider.changedFixedTextOverlays().empty());

    // Kind 0 is the status line, and its record sits at position (0, 0, 0).
    Storage->setStatusLineMessage("status", Qt::white);
    auto changed = Provider.changedFixedTextOverlays();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].kind, 0);
    EXPECT_TRUE(changed[0].visible);
    EXPECT_EQ(changed[0].text, "status");
    EXPECT_EQ(changed[0].position, TWorldMapSubfieldCoordinate(0, 0, 0));

    // 5000 ms is the status line's lifetime, so this update expires it and the next call reports
    // kind 0 as invisible.
    advance(5000);
    changed = Provider.changedFixedTextOverlays();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].kind, 0);
    EXPECT_FALSE(changed[0].visible);
}

// A message that names its speaker says so, so that the name stays on its row when the message is too
// tall for the map; a message of the same queue without a speaker does not.
TEST_F(TextOverlayRenderProviderTest, SpeakersMessagesMarkTheLineThatNamesTheSpeaker)
{
    // This call takes the first report of all five kinds, so the next call lists only the four
    // texts written below.
    Provider.changedFixedTextOverlays();
    Storage->setStatusLineMessage("status", Qt::white);
    Storage->setGameWindowMessage("look", Qt::white);
    Storage->addBeneathMiddleWorldmapSpeakerMessage("Gm", "broadcast", Qt::white);
    Storage->addBeneathMiddleWorldmapMessage("event", Qt::white);
    Storage->addPrivateGameWindowMessage("Friend", "psst", Qt::white);
    auto changed = Provider.changedFixedTextOverlays();
    ASSERT_EQ(changed.size(), 4u);
    // Indexed by kind. The status line (0) and the game-window message (1) name no speaker, while
    // the beneath-middle broadcast (2) and the private message (3) each start with one name line.
    const int32_t expected[] = {0, 0, 1, 1};
    for (const TTextOverlayRecord& record : changed)
    {
        SCOPED_TRACE(record.text.toStdString());
        EXPECT_EQ(record.headerLineCount, expected[record.kind]);
    }

    // The broadcast's time runs out and the event follows it.
    for (int second = 0; second < 30 && Storage->beneathMiddleWorldmapMessageText() != "event"; ++second)
    {
        advance(1000);
    }
    // Once the event shows, kind 2 is reported again with the event's text and no header line,
    // since the event has no speaker.
    changed = Provider.changedFixedTextOverlays();
    const auto beneath = std::find_if(changed.begin(), changed.end(),
                                      [](const TTextOverlayRecord& record) { return record.kind == 2; });
    ASSERT_NE(beneath, changed.end());
    EXPECT_EQ(beneath->text, "event");
    EXPECT_EQ(beneath->headerLineCount, 0);
}

TEST_F(TextOverlayRenderProviderTest, NpcBubbleIsAnchoredAtTheTopMiddleOfItsField)
{
    Storage->setNpcSpeechBubbleSpeaker("Ned", Qt::cyan, TWorldMapCoordinate(10, 20, 7));
    Storage->addNpcSpeechBubbleText("Ned", "hello {trade}");
    const TTextOverlayRecord record = Provider.npcSpeechBubbleTextOverlay();
    EXPECT_EQ(record.kind, 4);
    EXPECT_TRUE(record.visible);
    // Fields are 32 units wide: x = 10 * 32 + 16 = 336 is the field's middle, and y = 20 * 32 =
    // 640 is its top edge, on floor 7.
    EXPECT_EQ(record.position, TWorldMapSubfieldCoordinate(10 * 32 + 16, 20 * 32, 7));
    // The {trade} keyword arrives in the keyword colour, not as braces.
    EXPECT_TRUE(record.text.contains("<font color=\"#20a0ff\">trade</font>"));
}

TEST_F(TextOverlayRenderProviderTest, OneRecordPerSpeechBubble)
{
    EXPECT_TRUE(Provider.speechBubbleTextOverlays().empty());
    const TWorldMapCoordinate field(5, 6, 7);
    Storage->addSpeechBubbleText("Aldo", SpeechVolumeSay, "<b>hi</b>", Qt::yellow, field);
    Storage->addSpeechBubbleText("Bert", SpeechVolumeSay, "hey", Qt::yellow, field);
    const auto records = Provider.speechBubbleTextOverlays();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].position, records[1].position);
    EXPECT_EQ(records[0].position, TWorldMapSubfieldCoordinate(5 * 32 + 16, 6 * 32, 7));
    // Without a translator the header key stays as it is. The bold tags stay literal text, since
    // speech bubbles carry plain text.
    EXPECT_EQ(records[0].text, "speech_bubble_volume_say\n<b>hi</b>") << "speech bubbles are plain text";
    EXPECT_EQ(records[0].color, QColor(Qt::yellow));
}

} // namespace
