#pragma once

#include "appearances/appearancetypespritesinfo.h"
#include "appearances/iappearanceinstancespriteinfo.h"
#include "assetgenerator/assetgenerator.h"
#include "sprites/spritesheetsmetadatamanager.h"
#include "sprites/spritesheettypes.h"

#include <memory>

namespace quelm::sprites
{
class TSpritesheetManager;
}

namespace quelm::test
{

// The generated asset folder in memory: sheet metadata, packed sheets and frame-group data.
class TGeneratedSpriteData
{
public:
    TGeneratedSpriteData();

    const assetgenerator::TAssetGenerator& generator() const { return m_Generator; }
    const sprites::TSpritesheetsMetadataManager& metadata() const { return m_Metadata; }

    // Every generated sheet, packed as in the asset files, added to the manager.
    void addSpritesheetsTo(sprites::TSpritesheetManager& Manager) const;
    // Frame group 0 of an outfit or object of the generated appearance data.
    std::shared_ptr<appearances::TAppearanceTypeSpritesInfo> outfitFrameGroup(quint16 OutfitID) const;
    std::shared_ptr<appearances::TAppearanceTypeSpritesInfo> objectFrameGroup(quint16 ObjectID) const;
    // A kind-0 info of one generated sprite.
    appearances::TSpriteInfoPointer plainSpriteInfo(quint32 SpriteID) const;
    // The colour the generator filled a plain sprite with.
    static QColor fillColor(quint32 SpriteID);

private:
    assetgenerator::TAssetGenerator m_Generator;
    sprites::TSpritesheetsMetadataManager m_Metadata;
};

} // namespace quelm::test
