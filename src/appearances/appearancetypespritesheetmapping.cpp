#include "appearances/appearancetypespritesheetmapping.h"

#include "appearances/appearancetype.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <stdexcept>

namespace quelm::sprites
{

TAppearanceTypeSpritesheetMapping::TAppearanceTypeSpritesheetMapping()
{
    for (const auto Category :
         {appearances::EAppearanceCategory::Effects, appearances::EAppearanceCategory::Missiles,
          appearances::EAppearanceCategory::Objects, appearances::EAppearanceCategory::Outfits})
    {
        m_Spritesheets[Category];
    }
}

void TAppearanceTypeSpritesheetMapping::addAppearanceType(const TSpritesheetsMetadataManager& MetadataManager,
                                                          const appearances::TAppearanceType& Type)
{
    TSpritesheetSet Sheets;
    for (const auto& Group : Type.frameGroups())
    {
        for (const auto& pSprite : Group.second.sprites())
        {
            const TSpritesheetID Sheet = MetadataManager.spritesheetFileOfSprite(pSprite->spriteID());
            if (Sheet != TSpritesheetsMetadataManager::InvalidSpritesheetID)
            {
                Sheets.insert(Sheet);
            }
        }
    }
    m_Spritesheets.at(Type.m_Category)[Type.m_ID] = std::move(Sheets);
}

const TAppearanceTypeSpritesheetMapping::TSpritesheetSet&
TAppearanceTypeSpritesheetMapping::spritesheetsOf(quint16 TypeID,
                                                  appearances::EAppearanceCategory Category) const
{
    static const TSpritesheetSet Empty;
    const auto& Types = m_Spritesheets.at(Category);
    const auto Found = Types.find(TypeID);
    return Found != Types.end() ? Found->second : Empty;
}

} // namespace quelm::sprites
