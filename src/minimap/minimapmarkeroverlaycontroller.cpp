/*
 * Keeps one marker controller per visible marker field, in step with what the marker render
 * provider returns. The constructor loads the marker QML component from the overlay item's engine
 * and throws if there is no engine or the component has errors. Each refresh makes a controller
 * for a newly visible field through an incubator, which the controller receives together with the
 * overlay item. It then updates every controller's marker and pixel position, and drops the
 * controllers whose fields no longer come back.
 */
#include "minimap/minimapmarkeroverlaycontroller.h"

#include "minimap/minimapmarkercontroller.h"
#include "minimap/minimapmarkerqmlrenderinfo.h"
#include "minimap/minimapmarkerrenderprovider.h"
#include "minimap/minimapvisiblearea.h"
#include "minimap/qmlincubatorwithcallbackonready.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <stdexcept>

namespace quelm::minimap
{

TMinimapMarkerOverlayController::TMinimapMarkerOverlayController(
    QQuickItem* pOverlayItem, std::shared_ptr<TMinimapMarkerRenderProvider> pMarkerRenderProvider,
    std::shared_ptr<TMinimapVisibleArea> pVisibleArea, const QUrl& DocumentUrl)
    : m_pOverlayItem(pOverlayItem), m_pMarkerRenderProvider(std::move(pMarkerRenderProvider)),
      m_pVisibleArea(std::move(pVisibleArea))
{
    // A null overlay item, or one that no QML engine created, leaves no engine and ends in the
    // exception below.
    QQmlEngine* pEngine = pOverlayItem ? qmlEngine(pOverlayItem) : nullptr;
    if (!pEngine)
    {
        throw std::runtime_error("The minimap marker overlay item has no QML engine");
    }
    // PreferSynchronous lets a local document load at once, so the error check that follows sees
    // the loading result.
    m_pComponent = std::make_shared<QQmlComponent>(pEngine, DocumentUrl, QQmlComponent::PreferSynchronous);
    if (m_pComponent->isError())
    {
        throw std::runtime_error(m_pComponent->errorString().toStdString());
    }
}

TMinimapMarkerOverlayController::~TMinimapMarkerOverlayController()
{
    m_MarkerControllers.clear();
}

std::shared_ptr<TMinimapMarkerController>
TMinimapMarkerOverlayController::markerController(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    const auto Entry = m_MarkerControllers.find(Coordinate);
    return Entry == m_MarkerControllers.end() ? nullptr : Entry->second;
}

void TMinimapMarkerOverlayController::refreshMinimapMarkers()
{
    // Without a provider or visible area nothing can be placed, so every marker item is dropped.
    if (!m_pMarkerRenderProvider || !m_pVisibleArea)
    {
        m_MarkerControllers.clear();
        return;
    }
    // Starts as every controller from the last pass; each field seen again is erased from it, so
    // what is left afterwards are the fields that vanished. Fields new in this pass were added
    // after the copy and are never in it.
    auto Stale = m_MarkerControllers;
    for (const auto& pMarker : m_pMarkerRenderProvider->visibleMarkers())
    {
        // operator[] inserts a null entry for a new field, which the branch below fills.
        auto& pController = m_MarkerControllers[pMarker->coordinate];
        if (!pController)
        {
            auto pIncubator = std::make_shared<TQmlIncubatorWithCallbackOnReady>();
            m_pComponent->create(*pIncubator);
            pController = std::make_shared<TMinimapMarkerController>(pIncubator, m_pOverlayItem);
        }
        else
        {
            Stale.erase(pMarker->coordinate);
        }
        // Set on every pass; the render info signals only the properties that actually changed.
        pController->renderInfo().setMarker(*pMarker);
        const QPoint Pixel = m_pVisibleArea->coordinateToPixel(pMarker->coordinate.x, pMarker->coordinate.y);
        pController->setPixelPosition(Pixel.x(), Pixel.y());
        pController->updateItem();
    }
    for (const auto& Entry : Stale)
    {
        m_MarkerControllers.erase(Entry.first);
    }
}

void TMinimapMarkerOverlayController::update()
{
    refreshMinimapMarkers();
}

} // namespace quelm::minimap
