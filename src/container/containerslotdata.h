#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QtCore/QString>

namespace quelm::container
{

// What one inventory or container slot shows.
struct TContainerSlotData
{
    // The inventory slot, or the slot number in the container (first index + position).
    quint32 slotID = 0;
    // Empty for an empty slot.
    appearances::TSpriteInfoPointer spriteInfo;
    // The stack count of a stack of more than one, else empty.
    QString text;
    bool acceptsDrop = false;
    bool isFilled = false;
    bool isUpdatable = false;
    // 0 for none.
    qint32 tutorialMarkerID = 0;
};

} // namespace quelm::container
