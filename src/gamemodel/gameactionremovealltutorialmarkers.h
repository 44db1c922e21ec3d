/*
 * Holds only a fixed type code, so it applies to every tutorial marker at once.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionRemoveAllTutorialMarkers : public TGameActionSimple
{
public:
    TGameActionRemoveAllTutorialMarkers() : TGameActionSimple(GameActionRemoveAllTutorialMarkers) {}
};

} // namespace quelm::input
