#pragma once

#include <memory>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// What the map window needs from the owner of the mouse cursor: which screen region the mouse is
// in and which cursor shape a region asks for. Regions: 1 is the map window.
class IMouseCursorRegions
{
public:
    virtual ~IMouseCursorRegions() = default;

    virtual void enterRegion(int Region) = 0;
    virtual void exitRegion(int Region) = 0;
    // The innermost region the mouse is in, 0 when none.
    virtual int currentRegion() const = 0;
    virtual void setCursorShapeForRegion(int Region, int Shape) = 0;
    virtual int cursorShapeForGameAction(const std::shared_ptr<input::IGameAction>& pGameAction) const = 0;
};

} // namespace quelm::gamewindow
