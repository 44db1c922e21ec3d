#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QObject>

#include <memory>

class QQmlContext;
class QQuickWindow;
class QSGTexture;

namespace quelm::sprites
{
class ZOvTextureAtlasTextureCreator;
}

namespace quelm::worldmap
{
class TSpriteTextureCache;
}

namespace quelm::renderer
{

class TAppearanceInstanceSpriteResolver;

// Hands the views one scene-graph texture per distinct sprite info, made on first request and
// kept in a texture cache. Render thread only (or the GUI thread under the basic render loop).
class TAppearanceInstanceSpriteInfoTextureProvider : public QObject
{
    Q_OBJECT

public:
    // The name under which the provider is published to QML.
    static const char* const ContextPropertyName;

    TAppearanceInstanceSpriteInfoTextureProvider(
        QQuickWindow* pWindow, std::shared_ptr<TAppearanceInstanceSpriteResolver> pResolver);
    ~TAppearanceInstanceSpriteInfoTextureProvider() override;

    // Empty while the picture is not available; the caller asks again on a later frame.
    std::shared_ptr<QSGTexture> texture(const appearances::TSpriteInfoPointer& pInfo);
    // A new texture of the sprite scaled by the factor, never in the atlas and never cached.
    std::shared_ptr<QSGTexture> scaledTexture(const appearances::TSpriteInfoPointer& pInfo,
                                              Qt::TransformationMode Mode, double ScaleFactor);

    const std::shared_ptr<worldmap::TSpriteTextureCache>& textureCache() const { return m_pTextureCache; }

    // The provider published in the context, or null.
    static TAppearanceInstanceSpriteInfoTextureProvider* fromQmlContext(QQmlContext* pContext);
    static void registerMetaType();

private:
    // Whether the window's scene graph keeps small textures in an atlas at all.
    bool sceneGraphHasAtlas() const;

    std::shared_ptr<sprites::ZOvTextureAtlasTextureCreator> m_pTextureCreator;
    std::shared_ptr<worldmap::TSpriteTextureCache> m_pTextureCache;
    QQuickWindow* m_pWindow;
    std::shared_ptr<TAppearanceInstanceSpriteResolver> m_pResolver;
};

} // namespace quelm::renderer
