/*
 * Builds one frame's image records by walking every tile the tile storage holds and keeping those
 * that intersect the visible area, in the storage's order.
 */
#include "minimap/minimaprenderprovider.h"

#include "minimap/minimaptile.h"
#include "minimap/minimaptilestorage.h"
#include "minimap/minimapvisiblearea.h"

namespace quelm::minimap
{

// QImage is implicitly shared, so the record takes the tile's pixels without copying them until
// one side writes.
TMinimapImageRecord::TMinimapImageRecord(const TMinimapTile& Tile)
    : origin(Tile.origin()), image(Tile.colourImage())
{
}

TMinimapRenderProvider::TMinimapRenderProvider(std::shared_ptr<TMinimapTileStorage> pTileStorage,
                                               std::shared_ptr<TMinimapVisibleArea> pVisibleArea)
    : m_pTileStorage(std::move(pTileStorage)), m_pVisibleArea(std::move(pVisibleArea))
{
}

TMinimapRenderProvider::~TMinimapRenderProvider() = default;

std::vector<TMinimapImageRecord> TMinimapRenderProvider::minimapImage() const
{
    std::vector<TMinimapImageRecord> Records;
    for (const auto& Entry : m_pTileStorage->tiles())
    {
        if (m_pVisibleArea->intersectsTile(*Entry.second))
        {
            Records.emplace_back(*Entry.second);
        }
    }
    return Records;
}

} // namespace quelm::minimap
