#include "shared/keptname.h"
#include "shared/visibleline.h"
#include "support/hidingcharacters.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using quelm::test::codeName;
using quelm::test::hidingCharacters;

const QString Shown = QStringLiteral("shown part");
const QString Hidden = QStringLiteral("hidden part");

// Breaks and tabs show as the space they make; any other control character as the replacement sign,
// so that whatever follows it is drawn and the reader sees that something stood there.
TEST(VisibleLine, EveryCharacterAfterAHidingOneShows)
{
    for (const char16_t code : hidingCharacters())
    {
        const QString line = shared::visibleLine(quelm::test::textAround(code));
        const bool space = code == u'\t' || quelm::test::isLineBreakCode(code);
        const QChar expected = space ? QChar(QLatin1Char(' ')) : QChar(QChar::ReplacementCharacter);
        EXPECT_EQ(line, Shown + expected + Hidden) << codeName(code);
    }
    // All of them in one text, U+009C first: nothing of the text is lost.
    QString all;
    for (const char16_t code : hidingCharacters())
    {
        all += QChar(code);
    }
    const QString line = shared::visibleLine(Shown + QChar(0x9C) + Hidden + all + Hidden);
    // U+2028 and U+2029 stand together, one run of breaks, one space; U+0085 stands between U+0084 and
    // U+0086 and so makes a space of its own.
    EXPECT_EQ(line.size(), 2 * Hidden.size() + Shown.size() + 1 + all.size() - 1);
    EXPECT_FALSE(quelm::test::holdsHidingCharacter(line));
    EXPECT_TRUE(line.endsWith(Hidden));
}

// What is drawn as written stays as written, without a copy.
TEST(VisibleLine, TextWithoutHidingCharactersIsKeptAsItIs)
{
    const QString face = QString::fromUcs4(U"\U0001F600");
    for (const QString& text :
         {QString(), QStringLiteral("Test Knight"),
          QString::fromUtf8("Ærø ñ ß \u00A0 \u00A1 \u2026 \u0100 ") + face + QChar(0xFFFD)})
    {
        const QString line = shared::visibleLine(text);
        EXPECT_EQ(line, text);
        EXPECT_TRUE(line.isSharedWith(text) || text.isEmpty()) << text.toStdString();
    }
}

QString softHyphens(int Count)
{
    return QString(Count, QChar(0x00AD));
}

// A text, and what shows of it.
struct TVisibleCase
{
    const char* name;
    QString sent;
    QString kept;
};

// A run of line breaks of any kind and mix is one space, wherever it stands: a line of forty spaces
// would push what follows out of a caption.
TEST(VisibleLine, ARunOfLineBreaksIsOneSpace)
{
    const TVisibleCase Cases[] = {
        {"forty line feeds", QStringLiteral("Tab") + QString(40, QLatin1Char('\n')) + QStringLiteral("End"),
         QStringLiteral("Tab End")},
        {"CR LF pairs", QStringLiteral("Tab\r\n\r\nEnd"), QStringLiteral("Tab End")},
        {"lone CRs", QStringLiteral("Tab\r\r\rEnd"), QStringLiteral("Tab End")},
        {"every kind mixed", QString::fromUtf8("Tab\r\n\r\n\u2028\u2029\r\r\nEnd"),
         QStringLiteral("Tab End")},
        {"a run at the start and one at the end", QString::fromUtf8("\r\n\u2029\nTab End\n\r\u2028"),
         QStringLiteral(" Tab End ")},
        {"runs apart stay apart", QStringLiteral("a\nb\r\n\nc"), QStringLiteral("a b c")},
        {"soft hyphens within a run", QStringLiteral("Tab\n") + softHyphens(3) + QStringLiteral("\r\nEnd"),
         QStringLiteral("Tab End")},
        {"only breaks", QString(40, QLatin1Char('\r')), QStringLiteral(" ")},
        {"forty next lines", QStringLiteral("Tab") + QString(40, QChar(0x85)) + QStringLiteral("End"),
         QStringLiteral("Tab End")},
        {"next lines mixed with every other kind",
         QStringLiteral("Tab\r") + QChar(0x85) + QStringLiteral("\n") + QChar(0x85) + QChar(0x2028) +
             QStringLiteral("\r\n") + QChar(0x85) + QStringLiteral("End"),
         QStringLiteral("Tab End")},
        {"three hundred next lines",
         QStringLiteral("Tab") + QString(300, QChar(0x85)) + QStringLiteral("End"),
         QStringLiteral("Tab End")},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(shared::visibleLine(Case.sent), Case.kept) << Case.name;
    }
}

