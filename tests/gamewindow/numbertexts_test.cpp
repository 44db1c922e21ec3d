// The number, length-variant and duration texts.
#include "gamewindow/numbertexts.h"
#include "qmldocumentenvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <limits>

namespace
{

using namespace quelm::gamewindow;

TEST(NumberTexts, NumbersUseEnglishGroupsWhateverTheUsersLocale)
{
    // The previous default is saved and restored at the end. A failed EXPECT does not leave the
    // test, so the restore still runs.
    const QLocale Previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatUnsigned32(std::numeric_limits<std::uint32_t>::max()), QStringLiteral("4,294,967,295"));
    EXPECT_EQ(formatUnsigned64(1200000), QStringLiteral("1,200,000"));
    // -1234.6 rounds to -1,235, and German settings would otherwise have given a dot for the
    // grouping.
    EXPECT_EQ(formatNumberEnglishLocale(-1234.6), QStringLiteral("-1,235"));
    QLocale::setDefault(Previous);
}

TEST(NumberTexts, LengthVariantsShortenToThousandsAndMillions)
{
    const QString Separator = QString(QChar(0x9c));
    EXPECT_EQ(lengthVariantSeparator(), Separator);
    // The variants are the full number, thousands with " k" and millions with " kk", joined by the
    // separator. Both divisions truncate: 1,200,000 gives 1,200 k and 1 kk.
    EXPECT_EQ(formatNumberWithLengthVariants(1200000), QStringLiteral("1,200,000") + Separator +
                                                           QStringLiteral("1,200 k") + Separator +
                                                           QStringLiteral("1 kk"));
    // 999 is below a thousand, so both shortened variants read 0.
    EXPECT_EQ(formatUnsigned32WithLengthVariants(999),
              QStringLiteral("999") + Separator + QStringLiteral("0 k") + Separator + QStringLiteral("0 kk"));
}

TEST(NumberTexts, ClockTimesAndDurations)
{
    // The environment loads the text catalogue, so qtTrId returns real texts. The check at the end
    // shows that it did.
    quelm::test::TQmlDocumentEnvironment Catalogue;
    const struct
    {
        QString actual;
        QString expected;
    } Cases[] = {
        {formatMinutesAsClockTime(0), QStringLiteral("00:00")},
        {formatMinutesAsClockTime(125), QStringLiteral("02:05")},
        {formatSecondsAsClockTime(3725), QStringLiteral("01:02")},
        {formatShortDuration(59), qtTrId("time_minutes_short").arg(59)},
        {formatShortDuration(60), qtTrId("time_hours_and_minutes_short").arg(1).arg(0)},
        {formatShortDurationWithDays(1440), qtTrId("time_hours_and_minutes_short").arg(24).arg(0)},
        {formatShortDurationWithDays(1441), qtTrId("time_days_hours_and_minutes_short").arg(1).arg(0).arg(1)},
        {formatHoursAndMinutes(61), qtTrId("time_hours_and_minutes").arg(1).arg(1)},
        {formatMinutesAndSeconds(125), qtTrId("time_minutes_and_seconds").arg(2).arg(5)},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Case.actual, Case.expected);
    }
    EXPECT_NE(qtTrId("time_minutes_short"), QStringLiteral("time_minutes_short"))
        << "the catalogue has the text";
}

TEST(NumberTexts, DatesAreShownInLocalTime)
{
    // The expected text converts the same instant to local time, so the test holds in any time
    // zone.
    const QDateTime Moment = QDateTime::fromSecsSinceEpoch(86400 * 365, Qt::UTC);
    EXPECT_EQ(formatDateTime(86400 * 365),
              Moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

} // namespace
