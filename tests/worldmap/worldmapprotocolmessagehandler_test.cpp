/*
 * Drives the world map protocol message handler through TMapSession. A test world is built, turned
 * into server messages and sent or delivered, and then the stored fields are compared with the
 * world. The messages cover full maps, row and column steps, floor changes, single-field changes,
 * creature records and ambient light. A map area is a list of fields in which a skip count stands
 * for that many empty fields after the one holding it. The handler checks that the processed
 * fields match the size of the area and reports a connection error when they do not. Creature
 * records go to the session's creature store, and a recording minimap sees which floors and fields
 * the handler writes.
 */
#include "mapsession.h"

#include "appearances/objectappearanceinstance.h"
#include "creatures/creature.h"

#include "assetgenerator/generatedassets.h"
#include "gamemodel/worldmapvolumes.h"
#include "protocol/servermessages.h"
#include "support/servermessagescenarios.h"
#include "worldmap/worldmapfield.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using namespace quelm;
using test::TMapSession;
using test::TWireCoordinate;
using worldmap::TWorldMapCoordinate;
using worldmap::TWorldMapCuboid;
using worldmap::TWorldMapExtent;
namespace pb = protobuf::protocol;
namespace object = assetgenerator::object;

// The player's position, in the wire coordinates the message builders take.
const TWireCoordinate Player{100, 100, 7};

// Sets the envelope's type and returns its TMessage extension for the caller to fill; the type and
// the extension must name the same message.
template <typename TMessage> TMessage* typed(pb::GameserverMessage& Envelope, pb::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}

// Copies a map coordinate into a protobuf coordinate, casting each axis to unsigned.
void setCoordinate(pb::Coordinate* pTarget, const TWorldMapCoordinate& Coordinate)
{
    pTarget->set_x(quint32(Coordinate.x));
    pTarget->set_y(quint32(Coordinate.y));
    pTarget->set_z(quint32(Coordinate.z));
}

// A full map whose area lists the given skip counts, one field each, with a ground on the first.
pb::GameserverMessage fullMapWithSkips(const TWorldMapCoordinate& Position, const std::vector<quint32>& Skips)
{
    pb::GameserverMessage Envelope;
    auto* pMessage = typed<pb::GameserverMessageFullMap>(Envelope, pb::GAMESERVER_MESSAGE_TYPE_FULL_MAP);
    setCoordinate(pMessage->mutable_position(), Position);
    for (const quint32 Skip : Skips)
    {
        pb::MapField* pField = pMessage->mutable_area()->add_fields();
        // A skip of 0 is left unset, so that field carries no skip count at all.
        if (Skip != 0)
        {
            pField->set_skip_count(Skip);
        }
    }
    if (!Skips.empty())
    {
        // Only the first field gets the ground; the others hold nothing but their skips.
        pMessage->mutable_area()->mutable_fields(0)->add_appearance_instances()->set_id(object::Ground);
    }
    return Envelope;
}

class WorldmapProtocolMessageHandler : public ::testing::Test
{
protected:
    // Ground on floor 7 around the player, a few things on top, a roof on floor 6 and a tower
    // top on floor 4; caves on floors 8 to 10 below.
    void buildWorld()
    {
        m_Session.fillGround({85, 88, 7}, 32, 26, object::Ground);
        m_Session.addObject({100, 101, 7}, object::Table);
        m_Session.addCumulativeObject({101, 101, 7}, object::Coins, 37);
        m_Session.addObject({101, 101, 7}, object::Chest);
        m_Session.fillGround({96, 96, 6}, 3, 3, object::Ground);
        m_Session.addObject({97, 97, 6}, object::HookWall);
        m_Session.addObject({104, 104, 4}, object::Ground);
        // Floor 4 lies 3 fields up-left of floor 7 on the screen: x 95..112 are in view, 94 is not.
        m_Session.m_World.addObject({94, 104, 4}, object::Ground);
        // Floor 0 lies 7 fields up-left on the screen; the view of (100, 100, 7) holds x 99..116 there.
        m_Session.addObject({99, 101, 0}, object::Ground);
        m_Session.addObject({116, 114, 0}, object::Ground);
        for (int Floor = 8; Floor <= 10; ++Floor)
        {
            m_Session.fillGround({88, 90, Floor}, 24, 20, object::Ground);
        }
        m_Session.addObject({95, 95, 9}, object::Pool);
    }

