/*
 * Shows the current frame's light map image as a painted item placed at the render volume's
 * origin. setGameSession or setSessionServices supplies the viewport and the render provider.
 * updatePosition, called each frame, moves and resizes the item and copies the image that paint
 * draws later.
 */
#include "qmlcomponents/lightmappainteditem.h"
#include "worldmap/worldmapgeometry.h"

#include "session/igamesession.h"
#include "worldmap/lightmap.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapviewport.h"

#include <QPainter>

namespace quelm::worldmap
{

TLightmapPaintedItem::TLightmapPaintedItem(QQuickItem* pParent) : QQuickPaintedItem(pParent)
{
    setFlag(ItemHasContents, true);
    setTransformOrigin(TopLeft);
    setFillColor(Qt::magenta);
    // Starts at one by one pixel until the first light map image gives the item its size.
    setWidth(1);
    setHeight(1);
}

TLightmapPaintedItem::~TLightmapPaintedItem() = default;

void TLightmapPaintedItem::setSessionServices(std::shared_ptr<TWorldMapViewport> pViewport,
                                              std::shared_ptr<TWorldMapRenderProvider> pRenderProvider)
{
    m_pViewport = std::move(pViewport);
    m_pRenderProvider = std::move(pRenderProvider);
}

void TLightmapPaintedItem::updatePosition()
{
    if (m_pViewport)
    {
        const TWorldMapCoordinate Origin = m_pViewport->volume().origin();
        const TWorldMapSubfieldCoordinate SubfieldOrigin = m_pViewport->subfieldOrigin();
        // Field coordinates become pixels through FieldPixels; the viewport's subfield origin is
        // then subtracted, so the item moves with the map.
        setPosition(
            QPointF(Origin.x * FieldPixels - SubfieldOrigin.x, Origin.y * FieldPixels - SubfieldOrigin.y));
    }
    const std::shared_ptr<TLightMap> pLightMap = m_pRenderProvider ? m_pRenderProvider->lightMap() : nullptr;
    // Without a provider or a light map the image becomes null; paint then draws nothing and the
    // item keeps its last size.
    m_Image = pLightMap ? pLightMap->toImage() : QImage();
    // Resized only when the whole-pixel size differs, which avoids a geometry change on every
    // frame.
    if (!m_Image.isNull() && (int(width()) != m_Image.width() || int(height()) != m_Image.height()))
    {
        setSize(QSizeF(m_Image.size()));
    }
    update();
}

void TLightmapPaintedItem::paint(QPainter* pPainter)
{
    if (!m_Image.isNull())
    {
        pPainter->drawImage(QPointF(0, 0), m_Image);
    }
}

void TLightmapPaintedItem::setGameSession(const std::shared_ptr<game::IGameSession>& pSession)
{
    if (!pSession)
    {
        setSessionServices(nullptr, nullptr);
        return;
    }
    setSessionServices(pSession->getWorldMapViewport(), pSession->getWorldMapRenderProvider());
}

} // namespace quelm::worldmap
