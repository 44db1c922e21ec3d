#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class QQuickItem;

namespace quelm::minimap
{

class TMinimapMarkerQmlRenderInfo;
class TQmlIncubatorWithCallbackOnReady;

// One marker item over the minimap: created asynchronously by its incubator, then parented to
// the overlay and kept at the marker's pixel. Positions set before the item exists are applied
// once it is ready. Dropping the controller hides the item and deletes it later.
class TMinimapMarkerController : public QObject
{
    Q_OBJECT

public:
    TMinimapMarkerController(std::shared_ptr<TQmlIncubatorWithCallbackOnReady> pIncubator,
                             QQuickItem* pParentItem);
    ~TMinimapMarkerController() override;

    TMinimapMarkerQmlRenderInfo& renderInfo() const;
    void setPixelPosition(int X, int Y);
    void updateItem();
    QQuickItem* item() const;

private:
    std::shared_ptr<TQmlIncubatorWithCallbackOnReady> m_pIncubator;
    QPointer<QQuickItem> m_pParentItem;
    std::shared_ptr<TMinimapMarkerQmlRenderInfo> m_pRenderInfo;
    int m_X = 0;
    int m_Y = 0;
    QPointer<QQuickItem> m_pItem;
};

} // namespace quelm::minimap
