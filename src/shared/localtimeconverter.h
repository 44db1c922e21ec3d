#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <functional>

namespace shared
{

// Turns instants into the local date and time. Every question to the system about the local zone
// reads its zone file again, and a clock that is read per frame or per message would do so hundreds
// of times a second: the zone's offset from UTC is asked once per whole second of the instants
// given and kept for the others of that second. Zone transitions fall on whole seconds, so the
// result is the same as asking every time.
class TLocalTimeConverter
{
public:
    // The local zone's offset from UTC in seconds at an instant in milliseconds since the epoch.
    using TOffsetLookup = std::function<int(std::int64_t MSecsSinceEpoch)>;

    TLocalTimeConverter();
    explicit TLocalTimeConverter(TOffsetLookup Lookup);

    // The instant with the local zone's offset of its second (Qt::OffsetFromUTC, Qt::UTC where the
    // offset is 0): the date and time read as local ones, and the instant converts back without
    // asking the zone again.
    QDateTime localDateTime(std::int64_t MSecsSinceEpoch);

    static int systemOffsetFromUtc(std::int64_t MSecsSinceEpoch);

private:
    TOffsetLookup m_Lookup;
    bool m_OffsetKnown = false;
    std::int64_t m_OffsetSecond = 0;
    int m_OffsetSeconds = 0;
};

} // namespace shared
