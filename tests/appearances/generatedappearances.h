#pragma once

#include "appearances/appearancesmanager.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "assetgenerator/assetgenerator.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <memory>

namespace quelm::test
{

// The sheet metadata of the generated asset folder, as the catalog would give it.
inline std::shared_ptr<sprites::TSpritesheetsMetadataManager>
generatedMetadata(const assetgenerator::TAssetGenerator& Generator)
{
    auto pMetadata = std::make_shared<sprites::TSpritesheetsMetadataManager>();
    for (const auto& Sheet : Generator.spritesheets())
    {
        pMetadata->addSpritesheet(Sheet.m_File, Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID, Sheet.m_Layout);
    }
    return pMetadata;
}

// An appearances manager loaded with the generated data, as the asset handler loads it.
inline std::shared_ptr<appearances::TAppearancesManager> generatedAppearancesManager()
{
    const assetgenerator::TAssetGenerator Generator;
    const auto pMetadata = generatedMetadata(Generator);
    auto pManager = std::make_shared<appearances::TAppearancesManager>();
    pManager->loadAppearances(Generator.appearanceData(), pMetadata);
    pManager->mapSpritesheets(pMetadata);
    return pManager;
}

// A sprite info of its own showing the same sheet sprite: instances of one type share theirs.
inline appearances::TSpriteInfoPointer separateSpriteInfoLike(const appearances::TSpriteInfoPointer& pInfo)
{
    return std::make_shared<appearances::TSpritesheetAppearanceInstanceSpriteInfo>(
        dynamic_cast<const appearances::TSpritesheetAppearanceInstanceSpriteInfo&>(*pInfo));
}

} // namespace quelm::test
