#pragma once

#include "appearances/appearanceinstance.h"
#include "appearances/spritedrawcommand.h"

#include <vector>

namespace quelm::appearances
{

// What can stand on a map field and draw itself there.
class TWorldMapAppearanceInstance : public TAppearanceInstance
{
public:
    using TAppearanceInstance::TAppearanceInstance;

    // Appends one command of the current sprite info at the coordinate.
    virtual void appendDrawCommands(const ::shared::TCoordinate& Coordinate,
                                    std::vector<worldmap::TSpriteDrawCommand>& Commands) const;
};

} // namespace quelm::appearances
