/*
 * Picks actions out of an offered list by type code. It offers a first-match lookup, an ordered
 * selection, and a context menu list that puts separators between entries. Each lookup is a linear
 * search, so the work grows with the number of offered actions times the number of codes.
 */
#include "input/gameactionselection.h"

#include "gamemodel/gameactioncontextmenuseparator.h"
#include "gamemodel/gameactiontype.h"

#include <algorithm>

namespace quelm::input
{

std::shared_ptr<IGameAction> findGameActionByType(const TGameActionList& GameActions, std::int32_t Type)
{
    const auto found =
        std::find_if(GameActions.begin(), GameActions.end(),
                     [Type](const auto& pGameAction) { return pGameAction->getType() == Type; });
    return found == GameActions.end() ? nullptr : *found;
}

TGameActionList selectGameActionsInOrder(const TGameActionList& OfferedGameActions,
                                         const std::vector<int>& Types)
{
    TGameActionList selected;
    for (const int type : Types)
    {
        if (auto pGameAction = findGameActionByType(OfferedGameActions, type))
        {
            selected.push_back(std::move(pGameAction));
        }
    }
    return selected;
}

TGameActionList buildContextMenuActionList(const TGameActionList& OfferedGameActions,
                                           const std::vector<int>& Types)
{
    TGameActionList entries;
    bool lastWasSeparator = false;
    bool somethingAppended = false;
    for (const int type : Types)
    {
        // A rejected separator code falls through to the ordinary lookup. Example: codes [1, A, 1,
        // 1, B, 1] with A and B offered give A, separator, B; the last separator is removed below.
        if (type == GameActionContextMenuSeparator && !lastWasSeparator && somethingAppended)
        {
            entries.push_back(std::make_shared<TGameActionContextMenuSeparator>());
            lastWasSeparator = true;
            continue;
        }
        if (auto pGameAction = findGameActionByType(OfferedGameActions, type))
        {
            entries.push_back(std::move(pGameAction));
            lastWasSeparator = false;
            somethingAppended = true;
        }
    }
    // A separator can still end up last when none of the codes after it were offered.
    while (!entries.empty() && entries.back()->getType() == GameActionContextMenuSeparator)
    {
        entries.pop_back();
    }
    return entries;
}

} // namespace quelm::input
