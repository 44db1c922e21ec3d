#pragma once

#include "gamemodel/gameactionlist.h"

#include <cstdint>
#include <vector>

namespace quelm::test
{

// The type of each action in order: what most tests of the action providers compare.
inline std::vector<std::int32_t> typesOf(const quelm::input::TGameActionList& Actions)
{
    std::vector<std::int32_t> types;
    types.reserve(Actions.size());
    for (const auto& pAction : Actions)
    {
        types.push_back(pAction->getType());
    }
    return types;
}

} // namespace quelm::test
