/*
 * Tests that the creature HUD render provider turns the creatures it is given into HUD records
 * that follow the status options and roof covering. The fixture builds shared map storage,
 * creature storage, viewport and client options. It places a player, a monster and an NPC on
 * ground fields and centres the viewport on the player. The provider holds those same shared
 * objects, so changes made later through the fixture are seen by the next records() call.
 * setOptions changes status values between calls, and records() keys the provider's output by
 * creature ID so each test can look up one kind.
 */
#include "worldmap/creaturehudrenderprovider.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "config/statusoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "support/fakeclockservice.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <gtest/gtest.h>

#include <map>

namespace quelm::worldmap
{
namespace
{

namespace generated = assetgenerator;

// The player at (100, 100, 7) under a roof (ground on (101, 101, 6)), a monster and an NPC
// beside it; no light map, so every lightness is 255.
class CreatureHUDRecords : public ::testing::Test
{
protected:
    // Members initialise in declaration order, not initialiser-list order, so m_Provider must stay
    // declared after the five shared pointers it is built from.
    CreatureHUDRecords()
        : m_pFactory(
              std::make_shared<appearances::TAppearanceInstanceFactory>(test::generatedAppearancesManager())),
          m_pStorage(
              std::make_shared<TWorldMapStorage>(nullptr, std::make_shared<test::TFakeClockService>())),
          m_pCreatures(std::make_shared<creatures::TCreatureStorage>()),
          m_pViewport(std::make_shared<TWorldMapViewport>()),
          m_pOptions(std::make_shared<config::TClientOptions>(nullptr, nullptr)),
          m_Provider(m_pStorage, m_pCreatures, m_pViewport, nullptr, nullptr, m_pOptions)
    {
        // The cuboid spans x and y 90 to 119 and floors 0 to 15, which holds every field the tests
        // use, from (98, 100) to (105, 105) on floors 6 to 8.
        m_pStorage->setStoredVolume(
            TWorldMapCuboid(TWorldMapCoordinate(90, 90, 0), TWorldMapExtent(30, 30, 16)));
        ground({101, 101, 6});
        m_pPlayer = creature(1, 0, {100, 100, 7});
        // The storage's player ID and the creature's own flag are both set, and both name creature
        // 1.
        m_pCreatures->setPlayerID(1);
        m_pPlayer->setIsPlayerCreature();
        m_pMonster = creature(2, 1, {102, 100, 7});
        // The monster's health value of 3 comes back unchanged as m_HealthPercent in the first
        // test.
        m_pMonster->setHealthPercent(3);
        m_pNpc = creature(3, 2, {98, 100, 7});
        // The icon 4 is expected back in the NPC's speech icon slot; the guild flag 2 is expected
        // to be dropped to 0.
        m_pNpc->setNpcIcon(4);
        m_pNpc->setGuildFlag(2);
        // The player record's m_Position is compared against this same sub-field position.
        m_pViewport->setCentre(m_pPlayer->getSubfieldPosition());
    }

