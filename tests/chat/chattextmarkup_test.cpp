/*
 * Checks that server text reaches the screen only as text. Hostile inputs go through two paths:
 * the chat console's path (escape, then <br>, then keyword links) and the NPC bubble's path in
 * TTextStorage. render parses each result back into plain text, links, colours and an image flag,
 * and these are compared with what a reader should see. Further tests check linkKeywordMarkup,
 * colourKeywordMarkup, htmlToPlainText and the ChatTextMarkup fragment templates on their own.
 */
#include "chat/chatcolors.h"
#include "chat/chattextmarkup.h"
#include "chat/textstorage.h"
#include "chattestsupport.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTranslator>

using namespace quelm::chat;

namespace
{

// Gives the NPC header its real shape, with the NPC's name in it.
class TNpcHeaderTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    // Only the NPC header key gets a text. Any other key gets a null string, so Qt's translate
    // moves on and in the end returns the source text.
    QString translate(const char*, const char* SourceText, const char*, int) const override
    {
        return qstrcmp(SourceText, "speech_npc_header") == 0 ? QStringLiteral("%1 says:") : QString();
    }
};

// What a reader would see of an HTML text once Qt lays it out. The hostile tests compare all four
// parts.
struct TRenderedText
{
    QString PlainText;
    // Link targets with their visible texts, in order.
    std::vector<std::pair<QString, QString>> Links;
    // Foreground colour of each fragment that sets one explicitly, in document order. Fragments
    // without their own colour add nothing.
    std::vector<QColor> Colours;
    bool HasImage = false;
};

// Parses through QTextDocument, as a rich-text view would, and then walks every fragment of every
// block. A link's visible text is its fragment's text, so a link whose text changes format midway
// would appear as two entries.
TRenderedText render(const QString& Html)
{
    QTextDocument document;
    document.setHtml(Html);
    TRenderedText result;
    result.PlainText = document.toPlainText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            result.HasImage = result.HasImage || format.isImageFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush))
            {
                result.Colours.push_back(format.foreground().color());
            }
            if (format.isAnchor())
            {
                result.Links.emplace_back(format.anchorHref(), fragment.text());
            }
        }
    }
    return result;
}

// A chat line as the console builds it: escaped, line breaks as <br>, then keyword links.
QString chatLineHtml(const QString& ServerText)
{
    // Escaping first keeps server markup inert. linkKeywordMarkup leaves braces that hold raw
    // quotes or angle brackets alone (see UnescapedMarkupInsideBracesNeverBecomesALink), so only
    // escaped keyword text can become a link.
    QString html = ServerText.toHtmlEscaped();
    html.replace("\n", "<br>\n");
    linkKeywordMarkup(html, ChatColors::KeywordBlue);
    return html;
}

// Text is what the server sends; ShownText and Links are what the chat line must show, each link
// as its target and its visible text. Name labels the generated test, so it must stay usable as a
// test name.
struct THostileCase
{
    const char* Name;
    QString Text;
    QString ShownText;
    std::vector<std::pair<QString, QString>> Links;
};

std::vector<THostileCase> hostileCases()
{
    // AdjacentKeywordsMerge has two keywords parted by one space joining into a single link.
    // UnclosedBrace keeps its lone brace as text in the chat line.
    return {
        {"Tags", "<b>bold</b> <i>x</i>", "<b>bold</b> <i>x</i>", {}},
        {"ForeignLink",
         "<a href=\"http://evil.example\">click</a>",
         "<a href=\"http://evil.example\">click</a>",
         {}},
        {"Image", "<img src=\"file:///etc/passwd\">", "<img src=\"file:///etc/passwd\">", {}},
        {"Script", "<script>alert(1)</script>", "<script>alert(1)</script>", {}},
        {"Entities", "&lt;b&gt; &amp; &#65; &nbsp;", "&lt;b&gt; &amp; &#65; &nbsp;", {}},
        {"Quotes", "say \"hi\" or 'bye'", "say \"hi\" or 'bye'", {}},
        {"LinkLikeText",
         "visit http://evil.example/?a=1&b=2 now",
         "visit http://evil.example/?a=1&b=2 now",
         {}},
        {"KeywordWithQuoteBreakout",
         "{trade\" onclick=\"x}",
         "trade\" onclick=\"x",
         {{"trade\" onclick=\"x", "trade\" onclick=\"x"}}},
        {"KeywordWithTags", "{<b>x</b>}", "<b>x</b>", {{"<b>x</b>", "<b>x</b>"}}},
        {"KeywordWithEntity", "{a&amp;b}", "a&amp;b", {{"a&amp;b", "a&amp;b"}}},
        {"KeywordLikeUrl",
         "{http://evil.example}",
         "http://evil.example",
         {{"http://evil.example", "http://evil.example"}}},
        {"AdjacentKeywordsMerge",
         "ask for {magic} {plate}",
         "ask for magic plate",
         {{"magic plate", "magic plate"}}},
        {"SeparatedKeywordsStayTwo", "{yes} or {no}", "yes or no", {{"yes", "yes"}, {"no", "no"}}},
        {"UnclosedBrace", "{open} and {closed", "open and {closed", {{"open", "open"}}},
        {"NoBraces", "plain words", "plain words", {}},
        {"LineBreaks", "one\ntwo {three}", "one\ntwo three", {{"three", "three"}}},
    };
}

class HostileChatTextTest : public ::testing::TestWithParam<THostileCase>
{
};

