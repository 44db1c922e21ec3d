#pragma once

#include "appearances/worldmapappearanceinstance.h"

namespace quelm::appearances
{

// An object: on a map field or in a container slot.
class TObjectAppearanceInstance : public TWorldMapAppearanceInstance
{
public:
    using TWorldMapAppearanceInstance::TWorldMapAppearanceInstance;

    // An object of this class or of one of the plain object classes (pattern, cumulative, liquid,
    // hangable): it draws its sequence's current sprite info and changes its picture only when its
    // pattern is set again or its animation moves on. Exact classes, so that a class that draws
    // or animates differently never counts.
    static bool isPlainObject(const TAppearanceInstance& Instance);
};

} // namespace quelm::appearances
