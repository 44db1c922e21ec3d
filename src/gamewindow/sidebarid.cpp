/*
 * Registers the sidebar index and widget type with Qt's meta-type system under their fully
 * qualified names.
 */
#include "gamewindow/sidebarid.h"

namespace quelm::gamewindow
{

void registerSidebarMetaTypes()
{
    qRegisterMetaType<TSidebarID>("quelm::gamewindow::TSidebarID");
    qRegisterMetaType<EWidgetType>("quelm::gamewindow::EWidgetType");
}

} // namespace quelm::gamewindow
