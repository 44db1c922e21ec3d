#pragma once

#include "appearances/worldmapappearanceinstance.h"

namespace quelm::appearances
{

// An object: on a map field or in a container slot.
class TObjectAppearanceInstance : public TWorldMapAppearanceInstance
{
public:
    using TWorldMapAppearanceInstance::TWorldMapAppearanceInstance;
};

} // namespace quelm::appearances
