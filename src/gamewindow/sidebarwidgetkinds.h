#pragma once

#include "gamewindow/sidebarwidgetsmanager.h"

namespace quelm::gamewindow
{

// The rows of the toggleable widget kinds, one per kind, for the widgets manager.
TSidebarWidgetKind battleListWidgetKind();
TSidebarWidgetKind skillsWidgetKind();
TSidebarWidgetKind vipWidgetKind();
TSidebarWidgetKind preyWidgetKind();
TSidebarWidgetKind unjustifiedPointsWidgetKind();

} // namespace quelm::gamewindow
