/*
 * Creates scene-graph textures for sprite infos. A request checks the cache first; on a miss the
 * resolver turns the info into a sprite, the atlas texture creator uploads its image, and the
 * result goes into the cache. Scaled textures skip both the cache and the atlas and are made
 * directly by the window. QML code finds the provider again through fromQmlContext.
 */
#include "renderer/appearanceinstancespriteinfotextureprovider.h"

#include "renderer/appearanceinstancespriteresolver.h"
#include "renderer/spritetexturecache.h"
#include "sprites/sprite.h"
#include "sprites/zovtextureatlastexturecreator.h"

#include <QQmlContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGTexture>

#include <cmath>

namespace quelm::renderer
{

const char* const TAppearanceInstanceSpriteInfoTextureProvider::ContextPropertyName =
    "AppearanceInstanceSpriteInfoTextureProvider";

TAppearanceInstanceSpriteInfoTextureProvider::TAppearanceInstanceSpriteInfoTextureProvider(
    QQuickWindow* pWindow, std::shared_ptr<TAppearanceInstanceSpriteResolver> pResolver)
    : m_pTextureCreator(std::make_shared<sprites::ZOvTextureAtlasTextureCreator>(pWindow)),
      m_pTextureCache(std::make_shared<worldmap::TSpriteTextureCache>()), m_pWindow(pWindow),
      m_pResolver(std::move(pResolver))
{
    // Registers the pointer type with the meta-type system, which the QVariant conversion in
    // fromQmlContext relies on.
    registerMetaType();
}

TAppearanceInstanceSpriteInfoTextureProvider::~TAppearanceInstanceSpriteInfoTextureProvider() = default;

void TAppearanceInstanceSpriteInfoTextureProvider::registerMetaType()
{
    qRegisterMetaType<TAppearanceInstanceSpriteInfoTextureProvider*>(
        "TAppearanceInstanceSpriteInfoTextureProvider*");
}

bool TAppearanceInstanceSpriteInfoTextureProvider::sceneGraphHasAtlas() const
{
    const QSGRendererInterface* pInterface = m_pWindow != nullptr ? m_pWindow->rendererInterface() : nullptr;
    // Without a window or renderer interface the scene graph counts as having no atlas, and the
    // software backend is taken as having none.
    return pInterface != nullptr && pInterface->graphicsApi() != QSGRendererInterface::Software;
}

std::shared_ptr<QSGTexture>
TAppearanceInstanceSpriteInfoTextureProvider::texture(const appearances::TSpriteInfoPointer& pInfo)
{
    if (!pInfo)
    {
        return {};
    }
    if (std::shared_ptr<QSGTexture> pCached = m_pTextureCache->find(pInfo))
    {
        return pCached;
    }
    const auto pSprite = m_pResolver->resolve(pInfo);
    if (!pSprite)
    {
        // An unresolved sprite is not cached, so a later call tries again.
        return {};
    }
    std::shared_ptr<QSGTexture> pTexture = m_pTextureCreator->createTexture(pSprite->image());
    if (!pTexture)
    {
        return {};
    }
    // Without an atlas (the software scene graph) every texture stands alone, so the cache keeps
    // them by their area; otherwise a texture outside the atlas means the atlas is full or the
    // picture too large, and the cache is trimmed to make room in the atlas.
    if (pTexture->isAtlasTexture() || !sceneGraphHasAtlas())
    {
        m_pTextureCache->insertTexture(pInfo, pTexture);
    }
    else
    {
        const qint64 Capacity = m_pTextureCache->capacity();
        // For example, a capacity of 1000 is lowered to 200, the cache is evicted down to 200, and
        // the capacity is set back to 1000. This frees room without shrinking the cache for good.
        // The texture outside the atlas is returned but not cached.
        m_pTextureCache->setCapacity(qint64(double(Capacity) * 0.2));
        m_pTextureCache->evictDownTo(m_pTextureCache->capacity());
        m_pTextureCache->setCapacity(Capacity);
    }
    return pTexture;
}

std::shared_ptr<QSGTexture>
TAppearanceInstanceSpriteInfoTextureProvider::scaledTexture(const appearances::TSpriteInfoPointer& pInfo,
                                                            Qt::TransformationMode Mode, double ScaleFactor)
{
    // The negated comparison also rejects a NaN factor.
    if (m_pWindow == nullptr || !pInfo || !(ScaleFactor > 0.0))
    {
        return {};
    }
    const auto pSprite = m_pResolver->resolve(pInfo);
    if (!pSprite)
    {
        return {};
    }
    const QImage Image = pSprite->image();
    const QSize Size(int(std::lround(Image.width() * ScaleFactor)),
                     int(std::lround(Image.height() * ScaleFactor)));
    // A factor small enough to round a side to 0, such as 0.01 on a 32-pixel image (0.32 rounds to
    // 0), gives no texture.
    if (Size.isEmpty())
    {
        return {};
    }
    // With KeepAspectRatio the rounded size is an upper bound. The shared pointer takes ownership
    // of the texture the window creates.
    return std::shared_ptr<QSGTexture>(
        m_pWindow->createTextureFromImage(Image.scaled(Size, Qt::KeepAspectRatio, Mode)));
}

TAppearanceInstanceSpriteInfoTextureProvider*
TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(QQmlContext* pContext)
{
    if (pContext == nullptr)
    {
        return nullptr;
    }
    const QVariant Value = pContext->contextProperty(QString::fromLatin1(ContextPropertyName));
    QObject* pObject = Value.value<QObject*>();
    // A value that does not hold a plain QObject pointer is tried as the provider pointer type.
    // The qobject_cast then gives null for any other object.
    if (pObject == nullptr && Value.canConvert<TAppearanceInstanceSpriteInfoTextureProvider*>())
    {
        pObject = Value.value<TAppearanceInstanceSpriteInfoTextureProvider*>();
    }
    return qobject_cast<TAppearanceInstanceSpriteInfoTextureProvider*>(pObject);
}

} // namespace quelm::renderer
