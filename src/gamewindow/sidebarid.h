#pragma once

#include "config/optionenumerations.h"

#include <QtCore/QMetaType>

#include <cstdint>

namespace quelm::gamewindow
{

// The index of a sidebar column; sidebar 0 exists from the start.
using TSidebarID = std::uint8_t;
// No sidebar, or, where one is asked for, whichever the sidebar manager chooses.
constexpr TSidebarID AnySidebar = 255;

// The toggleable sidebar widgets; the option file names them by the same numbers.
using EWidgetType = config::ESidebarWidget;
constexpr int WidgetTypeCount = 5;

// Makes both names known to signal spies and queued connections; safe to call more than once.
void registerSidebarMetaTypes();

} // namespace quelm::gamewindow

Q_DECLARE_METATYPE(quelm::config::ESidebarWidget)
