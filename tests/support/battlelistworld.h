/*
 * Gives battle-list tests a small world: a creature storage, a viewport and a render provider that
 * shares both. The constructor adds the player "Hero" with ID 1 at (100, 100), tells the storage
 * that ID is the player, flags the creature as the player and centres the viewport on it. Tests
 * call add to put more creatures on floor 7 by their map position.
 */
#pragma once

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "session/battlelistrenderprovider.h"
#include "worldmap/worldmapviewport.h"

#include <memory>

namespace quelm::test
{

// The player at (100, 100, 7) with the view around them, and creatures placed on the map by hand.
struct TBattleListWorld
{
    // Values passed as the Type byte of add.
    enum ECreatureType : quint8
    {
        Player = 0,
        Monster = 1,
        Npc = 2,
        OwnSummon = 3,
        OtherSummon = 4
    };

    TBattleListWorld()
    {
        pPlayer = add(1, Player, 100, 100, QStringLiteral("Hero"));
        pCreatures->setPlayerID(1);
        pPlayer->setIsPlayerCreature();
        pViewport->setCentreField(pPlayer->getPosition());
    }

    std::shared_ptr<creatures::TCreature> add(quint32 Id, quint8 Type, qint32 X, qint32 Y,
                                              const QString& Name, quint8 HealthPercent = 100)
    {
        // Each creature is flagged on the map and stored before it is returned, so the provider
        // finds it through the shared storage.
        auto pCreature = std::make_shared<creatures::TCreature>();
        pCreature->setID(Id);
        pCreature->setType(Type);
        pCreature->setName(Name);
        pCreature->setHealthPercent(HealthPercent);
        pCreature->setPosition(worldmap::TWorldMapCoordinate(X, Y, 7));
        pCreature->setOnMap();
        pCreatures->addCreature(pCreature);
        return pCreature;
    }

    // Members are initialised in declaration order, so the storage and viewport exist before the
    // provider is built with them.
    std::shared_ptr<creatures::TCreatureStorage> pCreatures = std::make_shared<creatures::TCreatureStorage>();
    std::shared_ptr<worldmap::TWorldMapViewport> pViewport = std::make_shared<worldmap::TWorldMapViewport>();
    std::shared_ptr<creatures::TBattleListRenderProvider> pRenderProvider =
        std::make_shared<creatures::TBattleListRenderProvider>(pCreatures, pViewport);
    std::shared_ptr<creatures::TCreature> pPlayer;
};

} // namespace quelm::test
