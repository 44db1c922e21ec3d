#pragma once

#include <memory>

namespace quelm::appearances
{
class TAppearanceInstance;
}

namespace quelm::creatures
{

// What the creature actions need of the world-map render provider (later in the build order):
// the instance drawn with the mouse-over highlight.
class IHighlightedInstanceHolder
{
public:
    virtual ~IHighlightedInstanceHolder() = default;

    // An empty pointer highlights nothing.
    virtual void setHighlightedInstance(std::shared_ptr<appearances::TAppearanceInstance> pInstance) = 0;
};

} // namespace quelm::creatures
