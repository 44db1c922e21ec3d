#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace quelm::gamewindow
{

// Joins the length variants of a text; a text element shows the first one that fits its width.
QString joinLengthVariants(const QStringList& Variants);
QString lengthVariantSeparator();

// Numbers in the English locale with group separators and no decimals, whatever the user's locale.
QString formatNumberEnglishLocale(double Value);
QString formatUnsigned64(std::uint64_t Value);
QString formatUnsigned32(std::uint32_t Value);
// The full number, thousands with " k" and millions with " kk".
QString formatNumberWithLengthVariants(std::uint64_t Value);
QString formatUnsigned32WithLengthVariants(std::uint32_t Value);
// Gold as the session keeps it, signed; a negative amount counts as none.
std::uint64_t goldAmount(std::int64_t Amount);

// Seconds since 1970 (UTC) as "yyyy-MM-dd HH:mm:ss" in local time.
QString formatDateTime(std::uint32_t SecondsSinceEpoch);
QString formatMinutesAsClockTime(int Minutes);
QString formatSecondsAsClockTime(std::int64_t Seconds);
QString formatHoursAndMinutes(int Minutes);
QString formatShortDuration(int Minutes);
QString formatShortDurationWithDays(int Minutes);
QString formatMinutesAndSeconds(std::int64_t Seconds);
// The remaining time of a countdown: whole seconds rounded up, and whole minutes rounded up
// above one minute.
QString formatWaitDuration(std::int64_t Milliseconds);

} // namespace quelm::gamewindow
