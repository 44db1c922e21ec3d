/*
 * Checks two text helpers of TTextMarkup. withArguments fills numbered %N placeholders from a list
 * of values in a single pass, so placeholders that arrive inside a value stay as literal text.
 * firstLengthVariant keeps only the text before a separator character. All fill cases run through
 * one table, and each failure is tagged with its case name.
 */
#include "qmlcomponents/textmarkup.h"

#include <QVariantList>

#include <gtest/gtest.h>

namespace quelm::qmlcomponents
{
namespace
{

// One fill expectation: the template, the values for %1, %2 and so on in list order, and the exact
// text that must result.
struct TFillCase
{
    const char* pName;
    QString text;
    QVariantList values;
    QString filled;
};

// A value's own placeholders are text; the template's are filled by their numbers, whatever their order.
TEST(TextMarkup, FillsEveryPlaceholderInOnePass)
{
    const QString Hunting = QStringLiteral("Hunting %1 for %2.<br>Bonus grade %3, %4.");
    // Worked example: with first value "Rat %1" the result keeps "Rat %1" as written, because
    // substituted text is never scanned again. %10 reads as placeholder ten, not %1 followed by 0,
    // so the values map to %10 and %2 by number. %0 and a lone % are left untouched, and a
    // placeholder with no value keeps its %N.
    const TFillCase Cases[] = {
        {"a name holding the first placeholder",
         Hunting,
         {QStringLiteral("Rat %1"), QStringLiteral("01:30"), QStringLiteral("**"),
          QStringLiteral("damage boost")},
         QStringLiteral("Hunting Rat %1 for 01:30.<br>Bonus grade **, damage boost.")},
        {"a name holding the last placeholder",
         Hunting,
         {QStringLiteral("%4 Rat"), QStringLiteral("01:30"), QStringLiteral("**"),
          QStringLiteral("damage boost")},
         QStringLiteral("Hunting %4 Rat for 01:30.<br>Bonus grade **, damage boost.")},
        {"placeholders out of order and repeated",
         QStringLiteral("%2 after %1, %1 again"),
         {QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("b after a, a again")},
        {"numbers as a document passes them",
         QStringLiteral("Buy %1 x %2 for %3 gold"),
         {5, QStringLiteral("%2 %3 axe"), 1.5},
         QStringLiteral("Buy 5 x %2 %3 axe for 1.5 gold")},
        {"fewer values than placeholders",
         QStringLiteral("%1 of %2"),
         {QStringLiteral("one")},
         QStringLiteral("one of %2")},
        {"percent signs that are no placeholder",
         QStringLiteral("100% of %1, %0 and %"),
         {QStringLiteral("50%")},
         QStringLiteral("100% of 50%, %0 and %")},
        {"two-digit placeholders",
         QStringLiteral("%10 %2"),
         {QStringLiteral("two"), QStringLiteral("ten")},
         QStringLiteral("ten two")},
    };
    const TTextMarkup Markup;
    for (const TFillCase& Case : Cases)
    {
        // The case name is streamed into the failure message, so the row at fault is reported by
        // name.
        EXPECT_EQ(Markup.withArguments(Case.text, Case.values), Case.filled) << Case.pName;
    }
}

TEST(TextMarkup, PicksTheFirstLengthVariant)
{
    const TTextMarkup Markup;
    // The separator is built from its code point. Text that does not contain it, including an
    // empty string, comes back unchanged.
    const QChar Separator(0x9c);
    EXPECT_EQ(Markup.firstLengthVariant(QStringLiteral("less than one minute") + Separator +
                                        QStringLiteral("< 1 min")),
              QStringLiteral("less than one minute"));
    EXPECT_EQ(Markup.firstLengthVariant(QStringLiteral("01:30")), QStringLiteral("01:30"));
    EXPECT_EQ(Markup.firstLengthVariant(QString()), QString());
}

} // namespace
} // namespace quelm::qmlcomponents
