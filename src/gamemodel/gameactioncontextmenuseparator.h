/*
 * Holds nothing but a fixed type code; consumers can tell it apart from other actions only by
 * calling getType.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

namespace quelm::input
{

class TGameActionContextMenuSeparator : public IGameAction
{
public:
    TGameActionContextMenuSeparator() {}

    std::int32_t getType() const override { return GameActionContextMenuSeparator; }
};

} // namespace quelm::input
