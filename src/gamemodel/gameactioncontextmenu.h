/*
 * Carries no data beyond its fixed type code, so handlers recognise it through getType alone.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

namespace quelm::input
{

class TGameActionContextMenu : public IGameAction
{
public:
    TGameActionContextMenu() {}

    std::int32_t getType() const override { return GameActionContextMenu; }
};

} // namespace quelm::input
