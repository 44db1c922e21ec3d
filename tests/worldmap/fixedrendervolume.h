#pragma once

#include "gamemodel/worldmapcuboid.h"
#include "renderer/rendervolumeprovider.h"

namespace quelm::test
{

// A render volume and visible area fixed by the test instead of following a viewport.
class TFixedRenderVolume : public renderer::TRenderVolumeProvider
{
public:
    TFixedRenderVolume(const worldmap::TWorldMapCuboid& Volume, const worldmap::TWorldMapCuboid& Visible)
        : renderer::TRenderVolumeProvider(nullptr, nullptr), m_Volume(Volume), m_Visible(Visible)
    {
    }
    worldmap::TWorldMapCuboid volume() const override { return m_Volume; }
    worldmap::TWorldMapCuboid viewportVisibleVolume() const override { return m_Visible; }

    worldmap::TWorldMapCuboid m_Volume;
    worldmap::TWorldMapCuboid m_Visible;
};

} // namespace quelm::test
