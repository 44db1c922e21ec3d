/*
 * Draws one appearance's sprite as a single textured scene-graph node, centred in the item. The
 * GUI thread sets the sprite info and finds the texture provider in the QML root context.
 * updatePaintNode then asks the provider for a texture, pre-scaled under the software renderer,
 * and places it where targetRect says. Until a texture is ready, the item shows nothing and asks
 * for another frame.
 */
#include "qmlcomponents/appearanceinstancespriteviewerquickitem.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QTimer>
#include <QtQml/qqml.h>

#include <cmath>

namespace quelm::qmlcomponents
{

namespace
{

// The software rasteriser would scale a small sprite every frame; the provider scales it once.
constexpr double SoftwareRendererScale = 4.0;

using TWrapperPointer = std::shared_ptr<appearances::TAppearanceInstanceSpriteInfoWrapper>;

} // namespace

TAppearanceInstanceSpriteViewerQuickItem::TAppearanceInstanceSpriteViewerQuickItem(QQuickItem* pParent)
    : QQuickItem(pParent)
{
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents, true);
    setTransformOrigin(TopLeft);
}

TAppearanceInstanceSpriteViewerQuickItem::~TAppearanceInstanceSpriteViewerQuickItem() = default;

void TAppearanceInstanceSpriteViewerQuickItem::setSmoothTextureFiltering(bool Smooth)
{
    // Repaints and notifies even when the value is unchanged.
    m_SmoothTextureFiltering = Smooth;
    update();
    emit smoothTextureFilteringChanged();
}

QVariant TAppearanceInstanceSpriteViewerQuickItem::appearanceInstanceSpriteInfo() const
{
    // Reads always give an empty wrapper. The item keeps only the sprite info taken from what was
    // written.
    return QVariant::fromValue(TWrapperPointer());
}

void TAppearanceInstanceSpriteViewerQuickItem::setAppearanceInstanceSpriteInfo(const QVariant& Wrapper)
{
    TWrapperPointer pWrapper;
    // A variant holding anything else leaves the pointer empty, which clears the picture.
    if (Wrapper.canConvert<TWrapperPointer>())
    {
        pWrapper = Wrapper.value<TWrapperPointer>();
    }
    // Writing the same picture again still repaints: its sprite sheet may have arrived since.
    m_pSpriteInfo = pWrapper ? pWrapper->getSpriteInfo() : appearances::TSpriteInfoPointer();
    // The provider is looked up at every set as well as on completion and on a scene change, and
    // whichever call first finds an engine decides it. Once found, it is kept.
    findTextureProvider();
    QTimer::singleShot(0, this, [this] { update(); });
    emit filledChanged();
}

void TAppearanceInstanceSpriteViewerQuickItem::setFixedScaleFactor(int FixedScaleFactor)
{
    if (FixedScaleFactor == m_FixedScaleFactor)
    {
        return;
    }
    m_FixedScaleFactor = FixedScaleFactor;
    emit fixedScaleFactorChanged();
}

void TAppearanceInstanceSpriteViewerQuickItem::componentComplete()
{
    QQuickItem::componentComplete();
    findTextureProvider();
}

void TAppearanceInstanceSpriteViewerQuickItem::itemChange(ItemChange Change, const ItemChangeData& Value)
{
    if (Change == ItemSceneChange)
    {
        findTextureProvider();
    }
    QQuickItem::itemChange(Change, Value);
}

// On the GUI thread: the render thread must not walk the QML contexts.
void TAppearanceInstanceSpriteViewerQuickItem::findTextureProvider()
{
    if (m_pTextureProvider)
    {
        return;
    }
    if (QQmlEngine* pEngine = qmlEngine(this))
    {
        m_pTextureProvider =
            renderer::TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(pEngine->rootContext());
    }
}

