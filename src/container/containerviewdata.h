#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "container/containerslotdata.h"

#include <QtCore/QString>

#include <vector>

namespace quelm::container
{

// What a container window shows: its heading, paging and one record per slot of the page.
struct TContainerViewData
{
    QString caption;
    quint32 numberOfPages = 0;
    quint32 currentPage = 0;
    quint32 numberOfContainerSlots = 0;
    quint32 numberOfFilledContainerSlots = 0;
    bool hasParent = false;
    bool isUpdatable = false;
    // The window scrolls back to the top for a container that was just opened.
    bool isNewContainer = false;
    appearances::TSpriteInfoPointer iconSpriteInfo;
    // Named so because Qt keeps "slots" as a keyword macro.
    std::vector<TContainerSlotData> containerSlots;
};

} // namespace quelm::container
