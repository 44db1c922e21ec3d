#pragma once

#include <QtCore/QObject>

namespace quelm::gamewindow
{

// The common base of the sidebar panels' controllers. The panels' folder comes after the minimap
// in the build order, so the base lives here for the marker overlay; it holds nothing yet.
class TSidebarPanelControllerBase : public QObject
{
    Q_OBJECT

public:
    explicit TSidebarPanelControllerBase(QObject* pParent = nullptr);
    ~TSidebarPanelControllerBase() override;
};

} // namespace quelm::gamewindow
