/*
 * Resolves a sprite info into a sprite by dispatching on its kind. Sheet sprites are cut from a
 * sheet held by the spritesheet manager, and masked sprites colour a base with a mask using the
 * outfit colour key. Layered and highlight infos resolve their inner infos recursively through
 * resolve and compose the results. Creature marks and baseplates are built from the info's own
 * data. An empty pointer from any step passes up as an empty result.
 */
#include "renderer/appearanceinstancespriteresolver.h"

#include "appearances/creaturemarkappearanceinstancespriteinfo.h"
#include "appearances/layeredappearanceinstancespriteinfo.h"
#include "appearances/maskedappearanceinstancespriteinfo.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "renderer/worldmaphighlightbaseplatespriteinfo.h"
#include "renderer/worldmaphighlightspriteinfo.h"
#include "sprites/singlesprite.h"
#include "sprites/spriteimages.h"
#include "sprites/spriteinspritesheet.h"
#include "sprites/spritesheetmanager.h"

namespace quelm::renderer
{

namespace
{

using appearances::IAppearanceInstanceSpriteInfo;

std::shared_ptr<sprites::TSprite>
spriteInSheet(sprites::TSpritesheetManager& Manager,
              const std::shared_ptr<sprites::TSpriteFromSpritesheetInfo>& pRecord)
{
    // A null record, or a sheet the manager does not hand out, gives an empty sprite.
    if (!pRecord)
    {
        return {};
    }
    sprites::TSpritesheetPointer pSheet = Manager.spritesheet(pRecord->spritesheetID());
    if (!pSheet)
    {
        return {};
    }
    // The sprite shares the sheet pointer and is described by the record's rectangle within it.
    return std::make_shared<sprites::TSpriteInSpritesheet>(std::move(pSheet), pRecord->rect());
}

} // namespace

TAppearanceInstanceSpriteResolver::TAppearanceInstanceSpriteResolver(
    std::shared_ptr<sprites::TSpritesheetManager> pSpritesheetManager)
    : m_pSpritesheetManager(std::move(pSpritesheetManager))
{
}

TAppearanceInstanceSpriteResolver::TSpritePointer
TAppearanceInstanceSpriteResolver::resolve(const appearances::TSpriteInfoPointer& pInfo)
{
    if (!pInfo)
    {
        return {};
    }
    // The static casts rely on kind() matching the concrete class of the info; unknown kinds give
    // an empty sprite.
    switch (pInfo->kind())
    {
    case IAppearanceInstanceSpriteInfo::KindSpritesheet:
        return resolveSpritesheetSprite(
            static_cast<const appearances::TSpritesheetAppearanceInstanceSpriteInfo&>(*pInfo));
    case IAppearanceInstanceSpriteInfo::KindMasked:
        return resolveMaskedSprite(
            static_cast<const appearances::TMaskedAppearanceInstanceSpriteInfo&>(*pInfo));
    case IAppearanceInstanceSpriteInfo::KindLayered:
        return resolveLayeredSprite(
            static_cast<const appearances::TLayeredAppearanceInstanceSpriteInfo&>(*pInfo));
    case IAppearanceInstanceSpriteInfo::KindCreatureMark:
        return resolveCreatureMarkSprite(
            static_cast<const appearances::TCreatureMarkAppearanceInstanceSpriteInfo&>(*pInfo));
    case IAppearanceInstanceSpriteInfo::KindHighlight:
        return resolveHighlightSprite(static_cast<const appearances::TWorldmapHighlightSpriteInfo&>(*pInfo));
    case IAppearanceInstanceSpriteInfo::KindHighlightBaseplate:
        return resolveBaseplateSprite(
            static_cast<const appearances::TWorldmapHighlightBaseplateSpriteInfo&>(*pInfo));
    default:
        return {};
    }
}

TAppearanceInstanceSpriteResolver::TSpritePointer TAppearanceInstanceSpriteResolver::resolveSpritesheetSprite(
    const appearances::TSpritesheetAppearanceInstanceSpriteInfo& Info)
{
    return spriteInSheet(*m_pSpritesheetManager, Info.sprite());
}

TAppearanceInstanceSpriteResolver::TSpritePointer TAppearanceInstanceSpriteResolver::resolveMaskedSprite(
    const appearances::TMaskedAppearanceInstanceSpriteInfo& Info)
{
    // Both sheets are asked for even when the first is missing, so both decodes start at once.
    const TSpritePointer pBase = spriteInSheet(*m_pSpritesheetManager, Info.baseSprite());
    const TSpritePointer pMask = spriteInSheet(*m_pSpritesheetManager, Info.maskSprite());
    // Either missing sheet makes the whole masked sprite empty, so there is never a partly
    // coloured result.
    if (!pBase || !pMask)
    {
        return {};
    }
    const appearances::TOutfitColorKey& Key = Info.colorKey();
    // The four parts of the colour key are passed in head, torso, legs, detail order.
    return sprites::createMaskedSprite(Key.m_Head, Key.m_Torso, Key.m_Legs, Key.m_Detail, pBase, pMask);
}

TAppearanceInstanceSpriteResolver::TSpritePointer TAppearanceInstanceSpriteResolver::resolveLayeredSprite(
    const appearances::TLayeredAppearanceInstanceSpriteInfo& Info)
{
    std::vector<TSpritePointer> Layers;
    Layers.reserve(Info.layers().size());
    // Each layer goes through resolve, so a layer may itself be masked, layered or any other kind.
    for (const auto& pLayer : Info.layers())
    {
        Layers.push_back(resolve(pLayer));
    }
    // A partial picture would be cached as if it were complete: all layers or nothing.
    TSpritePointer pPicture;
    for (const TSpritePointer& pLayer : Layers)
    {
        if (!pLayer)
        {
            return {};
        }
        // This folds from the left: layers A, B, C give layered(layered(A, B), C). A single layer
        // is returned as it is, and an empty list gives an empty sprite.
        pPicture = pPicture ? sprites::createLayeredSprite(pPicture, pLayer) : pLayer;
    }
    return pPicture;
}

TAppearanceInstanceSpriteResolver::TSpritePointer
TAppearanceInstanceSpriteResolver::resolveCreatureMarkSprite(
    const appearances::TCreatureMarkAppearanceInstanceSpriteInfo& Info)
{
    // Built from the info's colours alone, without the spritesheet manager.
    return sprites::createCreatureMarkImage(Info.colors());
}

TAppearanceInstanceSpriteResolver::TSpritePointer TAppearanceInstanceSpriteResolver::resolveBaseplateSprite(
    const appearances::TWorldmapHighlightBaseplateSpriteInfo& Info)
{
    // Built from the info's payload alone, without the spritesheet manager.
    return sprites::highlightBaseplateSprite(Info.payload());
}

TAppearanceInstanceSpriteResolver::TSpritePointer TAppearanceInstanceSpriteResolver::resolveHighlightSprite(
    const appearances::TWorldmapHighlightSpriteInfo& Info)
{
    // The payload is any sprite info and is resolved through resolve. The highlight is drawn over
    // its image into a new single sprite on each call.
    const TSpritePointer pInner = resolve(Info.payload());
    if (!pInner)
    {
        return {};
    }
    return std::make_shared<sprites::TSingleSprite>(sprites::createHighlightedImage(pInner->image()));
}

} // namespace quelm::renderer
