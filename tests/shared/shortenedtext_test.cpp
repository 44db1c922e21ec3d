#include "shared/shortenedtext.h"

#include <gtest/gtest.h>

namespace
{

const QChar Ellipsis(0x2026);

// A text within the length stays as it is; a longer one keeps its beginning and ends in an ellipsis,
// at the length or, rather than split a surrogate pair, one character short of it.
TEST(ShortenedText, KeepsTheBeginningAndEndsInAnEllipsisAtTheLength)
{
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const struct
    {
        const char* name;
        QString text;
        int maximumLength;
        QString expected;
    } Cases[] = {
        {"empty", QString(), 5, QString()},
        {"shorter", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {"exactly the length", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        {"one longer", QStringLiteral("abcdef"), 5, QStringLiteral("abcd") + Ellipsis},
        {"much longer", QString(1000, QLatin1Char('x')), 3, QStringLiteral("xx") + Ellipsis},
        {"pair across the cut", QStringLiteral("abc") + pair + QStringLiteral("def"), 5,
         QStringLiteral("abc") + Ellipsis},
        {"pair before the cut", QStringLiteral("ab") + pair + QStringLiteral("def"), 5,
         QStringLiteral("ab") + pair + Ellipsis},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(shared::shortenedText(Case.text, Case.maximumLength), Case.expected) << Case.name;
    }
}

// A cut line is kept for long (a chat channel holds hundreds): it must neither share the long
// original's storage nor carry spare room.
TEST(ShortenedText, AShortenedTextOwnsNoMoreStorageThanItsLength)
{
    QString original(60000, QLatin1Char('x'));
    const QString shortened = shared::shortenedText(original, 4096);
    ASSERT_EQ(shortened.size(), 4096);
    EXPECT_FALSE(shortened.isSharedWith(original));
    EXPECT_EQ(shortened.capacity(), shortened.size());
}

} // namespace
