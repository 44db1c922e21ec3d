/*
 * Shows an object type as a creature outfit: one sequence serves as both idle and moving, the
 * still picture is that sequence's current info, and direction changes are ignored.
 */
#include "appearances/objectoutfitappearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"

namespace quelm::appearances
{

TObjectOutfitAppearanceInstance::TObjectOutfitAppearanceInstance(const TAppearanceType* pType,
                                                                 qint64 AnimationStartTime,
                                                                 quint32 StartPhase)
    : TOutfitAppearanceInstance(pType, AnimationStartTime, StartPhase, true)
{
    TObjectOutfitAppearanceInstance::updateStillSpriteInfo();
}

// Empty, so the picture stays the same whatever the direction or mount.
void TObjectOutfitAppearanceInstance::setDirections(quint8, quint8, bool, bool) {}

void TObjectOutfitAppearanceInstance::updateStillSpriteInfo()
{
    m_pStillSpriteInfo = m_pSequence->currentSpriteInfo();
}

} // namespace quelm::appearances
