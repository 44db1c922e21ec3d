#include "chat/textoverlayrenderprovider.h"
#include "chat/textstorage.h"
#include "support/fakeclockservice.h"

#include "chattestsupport.h"

#include <gtest/gtest.h>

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
    const auto first = Provider.changedFixedTextOverlays();
    ASSERT_EQ(first.size(), 5u) << "the first request reports every fixed text";
    for (int32_t kind = 0; kind < 5; ++kind)
    {
        EXPECT_EQ(first[static_cast<size_t>(kind)].kind, kind);
        EXPECT_FALSE(first[static_cast<size_t>(kind)].visible);
    }
    EXPECT_TRUE(Provider.changedFixedTextOverlays().empty());

    Storage->setStatusLineMessage("status", Qt::white);
    auto changed = Provider.changedFixedTextOverlays();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].kind, 0);
    EXPECT_TRUE(changed[0].visible);
    EXPECT_EQ(changed[0].text, "status");
    EXPECT_EQ(changed[0].position, TWorldMapSubfieldCoordinate(0, 0, 0));

    advance(5000);
    changed = Provider.changedFixedTextOverlays();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].kind, 0);
    EXPECT_FALSE(changed[0].visible);
}

TEST_F(TextOverlayRenderProviderTest, NpcBubbleIsAnchoredAtTheTopMiddleOfItsField)
{
    Storage->setNpcSpeechBubbleSpeaker("Ned", Qt::cyan, TWorldMapCoordinate(10, 20, 7));
    Storage->addNpcSpeechBubbleText("Ned", "hello {trade}");
    const TTextOverlayRecord record = Provider.npcSpeechBubbleTextOverlay();
    EXPECT_EQ(record.kind, 4);
    EXPECT_TRUE(record.visible);
    EXPECT_EQ(record.position, TWorldMapSubfieldCoordinate(10 * 32 + 16, 20 * 32, 7));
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
    EXPECT_EQ(records[0].text, "speech_bubble_volume_say\n<b>hi</b>") << "speech bubbles are plain text";
    EXPECT_EQ(records[0].color, QColor(Qt::yellow));
}

} // namespace
