/*
 * Builds battle-list rows for the creatures in the viewport's visible volume, with distances
 * measured from the player. It keeps the ids seen on the previous build: when that set is empty,
 * all visible ids are adopted without change, and on later builds each newly seen creature has its
 * serial renewed, giving it a fresh age. Ids no longer visible leave the set at the end of each
 * build.
 */
#include "session/battlelistrenderprovider.h"

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "worldmap/worldmapviewport.h"

#include <algorithm>
#include <cstdlib>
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

TBattleListEntries TBattleListRenderProvider::buildEntries()
{
    TBattleListEntries Entries;
    const std::shared_ptr<TCreature> pPlayer = m_pCreatureStorage->getPlayerCreature();
    if (!pPlayer)
    {
        // Without a player there is nothing to measure from, so no rows are built and the known
        // set is left unchanged.
        return Entries;
    }
    const TCreatureStorage::TCreatureMap Visible =
        m_pCreatureStorage->getCreaturesInCuboid(m_pViewport->visibleVolume());
    // The creatures in view when the list starts keep the stamps they were made with.
    if (m_KnownCreatureIds.empty())
    {
        // The set is also empty after a build that saw nothing, so creatures appearing then keep
        // their stamps too.
        for (const auto& Creature : Visible)
        {
            m_KnownCreatureIds.insert(Creature.first);
        }
    }
    const quint32 HighlightedId = m_pCreatureStorage->getHighlightedCreatureID();
    const worldmap::TWorldMapCoordinate PlayerPosition = pPlayer->getPosition();
    Entries.reserve(Visible.size());
    for (const auto& [Id, pCreature] : Visible)
    {
        // insert reports true only for an id absent last build, which is when the serial is
        // renewed.
        if (m_KnownCreatureIds.insert(Id).second)
        {
            pCreature->renewSerial();
        }
        const worldmap::TWorldMapCoordinate Position = pCreature->getPosition();
        TBattleListEntry Entry;
        Entry.creatureId = Id;
        Entry.age = pCreature->getSerial();
        Entry.name = pCreature->getDisplayName();
        Entry.pIcon = pCreature->getStillSpriteInfo();
        // The larger axis difference, floor ignored: dx 3 and dy -5 give 5.
        Entry.distance = static_cast<std::uint32_t>(
            std::max(std::abs(Position.x - PlayerPosition.x), std::abs(Position.y - PlayerPosition.y)));
        Entry.health = pCreature->getHealthFraction();
        Entry.highlighted = Id == HighlightedId;
        Entry.markColours = pCreature->getMarkColours();
        const quint8 Type = pCreature->getType();
        // Type 3 gives flag 1, type 4 flag 2, any other 0.
        Entry.summonFlag = Type == 3 ? 1 : (Type == 4 ? 2 : 0);
        Entry.guildFlag = pCreature->getGuildFlag();
        Entry.partyFlag = pCreature->getPartyFlag();
        Entry.playerKillerMark = pCreature->getSkull();
        Entries.push_back(std::move(Entry));
    }
    // Pruning after the loop keeps only ids visible now, so a creature that leaves and returns
    // counts as new.
    for (auto Known = m_KnownCreatureIds.begin(); Known != m_KnownCreatureIds.end();)
    {
        Known = Visible.count(*Known) == 0 ? m_KnownCreatureIds.erase(Known) : std::next(Known);
    }
    return Entries;
}

} // namespace quelm::creatures