TEST_P(HostileChatTextTest, ChatLineShowsServerTextEscapedWithOnlyKeywordLinks)
{
    const THostileCase& Case = GetParam();
    TRenderedText rendered = render(chatLineHtml(Case.Text));
    // Non-breaking spaces count as plain spaces, so only the visible characters are compared.
    EXPECT_EQ(rendered.PlainText.replace(QChar::Nbsp, ' '), Case.ShownText);
    EXPECT_EQ(rendered.Links, Case.Links);
    EXPECT_FALSE(rendered.HasImage);
}

TEST_P(HostileChatTextTest, NpcBubbleShowsServerTextEscapedWithColouredKeywordsOnly)
{
    const THostileCase& Case = GetParam();
    TNpcHeaderTranslator translator;
    // The translator is installed only while the bubble is written and is removed before the
    // bubble is read. The expected header therefore shows that the storage has built the bubble's
    // text by the time the line is added.
    QCoreApplication::installTranslator(&translator);
    TTextStorage storage(std::make_shared<quelm::test::TFakeClockService>());
    // The server names the NPC too, so the hostile text serves as the name as well.
    storage.setNpcSpeechBubbleSpeaker(Case.Text, ChatColors::Cyan, {});
    storage.addNpcSpeechBubbleText(Case.Text, Case.Text);
    QCoreApplication::removeTranslator(&translator);

    TRenderedText rendered = render(storage.npcSpeechBubbleText());
    // The bubble colours keywords rather than linking them, so every brace, paired or not, leaves
    // the shown line, and line breaks become spaces. The name keeps its braces but loses its line
    // breaks.
    QString shownLine = Case.Text;
    shownLine.remove('{').remove('}').replace('\n', ' ');
    QString shownName = Case.Text;
    shownName.replace('\n', ' ');
    EXPECT_EQ(rendered.PlainText.replace(QChar::Nbsp, ' '), shownName + " says:\n" + shownLine);
    EXPECT_TRUE(rendered.Links.empty());
    EXPECT_FALSE(rendered.HasImage);
    // No colour but the keyword blue may appear: neither the speaker's cyan nor anything in the
    // server text becomes a foreground brush.
    for (const QColor& colour : rendered.Colours)
    {
        EXPECT_EQ(colour, ChatColors::KeywordBlue);
    }
}

// The name generator labels each instance with its case's Name, so a failure names the hostile
// input.
INSTANTIATE_TEST_SUITE_P(Cases, HostileChatTextTest, ::testing::ValuesIn(hostileCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ChatTextMarkupTest, UnescapedMarkupInsideBracesNeverBecomesALink)
{
    // Each text is raw, unescaped markup inside braces; linkKeywordMarkup must leave it as it is
    // rather than build an anchor around it.
    for (QString text : {QString("{a\" onclick=\"x}"), QString("{<b>}"), QString("{x>y}")})
    {
        const QString before = text;
        linkKeywordMarkup(text, ChatColors::KeywordBlue);
        EXPECT_EQ(text, before);
    }
}

TEST(ChatTextMarkupTest, KeywordLinkMarkup)
{
    // "{a} {b}" merge into one link, "a b", across the single space, while " c " keeps {d} apart.
    // #20a0ff is KeywordBlue's RGB 32, 160, 255.
    QString text = "{a} {b} c {d}";
    linkKeywordMarkup(text, ChatColors::KeywordBlue);
    EXPECT_EQ(text, "<a href=\"a b\" style=\"color:#20a0ff; text-decoration:none\">a b</a> c "
                    "<a href=\"d\" style=\"color:#20a0ff; text-decoration:none\">d</a>");
}

TEST(ChatTextMarkupTest, ColourMarkupReplacesEveryBraceUnpaired)
{
    // Braces are replaced one at a time without pairing, so "{open {two}" opens two font tags and
    // closes one, and a lone "{" still opens a tag.
    QString text = "{open {two}";
    colourKeywordMarkup(text, QColor(32, 160, 255));
    EXPECT_EQ(text, "<font color=\"#20a0ff\">open <font color=\"#20a0ff\">two</font>");
    QString unclosed = "{open";
    colourKeywordMarkup(unclosed, QColor(32, 160, 255));
    EXPECT_EQ(unclosed, "<font color=\"#20a0ff\">open");
}

TEST(ChatTextMarkupTest, HtmlToPlainTextKeepsVisibleTextAndLineBreaks)
{
    // Tags and the paragraph style drop out, "<br>" with its newline yields one line break, and
    // "&amp;" decodes to "&".
    EXPECT_EQ(htmlToPlainText("<p style=\"margin-left:10px; text-indent:-10px\">12:00 <b>Aldo</b>: "
                              "hi<br>\n<a href=\"x\">x</a> &amp; y</p>"),
              "12:00 Aldo: hi\nx & y");
    EXPECT_EQ(htmlToPlainText(""), "");
}

TEST(ChatTextMarkupTest, FragmentsHaveTheirPlaceholders)
{
    // HangingParagraphStart uses its one placeholder twice, as the margin and as the negative
    // indent, so the first line starts 12 pixels left of the lines after it.
    EXPECT_EQ(ChatTextMarkup::HangingParagraphStart.arg(12),
              "<p style=\"margin-left:12px; text-indent:-12px\">");
    EXPECT_EQ(ChatTextMarkup::FontColourStart.arg(QColor(240, 240, 0).name()), "<font color=\"#f0f000\">");
}

} // namespace
