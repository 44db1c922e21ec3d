/*
 * Checks textWithinLimit, which takes the text before and after an edit, the cursor after it and a
 * maximum length, and returns the text to keep with its cursor. A table covers pastes at each
 * place, surrogate pairs, a negative limit and a zero limit; a second test pastes into a long
 * text.
 */
#include "qmlcomponents/textentrylimit.h"

#include <gtest/gtest.h>

namespace quelm::qmlcomponents
{
namespace
{

// One edit: the text before and after it, the cursor after it and the limit, followed by the text
// and cursor expected back.
struct TLimitCase
{
    const char* pName;
    QString previous;
    QString text;
    int cursorPosition;
    int maximumLength;
    QString kept;
    int keptCursorPosition;
};

// One character outside the basic plane, so two UTF-16 code units; a limit with room for only one
// unit drops the pair whole.
const QString Smiley = QStringLiteral("\U0001F600");

// Of what a change inserted the entry keeps the first part, as much as fits; before and after it
// nothing is ever cut, and the cursor goes after the part kept.
TEST(TextEntryLimit, KeepsOfAnInsertionOnlyWhatFitsAndEverythingAroundIt)
{
    // In "a paste in the middle", XYZW went in between ab and cd, and the limit leaves room for 6
    // - 4 = 2 characters, so XY is kept and the cursor lands at 2 + 2 = 4. The cursor, not
    // matching text, marks where the insertion ends, as the repeating-paste case shows.
    const TLimitCase Cases[] = {
        {"typing below the limit", "abc", "abxc", 3, 5, "abxc", 3},
        {"a paste at the start", "abc", "XYZWabc", 4, 5, "XYabc", 2},
        {"a paste in the middle", "abcd", "abXYZWcd", 6, 6, "abXYcd", 4},
        {"a paste at the end", "abc", "abcXYZ", 6, 4, "abcX", 4},
        {"a paste over a selection", "abcdef", "aXYZWef", 5, 5, "aXYef", 3},
        {"a paste that repeats what follows it", "aa", "abaa", 2, 3, "aaa", 1},
        {"a letter at the limit", "abcde", "abXcde", 3, 5, "abcde", 2},
        {"a text set whole, the cursor at its start", "", "abcdefgh", 0, 5, "abcde", 5},
        {"a text set whole over another", "abc", "xyzabcdefg", 0, 5, "xyzab", 5},
        {"a text already longer than the limit is kept", "abcdefgh", "abcXdefgh", 4, 5, "abcdefgh", 3},
        {"a deletion from a text longer than the limit", "abcdefgh", "abcdefg", 7, 5, "abcdefg", 7},
        {"a pair of surrogates kept whole", "ab", QStringLiteral("a") + Smiley + Smiley + "b", 5, 4,
         QStringLiteral("a") + Smiley + "b", 3},
        {"a pair of surrogates left out whole", "ab", QStringLiteral("a") + Smiley + Smiley + "b", 5, 3, "ab",
         1},
        {"no limit", "", QString(70000, QLatin1Char('x')), 70000, -1, QString(70000, QLatin1Char('x')),
         70000},
        {"a limit of nothing", "", "abc", 3, 0, "", 0},
    };
    for (const TLimitCase& Case : Cases)
    {
        const TEntryText kept =
            textWithinLimit(Case.previous, Case.text, Case.cursorPosition, Case.maximumLength);
        EXPECT_EQ(kept.text, Case.kept) << Case.pName;
        EXPECT_EQ(kept.cursorPosition, Case.keptCursorPosition) << Case.pName;
    }
}

// A paste of thousands of characters into the middle of a long text keeps everything after it.
TEST(TextEntryLimit, KeepsTheEndOfALongTextAfterAPasteIntoItsMiddle)
{
    const QString before = QStringLiteral("words and marks\n").repeated(2000);
    const QString after = QStringLiteral("more words\n").repeated(2000);
    const QString pasted(4000, QLatin1Char('?'));
    // Room for exactly 1000 of the 4000 pasted characters.
    const int limit = before.size() + after.size() + 1000;
    const TEntryText kept =
        textWithinLimit(before + after, before + pasted + after, before.size() + pasted.size(), limit);
    EXPECT_TRUE(kept.text == before + pasted.left(1000) + after);
    EXPECT_EQ(kept.cursorPosition, before.size() + 1000);
}

} // namespace
} // namespace quelm::qmlcomponents