// Tries whole factors from FixedScaleFactor down to 1 and takes the first at which the box fits
// the item, then fits the box into that size with its aspect ratio kept, and centres it. For
// example, a 32x32 box in a 100x80 item with factor 3 gets 64x64 at (18, 8). With no factor, a
// 64x32 box in a 50x50 item becomes 50x25 at (0, 12).
QRectF TAppearanceInstanceSpriteViewerQuickItem::targetRect(const QRect& BoundingBox, const QSizeF& ItemSize,
                                                            int FixedScaleFactor)
{
    const int boxWidth = BoundingBox.width();
    const int boxHeight = BoundingBox.height();
    const int itemWidth = static_cast<int>(ItemSize.width());
    const int itemHeight = static_cast<int>(ItemSize.height());
    // Item sizes are truncated to whole pixels first, so an item under one pixel wide counts as
    // empty. An empty rect makes updatePaintNode drop its node.
    if (boxWidth <= 0 || boxHeight <= 0 || itemWidth <= 0 || itemHeight <= 0)
    {
        return {};
    }
    int availableWidth = itemWidth;
    int availableHeight = itemHeight;
    if (FixedScaleFactor > 0)
    {
        // If even factor 1 does not fit, the available size stays the item's and the box is shrunk
        // to it below.
        for (int factor = FixedScaleFactor; factor >= 1; --factor)
        {
            if (boxWidth * factor <= itemWidth && boxHeight * factor <= itemHeight)
            {
                availableWidth = boxWidth * factor;
                availableHeight = boxHeight * factor;
                break;
            }
        }
    }
    int drawnWidth = boxWidth;
    int drawnHeight = boxHeight;
    // With no fixed factor, a box that fits is drawn at its natural size and never enlarged.
    if (FixedScaleFactor > 0 || boxWidth > availableWidth || boxHeight > availableHeight)
    {
        // Fitted so that both sides stay inside the available size.
        if (static_cast<qint64>(availableWidth) * boxHeight <=
            static_cast<qint64>(availableHeight) * boxWidth)
        {
            drawnWidth = availableWidth;
            drawnHeight = static_cast<int>(static_cast<qint64>(availableWidth) * boxHeight / boxWidth);
        }
        else
        {
            drawnHeight = availableHeight;
            drawnWidth = static_cast<int>(static_cast<qint64>(availableHeight) * boxWidth / boxHeight);
        }
    }
    return QRectF(std::floor((ItemSize.width() - drawnWidth) / 2),
                  std::floor((ItemSize.height() - drawnHeight) / 2), drawnWidth, drawnHeight);
}

QSGNode* TAppearanceInstanceSpriteViewerQuickItem::updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData*)
{
    // Deleting the old node and returning null removes the item's contents, and the held texture
    // is released with it.
    const auto dropNode = [&]() -> QSGNode*
    {
        delete pOldNode;
        m_pTexture.reset();
        return nullptr;
    };
    if (!m_pSpriteInfo || !m_pTextureProvider)
    {
        return dropNode();
    }
    const QRect box = m_pSpriteInfo->boundingBox();
    const QRectF target = targetRect(box, size(), m_FixedScaleFactor);
    if (target.isEmpty())
    {
        return dropNode();
    }
    const bool software =
        window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::shared_ptr<QSGTexture> pTexture =
        software
            ? m_pTextureProvider->scaledTexture(
                  m_pSpriteInfo, m_SmoothTextureFiltering ? Qt::SmoothTransformation : Qt::FastTransformation,
                  SoftwareRendererScale)
            : m_pTextureProvider->texture(m_pSpriteInfo);
    if (!pTexture)
    {
        // The sprite sheet is still being decoded: try again next frame.
        dropNode();
        update();
        return nullptr;
    }
    auto* pNode = static_cast<QSGSimpleTextureNode*>(pOldNode);
    if (!pNode)
    {
        pNode = new QSGSimpleTextureNode();
    }
    // The node holds only a raw pointer, so m_pTexture keeps the texture alive while the node
    // shows it. The previous texture is released only after the node points at the new one.
    pNode->setTexture(pTexture.get());
    pNode->setRect(target);
    // The software texture comes at SoftwareRendererScale, so the box is scaled with it: a 32x32
    // box at (2, 3) becomes 128x128 at (8, 12).
    const QRectF source =
        software ? QRectF(box.left() * SoftwareRendererScale, box.top() * SoftwareRendererScale,
                          box.width() * SoftwareRendererScale, box.height() * SoftwareRendererScale)
                 : QRectF(box);
    pNode->setSourceRect(source);
    pNode->setFiltering(m_SmoothTextureFiltering ? QSGTexture::Linear : QSGTexture::Nearest);
    m_pTexture = std::move(pTexture);
    return pNode;
}

} // namespace quelm::qmlcomponents
