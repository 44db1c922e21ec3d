#include "shared/visibleline.h"
#include "shared/writtenbacktext.h"
#include "support/hidingcharacters.h"
#include "support/markedbook.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{

QString latin1(const std::string& Bytes)
{
    return QString::fromLatin1(Bytes.data(), static_cast<int>(Bytes.size()));
}

// A book with a soft hyphen in a word and one before a blank, CR LF, a lone CR, a next line, a tab and
// DEL: 40 bytes, of which the shown form changes or leaves out seven.
const std::string BookBytes = "Book\xAD"
                              "one\r\ntwo\rthree\x85"
                              "four\tfive\xAD six\x7Fseven";

// The book as the editor gives it back untouched: its text holds only Latin-1, so the mark of DEL is "?".
QString bookInTheEditor()
{
    return shared::visibleText(latin1(BookBytes))
        .replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?'));
}

TEST(WrittenBackText, TheBookShowsEveryCharacterOnItsOwnLines)
{
    ASSERT_EQ(BookBytes.size(), 40u);
    const QString shown = shared::visibleText(latin1(BookBytes));
    EXPECT_EQ(shown, QStringLiteral("Bookone\ntwo\nthree\nfour five six") +
                         QChar(QChar::ReplacementCharacter) + QStringLiteral("seven"));
    EXPECT_FALSE(quelm::test::holdsHidingCharacter(shown, false));
}

// The sources of the shown characters cover the text in order, a CR LF pair as one character.
TEST(WrittenBackText, EachShownCharacterKnowsWhatItShows)
{
    std::vector<shared::TShownCharacterSource> sources;
    const QString sent = latin1(BookBytes);
    const QString shown = shared::visibleText(sent, sources);
    EXPECT_EQ(shown, shared::visibleText(sent));
    ASSERT_EQ(sources.size(), std::size_t(shown.size()));
    EXPECT_EQ(sources[3].end, 4);
    EXPECT_EQ(sources[4].begin, 5) << "the soft hyphen shows in no character";
    EXPECT_EQ(sent.mid(sources[7].begin, sources[7].end - sources[7].begin), QStringLiteral("\r\n"));
    for (std::size_t index = 1; index < sources.size(); ++index)
    {
        EXPECT_LE(sources[index - 1].end, sources[index].begin) << index;
        EXPECT_LT(sources[index].begin, sources[index].end) << index;
    }
    const QString plain = QStringLiteral("plain");
    EXPECT_EQ(shared::visibleText(plain, sources), plain);
    ASSERT_EQ(sources.size(), 5u);
    EXPECT_EQ(sources[4].begin, 4);
    EXPECT_EQ(sources[4].end, 5);
}

TEST(WrittenBackText, ATextConfirmedUnchangedGoesBackAsItWasSent)
{
    const QString sent = latin1(BookBytes);
    EXPECT_EQ(shared::writtenBackText(sent, shared::visibleText(sent)).toLatin1().toStdString(), BookBytes);
    EXPECT_EQ(shared::writtenBackText(sent, bookInTheEditor()).toLatin1().toStdString(), BookBytes);
    const struct
    {
        const char* name;
        std::string sent;
    } Cases[] = {
        {"an empty text", ""},
        {"only soft hyphens", std::string(300, '\xAD')},
        {"forty next lines", "Top" + std::string(40, '\x85') + "Bottom"},
        {"every control character", std::string("\x01\x02\x1b\x7f\x80\x9c\x9f\t\r\r\n\n", 12)},
        {"a non-breaking space", "a\xA0"
                                 "b"},
        {"a lone CR at the end", "one\r"},
        {"a question mark beside a control character", "?\x7f?"},
    };
    for (const auto& Case : Cases)
    {
        const QString caseSent = latin1(Case.sent);
        const QString edited = shared::visibleText(caseSent)
                                   .replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?'))
                                   .replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        EXPECT_EQ(shared::writtenBackText(caseSent, edited).toLatin1().toStdString(), Case.sent) << Case.name;
    }
}

