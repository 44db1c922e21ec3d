/*
 * Maps a liquid number to a colour index and splits that index into a pattern column (low two
 * bits) and row (next six bits), each reduced by patternModulo against the type's pattern width or
 * height.
 */
#include "appearances/liquidobjectappearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"

namespace quelm::appearances
{

TLiquidObjectAppearanceInstance::TLiquidObjectAppearanceInstance(const TAppearanceType* pType, quint8 Liquid,
                                                                 qint64 AnimationStartTime,
                                                                 quint32 StartPhase)
    : TObjectAppearanceInstance(pType, AnimationStartTime, StartPhase, TPatternChosenLater()),
      m_Liquid(Liquid)
{
    const auto& Data = *spriteSequence()->spritesInfo();
    const quint32 Color = colorIndexOfLiquid(Liquid);
    // Example: liquid 2 gives index 7, so column 7 & 3 = 3 and row 7 >> 2 = 1 before
    // patternModulo.
    updateSpriteInfos(patternModulo(Color & 3u, Data.patternWidth()),
                      patternModulo((Color >> 2) & 63u, Data.patternHeight()), 0);
}

quint32 TLiquidObjectAppearanceInstance::colorIndexOfLiquid(quint8 Liquid)
{
    switch (Liquid)
    {
    case 0:
        return 0;
    case 2:
    case 10:
        return 7;
    case 3:
    case 4:
    case 7:
    case 13:
    case 16:
    case 17:
        return 3;
    case 5:
    case 11:
        return 2;
    case 6:
        return 4;
    case 8:
    case 12:
    case 14:
        return 5;
    case 9:
    case 15:
        return 6;
    default:
        // 1 and everything from 18 up
        return 1;
    }
}

} // namespace quelm::appearances
