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
        const bool space =
            code == u'\t' || code == u'\n' || code == u'\r' || code == 0x2028 || code == 0x2029;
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
    EXPECT_EQ(line.size(), 2 * Hidden.size() + Shown.size() + 1 + all.size());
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

// A creature's, a speaker's and a VIP's name from the server: a name of any length is kept as
// long as a player may type a line, ending in an ellipsis, on one line of visible characters, in
// storage of its own length.
TEST(KeptName, IsOneVisibleLineOfAtMostTheChatInputLength)
{
    const QChar Ellipsis(0x2026);
    const struct
    {
        const char* name;
        QString sent;
        QString kept;
    } Cases[] = {
        {"a real name", QStringLiteral("Test Knight"), QStringLiteral("Test Knight")},
        {"as long as a chat line", QString(255, QLatin1Char('W')), QString(255, QLatin1Char('W'))},
        {"sixty thousand characters", QString(60000, QLatin1Char('W')),
         QString(254, QLatin1Char('W')) + Ellipsis},
        {"hiding characters", Shown + QChar(0x9C) + Hidden + QLatin1Char('\n') + QChar(0),
         Shown + QChar(QChar::ReplacementCharacter) + Hidden + QLatin1Char(' ') +
             QChar(QChar::ReplacementCharacter)},
        {"line breaks in a long name", QStringLiteral("Gm\n").repeated(20000),
         QStringLiteral("Gm ").repeated(85).left(254) + Ellipsis},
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
        const bool lineBreak = code == u'\n' || code == u'\r' || code == 0x2028 || code == 0x2029;
        const QChar expected = lineBreak       ? QChar(QLatin1Char('\n'))
                               : code == u'\t' ? QChar(QLatin1Char(' '))
                                               : QChar(QChar::ReplacementCharacter);
        EXPECT_EQ(text, Shown + expected + Hidden) << codeName(code);
        EXPECT_FALSE(quelm::test::holdsHidingCharacter(text, false)) << codeName(code);
    }
    const struct
    {
        const char* name;
        QString sent;
        QString kept;
    } Cases[] = {
        {"Windows line ends", QStringLiteral("one\r\ntwo\r\n"), QStringLiteral("one\ntwo\n")},
        {"a CR before a CR LF", QStringLiteral("one\r\r\ntwo"), QStringLiteral("one\n\ntwo")},
        {"a lone CR at the end", QStringLiteral("one\r"), QStringLiteral("one\n")},
        {"forty breaks", QStringLiteral("Top") + QString(40, QLatin1Char('\n')) + QStringLiteral("Bottom"),
         QStringLiteral("Top") + QString(40, QLatin1Char('\n')) + QStringLiteral("Bottom")},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(shared::visibleText(Case.sent), Case.kept) << Case.name;
    }
    const QString plain = QStringLiteral("two\nlines");
    EXPECT_TRUE(shared::visibleText(plain).isSharedWith(plain));
}

} // namespace
