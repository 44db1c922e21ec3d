#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QVariant>

#include <memory>

class QSGTexture;

namespace quelm::renderer
{
class TAppearanceInstanceSpriteInfoTextureProvider;
}

namespace quelm::qmlcomponents
{

// Shows one phase of one appearance instance outside the world map as a single textured
// rectangle centred in the item: at its natural size when it fits, at an integer magnification
// when asked, scaled down otherwise.
class TAppearanceInstanceSpriteViewerQuickItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool filled READ filled NOTIFY filledChanged)
    Q_PROPERTY(bool smoothTextureFiltering READ smoothTextureFiltering WRITE setSmoothTextureFiltering NOTIFY
                   smoothTextureFilteringChanged)
    Q_PROPERTY(QVariant appearanceInstanceSpriteInfo READ appearanceInstanceSpriteInfo WRITE
                   setAppearanceInstanceSpriteInfo NOTIFY appearanceInstanceSpriteInfoQObjectWrapperChanged)
    Q_PROPERTY(
        int fixedScaleFactor READ fixedScaleFactor WRITE setFixedScaleFactor NOTIFY fixedScaleFactorChanged)

public:
    explicit TAppearanceInstanceSpriteViewerQuickItem(QQuickItem* pParent = nullptr);
    ~TAppearanceInstanceSpriteViewerQuickItem() override;

    bool filled() const { return static_cast<bool>(m_pSpriteInfo); }
    bool smoothTextureFiltering() const { return m_SmoothTextureFiltering; }
    void setSmoothTextureFiltering(bool Smooth);
    QVariant appearanceInstanceSpriteInfo() const;
    void setAppearanceInstanceSpriteInfo(const QVariant& Wrapper);
    int fixedScaleFactor() const { return m_FixedScaleFactor; }
    void setFixedScaleFactor(int FixedScaleFactor);

    // Where the sprite's drawn pixels (BoundingBox) go inside an item of ItemSize: the largest
    // integer magnification up to FixedScaleFactor that fits, or the natural size, shrunk to fit
    // both sides when larger than the item; centred. Empty for an empty box.
    static QRectF targetRect(const QRect& BoundingBox, const QSizeF& ItemSize, int FixedScaleFactor);

signals:
    void filledChanged();
    void appearanceInstanceSpriteInfoQObjectWrapperChanged();
    void appearanceInstanceSpriteInfoChanged();
    void smoothTextureFilteringChanged();
    void fixedScaleFactorChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange Change, const ItemChangeData& Value) override;
    QSGNode* updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData* pData) override;

private:
    void findTextureProvider();

    appearances::TSpriteInfoPointer m_pSpriteInfo;
    std::shared_ptr<QSGTexture> m_pTexture;
    bool m_SmoothTextureFiltering = true;
    int m_FixedScaleFactor = -1;
    QPointer<renderer::TAppearanceInstanceSpriteInfoTextureProvider> m_pTextureProvider;
};

} // namespace quelm::qmlcomponents