// A soft hyphen draws nothing and our texts never break a word at one, so every kind leaves it out:
// a text of nothing else is empty, and one between two words joins them.
TEST(VisibleLine, LeavesOutSoftHyphensInEveryKind)
{
    const TVisibleCase Cases[] = {
        {"only soft hyphens", softHyphens(255), QString()},
        {"one inside a word", QStringLiteral("Soft") + softHyphens(1) + QStringLiteral("Hyphen"),
         QStringLiteral("SoftHyphen")},
        {"beside a hiding character", softHyphens(1) + QChar(0x9C) + softHyphens(1) + QStringLiteral("x"),
         QString(QChar(QChar::ReplacementCharacter)) + QStringLiteral("x")},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(shared::visibleLine(Case.sent), Case.kept) << Case.name;
        EXPECT_EQ(shared::visibleText(Case.sent), Case.kept) << Case.name;
        EXPECT_EQ(shared::visibleLine(Case.sent, 255), Case.kept) << Case.name;
        EXPECT_EQ(shared::visibleText(Case.sent, 255), Case.kept) << Case.name;
    }
}

// The bound counts what is kept: what is left out before the cut never cuts a text short of what
// follows it, and a text of unchanged characters is cut as shortenedText cuts, without a copy when
// it is within the bound.
TEST(VisibleLine, TheBoundCountsWhatIsKept)
{
    const QChar Ellipsis(0x2026);
    const QString softWords = QStringLiteral("Soft") + softHyphens(250) + QStringLiteral("Hyphen");
    const QString brokenWords =
        QStringLiteral("Gm") + QString(300, QLatin1Char('\n')) + QStringLiteral("Knight");
    const struct
    {
        const char* name;
        QString sent;
        QString line;
        QString text;
    } Cases[] = {
        {"soft hyphens across the bound", softWords, QStringLiteral("SoftHyphen"),
         QStringLiteral("SoftHyphen")},
        {"line breaks across the bound", brokenWords, QStringLiteral("Gm Knight"),
         brokenWords.left(9) + Ellipsis},
        {"next lines across the bound",
         QStringLiteral("Gm") + QString(300, QChar(0x85)) + QStringLiteral("Knight"),
         QStringLiteral("Gm Knight"), brokenWords.left(9) + Ellipsis},
        {"CR LF pairs across the bound", QStringLiteral("\r\n").repeated(9) + QStringLiteral("ab"),
         QStringLiteral(" ab"), QString(9, QLatin1Char('\n')) + Ellipsis},
        {"many soft hyphens before a long word", softHyphens(300) + QString(20, QLatin1Char('W')),
         QString(9, QLatin1Char('W')) + Ellipsis, QString(9, QLatin1Char('W')) + Ellipsis},
        {"exactly the bound", QString(10, QLatin1Char('W')), QString(10, QLatin1Char('W')),
         QString(10, QLatin1Char('W'))},
        {"one past the bound", QString(11, QLatin1Char('W')), QString(9, QLatin1Char('W')) + Ellipsis,
         QString(9, QLatin1Char('W')) + Ellipsis},
        {"a hiding character past the bound", QString(20, QLatin1Char('W')) + QChar(0x9C),
         QString(9, QLatin1Char('W')) + Ellipsis, QString(9, QLatin1Char('W')) + Ellipsis},
    };
    for (const auto& Case : Cases)
    {
        const QString line = shared::visibleLine(Case.sent, 10);
        const QString text = shared::visibleText(Case.sent, 10);
        EXPECT_EQ(line, Case.line) << Case.name;
        EXPECT_EQ(text, Case.text) << Case.name;
        EXPECT_LE(line.capacity(), 10) << Case.name;
        EXPECT_LE(text.capacity(), 10) << Case.name;
    }
    const QString plain = QStringLiteral("Test Knight");
    EXPECT_TRUE(shared::visibleLine(plain, 255).isSharedWith(plain));
    EXPECT_TRUE(shared::visibleText(plain, 255).isSharedWith(plain));
}

