#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "shared/leastrecentlyusedcache.h"

#include <memory>

class QSGTexture;

namespace quelm::worldmap
{

struct TSpriteInfoPointerHash
{
    std::size_t operator()(const appearances::TSpriteInfoPointer& pInfo) const
    {
        return pInfo ? pInfo->hash() : 0;
    }
};

struct TSpriteInfoPointerEqual
{
    bool operator()(const appearances::TSpriteInfoPointer& pLeft,
                    const appearances::TSpriteInfoPointer& pRight) const
    {
        return appearances::IAppearanceInstanceSpriteInfo::equalPointers(pLeft, pRight);
    }
};

// The scene-graph textures of sprite infos, one per distinct picture, bounded by one texture
// atlas area in pixels. Render thread only.
class TSpriteTextureCache
    : public shared::TLeastRecentlyUsedCache<appearances::TSpriteInfoPointer, std::shared_ptr<QSGTexture>,
                                             TSpriteInfoPointerHash, TSpriteInfoPointerEqual>
{
public:
    // QSG_ATLAS_WIDTH x QSG_ATLAS_HEIGHT pixels (512 each when unset).
    TSpriteTextureCache();
    explicit TSpriteTextureCache(qint64 Capacity);

    // Costs the texture's width x height.
    virtual bool insertTexture(const appearances::TSpriteInfoPointer& pInfo,
                               const std::shared_ptr<QSGTexture>& pTexture);

    static qint64 atlasArea();
};

} // namespace quelm::worldmap
