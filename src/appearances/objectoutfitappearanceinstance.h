#pragma once

#include "appearances/outfitappearanceinstance.h"

namespace quelm::appearances
{

// A creature that looks like an object: the same picture in every direction and while walking.
class TObjectOutfitAppearanceInstance : public TOutfitAppearanceInstance
{
public:
    TObjectOutfitAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime,
                                    quint32 StartPhase);

    void setDirections(quint8 Direction, quint8 WalkDirection, bool Mounted, bool Reset) override;
    void updateStillSpriteInfo() override;
};

} // namespace quelm::appearances
