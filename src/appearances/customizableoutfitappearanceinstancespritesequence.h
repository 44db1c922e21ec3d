#pragma once

#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/outfitcolors.h"

namespace quelm::appearances
{

// A sequence that colours every phase with the creature's outfit colours and adds its addons.
class TCustomizableOutfitAppearanceInstanceSpriteSequence : public TAppearanceInstanceSpriteSequence
{
public:
    using TAppearanceInstanceSpriteSequence::TAppearanceInstanceSpriteSequence;

    void updateSpriteInfos(quint32 X, quint32 Y, quint32 Z, qint64 Time) override;
    virtual void setOutfitColors(const TOutfitColors& Colors);

    const TOutfitColors& outfitColors() const { return m_Colors; }

private:
    TOutfitColors m_Colors;
};

} // namespace quelm::appearances
