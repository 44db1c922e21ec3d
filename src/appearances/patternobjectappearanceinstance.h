#pragma once

#include "appearances/objectappearanceinstance.h"

namespace quelm::appearances
{

// A plain object whose pattern follows its map coordinate.
class TPatternObjectAppearanceInstance : public TObjectAppearanceInstance
{
public:
    TPatternObjectAppearanceInstance(const TAppearanceType* pType, const ::shared::TCoordinate& Coordinate,
                                     qint64 AnimationStartTime, quint32 StartPhase);
};

} // namespace quelm::appearances
