/*
 * Caches one zone offset, keyed by the whole second of the last instant asked about. The lookup
 * runs again only when an instant in another second arrives.
 */
#include "shared/localtimeconverter.h"

#include <utility>

namespace shared
{

namespace
{

// Whole seconds since the epoch, rounded down also before 1970.
std::int64_t secondOfInstant(std::int64_t MSecsSinceEpoch)
{
    // Plain division truncates toward zero, which would put -1 ms in second 0. Here -1 gives (1 +
    // 999) / 1000 = 1, negated to -1, and -1000 ms also gives -1.
    return MSecsSinceEpoch >= 0 ? MSecsSinceEpoch / 1000 : -((-MSecsSinceEpoch + 999) / 1000);
}

} // namespace

TLocalTimeConverter::TLocalTimeConverter() : TLocalTimeConverter(&TLocalTimeConverter::systemOffsetFromUtc) {}

TLocalTimeConverter::TLocalTimeConverter(TOffsetLookup Lookup) : m_Lookup(std::move(Lookup)) {}

QDateTime TLocalTimeConverter::localDateTime(std::int64_t MSecsSinceEpoch)
{
    const std::int64_t second = secondOfInstant(MSecsSinceEpoch);
    // Any other second triggers a lookup, including a step back in time. Only instants in the same
    // second as the last call reuse the offset.
    if (!m_OffsetKnown || second != m_OffsetSecond)
    {
        // The lookup gets the exact milliseconds of the first instant seen in this second, and the
        // result is then reused for the whole second.
        m_OffsetSeconds = m_Lookup(MSecsSinceEpoch);
        m_OffsetSecond = second;
        m_OffsetKnown = true;
    }
    return QDateTime::fromMSecsSinceEpoch(MSecsSinceEpoch, Qt::OffsetFromUTC, m_OffsetSeconds);
}

int TLocalTimeConverter::systemOffsetFromUtc(std::int64_t MSecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(MSecsSinceEpoch, Qt::LocalTime).offsetFromUtc();
}

} // namespace shared