// Each row edits the book as the player sees it: every byte the player neither deleted nor typed over
// goes back as it was sent, and only the typed characters are new.
TEST(WrittenBackText, AnEditedTextKeepsEveryCharacterThePlayerLeftAlone)
{
    const QString book = bookInTheEditor();
    const struct
    {
        const char* name;
        QString edited;
        std::string written;
    } Cases[] = {
        {"a word typed in the middle and a character deleted further on",
         QString(book)
             .replace(QStringLiteral("three"), QStringLiteral("new three"))
             .remove(QStringLiteral("x")),
         "Book\xAD"
         "one\r\ntwo\rnew three\x85"
         "four\tfive\xAD si\x7Fseven"},
        {"a character deleted, then a word typed further on",
         QString(book).remove(QStringLiteral("k")).replace(QStringLiteral("seven"), QStringLiteral("seven!")),
         "Boo\xAD"
         "one\r\ntwo\rthree\x85"
         "four\tfive\xAD six\x7Fseven!"},
        {"a CR LF line break deleted",
         QString(book).replace(QStringLiteral("one\ntwo"), QStringLiteral("onetwo")),
         "Book\xAD"
         "onetwo\rthree\x85"
         "four\tfive\xAD six\x7Fseven"},
        {"a line typed between two",
         QString(book).replace(QStringLiteral("two\n"), QStringLiteral("two\nand\n")),
         "Book\xAD"
         "one\r\ntwo\rand\nthree\x85"
         "four\tfive\xAD six\x7Fseven"},
        {"the mark of DEL deleted", QString(book).remove(QLatin1Char('?')),
         "Book\xAD"
         "one\r\ntwo\rthree\x85"
         "four\tfive\xAD sixseven"},
        {"typed at the start", QStringLiteral("My ") + book,
         "My Book\xAD"
         "one\r\ntwo\rthree\x85"
         "four\tfive\xAD six\x7Fseven"},
        {"the part of a word before a soft hyphen deleted",
         QString(book).replace(QStringLiteral("Bookone"), QStringLiteral("one")),
         "\xAD"
         "one\r\ntwo\rthree\x85"
         "four\tfive\xAD six\x7Fseven"},
        {"the letter before a soft hyphen deleted",
         QString(book).replace(QStringLiteral("five"), QStringLiteral("fiv")),
         "Book\xAD"
         "one\r\ntwo\rthree\x85"
         "four\tfiv\xAD six\x7Fseven"},
        {"the letters on both sides of a soft hyphen deleted", QString(book).remove(QStringLiteral("ve s")),
         "Book\xAD"
         "one\r\ntwo\rthree\x85"
         "four\tfiix\x7Fseven"},
        {"a line typed after the lone CR",
         QString(book).replace(QStringLiteral("two\n"), QStringLiteral("two\n\n")),
         "Book\xAD"
         "one\r\ntwo\r\r\nthree\x85"
         "four\tfive\xAD six\x7Fseven"},
        {"everything deleted", QString(), ""},
        {"everything typed anew", QStringLiteral("new"), "new"},
    };
    for (const auto& Case : Cases)
    {
        const QString written = shared::writtenBackText(latin1(BookBytes), Case.edited);
        EXPECT_EQ(written.toLatin1().toStdString(), Case.written) << Case.name;
    }
}

