/*
 * Maps each of the four appearance categories to its upper-case name through a fixed table.
 */
#include "appearances/appearancecategory.h"

#include <map>

namespace quelm::appearances
{

QString appearanceCategoryName(EAppearanceCategory Category)
{
    static const std::map<EAppearanceCategory, QString> Names = {
        {EAppearanceCategory::Objects, QStringLiteral("OBJECTS")},
        {EAppearanceCategory::Outfits, QStringLiteral("OUTFITS")},
        {EAppearanceCategory::Effects, QStringLiteral("EFFECTS")},
        {EAppearanceCategory::Missiles, QStringLiteral("MISSILES")},
    };
    const auto Found = Names.find(Category);
    // A value outside the table, such as EAppearanceCategory(7), gives its number as text, "7".
    return Found != Names.end() ? Found->second : QString::number(qint32(Category));
}

} // namespace quelm::appearances
