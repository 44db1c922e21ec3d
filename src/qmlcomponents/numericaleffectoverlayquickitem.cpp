/*
 * Draws the rising numbers of numerical effects as textured nodes over the world map. Once all
 * four session services are set, each updatePaintNode call asks the render provider for the text
 * records of the visible volume. It anchors each field's group of records in view coordinates
 * through the camera and the field's elevation, and adds one texture node per record. Textures are
 * cached per text, font and colour in the root node; those a frame does not use are freed at its
 * end, and the whole cache is dropped when the item stops drawing.
 */
#include "qmlcomponents/numericaleffectoverlayquickitem.h"
#include "worldmap/worldmapgeometry.h"

#include "chat/fontmetricshelper.h"
#include "chat/numericaleffectrenderprovider.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "gamemodel/worldmapsubfieldextent.h"
#include "renderer/rendervolumeprovider.h"
#include "renderer/worldmapcamera.h"
#include "session/igamesession.h"
#include "worldmap/worldmapstorage.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace quelm::worldmap
{

std::size_t TNumericalEffectTextKeyHash::operator()(const TNumericalEffectTextKey& Key) const
{
    // Mixes the text, each colour channel and the font with different multipliers; keys that are
    // equal under operator== hash alike.
    return (std::size_t(qHash(Key.m_Text)) * 31) ^ std::size_t(Key.m_Color.blue() * 97) ^
           std::size_t(Key.m_Color.green() * 89) ^ std::size_t(Key.m_Color.red() * 83) ^
           (std::size_t(qHash(Key.m_Font)) * 17);
}

QImage numericalEffectTextImage(const TNumericalEffectTextKey& Key)
{
    QPainterPath Text;
    // The text is laid out with its baseline at y 0, so parts of the path lie above the origin
    // until the translation below.
    Text.addText(0, 0, Key.m_Font, Key.m_Text);
    QPainterPathStroker Stroker;
    // A stroke of width 2 straddles the glyph edges, so filling the text over it leaves a
    // one-pixel black rim outside the glyphs.
    Stroker.setWidth(2);
    QPainterPath Outline = Stroker.createStroke(Text);
    const QRectF Bounds = Outline.controlPointRect();
    Text.translate(-Bounds.topLeft());
    Outline.translate(-Bounds.topLeft());
    // The image size rounds the outline's bounds up: 20.3 by 11.0 gives a 21 by 11 image.
    QImage Image(int(std::ceil(Bounds.width())), int(std::ceil(Bounds.height())), QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.fillPath(Outline, Qt::black);
    Painter.fillPath(Text, Key.m_Color);
    return Image;
}

// The overlay's node: its children are rebuilt each frame, its texture cache lasts as long as
// the numbers are shown.
class TNumericalEffectOverlayQuickItem::TRootNode : public QSGNode
{
public:
    // Starts with eight buckets and rehashes once the entries outnumber the buckets.
    TRootNode() : m_Cache(8) { m_Cache.max_load_factor(1.0f); }
    ~TRootNode() override { deleteChildren(); }

    void deleteChildren()
    {
        while (QSGNode* pChild = firstChild())
        {
            removeChildNode(pChild);
            delete pChild;
        }
    }

    std::unordered_map<TNumericalEffectTextKey, std::shared_ptr<QSGTexture>, TNumericalEffectTextKeyHash>
        m_Cache;
};

TNumericalEffectOverlayQuickItem::TNumericalEffectOverlayQuickItem(QQuickItem* pParent) : QQuickItem(pParent)
{
    setFlag(ItemHasContents, true);
}

TNumericalEffectOverlayQuickItem::~TNumericalEffectOverlayQuickItem() = default;

void TNumericalEffectOverlayQuickItem::setSessionServices(
    std::shared_ptr<effects::TNumericalEffectRenderProvider> pNumericalEffectRenderProvider,
    std::shared_ptr<renderer::TRenderVolumeProvider> pRenderVolumeProvider,
    std::shared_ptr<renderer::TWorldMapCamera> pCamera, std::shared_ptr<TWorldMapStorage> pWorldMapStorage)
{
    m_pNumericalEffectRenderProvider = std::move(pNumericalEffectRenderProvider);
    m_pRenderVolumeProvider = std::move(pRenderVolumeProvider);
    m_pCamera = std::move(pCamera);
    m_pWorldMapStorage = std::move(pWorldMapStorage);
    // Drawing needs all four services; if any one is null, updatePaintNode clears the cache and
    // draws nothing.
    m_Ready = m_pNumericalEffectRenderProvider && m_pRenderVolumeProvider && m_pCamera && m_pWorldMapStorage;
    update();
}

void TNumericalEffectOverlayQuickItem::geometryChanged(const QRectF& NewGeometry, const QRectF& OldGeometry)
{
    QQuickItem::geometryChanged(NewGeometry, OldGeometry);
    // A new size changes the clamping bounds, so the nodes are rebuilt.
    update();
}

QSGNode* TNumericalEffectOverlayQuickItem::updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData*)
{
    // This method only ever returns a TRootNode, so the previous frame's node can be cast back.
    auto* pRoot = static_cast<TRootNode*>(pOldNode);
    if (pRoot == nullptr)
    {
        pRoot = new TRootNode();
    }
    // Children are rebuilt from scratch each frame; only the texture cache carries over.
    pRoot->deleteChildren();
    if (!m_Ready || window() == nullptr)
    {
        // Not drawing frees every cached texture here, on the render thread that created them.
        pRoot->m_Cache.clear();
        return pRoot;
    }
    // Starts as every cached key; each key reused this frame is removed, and what remains is freed
    // after the loop.
    std::unordered_set<TNumericalEffectTextKey, TNumericalEffectTextKeyHash> Unused;
    for (const auto& Entry : pRoot->m_Cache)
    {
        Unused.insert(Entry.first);
    }
    const TWorldMapCuboid Volume = m_pRenderVolumeProvider->volume();
    const qint32 Floor = m_pRenderVolumeProvider->viewportVisibleVolume().origin().z;
    const QFont Font = m_pNumericalEffectRenderProvider->font();
    const chat::TFontMetricsHelper& Metrics = *m_pNumericalEffectRenderProvider->fontMetrics();
    const int ItemWidth = int(width());
    const int ItemHeight = int(height());
    for (const auto& [Coordinate, Records] :
         m_pNumericalEffectRenderProvider->textRecordsInVolume(Volume, Floor))
    {
        if (Records.empty())
        {
            continue;
        }
        const qint32 Elevation = m_pWorldMapStorage->fieldElevation(Coordinate);
        const TWorldMapSubfieldCoordinate Anchor = TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(
            Coordinate, TWorldMapSubfieldExtent(16, 8, Elevation));
        const QPointF View = m_pCamera->mapToView(
            QPointF(Anchor.x + FieldPixels * Anchor.z, Anchor.y + FieldPixels * Anchor.z));
        // Rounds half up: 12.5 becomes 13 and -0.5 becomes 0.
        const int AnchorX = int(std::floor(View.x() + 0.5));
        const int AnchorY = int(std::floor(View.y() + 0.5));
        const QRect First = Metrics.tightBoundingRect(Records.front().text);
        const int Width = First.right() - First.left() + 1;
        // Every record of a field shares this left edge, centred on the first record's tight
        // bounds. Anchor 100 with bounds from 1 to 20 gives width 20 and a left edge of 100 - 1 -
        // 10 = 89.
        const int Left = AnchorX - First.left() - int(Width * 0.5);
        for (const effects::TNumericalEffectTextRecord& Record : Records)
        {
            const TNumericalEffectTextKey Key{Record.text, Font, Record.colour};
            // operator[] inserts an empty pointer for a new key, which the else branch fills with
            // a fresh texture; a new key was never in Unused.
            std::shared_ptr<QSGTexture>& pTexture = pRoot->m_Cache[Key];
            if (pTexture)
            {
                Unused.erase(Key);
            }
            else
            {
                pTexture.reset(window()->createTextureFromImage(
                    numericalEffectTextImage(Key),
                    QQuickWindow::CreateTextureOptions(QQuickWindow::TextureHasAlphaChannel |
                                                       QQuickWindow::TextureCanUseAtlas)));
            }
            const QSize Size = pTexture->textureSize();
            // Example of the clamp below: with item width 300, texture width 40 and X 280, X
            // becomes 260.
            int X = Left + Record.dx;
            int Y = AnchorY + Record.dy;
            // Kept inside the item.
            X = X < 0 ? 0 : (X + Size.width() > ItemWidth ? ItemWidth - Size.width() : X);
            Y = Y < 0 ? 0 : (Y + Size.height() > ItemHeight ? ItemHeight - Size.height() : Y);
            auto* pNode = new QSGSimpleTextureNode();
            // The node does not own the texture; the cache's shared pointer does, and keeps the
            // texture alive while the node shows it.
            pNode->setTexture(pTexture.get());
            pNode->setRect(QRectF(QPointF(X, Y), QSizeF(Size)));
            pRoot->appendChildNode(pNode);
        }
    }
    for (const TNumericalEffectTextKey& Key : Unused)
    {
        // Erasing the last shared pointer deletes each texture that no record used this frame.
        pRoot->m_Cache.erase(Key);
    }
    return pRoot;
}

void TNumericalEffectOverlayQuickItem::setGameSession(const std::shared_ptr<game::IGameSession>& pSession)
{
    if (!pSession)
    {
        setSessionServices(nullptr, nullptr, nullptr, nullptr);
        return;
    }
    setSessionServices(pSession->getNumericalEffectRenderProvider(), pSession->getRenderVolumeProvider(),
                       pSession->getWorldMapCamera(), pSession->getWorldMapStorage());
}

} // namespace quelm::worldmap
