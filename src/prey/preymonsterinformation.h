#pragma once

#include <QtCore/QString>

#include <memory>

namespace quelm::appearances
{
class TOutfitAppearanceInstance;
}

namespace quelm::prey
{

// A monster of a prey slot: its shown name and the outfit instance that draws it.
struct TPreyMonsterInformation
{
    QString name;
    std::shared_ptr<appearances::TOutfitAppearanceInstance> pOutfit;

    bool operator==(const TPreyMonsterInformation& Other) const
    {
        return name == Other.name && pOutfit == Other.pOutfit;
    }
    bool operator!=(const TPreyMonsterInformation& Other) const { return !(*this == Other); }
};

} // namespace quelm::prey