    // Reads the handler's player position, which the map messages move.
    TWorldMapCoordinate position() const { return m_Session.m_pHandler->playerPosition(); }

    // The world with a monster at (102, 99, 7), as a full map brings it; the monster's creature.
    std::shared_ptr<creatures::TCreature> enterWithAMonster()
    {
        buildWorld();
        test::TTestCreature Monster;
        Monster.id = MonsterId;
        Monster.type = 1;
        Monster.position = {102, 99, 7};
        m_Session.addCreature(Monster);
        // The full map places the monster, so its creature can be looked up afterwards.
        m_Session.send(test::makeFullMap(m_Session.m_World, Player));
        return m_Session.m_pCreatures->getCreature(MonsterId);
    }

    static constexpr quint32 MonsterId = 0x40000001;

    // The session links the world, handler, storage, creature store, viewport and error list that
    // the tests read.
    TMapSession m_Session;
};

TEST_F(WorldmapProtocolMessageHandler, FullMapFillsTheVisibleVolume)
{
    buildWorld();
    test::TTestCreature Monster;
    Monster.id = 0x40000001;
    Monster.type = 1;
    Monster.position = {102, 99, 7};
    m_Session.addCreature(Monster);

    // Before any map message, the handler holds its starting position (10, 8, 7).
    EXPECT_EQ(position(), TWorldMapCoordinate(10, 8, 7));
    m_Session.send(test::makeFullMap(m_Session.m_World, Player));
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty())
        << m_Session.m_ConnectionErrors.join("\n").toStdString();
    EXPECT_EQ(position(), TWorldMapCoordinate(100, 100, 7));
    // 18 x 14 on floor 7, 9 on floor 6, the tower top on floor 4 and the two corners of floor 0.
    EXPECT_EQ(m_Session.expectStorageMatchesWorld(position()), 18 * 14 + 9 + 1 + 2);
    // (94, 104, 4) exists in the world but is out of view, so the full map leaves no field there.
    EXPECT_FALSE(m_Session.m_pStorage->hasField(TWorldMapCoordinate(94, 104, 4)));

    // The viewport is centred on the player; the creature stands on its field.
    EXPECT_EQ(m_Session.m_pViewport->centreField(), TWorldMapCoordinate(100, 100, 7));
    const auto pMonster = m_Session.m_pCreatures->getCreature(Monster.id);
    ASSERT_NE(pMonster, nullptr);
    EXPECT_TRUE(pMonster->isOnMap());
    EXPECT_EQ(pMonster->getPosition(), TWorldMapCoordinate(102, 99, 7));
}

TEST_F(WorldmapProtocolMessageHandler, StepsBringInRowsAndColumns)
{
    buildWorld();
    m_Session.send(test::makeFullMap(m_Session.m_World, Player));
    // Each step builds the message for the new row or column from the world at the new position;
    // after each step, the stored fields must still match the world.
    const struct
    {
        const char* m_Name;
        TWireCoordinate m_NewPosition;
        pb::GameserverMessage (*m_Make)(const test::TTestWorldMap&, const TWireCoordinate&);
    } Steps[] = {{"east", {101, 100, 7}, &test::makeRightColumn},
                 {"south", {101, 101, 7}, &test::makeBottomRow},
                 {"west", {100, 101, 7}, &test::makeLeftColumn},
                 {"north", {100, 100, 7}, &test::makeTopRow},
                 {"north again", {100, 99, 7}, &test::makeTopRow}};
    for (const auto& Step : Steps)
    {
        SCOPED_TRACE(Step.m_Name);
        m_Session.send(Step.m_Make(m_Session.m_World, Step.m_NewPosition));
        EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty())
            << m_Session.m_ConnectionErrors.join("\n").toStdString();
        ASSERT_EQ(position(), TWorldMapCoordinate(Step.m_NewPosition.x, Step.m_NewPosition.y, 7));
        m_Session.expectStorageMatchesWorld(position());
    }
}