    void ground(const TWorldMapCoordinate& At)
    {
        m_pStorage->fieldOrCreate(At)->addInstance(
            m_pFactory->createObjectInstance(generated::object::Ground, 0, At, 0));
    }
    // Ground is laid first so every creature stands on a field. The placeholder instance must
    // exist before it is placed in the map storage. Type is 0 for the player, 1 for monsters and 2
    // for the NPC here.
    std::shared_ptr<creatures::TCreature> creature(quint32 ID, quint8 Type, const TWorldMapCoordinate& At)
    {
        ground(At);
        auto pCreature = std::make_shared<creatures::TCreature>();
        pCreature->setID(ID);
        pCreature->setType(Type);
        pCreature->setName(QStringLiteral("Beta %1").arg(ID));
        pCreature->createPlaceholderInstance();
        pCreature->setPosition(At);
        m_pCreatures->addCreature(pCreature);
        m_pStorage->placeCreatureInstance(pCreature->getPlaceholderInstance(), At);
        return pCreature;
    }
    // A repeated ID would overwrite the earlier record and shrink the map, so the size checks in
    // the tests also catch duplicates.
    std::map<quint32, TCreatureHUDRecord> records() const
    {
        std::map<quint32, TCreatureHUDRecord> ByID;
        for (const TCreatureHUDRecord& Record : m_Provider.creatureHUDRecords())
        {
            ByID[Record.m_CreatureID] = Record;
        }
        return ByID;
    }
    void setOptions(const std::function<void(config::TStatusOptions::TValues&)>& Change)
    {
        config::TStatusOptions Options;
        config::TStatusOptions::TValues Values = m_pOptions->statusOptions()->values();
        Change(Values);
        Options.setValues(Values);
        m_pOptions->setStatusOptions(Options);
    }

    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<TWorldMapStorage> m_pStorage;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatures;
    std::shared_ptr<TWorldMapViewport> m_pViewport;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    TCreatureHUDRenderProvider m_Provider;
    std::shared_ptr<creatures::TCreature> m_pPlayer;
    std::shared_ptr<creatures::TCreature> m_pMonster;
    std::shared_ptr<creatures::TCreature> m_pNpc;
};

TEST_F(CreatureHUDRecords, EachKindShowsWhatTheOptionsAllow)
{
    const auto Records = records();
    ASSERT_EQ(Records.size(), 3u);
    const TCreatureHUDRecord& Player = Records.at(1);
    EXPECT_TRUE(Player.m_IsPlayer);
    EXPECT_TRUE(Player.m_ShowHealthBar);
    EXPECT_TRUE(Player.m_ShowManaBar);
    EXPECT_EQ(Player.m_Position, m_pPlayer->getSubfieldPosition());
    const TCreatureHUDRecord& Monster = Records.at(2);
    EXPECT_TRUE(Monster.m_ShowHealthBar);
    EXPECT_EQ(Monster.m_HealthPercent, 3);
    EXPECT_FALSE(Monster.m_ShowManaBar);
    const TCreatureHUDRecord& Npc = Records.at(3);
    EXPECT_FALSE(Npc.m_ShowHealthBar);
    EXPECT_EQ(Npc.m_Icons[TCreatureHUDRecord::NpcSpeechIcon], 4);
    // An NPC shows its speech icon only, whatever its other marks.
    EXPECT_EQ(Npc.m_Icons[TCreatureHUDRecord::GuildFlagIcon], 0);
}

// Without names, health, marks or icons, the monster and NPC produce no record, while the player's
// own HUD still shows until playerHudEnabled is cleared.
TEST_F(CreatureHUDRecords, OnlyThePlayerRemainsWhenNothingIsShownOfOthers)
{
    setOptions(
        [](config::TStatusOptions::TValues& Values)
        {
            Values.creatureShowName = false;
            Values.creatureShowHealth = false;
            Values.creatureShowMarks = false;
            Values.npcShowIcon = false;
        });
    const auto Records = records();
    ASSERT_EQ(Records.size(), 1u);
    EXPECT_EQ(Records.begin()->first, 1u);

    setOptions([](config::TStatusOptions::TValues& Values) { Values.playerHudEnabled = false; });
    EXPECT_TRUE(records().empty());
}

TEST_F(CreatureHUDRecords, CreaturesUnderADrawnRoofAreCovered)
{
    // The roof over the player makes floor 7 the top floor drawn; nothing covers the fields
    // beside the player, but a creature deeper down lies under floor 7's ground.
    const auto Records = records();
    EXPECT_FALSE(Records.at(1).m_Covered);
    EXPECT_FALSE(Records.at(2).m_Covered);
    // This ground lies on floor 7 above the new creature on floor 8, and the record is asked for
    // directly with 7 as the top floor.
    ground({105, 105, 7});
    auto pBelow = creature(4, 1, {104, 104, 8});
    const TCreatureHUDRecord Below = m_Provider.creatureHUDRecord(*pBelow, 7);
    EXPECT_TRUE(Below.m_Covered);
}

} // namespace
} // namespace quelm::worldmap
