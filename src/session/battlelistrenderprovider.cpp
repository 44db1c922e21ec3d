#include "session/battlelistrenderprovider.h"

#include "creatures/creaturestorage.h"
#include "worldmap/worldmapviewport.h"

#include <utility>

namespace quelm::creatures
{

TBattleListRenderProvider::TBattleListRenderProvider(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                                                     std::shared_ptr<worldmap::TWorldMapViewport> pViewport)
    : m_pCreatureStorage(std::move(pCreatureStorage)), m_pViewport(std::move(pViewport))
{
}

TBattleListRenderProvider::~TBattleListRenderProvider() = default;

std::shared_ptr<TCreatureStorage> TBattleListRenderProvider::creatureStorage() const
{
    return m_pCreatureStorage;
}

std::shared_ptr<worldmap::TWorldMapViewport> TBattleListRenderProvider::viewport() const
{
    return m_pViewport;
}

} // namespace quelm::creatures