TEST_F(WorldmapProtocolMessageHandler, FloorChangesKeepTheFloorsBothViewsShare)
{
    buildWorld();
    m_Session.send(test::makeFullMap(m_Session.m_World, Player));
    const auto pRoof = m_Session.m_pStorage->field(TWorldMapCoordinate(97, 97, 6));
    const auto pCorner = m_Session.m_pStorage->field(TWorldMapCoordinate(99, 101, 0));
    ASSERT_NE(pRoof, nullptr);
    ASSERT_NE(pCorner, nullptr);

    // Down a hole: floors 6 to 10 are stored, 0 to 5 dropped, 6 and 7 kept as they were.
    m_Session.send(test::makeBottomFloor(m_Session.m_World, {99, 99, 8}));
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty())
        << m_Session.m_ConnectionErrors.join("\n").toStdString();
    EXPECT_EQ(position(), TWorldMapCoordinate(99, 99, 8));
    // Worked: five floors, 6 to 10, around floor 8, and an 18 x 14 rectangle starting at (93, 95)
    // for the player at (99, 99).
    EXPECT_EQ(m_Session.m_pStorage->storedVolume(),
              TWorldMapCuboid(TWorldMapCoordinate(93, 95, 6), TWorldMapExtent(18, 14, 5)));
    m_Session.expectStorageMatchesWorld(position());
    // The roof field survives as the same object, not a rebuilt one.
    EXPECT_EQ(m_Session.m_pStorage->field(TWorldMapCoordinate(97, 97, 6)), pRoof);
    EXPECT_FALSE(m_Session.m_pStorage->hasField(TWorldMapCoordinate(99, 101, 0)));
    // The cave field on floor 9 holds both entries the world gave it, in order.
    EXPECT_EQ(m_Session.storedStack(TWorldMapCoordinate(95, 95, 9)), QStringList({"o100", "o103"}));

    // Deeper: only floor 11 comes into view (empty in this world).
    m_Session.send(test::makeBottomFloor(m_Session.m_World, {98, 98, 9}));
    m_Session.expectStorageMatchesWorld(position());
    m_Session.send(test::makeTopFloor(m_Session.m_World, {99, 99, 8}));
    m_Session.expectStorageMatchesWorld(position());

    // Back up the stairs: floors 8 to 10 go, 0 to 5 are read again.
    m_Session.send(test::makeTopFloor(m_Session.m_World, {100, 100, 7}));
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty())
        << m_Session.m_ConnectionErrors.join("\n").toStdString();
    EXPECT_EQ(position(), TWorldMapCoordinate(100, 100, 7));
    m_Session.expectStorageMatchesWorld(position());
    // The caves are dropped again after going back up.
    EXPECT_FALSE(m_Session.m_pStorage->hasField(TWorldMapCoordinate(95, 95, 9)));
}

TEST_F(WorldmapProtocolMessageHandler, ASingleFieldCanCoverTheWholeMap)
{
    // The stored volume is the visible cuboid of (100, 100, 7), which the area below must fill.
    m_Session.m_pStorage->setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
    const auto pKept = m_Session.m_pStorage->fieldOrCreate(TWorldMapCoordinate(95, 96, 7));
    pKept->setInstances(
        {TMapSession::factory()->createObjectInstance(object::Table, 0, TWorldMapCoordinate(95, 96, 7), 0)});

    // One field plus a skip of 2015 covers 2016 fields, the 18 x 14 x 8 of the area, so no error
    // is raised.
    m_Session.deliver(fullMapWithSkips(TWorldMapCoordinate(100, 100, 7), {2015}));
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty());
    // Only the first field, deepest floor first, is written.
    EXPECT_EQ(m_Session.storedStack(TWorldMapCoordinate(92, 94, 7)), QStringList({"o100"}));
    // Skipped fields are not touched: the table already stored at (95, 96, 7) stays.
    EXPECT_EQ(m_Session.storedStack(TWorldMapCoordinate(95, 96, 7)), QStringList({"o108"}));
    // Only the written ground field and the kept table field exist.
    EXPECT_EQ(m_Session.m_pStorage->fieldsInCuboid(m_Session.m_pStorage->storedVolume()).size(), 2u);
}

