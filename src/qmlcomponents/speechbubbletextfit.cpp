/*
 * Cuts texts to fit a width and a number of rows using QTextLayout and QFontMetricsF, and maps the
 * characters a rich text shows back to their places in its markup. lengthWithinRows lays the text
 * out at word boundaries to find its last allowed row. It then refits that row's remainder, broken
 * anywhere, into the width less an ellipsis, and cutToRows builds its result on that length.
 * shownMarkup strips tags, decodes entities and collapses white space, recording where each shown
 * character ends in the markup. cutMarkup uses that record to cut the markup after a given count
 * of shown characters.
 */
#include "qmlcomponents/speechbubbletextfit.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace quelm::worldmap
{

namespace
{

const QChar Ellipsis(0x2026);

// Turning design metrics off means hinted advances, which match text items drawn with native
// rendering.
QTextOption wrappingOption(QTextOption::WrapMode WrapMode)
{
    QTextOption Option;
    Option.setWrapMode(WrapMode);
    Option.setUseDesignMetrics(false);
    return Option;
}

// How many of the text's characters one row of the width holds, broken anywhere but inside a
// character.
int lengthOnOneRow(const QString& Text, const QFont& Font, double Width)
{
    QTextLayout Layout(Text, Font);
    Layout.setTextOption(wrappingOption(QTextOption::WrapAnywhere));
    Layout.beginLayout();
    int Length = 0;
    QTextLine Line = Layout.createLine();
    if (Line.isValid())
    {
        // A negative width, as when the ellipsis is wider than the room left, is laid out as zero.
        Line.setLineWidth(std::max(0.0, Width));
        Length = Line.textLength();
    }
    Layout.endLayout();
    return Length;
}

// Steps the cut back over white space so that the ellipsis follows the last visible character;
// returns 0 when only spaces come before the cut.
int keptWithoutTrailingSpaces(const QString& Text, int Length)
{
    while (Length > 0 && Text.at(Length - 1).isSpace())
    {
        --Length;
    }
    return Length;
}

// The character an entity's name stands for; empty for a name we do not write.
QString decodedEntity(const QStringView Name)
{
    if (Name == QLatin1String("amp"))
    {
        return QStringLiteral("&");
    }
    if (Name == QLatin1String("lt"))
    {
        return QStringLiteral("<");
    }
    if (Name == QLatin1String("gt"))
    {
        return QStringLiteral(">");
    }
    if (Name == QLatin1String("quot"))
    {
        return QStringLiteral("\"");
    }
    if (Name == QLatin1String("apos"))
    {
        return QStringLiteral("'");
    }
    if (Name == QLatin1String("nbsp"))
    {
        return QString(QChar(QChar::Nbsp));
    }
    // A numeric reference, decimal or hexadecimal after an x; zero, values past the last code
    // point and digits that fail to parse give an empty result.
    if (Name.startsWith(QLatin1Char('#')) && Name.size() > 1)
    {
        const bool Hex = Name.at(1) == QLatin1Char('x') || Name.at(1) == QLatin1Char('X');
        bool Ok = false;
        const uint Code = Name.mid(Hex ? 2 : 1).toString().toUInt(&Ok, Hex ? 16 : 10);
        if (Ok && Code > 0 && Code <= 0x10FFFF)
        {
            const char32_t Character = Code;
            return QString::fromUcs4(&Character, 1);
        }
    }
    return QString();
}

bool isMarkupWhiteSpace(QChar Character)
{
    return Character == QLatin1Char(' ') || Character == QLatin1Char('\t') ||
           Character == QLatin1Char('\n') || Character == QLatin1Char('\r') || Character == QLatin1Char('\f');
}

} // namespace

QString elidedToOneRow(const QString& Text, const QFont& Font, double Width)
{
    return QFontMetricsF(Font).elidedText(Text, Qt::ElideMiddle, Width);
}

int lengthWithinRows(const QString& Text, const QFont& Font, double Width, int Rows)
{
    // Fewer than one row is taken as one.
    Rows = std::max(Rows, 1);
    QTextLayout Layout(Text, Font);
    Layout.setTextOption(wrappingOption(QTextOption::WrapAtWordBoundaryOrAnywhere));
    Layout.beginLayout();
    int RowCount = 0;
    int LastRowStart = 0;
    // Only as many rows as it takes to know whether the text needs more.
    for (QTextLine Line = Layout.createLine(); Line.isValid() && RowCount <= Rows; Line = Layout.createLine())
    {
        Line.setLineWidth(Width);
        if (++RowCount == Rows)
        {
            LastRowStart = Line.textStart();
        }
    }
    Layout.endLayout();
    // RowCount is at most Rows + 1 here, and Rows + 1 means the text overflows. With Rows 2 and a
    // text of five rows, the loop stops after the third row, having kept the start of the second.
    if (RowCount <= Rows)
    {
        return int(Text.size());
    }
    const double EllipsisWidth = QFontMetricsF(Font).horizontalAdvance(Ellipsis);
    // The last kept row is refitted alone, broken anywhere, into the width less the ellipsis, so
    // it may end inside a word.
    return LastRowStart + lengthOnOneRow(Text.mid(LastRowStart), Font, Width - EllipsisWidth);
}

QString cutToRows(const QString& Text, const QFont& Font, double Width, int Rows)
{
    const int Length = lengthWithinRows(Text, Font, Width, Rows);
    // A text within the rows comes back unchanged, with no ellipsis.
    if (Length >= Text.size())
    {
        return Text;
    }
    return Text.left(keptWithoutTrailingSpaces(Text, Length)) + Ellipsis;
}

TShownMarkup shownMarkup(const QString& Rich)
{
    TShownMarkup Result;
    Result.shown.reserve(Rich.size());
    Result.ends.reserve(std::size_t(Rich.size()));
    const auto show = [&Result](const QString& Characters, int End)
    {
        Result.shown += Characters;
        Result.ends.insert(Result.ends.end(), std::size_t(Characters.size()), End);
    };
    // White space at the start shows nothing, as at the start of a paragraph.
    bool AfterSpace = true;
    int Index = 0;
    while (Index < Rich.size())
    {
        const QChar Character = Rich.at(Index);
        if (Character == QLatin1Char('<'))
        {
            // An unclosed tag ends the shown text: nothing after its '<' is shown.
            const int TagEnd = Rich.indexOf(QLatin1Char('>'), Index);
            if (TagEnd < 0)
            {
                break;
            }
            Index = TagEnd + 1;
            continue;
        }
        if (Character == QLatin1Char('&'))
        {
            // Our entities are short; a lone ampersand shows itself.
            constexpr int LongestEntity = 10;
            const int EntityEnd = Rich.indexOf(QLatin1Char(';'), Index);
            // Several cases leave the '&' to be shown below as a plain character: a ';' more than
            // ten characters on, a ';' right after the '&', or a name that decodedEntity does not
            // know.
            if (EntityEnd > Index + 1 && EntityEnd - Index <= LongestEntity)
            {
                const QString Decoded =
                    decodedEntity(QStringView(Rich).mid(Index + 1, EntityEnd - Index - 1));
                if (!Decoded.isEmpty())
                {
                    // Every character of a decoded entity ends after its ';'. For "a&amp;b", the
                    // shown text is "a&b" and the ends are 1, 6 and 7.
                    show(Decoded, EntityEnd + 1);
                    AfterSpace = false;
                    Index = EntityEnd + 1;
                    continue;
                }
            }
        }
        if (isMarkupWhiteSpace(Character))
        {
            // A run of white space becomes one space, ending after the run's first character;
            // white space at the very end still shows one space.
            if (!AfterSpace)
            {
                show(QStringLiteral(" "), Index + 1);
                AfterSpace = true;
            }
            ++Index;
            continue;
        }
        show(QString(Character), Index + 1);
        AfterSpace = false;
        ++Index;
    }
    return Result;
}

QString cutMarkup(const QString& Rich, const TShownMarkup& Shown, int ShownLength)
{
    // ShownLength is clamped to the shown text's length, and spaces before the cut are dropped.
    const int Kept =
        keptWithoutTrailingSpaces(Shown.shown, std::clamp(ShownLength, 0, int(Shown.shown.size())));
    // When Kept is 0, only the ellipsis remains. Cutting "a&amp;b c" after 2 shown characters
    // keeps "a&amp;", since ends[1] is 6, and then adds the ellipsis.
    return Rich.left(Kept > 0 ? Shown.ends[std::size_t(Kept - 1)] : 0) + Ellipsis;
}

} // namespace quelm::worldmap
