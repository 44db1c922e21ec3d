#pragma once

#include <QtCore/Qt>

#include <memory>

namespace quelm::input
{
class TGameActionMoveObject;
}

namespace quelm::gamewindow
{

// What the map window needs from the owner of the drag gesture: it starts a drag with the move of
// the object under the mouse and, at a drop, hands that move back with the modifiers held then.
class IMoveObjectDragAndDrop
{
public:
    virtual ~IMoveObjectDragAndDrop() = default;

    virtual void startDrag(std::shared_ptr<input::TGameActionMoveObject> pMoveAction) = 0;
    // The dragged move, or null; leaves none behind.
    virtual std::shared_ptr<input::TGameActionMoveObject> takePendingAction() = 0;
    // The modifiers held at the last confirmed drop.
    virtual Qt::KeyboardModifiers keyboardModifiers() const = 0;
};

} // namespace quelm::gamewindow
