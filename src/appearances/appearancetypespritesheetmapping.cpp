/*
 * Builds, for each category and type id, the set of spritesheets that a type's sprites lie on, and
 * answers lookups of it. addAppearanceType runs every frame group's sprite records through the
 * metadata manager, replaces any earlier set and bumps the revision; spritesheetsOf reads the set
 * back.
 */
#include "appearances/appearancetypespritesheetmapping.h"

#include "appearances/appearancetype.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <stdexcept>

namespace quelm::sprites
{

TAppearanceTypeSpritesheetMapping::TAppearanceTypeSpritesheetMapping() = default;

void TAppearanceTypeSpritesheetMapping::addAppearanceType(const TSpritesheetsMetadataManager& MetadataManager,
                                                          const appearances::TAppearanceType& Type)
{
    TSpritesheetSet Sheets;
    const TSpritesheetMetadata* pPrevious = nullptr;
    for (const auto& Group : Type.frameGroups())
    {
        for (const auto& Sprite : Group.second.spriteRecords())
        {
            const TSpritesheetMetadata& Sheet = MetadataManager.spritesheetRecordOfSprite(Sprite.spriteID());
            // Neighbouring sprites mostly share a sheet: the set is only searched when it changes.
            if (&Sheet != pPrevious && Sheet.m_Name != TSpritesheetsMetadataManager::InvalidSpritesheetID)
            {
                Sheets.insert(Sheet.m_Name);
            }
            pPrevious = &Sheet;
        }
    }
    // at() throws std::out_of_range for a category number of 4 or more. The vector grows to id +
    // 1, so id 700 in an empty category makes 701 sets.
    auto& Types = m_Spritesheets.at(std::size_t(Type.m_Category));
    if (Type.m_ID >= Types.size())
    {
        Types.resize(std::size_t(Type.m_ID) + 1);
    }
    Types[Type.m_ID] = std::move(Sheets);
    // Bumped on every store, even when the stored set equals the earlier one.
    m_Revision.fetch_add(1, std::memory_order_acq_rel);
}

const TAppearanceTypeSpritesheetMapping::TSpritesheetSet&
TAppearanceTypeSpritesheetMapping::spritesheetsOf(quint16 TypeID,
                                                  appearances::EAppearanceCategory Category) const
{
    static const TSpritesheetSet Empty;
    const auto CategoryIndex = std::size_t(Category);
    if (CategoryIndex >= m_Spritesheets.size())
    {
        throw std::out_of_range("invalid map<K, T> key");
    }
    const auto& Types = m_Spritesheets[CategoryIndex];
    // An id past the vector, a type never added, gets the shared static empty set.
    return TypeID < Types.size() ? Types[TypeID] : Empty;
}

} // namespace quelm::sprites