// A creature's, a speaker's and a VIP's name from the server: a name of any length is kept as
// long as a player may type a line, ending in an ellipsis, on one line of visible characters, in
// storage of its own length.
TEST(KeptName, IsOneVisibleLineOfAtMostTheChatInputLength)
{
    const QChar Ellipsis(0x2026);
    const TVisibleCase Cases[] = {
        {"a real name", QStringLiteral("Test Knight"), QStringLiteral("Test Knight")},
        {"as long as a chat line", QString(255, QLatin1Char('W')), QString(255, QLatin1Char('W'))},
        {"sixty thousand characters", QString(60000, QLatin1Char('W')),
         QString(254, QLatin1Char('W')) + Ellipsis},
        {"hiding characters", Shown + QChar(0x9C) + Hidden + QLatin1Char('\n') + QChar(0),
         Shown + QChar(QChar::ReplacementCharacter) + Hidden + QLatin1Char(' ') +
             QChar(QChar::ReplacementCharacter)},
        {"line breaks in a long name", QStringLiteral("Gm\n").repeated(20000),
         QStringLiteral("Gm ").repeated(85).left(254) + Ellipsis},
        {"forty line breaks", QStringLiteral("Tab") + QString(40, QLatin1Char('\n')) + QStringLiteral("End"),
         QStringLiteral("Tab End")},
        {"forty next lines", QStringLiteral("Tab") + QString(40, QChar(0x85)) + QStringLiteral("End"),
         QStringLiteral("Tab End")},
        {"a run of line breaks across the bound",
         QStringLiteral("Gm") + QStringLiteral("\r\n").repeated(300) + QStringLiteral("Knight"),
         QStringLiteral("Gm Knight")},
        {"soft hyphens across the bound",
         QStringLiteral("Soft") + softHyphens(250) + QStringLiteral("Hyphen"), QStringLiteral("SoftHyphen")},
        {"only soft hyphens", softHyphens(300), QString()},
        {"soft hyphens before a long name", softHyphens(300) + QString(300, QLatin1Char('W')),
         QString(254, QLatin1Char('W')) + Ellipsis},
    };
    for (const auto& Case : Cases)
    {
        const QString kept = shared::keptName(Case.sent);
        EXPECT_EQ(kept, Case.kept) << Case.name;
        EXPECT_LE(kept.capacity(), shared::MaximumNameLength) << Case.name;
    }
    EXPECT_EQ(shared::MaximumNameLength, shared::ChatInputMaximumLength);
}

// A text keeps the lines it separates, each break as one LF, and shows every other character.
TEST(VisibleText, KeepsItsLinesAndShowsWhatFollowsAHidingCharacter)
{
    for (const char16_t code : hidingCharacters())
    {
        const QString text = shared::visibleText(quelm::test::textAround(code));
        const bool lineBreak = quelm::test::isLineBreakCode(code);
        const QChar expected = lineBreak       ? QChar(QLatin1Char('\n'))
                               : code == u'\t' ? QChar(QLatin1Char(' '))
                                               : QChar(QChar::ReplacementCharacter);
        EXPECT_EQ(text, Shown + expected + Hidden) << codeName(code);
        EXPECT_FALSE(quelm::test::holdsHidingCharacter(text, false)) << codeName(code);
    }
    const TVisibleCase Cases[] = {
        {"Windows line ends", QStringLiteral("one\r\ntwo\r\n"), QStringLiteral("one\ntwo\n")},
        {"a CR before a CR LF", QStringLiteral("one\r\r\ntwo"), QStringLiteral("one\n\ntwo")},
        {"a lone CR at the end", QStringLiteral("one\r"), QStringLiteral("one\n")},
        {"forty breaks", QStringLiteral("Top") + QString(40, QLatin1Char('\n')) + QStringLiteral("Bottom"),
         QStringLiteral("Top") + QString(40, QLatin1Char('\n')) + QStringLiteral("Bottom")},
        {"a run of every kind of break", QString::fromUtf8("Top\r\n\r\u2028\u2029\nBottom"),
         QStringLiteral("Top\n\n\n\n\nBottom")},
        {"soft hyphens between lines", QStringLiteral("one\n") + softHyphens(3) + QStringLiteral("\ntwo"),
         QStringLiteral("one\n\ntwo")},
        {"forty next lines", QStringLiteral("Top") + QString(40, QChar(0x85)) + QStringLiteral("Bottom"),
         QStringLiteral("Top") + QString(40, QLatin1Char('\n')) + QStringLiteral("Bottom")},
        {"a next line after a CR and before an LF",
         QStringLiteral("Top\r") + QChar(0x85) + QStringLiteral("\nBottom"),
         QStringLiteral("Top\n\n\nBottom")},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(shared::visibleText(Case.sent), Case.kept) << Case.name;
    }
    const QString plain = QStringLiteral("two\nlines");
    EXPECT_TRUE(shared::visibleText(plain).isSharedWith(plain));
}

} // namespace
