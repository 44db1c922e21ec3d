#pragma once

#include "appearances/outfitappearanceinstance.h"
#include "appearances/outfitcolors.h"

namespace quelm::appearances
{

// An outfit whose second sprite layer is a colour mask: drawn in the creature's four colours,
// with its addons.
class TCustomizableOutfitAppearanceInstance : public TOutfitAppearanceInstance
{
public:
    TCustomizableOutfitAppearanceInstance(const TAppearanceType* pType, quint8 Direction,
                                          const TOutfitColors& Colors, qint64 AnimationStartTime,
                                          quint32 StartPhase);

    // Recomputes the still picture on every call, also when nothing changed.
    void setDirections(quint8 Direction, quint8 WalkDirection, bool Mounted, bool Reset) override;
    void updateStillSpriteInfo() override;

    const TOutfitColors& outfitColors() const { return m_Colors; }

private:
    TOutfitColors m_Colors;
};

} // namespace quelm::appearances