// One row of the count table: the skip list and the text the connection error must end with.
struct TCountCase
{
    const char* m_Name;
    std::vector<quint32> m_Skips;
    const char* m_Error;
};

class MapAreaCount : public WorldmapProtocolMessageHandler, public ::testing::WithParamInterface<TCountCase>
{
};

TEST_P(MapAreaCount, RejectsAreasThatDoNotFillTheirVolume)
{
    m_Session.deliver(fullMapWithSkips(TWorldMapCoordinate(100, 100, 7), GetParam().m_Skips));
    ASSERT_EQ(m_Session.m_ConnectionErrors.size(), 1);
    // Only the end of the error text is compared, so any prefix passes.
    EXPECT_TRUE(m_Session.m_ConnectionErrors[0].endsWith(QString::fromLatin1(GetParam().m_Error)))
        << m_Session.m_ConnectionErrors[0].toStdString();
    // The fields the message held are applied before the check fails.
    EXPECT_EQ(m_Session.storedStack(TWorldMapCoordinate(92, 94, 7)), QStringList({"o100"}));
}

// Worked counts: {2014} processes 1 + 2014 = 2015. {2015, 0} processes 1 + 2015 + 1 = 2017, since
// the second field counts itself even without a skip. With a skip of 4000000000, the sum
// 4000002017 is reported exactly.
INSTANTIATE_TEST_SUITE_P(
    Counts, MapAreaCount,
    ::testing::Values(
        TCountCase{
            "OneShort",
            {2014},
            "Number of processed fields (2015) doesn't fit the number of fields in the area to read (2016)"},
        TCountCase{
            "OneOver",
            {2015, 0},
            "Number of processed fields (2017) doesn't fit the number of fields in the area to read (2016)"},
        TCountCase{
            "FarOver",
            {2015, 4000000000u},
            "Number of processed fields (4000002017) doesn't fit the number of fields in the area to read "
            "(2016)"}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

TEST_F(WorldmapProtocolMessageHandler, GoingUpAboveTheSurfaceReadsNoField)
{
    // A full map on floor 4, with one field skipping 2015, fills its area.
    m_Session.deliver(fullMapWithSkips(TWorldMapCoordinate(100, 100, 4), {2015}));
    pb::GameserverMessage Empty;
    typed<pb::GameserverMessageTopFloor>(Empty, pb::GAMESERVER_MESSAGE_TYPE_TOP_FLOOR);
    // A top floor message with no fields moves the player from (100, 100, 4) to (101, 101, 3)
    // without error; its area holds 0 fields, as the error below shows.
    m_Session.deliver(Empty);
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty());
    EXPECT_EQ(position(), TWorldMapCoordinate(101, 101, 3));

    pb::GameserverMessage OneField;
    typed<pb::GameserverMessageTopFloor>(OneField, pb::GAMESERVER_MESSAGE_TYPE_TOP_FLOOR)
        ->mutable_area()
        ->add_fields()
        ->add_appearance_instances()
        ->set_id(object::Ground);
    // Sending one field where the area holds none gives an error naming 1 against 0.
    m_Session.deliver(OneField);
    ASSERT_EQ(m_Session.m_ConnectionErrors.size(), 1);
    EXPECT_TRUE(m_Session.m_ConnectionErrors[0].endsWith(
        "Number of processed fields (1) doesn't fit the number of fields in the area to read (0)"));
}

TEST_F(WorldmapProtocolMessageHandler, FieldMessagesChangeSingleStacks)
{
    buildWorld();
    m_Session.send(test::makeFullMap(m_Session.m_World, Player));
    const TWorldMapCoordinate Table(100, 101, 7);
    // Before any change, the table field holds the two entries the world gives it.
    ASSERT_EQ(m_Session.storedStack(Table), QStringList({"o100", "o108"}));

    const auto create = [this](const TWorldMapCoordinate& Coordinate, quint32 StackPosition, quint16 ID)
    {
        pb::GameserverMessage Envelope;
        auto* pMessage =
            typed<pb::GameserverMessageCreateOnMap>(Envelope, pb::GAMESERVER_MESSAGE_TYPE_CREATE_ON_MAP);
        setCoordinate(pMessage->mutable_position(), Coordinate);
        pMessage->set_stack_position(StackPosition);
        pMessage->mutable_appearance_instance()->set_id(ID);
        m_Session.send(Envelope);
    };
    // 255 places by priority: a ground goes below the table and the older ground.
    create(Table, 255, object::Ground);
    EXPECT_EQ(m_Session.storedStack(Table), QStringList({"o100", "o100", "o108"}));
    // An explicit position is taken as it is.
    create(Table, 1, object::Chest);
    EXPECT_EQ(m_Session.storedStack(Table), QStringList({"o100", "o109", "o100", "o108"}));

    pb::GameserverMessage Change;
    auto* pChange =
        typed<pb::GameserverMessageChangeOnMap>(Change, pb::GAMESERVER_MESSAGE_TYPE_CHANGE_ON_MAP);
    setCoordinate(pChange->mutable_position(), Table);
    // Position 3 is the last entry; the change replaces it in place and leaves the other three.
    pChange->set_stack_position(3);
    pChange->mutable_appearance_instance()->set_id(object::Picture);
    m_Session.send(Change);
    EXPECT_EQ(m_Session.storedStack(Table), QStringList({"o100", "o109", "o100", "o105"}));

    pb::GameserverMessage Delete;
    auto* pDelete =
        typed<pb::GameserverMessageDeleteOnMap>(Delete, pb::GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP);
    setCoordinate(pDelete->mutable_worldmap_position()->mutable_position(), Table);
    // Deleting position 1 removes the entry the explicit create put there.
    pDelete->mutable_worldmap_position()->set_stack_position(1);
    m_Session.send(Delete);
    EXPECT_EQ(m_Session.storedStack(Table), QStringList({"o100", "o100", "o105"}));

    // A field message replaces the whole stack with the server's.
    m_Session.m_World.clearField({100, 101, 7});
    m_Session.m_World.addObject({100, 101, 7}, object::Ground);
    m_Session.m_World.addObject({100, 101, 7}, object::Tree);
    m_Session.send(test::makeFieldData(m_Session.m_World, {100, 101, 7}));
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty())
        << m_Session.m_ConnectionErrors.join("\n").toStdString();
    EXPECT_EQ(m_Session.storedStack(Table), QStringList({"o100", "o107"}));
    // A field message leaves the player position unchanged.
    EXPECT_EQ(position(), TWorldMapCoordinate(100, 100, 7));

    // Outside the stored volume every field message is ignored.
    const TWorldMapCoordinate Outside(150, 150, 7);
    create(Outside, 255, object::Ground);
    m_Session.deliver(Delete);
    // The create outside the stored volume made no field.
    EXPECT_FALSE(m_Session.m_pStorage->hasField(Outside));
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty());
}

