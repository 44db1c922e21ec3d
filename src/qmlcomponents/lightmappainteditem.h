#pragma once

#include <QImage>
#include <QQuickPaintedItem>

#include <memory>

namespace quelm::game
{
class IGameSession;
}

namespace quelm::worldmap
{

class TWorldMapRenderProvider;
class TWorldMapViewport;

// Paints the frame's light map, one pixel per field, at the render volume's origin; the map
// window scales it by the field size and multiplies it over the map. Magenta shows where no
// light map covers the item.
class TLightmapPaintedItem : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit TLightmapPaintedItem(QQuickItem* pParent = nullptr);
    ~TLightmapPaintedItem() override;

    void setGameSession(const std::shared_ptr<game::IGameSession>& pSession);

    void setSessionServices(std::shared_ptr<TWorldMapViewport> pViewport,
                            std::shared_ptr<TWorldMapRenderProvider> pRenderProvider);

    // Once per frame on the GUI thread: moves the item under the view, takes the frame's light
    // map image, sizes the item to it and schedules a repaint.
    Q_INVOKABLE void updatePosition();

    void paint(QPainter* pPainter) override;

private:
    std::shared_ptr<TWorldMapViewport> m_pViewport;
    std::shared_ptr<TWorldMapRenderProvider> m_pRenderProvider;
    // Taken on the GUI thread; paint only reads it while the GUI thread waits.
    QImage m_Image;
};

} // namespace quelm::worldmap
