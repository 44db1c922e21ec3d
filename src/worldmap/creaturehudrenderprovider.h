/*
 * Declares a QObject that turns the creatures in view into heads-up display records, either one
 * creature at a time through creatureHUDRecord or for the whole view through creatureHUDRecords.
 * It shares ownership of the world-map and creature storages, the viewport, the render provider,
 * the player data and the client options. Its display choices are kept as plain flags, which
 * copyStatusOptions refreshes from the options. Both record methods are virtual and const, so they
 * read the flags and collaborators without changing them.
 */
#pragma once

#include "worldmap/creaturehudrecord.h"

#include <QObject>

#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::creatures
{
class TCreature;
class TCreatureStorage;
} // namespace quelm::creatures

namespace quelm::game
{
class TPlayerData;
}

namespace quelm::worldmap
{

class TWorldMapRenderProvider;
class TWorldMapStorage;
class TWorldMapViewport;

// Decides once per refresh which creatures of the view get a heads-up display and what each
// shows, from a copy of the status options taken whenever they change.
class TCreatureHUDRenderProvider : public QObject
{
    Q_OBJECT

public:
    TCreatureHUDRenderProvider(std::shared_ptr<TWorldMapStorage> pWorldMapStorage,
                               std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
                               std::shared_ptr<TWorldMapViewport> pViewport,
                               std::shared_ptr<TWorldMapRenderProvider> pRenderProvider,
                               std::shared_ptr<game::TPlayerData> pPlayerData,
                               std::shared_ptr<config::TClientOptions> pClientOptions);
    ~TCreatureHUDRenderProvider() override;

    virtual std::vector<TCreatureHUDRecord> creatureHUDRecords() const;
    virtual TCreatureHUDRecord creatureHUDRecord(const creatures::TCreature& Creature,
                                                 qint32 TopVisibleFloor) const;

private:
    void copyStatusOptions();

    std::shared_ptr<TWorldMapStorage> m_pWorldMapStorage;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<TWorldMapViewport> m_pViewport;
    std::shared_ptr<TWorldMapRenderProvider> m_pRenderProvider;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    // Player flags and creature flags are kept apart, so players and other creatures can be shown
    // differently; m_PlayerHudAsArc alone starts false, and m_NpcShowIcon has no player
    // counterpart.
    bool m_PlayerHudEnabled = true;
    bool m_PlayerShowName = true;
    bool m_PlayerHudAsArc = false;
    bool m_PlayerShowHealth = true;
    bool m_PlayerShowMana = true;
    bool m_PlayerShowMarks = true;
    bool m_CreatureHudEnabled = true;
    bool m_CreatureShowName = true;
    bool m_CreatureShowHealth = true;
    bool m_CreatureShowMarks = true;
    bool m_NpcShowIcon = true;
};

} // namespace quelm::worldmap
