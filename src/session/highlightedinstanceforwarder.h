#pragma once

#include "creatures/ihighlightedinstanceholder.h"

#include <memory>

namespace quelm::worldmap
{
class TWorldMapRenderProvider;
}

namespace quelm::game
{

// The world-map render provider as the holder of the creature actions' mouse-over highlight. The
// provider compares the highlighted instance by identity only; this keeps the instance alive while
// it is highlighted, so its address cannot be reused by another instance meanwhile.
class THighlightedInstanceForwarder : public creatures::IHighlightedInstanceHolder
{
public:
    explicit THighlightedInstanceForwarder(
        std::shared_ptr<worldmap::TWorldMapRenderProvider> pRenderProvider);

    void setHighlightedInstance(std::shared_ptr<appearances::TAppearanceInstance> pInstance) override;

private:
    std::shared_ptr<worldmap::TWorldMapRenderProvider> m_pRenderProvider;
    std::shared_ptr<appearances::TAppearanceInstance> m_pHighlightedInstance;
};

} // namespace quelm::game
