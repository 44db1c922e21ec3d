/*
 * Turns a remaining time into translated text, rounding up so a positive remainder never shows as
 * zero.
 */
#include "gamewindow/waitdurationtext.h"

namespace quelm::gamewindow
{

namespace
{

std::int64_t divideRoundingUp(std::int64_t Dividend, std::int64_t Divisor)
{
    const std::int64_t Quotient = Dividend / Divisor;
    return Dividend % Divisor > 0 ? Quotient + 1 : Quotient;
}

} // namespace

QString formatWaitDuration(std::int64_t Milliseconds)
{
    // Example: 60000 ms gives the plural seconds text with 60; 60001 ms is 61 s and so 2 minutes;
    // 0 ms takes the plural form.
    const std::int64_t Seconds = divideRoundingUp(Milliseconds, 1000);
    if (Seconds <= 60)
    {
        return (Seconds == 1 ? qtTrId("time_second") : qtTrId("time_seconds_plural")).arg(Seconds);
    }
    return qtTrId("time_minutes").arg(divideRoundingUp(Seconds, 60));
}

} // namespace quelm::gamewindow
