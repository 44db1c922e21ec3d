/*
 * Stores the highlighted instance and passes the render provider a raw pointer to it as a
 * world-map instance.
 */
#include "session/highlightedinstanceforwarder.h"

#include "appearances/worldmapappearanceinstance.h"
#include "worldmap/worldmaprenderprovider.h"

#include <utility>

namespace quelm::game
{

THighlightedInstanceForwarder::THighlightedInstanceForwarder(
    std::shared_ptr<worldmap::TWorldMapRenderProvider> pRenderProvider)
    : m_pRenderProvider(std::move(pRenderProvider))
{
}

void THighlightedInstanceForwarder::setHighlightedInstance(
    std::shared_ptr<appearances::TAppearanceInstance> pInstance)
{
    m_pHighlightedInstance = std::move(pInstance);
    // dynamic_cast yields null for an empty pointer or a non-world-map instance, so the provider
    // then receives null.
    m_pRenderProvider->setHighlightedInstance(
        dynamic_cast<const appearances::TWorldMapAppearanceInstance*>(m_pHighlightedInstance.get()));
}

} // namespace quelm::game
