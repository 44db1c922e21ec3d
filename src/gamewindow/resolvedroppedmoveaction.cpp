/*
 * Turns a dropped move into the action to run. A single piece, or a move within the same context,
 * stays as it is before any modifier is checked. Shift moves one piece. Otherwise, with
 * DragAllIsDefault true, a plain drop moves the whole stack and Control asks through the split
 * dialog; with it false, the two are swapped.
 */
#include "gamewindow/resolvedroppedmoveaction.h"

#include "gamemodel/gameactioncontextcomparison.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionshowsplitstackdialog.h"

namespace quelm::gamewindow
{

std::shared_ptr<input::IGameAction>
resolveDroppedMoveAction(std::shared_ptr<input::TGameActionMoveObject> pMoveAction,
                         Qt::KeyboardModifiers Modifiers, bool DragAllIsDefault)
{
    if (pMoveAction->getAmount() == 1 || input::contextsEqual(pMoveAction->getSourceLocationContext(),
                                                              pMoveAction->getDestinationLocationContext()))
    {
        return pMoveAction;
    }
    if (Modifiers.testFlag(Qt::ShiftModifier))
    {
        // The action keeps its amount once made: one piece is a new move of the same object.
        auto pOnePiece = std::make_shared<input::TGameActionMoveObject>(
            pMoveAction->getSourceLocationContext(), pMoveAction->getObjectContext(), 1);
        pOnePiece->setDestinationLocationContext(pMoveAction->getDestinationLocationContext());
        return pOnePiece;
    }
    // When Control differs from DragAllIsDefault, the move stays whole; when the two match, the
    // split dialog opens.
    if (Modifiers.testFlag(Qt::ControlModifier) != DragAllIsDefault)
    {
        return pMoveAction;
    }
    return std::make_shared<input::TGameActionShowSplitStackDialog>(std::move(pMoveAction));
}

} // namespace quelm::gamewindow
