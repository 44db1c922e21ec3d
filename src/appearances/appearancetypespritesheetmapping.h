#pragma once

#include "appearances/appearancecategory.h"
#include "sprites/spritesheettypes.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <set>
#include <vector>

namespace quelm::appearances
{
class TAppearanceType;
}

namespace quelm::sprites
{

class TSpritesheetsMetadataManager;

// The sheets that the sprites of each appearance type come from, so that they can be requested
// together when the first instance of a type appears.
class TAppearanceTypeSpritesheetMapping
{
public:
    using TSpritesheetSet = std::set<TSpritesheetID>;

    TAppearanceTypeSpritesheetMapping();
    virtual ~TAppearanceTypeSpritesheetMapping() = default;

    // Computes and stores the type's sheet set, replacing an earlier one.
    virtual void addAppearanceType(const TSpritesheetsMetadataManager& MetadataManager,
                                   const appearances::TAppearanceType& Type);
    // The type's set, or an empty set for an unknown type; throws std::out_of_range for a category
    // outside the four.
    virtual const TSpritesheetSet& spritesheetsOf(quint16 TypeID,
                                                  appearances::EAppearanceCategory Category) const;
    // Changes whenever a type's set is stored, so that a copy of a set can tell it is out of date.
    quint64 revision() const { return m_Revision.load(std::memory_order_acquire); }

private:
    // By category number, then indexed by id: the tracker looks a type up whenever its first
    // instance appears or its last goes, and a load adds tens of thousands of types.
    std::array<std::vector<TSpritesheetSet>, 4> m_Spritesheets;
    std::atomic<quint64> m_Revision{0};
};

} // namespace quelm::sprites