TEST_F(WorldmapProtocolMessageHandler, CreaturesComeWithTheirRecords)
{
    const auto pMonster = enterWithAMonster();
    ASSERT_NE(pMonster, nullptr);
    // Creature entries are listed as "c" followed by the creature id.
    ASSERT_EQ(m_Session.storedStack({102, 99, 7}),
              QStringList({"o100", QStringLiteral("c%1").arg(MonsterId)}));

    // A change without position only updates the creature.
    pb::GameserverMessage Change;
    auto* pChange =
        typed<pb::GameserverMessageChangeOnMap>(Change, pb::GAMESERVER_MESSAGE_TYPE_CHANGE_ON_MAP);
    // The creature record rides on the appearance instance as a CreatureData extension, with
    // known_id and id both naming the monster.
    auto* pData = pChange->mutable_appearance_instance()->MutableExtension(pb::CreatureData::extension);
    pData->set_known_id(MonsterId);
    pData->set_id(MonsterId);
    pData->set_health_percent(50);
    m_Session.deliver(Change);
    EXPECT_EQ(pMonster->getHealthPercent(), 50);
    EXPECT_EQ(m_Session.storedStack({102, 99, 7}).size(), 2);

    // A full map clears every on-map mark before it places the creatures again.
    pMonster->setOnMap();
    // Creature 5 is known but absent from the world, so the full map leaves its mark cleared.
    const auto pGone = m_Session.m_pCreatures->createCreature(5);
    pGone->setOnMap();
    m_Session.send(test::makeFullMap(m_Session.m_World, Player));
    EXPECT_FALSE(pGone->isOnMap());
    EXPECT_EQ(m_Session.storedStack({102, 99, 7}),
              QStringList({"o100", QStringLiteral("c%1").arg(MonsterId)}));

    // A record about a creature the client does not know places nothing.
    pb::GameserverMessage Create;
    auto* pCreate =
        typed<pb::GameserverMessageCreateOnMap>(Create, pb::GAMESERVER_MESSAGE_TYPE_CREATE_ON_MAP);
    setCoordinate(pCreate->mutable_position(), TWorldMapCoordinate(101, 99, 7));
    pCreate->set_stack_position(255);
    auto* pUnknown = pCreate->mutable_appearance_instance()->MutableExtension(pb::CreatureData::extension);
    pUnknown->set_known_id(77);
    pUnknown->set_id(77);
    m_Session.deliver(Create);
    EXPECT_EQ(m_Session.storedStack({101, 99, 7}), QStringList({"o100"}));
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty());
}

