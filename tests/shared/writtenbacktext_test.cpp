#include "shared/visibleline.h"
#include "shared/writtenbacktext.h"
#include "support/hidingcharacters.h"
#include "support/markedbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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

// Random texts of breaks, controls, soft hyphens and letters, each as sent and as edited at random.
template <class TVisit> void forEachRandomSmallEdit(TVisit Visit)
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
            Visit(sent, edited,
                  std::to_string(seed) + " " + std::to_string(round) + ": " + sent.toStdString());
        }
    }
}

// What goes back shows as the player confirmed it, and without an edit it is the text as sent.
TEST(WrittenBackText, WhatGoesBackShowsAsThePlayerConfirmedIt)
{
    forEachRandomSmallEdit(
        [](const QString& Sent, const QString& Edited, const std::string& Name)
        {
            ASSERT_EQ(shared::writtenBackText(Sent, inTheEditor(Sent)), Sent) << Name;
            const QString written = shared::writtenBackText(Sent, Edited);
            ASSERT_EQ(inTheEditor(written), Edited) << Name << " -> " << written.toStdString();
        });
}

// What a dialog keeps free beside the player's text is all that goes back beyond it: the marks the
// player leaves alone and a CR before each typed LF that follows a lone CR.
TEST(WrittenBackText, WhatGoesBackHoldsAtMostTheBytesKeptFreeBeyondTheEditedText)
{
    forEachRandomSmallEdit(
        [](const QString& Sent, const QString& Edited, const std::string& Name)
        {
            const QString written = shared::writtenBackText(Sent, Edited);
            ASSERT_LE(written.size(), Edited.size() + shared::longestWrittenBackBeyondEdited(Sent))
                << Name << " -> " << written.toStdString();
        });
    // Four lone CRs and the CR of a CR LF; a line break typed after a lone CR takes all there is.
    EXPECT_EQ(shared::longestWrittenBackBeyondEdited(QStringLiteral("a\rb\r\rc\r\nd\r")), 5);
    EXPECT_EQ(shared::writtenBackText(QStringLiteral("a\r"), QStringLiteral("a\n\n")),
              QStringLiteral("a\r\r\n"));
    EXPECT_EQ(shared::longestWrittenBackBeyondEdited(QStringLiteral("a\r")), 1);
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

// Thirty random books for each seed, of up to MaximumLength characters with as many as a fifth of
// them control bytes, each with its player's edit: letters typed at each end and up to one edit in
// EditSpacing characters of Kinds.
template <class TVisit>
void forEachRandomlyEditedBook(std::initializer_list<std::uint32_t> Seeds, int MaximumLength, int EditSpacing,
                               quelm::test::EBookWords Words, quelm::test::TEditKinds Kinds, TVisit Visit)
{
    for (const std::uint32_t seed : Seeds)
    {
        std::mt19937 random(seed);
        for (int round = 0; round < 30; ++round)
        {
            const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(MaximumLength));
            const int controls = static_cast<int>(random() % (length / 5 + 1));
            const int typedAtEachEnd = static_cast<int>(random() % 40);
            const int edits = static_cast<int>(random() % static_cast<unsigned>(length / EditSpacing + 1));
            const QString sent = quelm::test::markedBook(length, controls, seed * 1000 + round, Words);
            Visit(sent,
                  quelm::test::spreadPlayerEdit(sent, typedAtEachEnd, edits, seed * 1000 + round, Kinds),
                  std::to_string(seed) + " " + std::to_string(round));
        }
    }
}

