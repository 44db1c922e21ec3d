#pragma once

#include "gamemodel/igameaction.h"

#include <memory>
#include <vector>

namespace quelm::input
{

// The actions that providers offer for a clicked thing, in the order they were appended.
using TGameActionList = std::vector<std::shared_ptr<IGameAction>>;

} // namespace quelm::input
