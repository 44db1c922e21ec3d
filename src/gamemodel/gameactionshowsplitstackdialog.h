#pragma once

#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <memory>
#include <utility>

namespace quelm::input
{

// Ask the player how many pieces of a stack the carried move action is to move.
class TGameActionShowSplitStackDialog : public TGameActionSimple
{
public:
    explicit TGameActionShowSplitStackDialog(std::shared_ptr<TGameActionMoveObject> pMoveObjectGameAction)
        : TGameActionSimple(GameActionShowSplitStackDialog),
          m_pMoveObjectGameAction(std::move(pMoveObjectGameAction))
    {
    }

    const std::shared_ptr<TGameActionMoveObject>& getMoveObjectGameAction() const
    {
        return m_pMoveObjectGameAction;
    }

private:
    std::shared_ptr<TGameActionMoveObject> m_pMoveObjectGameAction;
};

} // namespace quelm::input