// Removed by its id, a creature leaves the field it stands on, also after a move by its id, so
// that nothing draws it or walks around it any more.
TEST_F(WorldmapProtocolMessageHandler, ACreatureRemovedByItsIdLeavesTheFieldItStandsOn)
{
    // The recording minimap notes which fields the handler asks it to pull.
    auto pMinimap = std::make_shared<test::TRecordingMinimap>();
    m_Session.m_pHandler->setMinimapStorage(pMinimap);
    const auto pMonster = enterWithAMonster();
    ASSERT_NE(pMonster, nullptr);
    // A jump, not a step: the map session walks no step.
    m_Session.m_pCreatureHandler->handleMoveCreatureMessage(
        test::makeCreatureMove(MonsterId, {105, 99, 7})
            .GetExtension(pb::GameserverMessageMoveCreature::extension));
    const TWorldMapCoordinate Field(105, 99, 7);
    ASSERT_EQ(m_Session.storedStack(Field), QStringList({"o100", QStringLiteral("c%1").arg(MonsterId)}));
    ASSERT_EQ(m_Session.m_pStorage->walkabilityAt(Field), worldmap::TWorldMapField::Blocked);

    // Clears the pulls of the full map and the jump, so only the removal's pulls are checked.
    pMinimap->m_Pulled.clear();
    // The message is built from the id alone, so the handler has to find the creature's field
    // itself.
    m_Session.send(test::makeCreatureDisappear(MonsterId));
    EXPECT_EQ(m_Session.storedStack(Field), QStringList({"o100"}));
    EXPECT_EQ(m_Session.storedStack({102, 99, 7}), QStringList({"o100"}));
    EXPECT_FALSE(pMonster->isOnMap());
    // No creature is left anywhere in the stored volume.
    EXPECT_TRUE(m_Session.m_pStorage->creaturesInCuboid(m_Session.m_pStorage->storedVolume()).empty());
    // With the monster gone, the field is walkable again.
    EXPECT_EQ(m_Session.m_pStorage->walkabilityAt(Field), worldmap::TWorldMapField::Walkable);
    // Only the field the creature stood on is pulled.
    EXPECT_EQ(pMinimap->m_Pulled, std::vector<TWorldMapCoordinate>({Field}));

    // Again, or an id nobody knows: nothing changes and nothing fails.
    pMinimap->m_Pulled.clear();
    m_Session.send(test::makeCreatureDisappear(MonsterId));
    m_Session.send(test::makeCreatureDisappear(77));
    EXPECT_EQ(m_Session.storedStack(Field), QStringList({"o100"}));
    EXPECT_TRUE(pMinimap->m_Pulled.empty());
    EXPECT_TRUE(m_Session.m_ConnectionErrors.isEmpty())
        << m_Session.m_ConnectionErrors.join("\n").toStdString();
}