TEST(WrittenBackText, RandomEditsOfRandomBooksKeepEveryByteThePlayerLeftAlone)
{
    forEachRandomlyEditedBook(
        {11u, 12u, 13u, 14u, 15u, 16u}, 3000, 4, quelm::test::EBookWords::SmallLetters, {},
        [](const QString& Sent, const quelm::test::TPlayerEdit& Edit, const std::string& Name)
        {
            const QString written = shared::writtenBackText(Sent, Edit.edited);
            ASSERT_TRUE(written == Edit.written) << Name << ": " << firstDifference(written, Edit.written);
        });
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

// The nearest place at or after Near where a cut falls between two letters or digits that differ
// and with no soft hyphen before the second: a run cut or typed there cannot be shifted onto the
// characters beside it.
int settled(const quelm::test::TEditorText& Text, int Near)
{
    const auto plain = [&Text](int Index)
    {
        const QChar character = Text.at(Index);
        return character.isLetterOrNumber() && character.unicode() < 0x80;
    };
    int at = Near;
    while (!(plain(at - 1) && plain(at) && Text.at(at - 1) != Text.at(at) && Text.origin(at) >= 0 &&
             !Text.leftOutBefore(Text.origin(at))))
    {
        ++at;
    }
    return at;
}

// The Count-ish characters from a settled place on, up to a settled place whose characters differ
// from those on the far side of each end.
std::pair<int, int> settledRun(const quelm::test::TEditorText& Text, int Near, int Count)
{
    const int from = settled(Text, Near);
    int to = settled(Text, from + Count);
    while (Text.at(from) == Text.at(to) || Text.at(to - 1) == Text.at(from - 1))
    {
        to = settled(Text, to + 1);
    }
    return {from, to - from};
}

// About Count characters from a settled place near Near cut and pasted at a settled place near To in
// the text without them, where the pasted run could not be shifted onto the characters beside it.
void moveSettled(quelm::test::TEditorText& Text, int Near, int Count, int To)
{
    const auto [from, count] = settledRun(Text, Near, Count);
    const QString run = Text.edited().mid(from, count);
    Text.remove(from, count);
    int at = settled(Text, To);
    while (run.front() == Text.at(at) || run.back() == Text.at(at - 1))
    {
        at = settled(Text, at + 1);
    }
    Text.type(at, run);
}

// Each row edits a book of words, capitals, digits and marks as the player would in the editor:
// every byte the player left alone goes back as it was sent, and what the player moved or copied
// goes back as pasted, in its shown form. A move keeps the longer stretch it jumps over and takes
// the moved text for typed.
TEST(WrittenBackText, MovedCopiedAndRetypedTextKeepsEveryByteAroundIt)
{
    using quelm::test::TEditorText;
    const QString sent = quelm::test::markedBook(12000, 1200, 21, quelm::test::EBookWords::LettersAndDigits);
    const struct
    {
        const char* name;
        std::function<void(TEditorText&)> edit;
    } Cases[] = {
        {"a paragraph moved down past a longer stretch",
         [](TEditorText& Text) { moveSettled(Text, 2000, 300, 6000); }},
        {"a paragraph moved up", [](TEditorText& Text) { moveSettled(Text, 9000, 250, 1000); }},
        {"the first paragraph moved to the end of the book",
         [](TEditorText& Text) { moveSettled(Text, 40, 400, Text.size() - 900); }},
        {"two paragraphs swapped",
         [](TEditorText& Text)
         {
             moveSettled(Text, 7000, 200, 3000);
             moveSettled(Text, 3600, 150, 8500);
         }},
        {"words the book holds typed between its words",
         [](TEditorText& Text)
         {
             for (const int near : {500, 2500, 4000, 4100, 7777, 11000})
             {
                 const int at = settled(Text, near);
                 const auto [from, count] = settledRun(Text, near + 300, 6);
                 QString word = Text.edited().mid(from, count);
                 // Put where a word's first letter could take the place of the one after it.
                 if (word.front() == Text.at(at) || word.back() == Text.at(at - 1))
                 {
                     word = word.mid(1);
                 }
                 Text.type(at, word);
             }
         }},
        {"a paragraph copied right before itself",
         [](TEditorText& Text)
         {
             const int at = settled(Text, 3000);
             const auto [from, count] = settledRun(Text, at + 64, 600);
             Text.type(at, Text.edited().mid(from, count));
         }},
    };
    for (const auto& Case : Cases)
    {
        TEditorText text(sent);
        Case.edit(text);
        // A sign at each end, so that the match spans the whole book and not only the edit.
        text.type(settled(text, 60), QStringLiteral("#"));
        text.type(settled(text, text.size() - 200), QStringLiteral("#"));
        const QString written = shared::writtenBackText(sent, text.edited());
        EXPECT_TRUE(written == text.written())
            << Case.name << ": " << firstDifference(written, text.written());
        EXPECT_EQ(inTheEditor(written), text.edited()) << Case.name;
    }
}

// Anchors are runs of text found once in each text at a step of their length: a deletion where the
// end of one such run is repeated at the start of the next brings the two runs together, one over
// the other, in the edited text, and only one of them can hold the match.
TEST(WrittenBackText, AnchorsThatOverlapInTheEditedTextKeepOneOfThem)
{
    // Letters that repeat no run of eight, a first edit at 100 from which the runs are counted, and
    // "xyz" at the end of the fifth run after it and at the start of the sixth.
    QString sent;
    std::mt19937 random(5);
    while (sent.size() < 1200)
    {
        sent += QChar(u'a' + static_cast<char16_t>(random() % 26));
    }
    sent.replace(257, 6, QStringLiteral("xyzxyz"));
    sent[99] = QLatin1Char('A');
    sent[100] = QLatin1Char('B');
    sent[101] = QLatin1Char('C');
    for (int at = 400; at < sent.size(); at += 50)
    {
        sent.insert(at, QStringLiteral("\r\n"));
    }
    quelm::test::TEditorText text(sent);
    text.remove(100, 1);
    text.remove(259, 3);
    text.type(900, QStringLiteral("Q"));
    const QString written = shared::writtenBackText(sent, text.edited());
    EXPECT_TRUE(written == text.written()) << firstDifference(written, text.written());
}

// A long run of one repeated pattern holds no run found once: the whole run is one piece, matched
// character by character, and edited throughout it takes the search past its step cap. The search
// then goes on in parts: every mark of the run the player left alone, and everything before and
// after it, goes back as sent.
TEST(WrittenBackText, APieceEditedThroughoutPastTheSearchCapKeepsItsMarks)
{
    const QString head = quelm::test::markedBook(3000, 300, 31, quelm::test::EBookWords::LettersAndDigits);
    const QString tail = quelm::test::markedBook(3000, 300, 32, quelm::test::EBookWords::LettersAndDigits);
    const QString run = QStringLiteral("word\tword\r\n").repeated(5000);
    const QString sent = head + QStringLiteral("\n") + run + tail;
    quelm::test::TEditorText text(sent);
    const int runStart = shared::visibleText(head + QStringLiteral("\n")).size();
    ASSERT_EQ(text.edited().mid(runStart, 10), QStringLiteral("word word\n"));
    // A capital in every line of the run, which no other edit could take the place of.
    for (int line = 4999; line >= 0; --line)
    {
        text.type(runStart + line * 10 + 2, QStringLiteral("X"));
    }
    const QString written = shared::writtenBackText(sent, text.edited());
    EXPECT_TRUE(written.startsWith(head)) << firstDifference(written.left(head.size()), head);
    EXPECT_TRUE(written.endsWith(tail));
    EXPECT_TRUE(written == text.written()) << firstDifference(written, text.written());
}

// The bytes of the sent text behind each stretch of Origins the player left alone, less Margin
// characters at each end, in order.
std::vector<QString> untouchedStretches(const QString& Sent, const std::vector<int>& Origins, int Margin)
{
    std::vector<shared::TShownCharacterSource> sources;
    shared::visibleText(Sent, sources);
    std::vector<QString> stretches;
    std::size_t begin = 0;
    while (begin < Origins.size())
    {
        std::size_t end = begin + 1;
        while (Origins[begin] >= 0 && end < Origins.size() && Origins[end] == Origins[end - 1] + 1)
        {
            ++end;
        }
        if (Origins[begin] >= 0 && static_cast<int>(end - begin) > 2 * Margin)
        {
            const auto first = static_cast<std::size_t>(Origins[begin + static_cast<std::size_t>(Margin)]);
            const auto last = static_cast<std::size_t>(Origins[end - 1 - static_cast<std::size_t>(Margin)]);
            stretches.push_back(Sent.mid(sources[first].begin, sources[last].end - sources[first].begin));
        }
        begin = end;
    }
    return stretches;
}

// Books of words, capitals, digits and marks, edited at random by typing capitals and digits and
// letters the book holds, deleting, and moving a few words far away: what goes back shows as the
// player confirmed it, and every byte the player left alone, more than a word from an edit, goes
// back as it was sent and in order. Next to a typed letter that the book holds too, a match may take
// the one for the other, which only shows alike.
TEST(WrittenBackText, RandomMovesAndBookLettersKeepEveryByteAwayFromTheEdits)
{
    int made = 0;
    forEachRandomlyEditedBook(
        {21u, 22u, 23u, 24u, 25u, 26u}, 4000, 20, quelm::test::EBookWords::LettersAndDigits, {true, true},
        [&made](const QString& Sent, const quelm::test::TPlayerEdit& Edit, const std::string& Name)
        {
            made += Edit.edits;
            const QString written = shared::writtenBackText(Sent, Edit.edited);
            ASSERT_EQ(inTheEditor(written), Edit.edited) << Name;
            int at = 0;
            for (const QString& stretch : untouchedStretches(Sent, Edit.origins, 8))
            {
                const int found = written.indexOf(stretch, at);
                ASSERT_GE(found, 0) << Name << ": " << firstDifference(written, Edit.written);
                at = found + stretch.size();
            }
        });
    // Some 400 moves and 3,000 runs of the book's letters among them.
    EXPECT_GT(made, 5000);
}

} // namespace
