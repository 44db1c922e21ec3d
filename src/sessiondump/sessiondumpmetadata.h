#pragma once

#include "sessiondump/sessiondumpformat.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>

namespace quelm::sessiondump
{

// The file header and metadata of a recording as read.
struct TSessiondumpMetadata
{
    bool metadataRead = false;
    std::uint16_t metadataLength = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = format::value2Unknown;
    std::uint16_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint8_t value5 = 0;
    QDateTime startTime;
    QString worldName;
    std::uint32_t value6 = 0;
    QString value7;
};

} // namespace quelm::sessiondump
