#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <memory>

namespace quelm::sprites
{
class TSprite;
class TSpritesheetManager;
} // namespace quelm::sprites

namespace quelm::appearances
{
class TCreatureMarkAppearanceInstanceSpriteInfo;
class TLayeredAppearanceInstanceSpriteInfo;
class TMaskedAppearanceInstanceSpriteInfo;
class TSpritesheetAppearanceInstanceSpriteInfo;
class TWorldmapHighlightBaseplateSpriteInfo;
class TWorldmapHighlightSpriteInfo;
} // namespace quelm::appearances

namespace quelm::renderer
{

// Turns a sprite info into pixels: fetches sheets and composes coloured, layered and highlighted
// pictures. Every operation gives an empty pointer while a picture is not available yet (a sheet
// still decoding, or no sheet at all). Runs on the thread that creates textures.
class TAppearanceInstanceSpriteResolver
{
public:
    using TSpritePointer = std::shared_ptr<sprites::TSprite>;

    explicit TAppearanceInstanceSpriteResolver(
        std::shared_ptr<sprites::TSpritesheetManager> pSpritesheetManager);
    virtual ~TAppearanceInstanceSpriteResolver() = default;

    virtual TSpritePointer resolve(const appearances::TSpriteInfoPointer& pInfo);
    virtual TSpritePointer
    resolveSpritesheetSprite(const appearances::TSpritesheetAppearanceInstanceSpriteInfo& Info);
    virtual TSpritePointer resolveMaskedSprite(const appearances::TMaskedAppearanceInstanceSpriteInfo& Info);
    virtual TSpritePointer
    resolveLayeredSprite(const appearances::TLayeredAppearanceInstanceSpriteInfo& Info);
    virtual TSpritePointer
    resolveCreatureMarkSprite(const appearances::TCreatureMarkAppearanceInstanceSpriteInfo& Info);
    virtual TSpritePointer
    resolveBaseplateSprite(const appearances::TWorldmapHighlightBaseplateSpriteInfo& Info);
    virtual TSpritePointer resolveHighlightSprite(const appearances::TWorldmapHighlightSpriteInfo& Info);

private:
    std::shared_ptr<sprites::TSpritesheetManager> m_pSpritesheetManager;
};

} // namespace quelm::renderer
