/*
 * Chooses a wall object's pattern column from its hang side, clamped to the columns its sprite
 * data has, at construction and on each change of hang side.
 */
#include "appearances/hangableobjectappearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"

#include <algorithm>

namespace quelm::appearances
{

THangableObjectAppearanceInstance::THangableObjectAppearanceInstance(const TAppearanceType* pType,
                                                                     qint64 AnimationStartTime,
                                                                     quint32 StartPhase)
    : TObjectAppearanceInstance(pType, AnimationStartTime, StartPhase, TPatternChosenLater())
{
    updatePattern();
}

void THangableObjectAppearanceInstance::setHangSide(quint8 HangSide)
{
    m_HangSide = HangSide;
    updatePattern();
}

void THangableObjectAppearanceInstance::updatePattern()
{
    const quint32 Width = spriteSequence()->spritesInfo()->patternWidth();
    // Hang side 2 with pattern width 2 gives column 1; width 0 yields column 0 instead of letting
    // Width - 1 wrap around.
    updateSpriteInfos(Width == 0 ? 0 : std::min<quint32>(m_HangSide, Width - 1), 0, 0);
}

} // namespace quelm::appearances
