#include "qmlcomponents/speechbubbletextfit.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace quelm::worldmap
{
namespace
{

const QChar Ellipsis(0x2026);
constexpr double Width = 288;

QFont textFont()
{
    QFont Font(QStringLiteral("Verdana"), 8);
    Font.setBold(true);
    return Font;
}

// The rows a text takes wrapped within the width, as the text items wrap it.
int rowsOf(const QString& Text)
{
    QTextLayout Layout(Text, textFont());
    QTextOption Option;
    Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Option.setUseDesignMetrics(false);
    Layout.setTextOption(Option);
    Layout.beginLayout();
    int Rows = 0;
    for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine())
    {
        Line.setLineWidth(Width);
        ++Rows;
    }
    Layout.endLayout();
    return Rows;
}

// A text that takes more rows than it may is cut after as many as it may take, its start kept and
// an ellipsis after it; one that fits stays as it is.
TEST(SpeechBubbleTextFit, CutKeepsTheStartOfATextInAllTheRowsItMayTake)
{
    const struct
    {
        const char* name;
        QString text;
        int rows;
    } Cases[] = {
        {"a short say", QStringLiteral("Hello, anyone selling a sword?"), 1},
        {"the widest letters on one row", QString(255, QLatin1Char('W')), 1},
        {"the widest letters on eight rows", QString(255, QLatin1Char('W')), 8},
        {"words on two rows", QStringLiteral("and on ").repeated(36), 2},
        {"a word too long for a row after short ones",
         QStringLiteral("a b c ") + QString(200, QLatin1Char('M')), 3},
        {"letters outside the basic plane", QString::fromUtf8("\xF0\x9D\x90\x80").repeated(120), 2},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        const QString Cut = cutToRows(Case.text, textFont(), Width, Case.rows);
        if (rowsOf(Case.text) <= Case.rows)
        {
            EXPECT_EQ(Cut, Case.text);
            EXPECT_EQ(lengthWithinRows(Case.text, textFont(), Width, Case.rows), Case.text.size());
            continue;
        }
        ASSERT_TRUE(Cut.endsWith(Ellipsis)) << Cut.toStdString();
        const QString Kept = Cut.chopped(1);
        EXPECT_TRUE(Case.text.startsWith(Kept));
        EXPECT_FALSE(Kept.isEmpty());
        EXPECT_FALSE(Kept.back().isSpace());
        EXPECT_FALSE(Kept.back().isHighSurrogate());
        // Every row it may take, and not one more.
        EXPECT_EQ(rowsOf(Cut), Case.rows);
    }
}

// A header too wide for one row keeps the start of the name and its end ("says:") on one row.
TEST(SpeechBubbleTextFit, HeaderOnOneRowKeepsBothEnds)
{
    const QString Short = QStringLiteral("Test Knight says:");
    EXPECT_EQ(elidedToOneRow(Short, textFont(), Width), Short);
    for (const QString& Name : {QString(255, QLatin1Char('W')), QStringLiteral("Sir Long ").repeated(28)})
    {
        const QString Header = elidedToOneRow(Name + QStringLiteral(" says:"), textFont(), Width);
        SCOPED_TRACE(Header.toStdString());
        EXPECT_TRUE(Header.contains(Ellipsis));
        EXPECT_TRUE(Header.startsWith(Name.left(5)));
        EXPECT_TRUE(Header.endsWith(QStringLiteral(" says:")));
        EXPECT_EQ(rowsOf(Header), 1);
    }
}

// A rich text of ours is read as the characters it shows, and cut between two of them: never inside a
// tag or an entity, the tags before the cut kept.
TEST(SpeechBubbleTextFit, MarkupIsCutBetweenTheCharactersItShows)
{
    const struct
    {
        const char* name;
        QString rich;
        QString shown;
        int cutAfter;
        QString cut;
    } Cases[] = {
        {"entities", QStringLiteral("a &amp; &lt;b&gt; c"), QStringLiteral("a & <b> c"), 6,
         QStringLiteral("a &amp; &lt;b…")},
        {"a keyword's colour", QStringLiteral("ask <font color=\"#20a0ff\">trade</font> now"),
         QStringLiteral("ask trade now"), 6, QStringLiteral("ask <font color=\"#20a0ff\">tr…")},
        {"white space shown as one space", QStringLiteral("  one \n\t two  "), QStringLiteral("one two "), 4,
         QStringLiteral("  one…")},
        {"a lone ampersand", QStringLiteral("fish & chips"), QStringLiteral("fish & chips"), 6,
         QStringLiteral("fish &…")},
        {"a numbered entity", QStringLiteral("&#65;&#x42;C"), QStringLiteral("ABC"), 2,
         QStringLiteral("&#65;&#x42;…")},
        {"nothing kept", QStringLiteral("<font color=\"red\">red</font>"), QStringLiteral("red"), 0,
         QStringLiteral("…")},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        const TShownMarkup Shown = shownMarkup(Case.rich);
        EXPECT_EQ(Shown.shown, Case.shown);
        ASSERT_EQ(Shown.ends.size(), std::size_t(Shown.shown.size()));
        EXPECT_EQ(cutMarkup(Case.rich, Shown, Case.cutAfter), Case.cut);
    }
}

} // namespace
} // namespace quelm::worldmap
