#pragma once

#include <QString>
#include <QtGlobal>

namespace quelm::appearances
{

// The four lists of the appearance data.
enum class EAppearanceCategory : qint32
{
    Objects = 0,
    Outfits = 1,
    Effects = 2,
    Missiles = 3,
};

// "OBJECTS", "OUTFITS", "EFFECTS", "MISSILES"; the number in decimal for any other value.
QString appearanceCategoryName(EAppearanceCategory Category);

} // namespace quelm::appearances
