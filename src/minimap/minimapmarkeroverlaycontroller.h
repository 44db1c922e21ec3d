#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "minimap/sidebarpanelcontrollerbase.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <memory>
#include <unordered_map>

class QQmlComponent;
class QQuickItem;

namespace quelm::minimap
{

class TMinimapMarkerController;
class TMinimapMarkerRenderProvider;
class TMinimapVisibleArea;

// Keeps one marker item over the minimap per visible marker, made from
// "qrc:/qmlcomponents/MinimapMarker.qml", and places each at its field.
class TMinimapMarkerOverlayController : public gamewindow::TSidebarPanelControllerBase
{
    Q_OBJECT

public:
    static constexpr const char* MarkerDocumentUrl = "qrc:/qmlcomponents/MinimapMarker.qml";

    // Throws std::runtime_error with the component's errors when the document cannot be loaded.
    TMinimapMarkerOverlayController(QQuickItem* pOverlayItem,
                                    std::shared_ptr<TMinimapMarkerRenderProvider> pMarkerRenderProvider,
                                    std::shared_ptr<TMinimapVisibleArea> pVisibleArea,
                                    const QUrl& DocumentUrl = QUrl(MarkerDocumentUrl));
    ~TMinimapMarkerOverlayController() override;

    // The controller of the marker on that field, or null.
    std::shared_ptr<TMinimapMarkerController>
    markerController(const worldmap::TWorldMapCoordinate& Coordinate) const;

public slots:
    void refreshMinimapMarkers();
    void update();

private:
    QPointer<QQuickItem> m_pOverlayItem;
    std::shared_ptr<TMinimapMarkerRenderProvider> m_pMarkerRenderProvider;
    std::shared_ptr<TMinimapVisibleArea> m_pVisibleArea;
    std::unordered_map<worldmap::TWorldMapCoordinate, std::shared_ptr<TMinimapMarkerController>,
                       worldmap::TWorldMapCoordinateHashFunctor>
        m_MarkerControllers;
    std::shared_ptr<QQmlComponent> m_pComponent;
};

} // namespace quelm::minimap
