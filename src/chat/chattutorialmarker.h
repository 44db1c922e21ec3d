#pragma once

#include "chat/chatentry.h"

#include <QString>

#include <cstdint>

namespace quelm::chat
{

// The tutorial's marker on a keyword of one entry; replaced as a whole.
struct TChatTutorialMarker
{
    int32_t markerID = 0;
    QString keyword;
    TChatEntryID entryID = 0;
};

} // namespace quelm::chat
