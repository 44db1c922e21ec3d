#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtGui/QImage>

#include <memory>
#include <vector>

namespace quelm::minimap
{

class TMinimapTile;
class TMinimapTileStorage;
class TMinimapVisibleArea;

// A tile's colour image for one frame: it shares the tile's pixels and keeps no link to the
// tile, so it stays usable after the tile changes or is dropped.
struct TMinimapImageRecord
{
    explicit TMinimapImageRecord(const TMinimapTile& Tile);

    worldmap::TWorldMapCoordinate origin;
    QImage image;
};

// The colour images of the tiles in memory that the visible area shows, in tile order (also
// those still loading, with what they know so far).
class TMinimapRenderProvider
{
public:
    TMinimapRenderProvider(std::shared_ptr<TMinimapTileStorage> pTileStorage,
                           std::shared_ptr<TMinimapVisibleArea> pVisibleArea);
    virtual ~TMinimapRenderProvider();

    virtual std::vector<TMinimapImageRecord> minimapImage() const;

private:
    std::shared_ptr<TMinimapTileStorage> m_pTileStorage;
    std::shared_ptr<TMinimapVisibleArea> m_pVisibleArea;
};

} // namespace quelm::minimap
