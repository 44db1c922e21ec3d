#include "minimap/sidebarpanelcontrollerbase.h"

namespace quelm::gamewindow
{

TSidebarPanelControllerBase::TSidebarPanelControllerBase(QObject* pParent) : QObject(pParent) {}

TSidebarPanelControllerBase::~TSidebarPanelControllerBase() = default;

} // namespace quelm::gamewindow
