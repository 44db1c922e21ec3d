/*
 * Checks the chat input line's history and the font measuring helper through their public calls.
 * The history tests add lines with addEntry and then walk them with olderEntry and newerEntry, so
 * each check depends on the calls before it. Browsing starts one step past the newest entry,
 * sending a line returns there, and the size bound decides what is dropped. The font test compares
 * the helper with QFontMetrics for whichever font was set last.
 */
#include "chat/chatinputhistory.h"
#include "chat/fontmetricshelper.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

using quelm::chat::TChatInputHistory;
using quelm::chat::TFontMetricsHelper;

namespace
{

TEST(ChatInputHistoryTest, BrowsesNewestFirstAndSkipsRepeatedNewestLine)
{
    TChatInputHistory history(10);
    for (const char* line : {"a", "b", "b", "c"})
    {
        history.addEntry(line);
    }
    // Four adds leave three entries because the second "b" repeats the newest line, and the first
    // step older yields the newest entry.
    EXPECT_EQ(history.olderEntry(), "c");
    EXPECT_EQ(history.olderEntry(), "b");
    EXPECT_EQ(history.olderEntry(), "a");
    // At the oldest entry, a further step older stays there instead of wrapping round.
    EXPECT_EQ(history.olderEntry(), "a");
    EXPECT_EQ(history.newerEntry(), "b");
    EXPECT_EQ(history.newerEntry(), "c");
    // A step newer than the newest entry gives the empty line, and it stays empty on further
    // steps.
    EXPECT_EQ(history.newerEntry(), "");
    EXPECT_EQ(history.newerEntry(), "");
}

TEST(ChatInputHistoryTest, SendingResetsBrowsingAndEmptyLinesAreIgnored)
{
    TChatInputHistory history(10);
    history.addEntry("a");
    history.addEntry("b");
    history.olderEntry();
    history.olderEntry();
    history.addEntry("");
    EXPECT_EQ(history.entryAtPosition(), "a") << "an empty line keeps the browse position";
    history.addEntry("c");
    // Sending a non-empty line moves the position back past the newest entry, where the entry is
    // empty.
    EXPECT_EQ(history.entryAtPosition(), "");
    EXPECT_EQ(history.olderEntry(), "c");
}

TEST(ChatInputHistoryTest, FullHistoryDropsOldestOnlyForANewLine)
{
    TChatInputHistory history(2);
    history.addEntry("x");
    history.addEntry("y");
    history.addEntry("y");
    EXPECT_EQ(history.olderEntry(), "y");
    EXPECT_EQ(history.olderEntry(), "x") << "repeating the newest line must not cost the oldest";
    history.addEntry("z");
    EXPECT_EQ(history.olderEntry(), "z");
    EXPECT_EQ(history.olderEntry(), "y");
    // With room for two, the new line pushed out the oldest, leaving z and y, and the walk stops
    // at y.
    EXPECT_EQ(history.olderEntry(), "y");
}

TEST(FontMetricsHelperTest, MeasuresWithTheCurrentFont)
{
    QFont small("DejaVu Sans", 8);
    QFont large("DejaVu Sans", 30);
    TFontMetricsHelper helper(small);
    EXPECT_EQ(helper.boundingSize(""), QFontMetrics(small).boundingRect("").size());
    EXPECT_EQ(helper.boundingRect("Hello"), QFontMetrics(small).boundingRect("Hello"));
    helper.setFont(large);
    EXPECT_EQ(helper.font(), large);
    EXPECT_EQ(helper.boundingSize("Hello"), QFontMetrics(large).boundingRect("Hello").size());
    EXPECT_EQ(helper.tightBoundingSize("Hello"), QFontMetrics(large).tightBoundingRect("Hello").size());
}

} // namespace
