/*
 * Turns numbers, gold amounts, timestamps and durations into display text. Numbers are always
 * written in the English locale with group separators and no decimals, and can be offered in three
 * lengths joined by one separator character so a text element can pick the variant that fits.
 * Durations use translated patterns looked up with qtTrId and filled with arg in the order hours,
 * minutes, seconds.
 */
#include "gamewindow/numbertexts.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

namespace quelm::gamewindow
{

namespace
{

constexpr int MinutesPerHour = 60;
constexpr int MinutesPerDay = 1440;

// Ceiling division for a positive divisor; for a negative dividend the truncating quotient is
// already the ceiling. Example: 1500 / 1000 is 1 remainder 500, so 2; -1500 / 1000 is -1 remainder
// -500, so -1.
std::int64_t divideRoundingUp(std::int64_t Dividend, std::int64_t Divisor)
{
    const std::int64_t Quotient = Dividend / Divisor;
    return Dividend % Divisor > 0 ? Quotient + 1 : Quotient;
}

// Pads to at least two digits with a leading zero; larger values keep all their digits.
QString twoDigits(std::int64_t Value)
{
    return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString lengthVariantSeparator()
{
    // Built once and shared by every call; joinLengthVariants puts it between the variants.
    static const QString Separator = QString::fromUtf8("\xc2\x9c");
    return Separator;
}

QString joinLengthVariants(const QStringList& Variants)
{
    return Variants.join(lengthVariantSeparator());
}

QString formatNumberEnglishLocale(double Value)
{
    // AnyCountry with English keeps the grouping the same for every user locale; precision 0 drops
    // any fraction.
    return QLocale(QLocale::English, QLocale::AnyCountry).toString(Value, 'f', 0);
}

QString formatUnsigned64(std::uint64_t Value)
{
    return formatNumberEnglishLocale(static_cast<double>(Value));
}

QString formatUnsigned32(std::uint32_t Value)
{
    return formatNumberEnglishLocale(static_cast<double>(Value));
}

QString formatNumberWithLengthVariants(std::uint64_t Value)
{
    // Variants use truncating division, longest first. Example: 1234567 gives "1,234,567", "1,234
    // k" and "1 kk".
    return joinLengthVariants({formatUnsigned64(Value), formatUnsigned64(Value / 1000) + QStringLiteral(" k"),
                               formatUnsigned64(Value / 1000000) + QStringLiteral(" kk")});
}

QString formatUnsigned32WithLengthVariants(std::uint32_t Value)
{
    return joinLengthVariants({formatUnsigned32(Value), formatUnsigned32(Value / 1000) + QStringLiteral(" k"),
                               formatUnsigned32(Value / 1000000) + QStringLiteral(" kk")});
}

QString formatDateTime(std::uint32_t SecondsSinceEpoch)
{
    // The value is read as UTC and only then moved to the local time zone for display.
    return QDateTime::fromSecsSinceEpoch(SecondsSinceEpoch, Qt::UTC)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString formatMinutesAsClockTime(int Minutes)
{
    return QStringLiteral("%1:%2").arg(twoDigits(Minutes / MinutesPerHour),
                                       twoDigits(Minutes % MinutesPerHour));
}

QString formatSecondsAsClockTime(std::int64_t Seconds)
{
    // Hours do not wrap at a day. Example: 90061 seconds is 25 hours and 61 minutes, so "25:01".
    return QStringLiteral("%1:%2").arg(twoDigits(Seconds / 3600), twoDigits((Seconds / 60) % 60));
}

QString formatHoursAndMinutes(int Minutes)
{
    return qtTrId("time_hours_and_minutes").arg(Minutes / MinutesPerHour).arg(Minutes % MinutesPerHour);
}

QString formatShortDuration(int Minutes)
{
    // Under one hour only the minutes pattern is used, so 45 gives the minutes text alone rather
    // than zero hours.
    if (Minutes / MinutesPerHour < 1)
    {
        return qtTrId("time_minutes_short").arg(Minutes % MinutesPerHour);
    }
    return qtTrId("time_hours_and_minutes_short").arg(Minutes / MinutesPerHour).arg(Minutes % MinutesPerHour);
}

QString formatShortDurationWithDays(int Minutes)
{
    // Exactly one day, 1440, still goes through formatShortDuration as 24 hours. Example: 1500
    // gives 1 day, (1500 - 1440) / 60 = 1 hour, 1500 % 60 = 0 minutes.
    if (Minutes <= MinutesPerDay)
    {
        return formatShortDuration(Minutes);
    }
    const int Days = Minutes / MinutesPerDay;
    return qtTrId("time_days_hours_and_minutes_short")
        .arg(Days)
        .arg((Minutes - Days * MinutesPerDay) / MinutesPerHour)
        .arg(Minutes % MinutesPerHour);
}

QString formatMinutesAndSeconds(std::int64_t Seconds)
{
    return qtTrId("time_minutes_and_seconds").arg(Seconds / 60).arg(Seconds % 60);
}

QString formatWaitDuration(std::int64_t Milliseconds)
{
    // Rounding up keeps a countdown from showing zero before it ends. Example: 60500 ms is 61 s,
    // above 60, so 2 minutes; 60000 ms stays "60 seconds"; 0 ms takes the plural pattern.
    const std::int64_t Seconds = divideRoundingUp(Milliseconds, 1000);
    if (Seconds <= 60)
    {
        return (Seconds == 1 ? qtTrId("time_second") : qtTrId("time_seconds_plural")).arg(Seconds);
    }
    return qtTrId("time_minutes").arg(divideRoundingUp(Seconds, 60));
}

std::uint64_t goldAmount(std::int64_t Amount)
{
    // Negative amounts clamp to 0; all others convert unchanged.
    return Amount < 0 ? 0 : static_cast<std::uint64_t>(Amount);
}

} // namespace quelm::gamewindow
