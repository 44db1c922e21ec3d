#pragma once

#include "appearances/appearancecategory.h"
#include "appearances/appearancetype.h"
#include "appearances/specialappearancesforprotocolparsing.h"
#include "appearances/useableappearances.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quelm::sprites
{
class TAppearanceTypeSpritesheetMapping;
class TSpritesheetsMetadataManager;
} // namespace quelm::sprites

namespace quelm::appearances
{

// The appearance types of the asset data by category and id, and the tables derived from them.
// Filled once on the GUI thread when the appearance data has been read; read-only afterwards.
class TAppearancesManager
{
public:
    // The effect whose picture stands for a creature without outfit and object look.
    static constexpr TAppearanceType::ID PlaceholderOutfitEffectID = 13;

    TAppearancesManager();
    virtual ~TAppearancesManager() = default;

    // Replaces every type and derived table by those of the serialised appearance data. Throws
    // std::runtime_error when the bytes do not parse, std::runtime_error "unhandled enum value" for
    // a market category or profession outside the handled ones, and std::invalid_argument when an
    // object is both cumulative and liquid; the manager is unchanged then.
    virtual void
    loadAppearances(const QByteArray& Data,
                    const std::shared_ptr<sprites::TSpritesheetsMetadataManager>& pMetadataManager);
    // Adds the placeholder outfit (id 0) and records the sheets of every type.
    virtual void
    mapSpritesheets(const std::shared_ptr<sprites::TSpritesheetsMetadataManager>& pMetadataManager);
    // Throws std::invalid_argument for an unknown id and std::out_of_range for an unknown category.
    virtual const TAppearanceType& appearanceType(EAppearanceCategory Category, TAppearanceType::ID ID) const;
    virtual TSpecialAppearancesForProtocolParsing specialAppearancesForProtocolParsing() const;
    virtual TUseableAppearances useableAppearances() const;
    virtual std::vector<TAppearanceType> marketAppearanceTypes() const;
    virtual void forEachAppearanceType(const std::function<void(const TAppearanceType&)>& Function) const;
    virtual std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> spritesheetMapping() const;

private:
    // The types of one category in the order of the data, and an index by id that names, for an
    // id listed twice, the later one. Flat, since a load makes tens of thousands of them and
    // every appearance instance made looks its type up.
    struct TCategoryTypes
    {
        std::vector<TAppearanceType> m_Types;
        std::vector<const TAppearanceType*> m_Index;
    };

    static void indexTypes(TCategoryTypes& Category);

    // By category number.
    std::array<TCategoryTypes, 4> m_Types;
    // Kept apart from the outfits of the data, so that adding it moves none of them.
    std::optional<TAppearanceType> m_PlaceholderOutfit;
    std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> m_pSpritesheetMapping;
    std::shared_ptr<TUseableAppearances> m_pUseableAppearances;
    std::shared_ptr<TSpecialAppearancesForProtocolParsing> m_pSpecialAppearances;
    std::shared_ptr<std::vector<TAppearanceType>> m_pMarketAppearanceTypes;
};

} // namespace quelm::appearances
