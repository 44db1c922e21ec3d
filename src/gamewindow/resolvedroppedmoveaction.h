#pragma once

#include <QtCore/Qt>

#include <memory>

namespace quelm::input
{
class IGameAction;
class TGameActionMoveObject;
} // namespace quelm::input

namespace quelm::gamewindow
{

// What a dropped move of game objects becomes: the whole stack, one piece (Shift), or the split
// stack dialog; Control swaps what a plain drop does with the drag-all default.
std::shared_ptr<input::IGameAction>
resolveDroppedMoveAction(std::shared_ptr<input::TGameActionMoveObject> pMoveAction,
                         Qt::KeyboardModifiers Modifiers, bool DragAllIsDefault);

} // namespace quelm::gamewindow