TEST_F(WorldmapProtocolMessageHandler, TellsTheMinimapOfFloorsAndFields)
{
    auto pMinimap = std::make_shared<test::TRecordingMinimap>();
    m_Session.m_pHandler->setMinimapStorage(pMinimap);
    // One ground at (99, 99, 7) gives the full map a field with content to write.
    m_Session.fillGround({99, 99, 7}, 1, 1, object::Ground);
    m_Session.send(test::makeFullMap(m_Session.m_World, Player));
    // Only floor 7 is reported.
    EXPECT_EQ(pMinimap->m_Floors, std::vector<qint32>({7}));
    // Every field the message wrote (the ground and the empty fields whose skips cover the gaps)
    // is pulled once, and nothing else.
    std::set<TWorldMapCoordinate> Written;
    for (const auto& Entry : m_Session.m_pStorage->fieldsInCuboid(m_Session.m_pStorage->storedVolume()))
    {
        Written.insert(Entry.first);
    }
    // Equal sets prove the same coordinates were pulled; equal sizes also prove that none was
    // pulled twice.
    EXPECT_EQ(std::set<TWorldMapCoordinate>(pMinimap->m_Pulled.begin(), pMinimap->m_Pulled.end()), Written);
    EXPECT_EQ(pMinimap->m_Pulled.size(), Written.size());
    EXPECT_EQ(Written.count(TWorldMapCoordinate(99, 99, 7)), 1u);

    // With the minimap unset, the later step tells it nothing.
    m_Session.m_pHandler->setMinimapStorage(nullptr);
    m_Session.send(test::makeRightColumn(m_Session.m_World, {101, 100, 7}));
    EXPECT_EQ(pMinimap->m_Floors.size(), 1u);
}

// One row: the raw intensity and colour as sent, and the level and colour expected in the ambient
// light store.
struct TLightCase
{
    quint32 m_Intensity;
    quint32 m_Colour;
    quint8 m_Level;
    QColor m_Expected;
};

class AmbientLightMessage : public WorldmapProtocolMessageHandler,
                            public ::testing::WithParamInterface<TLightCase>
{
};

TEST_P(AmbientLightMessage, SetsLevelAndColourFromTheLowBytes)
{
    pb::GameserverMessage Envelope;
    auto* pMessage =
        typed<pb::GameserverMessageAmbientLight>(Envelope, pb::GAMESERVER_MESSAGE_TYPE_AMBIENT_LIGHT);
    pMessage->set_intensity(GetParam().m_Intensity);
    pMessage->set_color(GetParam().m_Colour);
    m_Session.deliver(Envelope);
    EXPECT_EQ(m_Session.m_pAmbientLight->ambientLight().level, GetParam().m_Level);
    EXPECT_EQ(m_Session.m_pAmbientLight->ambientLight().colour, GetParam().m_Expected);
}

// 0x1FF keeps only its low byte, 255, as the level. 0x1D7 has the low byte 0xD7, which is 215, so
// it gives the same white as 215.
INSTANTIATE_TEST_SUITE_P(Colours, AmbientLightMessage,
                         ::testing::Values(TLightCase{250, 215, 250, QColor(255, 255, 255)},
                                           TLightCase{40, 216, 40, QColor(0, 0, 0)},
                                           TLightCase{0x1FF, 0x1D7, 255, QColor(255, 255, 255)},
                                           TLightCase{100, 0, 100, QColor(0, 0, 0)},
                                           TLightCase{100, 2, 100, QColor(0, 0, 102)}));

} // namespace