// A lone CR and an LF that the player brings together by deleting what stood between them stay the
// two breaks the player sees.
TEST(WrittenBackText, ALoneCrAndAnLfBroughtTogetherStayTwoBreaks)
{
    EXPECT_EQ(shared::writtenBackText(QStringLiteral("a\rX\nb"), QStringLiteral("a\n\nb")),
              QStringLiteral("a\r\r\nb"));
    EXPECT_EQ(shared::writtenBackText(QStringLiteral("a\r\nX\nb"), QStringLiteral("a\n\nb")),
              QStringLiteral("a\r\n\nb"));
    // What the player typed goes as typed, a CR LF pair too, and a soft hyphen between a lone CR and
    // an LF keeps them apart.
    EXPECT_EQ(shared::writtenBackText(QString(), QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(shared::writtenBackText(QStringLiteral("a\r\u00AD\nb"), QStringLiteral("a\n\nb!")),
              QStringLiteral("a\r\u00AD\nb!"));
}

// The editor's form of a text as the player sees it.
QString inTheEditor(const QString& Text)
{
    return shared::visibleText(Text)
        .replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?'))
        .replace(QChar(QChar::Nbsp), QLatin1Char(' '));
}

// Random texts of breaks, controls, soft hyphens and letters, edited at random: what goes back shows
// as the player confirmed it, and without an edit it is the text as sent.
TEST(WrittenBackText, WhatGoesBackShowsAsThePlayerConfirmedIt)
{
    const QChar sentCharacters[] = {u'a',  u'b',        u'?',        u' ',        u'\r',       u'\n',
                                    u'\t', QChar(0x85), QChar(0xAD), QChar(0x7F), QChar(0xA0), QChar(0x01)};
    const QChar typedCharacters[] = {u'a', u'c', u'?', u' ', u'\n'};
    for (const std::uint32_t seed : {1u, 2u, 3u, 95u})
    {
        std::mt19937 random(seed);
        for (int round = 0; round < 2000; ++round)
        {
            QString sent;
            const int length = static_cast<int>(random() % 24);
            for (int index = 0; index < length; ++index)
            {
                sent += sentCharacters[random() % std::size(sentCharacters)];
            }
            QString edited = inTheEditor(sent);
            ASSERT_EQ(shared::writtenBackText(sent, edited), sent) << seed << " " << round;
            const int edits = static_cast<int>(random() % 4);
            for (int edit = 0; edit < edits; ++edit)
            {
                const int at = static_cast<int>(random() % (edited.size() + 1));
                if (random() % 2 == 0 && at < edited.size())
                {
                    edited.remove(at, 1 + static_cast<int>(random() % 3));
                }
                else
                {
                    edited.insert(at, typedCharacters[random() % std::size(typedCharacters)]);
                }
            }
            const QString written = shared::writtenBackText(sent, edited);
            ASSERT_EQ(inTheEditor(written), edited)
                << seed << " " << round << ": " << sent.toStdString() << " -> " << written.toStdString();
        }
    }
}

// Two edits far apart in a long text keep every line between them as it was sent, CR LF and tab.
TEST(WrittenBackText, EditsFarApartKeepWhatLiesBetweenThem)
{
    QString sent;
    for (int line = 0; line < 1000; ++line)
    {
        sent += QStringLiteral("line\t%1\r\n").arg(line);
    }
    QString edited = shared::visibleText(sent);
    edited.replace(QStringLiteral("line 10\n"), QStringLiteral("line ten\n"));
    edited.replace(QStringLiteral("line 990\n"), QStringLiteral("line 990 and more\n"));
    QString expected = sent;
    expected.replace(QStringLiteral("line\t10\r\n"), QStringLiteral("line\tten\r\n"));
    expected.replace(QStringLiteral("line\t990\r\n"), QStringLiteral("line\t990 and more\r\n"));
    EXPECT_EQ(shared::writtenBackText(sent, edited), expected);
}

// A rewrite of part of a text keeps the marks the player left between its rewritten runs, and a whole
// book rewritten is the player's text.
TEST(WrittenBackText, ARewriteKeepsWhatLiesBeforeBetweenAndAfterIt)
{
    const QString sent = QStringLiteral("Head\t") + QString(300, QLatin1Char('a')) + QStringLiteral("\t") +
                         QString(300, QLatin1Char('a')) + QStringLiteral("\tTail");
    const QString edited = QStringLiteral("Head ") + QString(300, QLatin1Char('b')) + QStringLiteral(" ") +
                           QString(300, QLatin1Char('b')) + QStringLiteral(" Tail");
    EXPECT_EQ(shared::writtenBackText(sent, edited),
              QStringLiteral("Head\t") + QString(300, QLatin1Char('b')) + QStringLiteral("\t") +
                  QString(300, QLatin1Char('b')) + QStringLiteral("\tTail"));

    const QString book(65535, QLatin1Char('a'));
    const QString rewritten(65535, QLatin1Char('b'));
    EXPECT_EQ(shared::writtenBackText(book, rewritten), rewritten);
    EXPECT_EQ(shared::writtenBackText(book + QStringLiteral("\r\n"), rewritten), rewritten);
}

// Where the written text first differs from the expected one, with a few characters around it.
std::string firstDifference(const QString& Written, const QString& Expected)
{
    int at = 0;
    while (at < Written.size() && at < Expected.size() && Written[at] == Expected[at])
    {
        ++at;
    }
    if (at == Written.size() && at == Expected.size())
    {
        return "none";
    }
    const auto around = [at](const QString& Text)
    { return Text.mid(std::max(0, at - 8), 24).toUtf8().toPercentEncoding(" ").toStdString(); };
    return "at " + std::to_string(at) + ": written \"" + around(Written) + "\", expected \"" +
           around(Expected) + "\"";
}

// Books full of marks, edited at random in the editor by typing and deleting everywhere, many edits
// and few, spread or close together: every byte the player neither typed nor deleted goes back as
// it was sent, however many the edits.
TEST(WrittenBackText, SpreadEditsKeepEveryByteThePlayerLeftAlone)
{
    const struct
    {
        const char* name;
        int length;
        int controls;
        int typedAtEachEnd;
        int edits;
        std::uint32_t seed;
    } Cases[] = {
        {"a paragraph typed at each end of a book of 20,000 characters", 20000, 150, 300, 0, 1},
        {"two thousand edits through a book of 65,000 characters and 300 letters typed at each end", 65000,
         10000, 300, 2000, 2},
        {"an edit every ten characters", 6000, 1000, 0, 600, 3},
        {"an edit every four characters", 2000, 300, 5, 500, 4},
        {"a short letter with a few edits", 120, 10, 2, 6, 5},
        {"one edit in a long book", 40000, 4000, 0, 1, 6},
    };
    for (const auto& Case : Cases)
    {
        const QString sent = quelm::test::markedBook(Case.length, Case.controls, Case.seed);
        const quelm::test::TPlayerEdit edit =
            quelm::test::spreadPlayerEdit(sent, Case.typedAtEachEnd, Case.edits, Case.seed);
        EXPECT_EQ(edit.edits, Case.edits) << Case.name;
        const QString written = shared::writtenBackText(sent, edit.edited);
        EXPECT_TRUE(written == edit.written) << Case.name << ": " << firstDifference(written, edit.written);
    }
}

TEST(WrittenBackText, RandomEditsOfRandomBooksKeepEveryByteThePlayerLeftAlone)
{
    for (const std::uint32_t seed : {11u, 12u, 13u, 14u, 15u, 16u})
    {
        std::mt19937 random(seed);
        for (int round = 0; round < 30; ++round)
        {
            const int length = 1 + static_cast<int>(random() % 3000);
            const int controls = static_cast<int>(random() % (length / 5 + 1));
            const int typedAtEachEnd = static_cast<int>(random() % 40);
            const int edits = static_cast<int>(random() % (length / 4 + 1));
            const QString sent = quelm::test::markedBook(length, controls, seed * 1000 + round);
            const quelm::test::TPlayerEdit edit =
                quelm::test::spreadPlayerEdit(sent, typedAtEachEnd, edits, seed * 1000 + round);
            const QString written = shared::writtenBackText(sent, edit.edited);
            ASSERT_TRUE(written == edit.written)
                << seed << " " << round << ": " << firstDifference(written, edit.written);
        }
    }
}

// A stretch that the player rewrote whole, too far from anything the texts share to be matched
// character by character, goes back as the player typed it; the rest of the book, up to the
// stretch and from it on, and two letters typed far from it, keep every byte.
TEST(WrittenBackText, AStretchRewrittenWholeGoesBackAsTypedAndEverythingAroundItAsSent)
{
    const QString sent = quelm::test::markedBook(20000, 2000, 7);
    std::vector<shared::TShownCharacterSource> sources;
    const QString shown = shared::visibleText(sent, sources);
    ASSERT_GT(shown.size(), 16000);
    QString edited = inTheEditor(sent);
    const QString rewrite = QString(4000, QLatin1Char('W'));
    edited.replace(8000, 4000, rewrite);
    edited.insert(14000, QLatin1Char('Q'));
    edited.insert(1000, QLatin1Char('Q'));
    // A soft hyphen right before the stretch, or right before the first character after it, stays, as
    // a character on one side of it is left.
    const auto end = [&sources](int Shown) { return sources[static_cast<std::size_t>(Shown)].end; };
    const int stretchBegin = sources[8000].begin;
    const QString expected =
        sent.left(end(999)) + QLatin1Char('Q') + sent.mid(end(999), stretchBegin - end(999)) + rewrite +
        sent.mid(end(11999), end(13999) - end(11999)) + QLatin1Char('Q') + sent.mid(end(13999));
    const QString written = shared::writtenBackText(sent, edited);
    EXPECT_TRUE(written == expected) << firstDifference(written, expected);
}

} // namespace
