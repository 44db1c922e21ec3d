/*
 * Sets the cache's capacity in pixels of area and adds scene-graph textures to the
 * least-recently-used base, each costed by its own pixel area, so the capacity bounds the total
 * pixels of the textures held.
 */
#include "renderer/spritetexturecache.h"

#include "renderer/environmentintordefault.h"

#include <QSGTexture>

namespace quelm::worldmap
{

TSpriteTextureCache::TSpriteTextureCache() : TSpriteTextureCache(atlasArea()) {}

TSpriteTextureCache::TSpriteTextureCache(qint64 Capacity) : TLeastRecentlyUsedCache(Capacity) {}

bool TSpriteTextureCache::insertTexture(const appearances::TSpriteInfoPointer& pInfo,
                                        const std::shared_ptr<QSGTexture>& pTexture)
{
    // A null texture is refused with false and never reaches the cache.
    if (!pTexture)
    {
        return false;
    }
    const QSize Size = pTexture->textureSize();
    // Both sides are widened before multiplying so large textures cannot overflow int; a 64 x 32
    // texture costs 2048.
    return insert(pInfo, pTexture, qint64(Size.width()) * qint64(Size.height()));
}

qint64 TSpriteTextureCache::atlasArea()
{
    // Widening each factor keeps the product in 64 bits, so 2048 x 2048 gives a capacity of
    // 4194304.
    return qint64(renderer::environmentIntOrDefault("QSG_ATLAS_WIDTH")) *
           qint64(renderer::environmentIntOrDefault("QSG_ATLAS_HEIGHT"));
}

} // namespace quelm::worldmap
