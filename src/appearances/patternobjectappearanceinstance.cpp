/*
 * Builds a plain object instance whose pattern cell comes from its map coordinate instead of from
 * the caller. The base is built with the pattern left open, then the sprite infos are chosen once,
 * from the coordinate wrapped into the pattern's width, height and depth.
 */
#include "appearances/patternobjectappearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"

namespace quelm::appearances
{

TPatternObjectAppearanceInstance::TPatternObjectAppearanceInstance(const TAppearanceType* pType,
                                                                   const ::shared::TCoordinate& Coordinate,
                                                                   qint64 AnimationStartTime,
                                                                   quint32 StartPhase)
    : TObjectAppearanceInstance(pType, AnimationStartTime, StartPhase, TPatternChosenLater())
{
    // The sprite data comes from the sequence the base constructor set up, so this step can only
    // run after it.
    const auto& Data = *spriteSequence()->spritesInfo();
    updateSpriteInfos(patternModulo(Coordinate.x, Data.patternWidth()),
                      patternModulo(Coordinate.y, Data.patternHeight()),
                      patternModulo(Coordinate.z, Data.patternDepth()));
}

} // namespace quelm::appearances
