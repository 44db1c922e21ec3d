#pragma once

#include "gamemodel/gameactionlist.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::input
{

// The first action of the list with the code, or an empty pointer.
std::shared_ptr<IGameAction> findGameActionByType(const TGameActionList& GameActions, std::int32_t Type);

// The offered actions in the order of the codes; codes not offered are skipped, a code named twice
// gives its action twice.
TGameActionList selectGameActionsInOrder(const TGameActionList& OfferedGameActions,
                                         const std::vector<int>& Types);

// Like selectGameActionsInOrder, where code 1 asks for a separator. Separators come only between
// entries: never first, never twice in a row, never last.
TGameActionList buildContextMenuActionList(const TGameActionList& OfferedGameActions,
                                           const std::vector<int>& Types);

} // namespace quelm::input
