/*
 * Picks a stackable object's pattern from its count once, at construction. The count maps to a
 * pattern index from 0 to 7, and with rows of four patterns the index becomes x = index % 4, y =
 * index / 4. An object with a single 1x1x1 pattern always uses pattern 0.
 */
#include "appearances/cumulativeobjectappearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"

namespace quelm::appearances
{

TCumulativeObjectAppearanceInstance::TCumulativeObjectAppearanceInstance(const TAppearanceType* pType,
                                                                         quint8 Count,
                                                                         qint64 AnimationStartTime,
                                                                         quint32 StartPhase)
    : TObjectAppearanceInstance(pType, AnimationStartTime, StartPhase, TPatternChosenLater()), m_Count(Count)
{
    const auto& Data = *spriteSequence()->spritesInfo();
    const bool SinglePattern =
        Data.patternWidth() == 1 && Data.patternHeight() == 1 && Data.patternDepth() == 1;
    const quint32 Index = SinglePattern ? 0 : patternIndexOfCount(Count);
    // For example, count 30 gives index 6, so x 2 and y 1; count 3 gives index 2, so x 2 and y 0.
    updateSpriteInfos(Index % 4, Index / 4, 0);
}

quint32 TCumulativeObjectAppearanceInstance::patternIndexOfCount(quint8 Count)
{
    if (Count <= 1)
    {
        return 0;
    }
    if (Count <= 4)
    {
        return Count - 1u;
    }
    if (Count <= 9)
    {
        return 4;
    }
    if (Count <= 24)
    {
        return 5;
    }
    if (Count <= 49)
    {
        return 6;
    }
    return 7;
}

} // namespace quelm::appearances
