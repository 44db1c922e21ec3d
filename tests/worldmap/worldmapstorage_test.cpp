/*
 * Exercises the world map storage through its public calls, using a fixture that builds one
 * storage over a fake clock set to 5000 ms and a step calculator whose durations expose the ground
 * cost it was handed. A stored volume must be set before any field can be created. Setting or
 * moving it drops the fields that fall outside and reports each dropped coordinate through the
 * coordinate-change signal, which also carries every stack change of a stored field. Parameterised
 * tests repeat lookup, replacement and move checks over small volumes and one too large to index.
 * Later tests cover creature placement and steps, waypoint costs, minimap records and the advance
 * of animation frames.
 */
#include "fakemapcreature.h"
#include "maptypes.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "gamemodel/worldmapvolumes.h"
#include "support/fakeclockservice.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

using namespace quelm;
using test::TRecordingCreature;
using worldmap::TWorldMapCoordinate;
using worldmap::TWorldMapCuboid;
using worldmap::TWorldMapExtent;
using worldmap::TWorldMapField;
using worldmap::TWorldMapStorage;

// Every step takes 100 ms plus its ground cost, so the tests can see which cost was asked for.
class TFixedStepDuration : public creatures::TCreatureMovementSpeedCalculator
{
public:
    // Records the step it was asked about, so a test can check the offset the storage computed. It
    // returns 100 plus the ground speed, so a step on a field whose ground speed is 150 lasts 250
    // ms.
    qint64 getStepDuration(const creatures::TCreature&, const worldmap::TWorldMapExtent& Step,
                           quint16 GroundSpeed) const override
    {
        m_LastStep = Step;
        return 100 + GroundSpeed;
    }
    // Mutable because getStepDuration is const. It holds the offset of the most recent step only.
    mutable worldmap::TWorldMapExtent m_LastStep;
};

// Fixture shared by every test here. The parameterised suite below derives from it, so it gets the
// same storage, clock and step calculator.
class WorldMapStorage : public ::testing::Test
{
protected:
    // Moves the fake clock off zero, so a step that starts "now" shows up as 5000 ms and cannot be
    // confused with a default of 0.
    WorldMapStorage() { m_pClock->advanceMilliseconds(5000); }

    // Fills every field of the floor's rectangle with ground.
    void fillGround(qint32 X0, qint32 Y0, qint32 Z, qint32 Width, qint32 Height)
    {
        // Relies on fieldOrCreate returning a field for each coordinate, so the whole rectangle
        // must lie inside the stored volume. Outside it, fieldOrCreate returns null.
        for (qint32 X = X0; X < X0 + Width; ++X)
            for (qint32 Y = Y0; Y < Y0 + Height; ++Y)
                m_Storage.fieldOrCreate(TWorldMapCoordinate(X, Y, Z))
                    ->setInstances({test::TMapTypes::make(m_Types.m_Ground)});
    }

    // Appearance types used to build stack entries: ground, raised, blocking, field, item and
    // wall.
    test::TMapTypes m_Types;
    std::shared_ptr<TFixedStepDuration> m_pSteps = std::make_shared<TFixedStepDuration>();
    std::shared_ptr<test::TFakeClockService> m_pClock = std::make_shared<test::TFakeClockService>();
    // Declared after both services, so they already exist when the storage is constructed from
    // them.
    TWorldMapStorage m_Storage{m_pSteps, m_pClock};
};

TEST_F(WorldMapStorage, KeepsFieldsOnlyInsideTheStoredVolume)
{
    // A new storage has an empty volume at the origin, so no coordinate is inside and
    // fieldOrCreate cannot create anything yet.
    EXPECT_EQ(m_Storage.storedVolume(),
              TWorldMapCuboid(TWorldMapCoordinate(0, 0, 0), TWorldMapExtent(0, 0, 0)));
    EXPECT_EQ(m_Storage.fieldOrCreate(TWorldMapCoordinate(0, 0, 0)), nullptr);

    QSignalSpy VolumeChanged(&m_Storage, &TWorldMapStorage::storedVolumeHasChanged);
    QSignalSpy FieldChanged(&m_Storage, &TWorldMapStorage::informationAtWorldMapCoordinateHasChanged);
    // For centre (100,100,7), the floor-7 rectangle of this cuboid starts at (92,94): (92,94,7)
    // below is inside and (91,94,7) is one column west of it.
    const TWorldMapCuboid Volume = worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7));
    m_Storage.setStoredVolume(Volume);
    ASSERT_EQ(VolumeChanged.count(), 1);
    EXPECT_EQ(VolumeChanged.at(0).at(0).value<TWorldMapCuboid>(), Volume);

    const TWorldMapCoordinate Inside(92, 94, 7);
    const auto pField = m_Storage.fieldOrCreate(Inside);
    ASSERT_NE(pField, nullptr);
    // A second fieldOrCreate on the same coordinate returns the stored field rather than a new
    // one, and emits no further signal.
    EXPECT_EQ(m_Storage.fieldOrCreate(Inside), pField);
    EXPECT_EQ(m_Storage.fieldOrCreate(TWorldMapCoordinate(91, 94, 7)), nullptr);
    EXPECT_FALSE(m_Storage.hasField(TWorldMapCoordinate(91, 94, 7)));
    // Only the one field actually created counts. The repeated lookup and the refused creation
    // outside the volume emit nothing.
    ASSERT_EQ(FieldChanged.count(), 1);
    EXPECT_EQ(FieldChanged.at(0).at(0).value<TWorldMapCoordinate>(), Inside);

    // A stack change of a stored field is reported with its coordinate.
    pField->addInstance(test::TMapTypes::make(m_Types.m_Ground));
    // The storage forwards the field's own stack change as a coordinate change.
    EXPECT_EQ(FieldChanged.count(), 2);

    // The same volume again: no volume signal.
    m_Storage.setStoredVolume(Volume);
    EXPECT_EQ(VolumeChanged.count(), 1);

    // setField outside the volume changes nothing; a null field erases.
    m_Storage.setField(TWorldMapCoordinate(0, 0, 7),
                       std::make_shared<TWorldMapField>(TWorldMapCoordinate(0, 0, 7)));
    EXPECT_FALSE(m_Storage.hasField(TWorldMapCoordinate(0, 0, 7)));
    m_Storage.setField(Inside, nullptr);
    EXPECT_FALSE(m_Storage.hasField(Inside));
    // The refused setField outside the volume emitted nothing. Erasing the stored field emitted
    // one signal, which takes the count from 2 to 3.
    EXPECT_EQ(FieldChanged.count(), 3);
    // The erased field is no longer connected.
    pField->addInstance(test::TMapTypes::make(m_Types.m_Item));
    EXPECT_EQ(FieldChanged.count(), 3);
}

TEST_F(WorldMapStorage, MovingTheVolumeEastDropsTheWestColumn)
{
    // Besides floor 7 at (92,94), this cuboid holds floor 0 at (99,101), seven columns and rows
    // further on. The two fillGround calls below fill an 18 by 14 rectangle on each of those
    // floors.
    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
    fillGround(92, 94, 7, 18, 14);
    fillGround(99, 101, 0, 18, 14);
    QSignalSpy FieldChanged(&m_Storage, &TWorldMapStorage::informationAtWorldMapCoordinateHasChanged);
    // Shifting the centre one column east drops column x=92 on floor 7 and column x=99 on floor 0.
    // With 14 rows each, that is 28 dropped fields, each reported once.
    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(101, 100, 7)));
    EXPECT_EQ(FieldChanged.count(), 2 * 14);
    for (const auto& Arguments : FieldChanged)
    {
        const auto Dropped = Arguments.at(0).value<TWorldMapCoordinate>();
        EXPECT_TRUE(Dropped.x == 92 || Dropped.x == 99) << Dropped;
        EXPECT_FALSE(m_Storage.hasField(Dropped));
    }
    EXPECT_TRUE(m_Storage.hasField(TWorldMapCoordinate(93, 94, 7)));
    // What remains is 17 of the 18 columns on each of the two filled floors: 2 × 17 × 14 = 476
    // fields.
    EXPECT_EQ(m_Storage.fieldsInCuboid(m_Storage.storedVolume()).size(), 2u * 17 * 14);
    // Map order: x, then y, then z.
    const auto Fields =
        m_Storage.fieldsInCuboid(TWorldMapCuboid(TWorldMapCoordinate(93, 94, 7), TWorldMapExtent(2, 2, 1)));
    // The 2 by 2 by 1 cuboid at (93,94,7) yields (93,94), (93,95), (94,94), (94,95) in that order.
    ASSERT_EQ(Fields.size(), 4u);
    EXPECT_EQ(Fields[1].first, TWorldMapCoordinate(93, 95, 7));
    EXPECT_EQ(Fields[2].first, TWorldMapCoordinate(94, 94, 7));
}

// Volumes small enough for the storage's index and one far too large for it: lookups, creation,
// replacement and change signals behave the same.
class WorldMapStorageVolumes : public WorldMapStorage, public ::testing::WithParamInterface<TWorldMapCuboid>
{
};

// Runs once per volume listed in INSTANTIATE_TEST_SUITE_P below.
TEST_P(WorldMapStorageVolumes, FindsEachFieldByItsCoordinateAndReportsEveryChange)
{
    const TWorldMapCuboid Volume = GetParam();
    m_Storage.setStoredVolume(Volume);
    const TWorldMapCoordinate Origin = Volume.origin();
    const TWorldMapExtent Extent = Volume.extent();
    // Offset of the deepest floor from the first. Each floor z = origin.z + d has its rectangle
    // shifted by −d in both x and y.
    const qint32 Deepest = Extent.z - 1;
    // The corners of the first and the deepest floor (up-left by its depth).
    const std::vector<TWorldMapCoordinate> Corners = {
        Origin, TWorldMapCoordinate(Origin.x + Extent.x - 1, Origin.y + Extent.y - 1, Origin.z),
        TWorldMapCoordinate(Origin.x - Deepest, Origin.y - Deepest, Origin.z + Deepest),
        TWorldMapCoordinate(Origin.x + Extent.x - 1 - Deepest, Origin.y + Extent.y - 1 - Deepest,
                            Origin.z + Deepest)};
    // Each coordinate lies one step past an edge: west, east, south, above, below, and past the
    // shifted east edge of the deepest floor. In the (−5,−3,0) example that last one is
    // (−17,−3,15), one column right of the deepest floor's last column at −18.
    const std::vector<TWorldMapCoordinate> JustOutside = {
        TWorldMapCoordinate(Origin.x - 1, Origin.y, Origin.z),
        TWorldMapCoordinate(Origin.x + Extent.x, Origin.y, Origin.z),
        TWorldMapCoordinate(Origin.x, Origin.y + Extent.y, Origin.z),
        TWorldMapCoordinate(Origin.x, Origin.y, Origin.z - 1),
        TWorldMapCoordinate(Origin.x, Origin.y, Origin.z + Extent.z),
        // Inside the first floor's rectangle, but on the deepest floor it lies right of the volume.
        TWorldMapCoordinate(Origin.x + Extent.x - Deepest, Origin.y, Origin.z + Deepest)};

    QSignalSpy FieldChanged(&m_Storage, &TWorldMapStorage::informationAtWorldMapCoordinateHasChanged);
    std::vector<TWorldMapStorage::TField> Fields;
    for (const auto& Corner : Corners)
    {
        EXPECT_FALSE(m_Storage.hasField(Corner)) << Corner;
        Fields.push_back(m_Storage.fieldOrCreate(Corner));
        ASSERT_NE(Fields.back(), nullptr) << Corner;
    }
    for (std::size_t Index = 0; Index < Corners.size(); ++Index)
    {
        // field() returns the same pointer fieldOrCreate handed out, for every corner and on every
        // floor, whether or not the volume is indexed.
        EXPECT_EQ(m_Storage.field(Corners[Index]), Fields[Index]) << Corners[Index];
        EXPECT_EQ(m_Storage.fieldOrCreate(Corners[Index]), Fields[Index]) << Corners[Index];
        EXPECT_EQ(Fields[Index]->coordinate(), Corners[Index]);
    }
    for (const auto& Outside : JustOutside)
    {
        EXPECT_EQ(m_Storage.fieldOrCreate(Outside), nullptr) << Outside;
        EXPECT_FALSE(m_Storage.hasField(Outside)) << Outside;
    }
    // Only the four created corners are stored. fieldsInCuboid lists existing fields and creates
    // none.
    EXPECT_EQ(m_Storage.fieldsInCuboid(Volume).size(), Corners.size());

    // Every stack change of every stored field reaches the listeners of the storage, with its
    // coordinate.
    FieldChanged.clear();
    for (const auto& pField : Fields)
    {
        pField->setInstances({test::TMapTypes::make(m_Types.m_Ground)});
        pField->addInstance(test::TMapTypes::make(m_Types.m_Item));
    }
    // setInstances and addInstance each emit once per field, so signals come in pairs. Signal
    // Index belongs to corner Index / 2, e.g. signals 4 and 5 belong to Corners[2].
    ASSERT_EQ(FieldChanged.count(), int(2 * Corners.size()));
    for (int Index = 0; Index < FieldChanged.count(); ++Index)
    {
        EXPECT_EQ(FieldChanged.at(Index).at(0).value<TWorldMapCoordinate>(), Corners[std::size_t(Index / 2)]);
    }

    // A field put in the place of another is found and heard; the one it replaced is neither.
    auto pReplacement = std::make_shared<TWorldMapField>(Corners[1]);
    // Replacing a stored field disconnects the old one and connects the new one, as the counts
    // below show.
    m_Storage.setField(Corners[1], pReplacement);
    EXPECT_EQ(m_Storage.field(Corners[1]), pReplacement);
    FieldChanged.clear();
    // The replaced field still exists because Fields holds it, but its stack changes no longer
    // reach the storage.
    Fields[1]->removeInstanceAt(0);
    EXPECT_EQ(FieldChanged.count(), 0);
    pReplacement->addInstance(test::TMapTypes::make(m_Types.m_Ground));
    EXPECT_EQ(FieldChanged.count(), 1);
    m_Storage.setField(Corners[1], nullptr);
    EXPECT_EQ(m_Storage.field(Corners[1]), nullptr);
    // After the erase, fieldOrCreate makes a fresh field with an empty stack, not the replacement
    // or the original.
    EXPECT_EQ(m_Storage.fieldOrCreate(Corners[1])->instances().size(), 0u);
}

TEST_P(WorldMapStorageVolumes, AMovedVolumeKeepsFindingTheFieldsItStillHolds)
{
    const TWorldMapCuboid Volume = GetParam();
    m_Storage.setStoredVolume(Volume);
    const TWorldMapCoordinate Origin = Volume.origin();
    const TWorldMapCoordinate Kept(Origin.x + 1, Origin.y, Origin.z);
    const TWorldMapCoordinate Dropped = Origin;
    // Kept lies in column origin.x + 1, which stays inside after the one-column move. Dropped sits
    // in column origin.x, which leaves.
    const auto pKept = m_Storage.fieldOrCreate(Kept);
    ASSERT_NE(m_Storage.fieldOrCreate(Dropped), nullptr);

    // Listeners of the volume change find the storage in its new state.
    std::vector<bool> DroppedStillThere;
    // Captures hasField(Dropped) while the volume signal is being delivered. The expected {false}
    // means the storage removes dropped fields before it emits storedVolumeHasChanged, and that
    // the signal fires once.
    QObject::connect(&m_Storage, &TWorldMapStorage::storedVolumeHasChanged,
                     [&](const TWorldMapCuboid&)
                     { DroppedStillThere.push_back(m_Storage.hasField(Dropped)); });
    QSignalSpy FieldChanged(&m_Storage, &TWorldMapStorage::informationAtWorldMapCoordinateHasChanged);
    const TWorldMapCuboid Moved(TWorldMapCoordinate(Origin.x + 1, Origin.y, Origin.z), Volume.extent());
    m_Storage.setStoredVolume(Moved);
    EXPECT_EQ(DroppedStillThere, std::vector<bool>({false}));
    // Only the dropped field at the origin was stored in the leaving column, so there is exactly
    // one removal signal.
    ASSERT_EQ(FieldChanged.count(), 1);
    EXPECT_EQ(FieldChanged.at(0).at(0).value<TWorldMapCoordinate>(), Dropped);
    EXPECT_EQ(m_Storage.field(Kept), pKept);
    EXPECT_EQ(m_Storage.field(Dropped), nullptr);
    // The far column is now inside.
    const TWorldMapCoordinate NewColumn(Origin.x + Volume.extent().x, Origin.y, Origin.z);
    // The column at origin.x + extent.x was outside before the move and is now the new east edge.
    // Creating a field there is the second signal.
    EXPECT_NE(m_Storage.fieldOrCreate(NewColumn), nullptr);
    EXPECT_TRUE(m_Storage.hasField(NewColumn));
    pKept->addInstance(test::TMapTypes::make(m_Types.m_Ground));
    // The kept field is still connected after the move: its stack change is the third signal.
    EXPECT_EQ(FieldChanged.count(), 3);
}

// Three volumes: a visible cuboid, a tall narrow one with negative x and y whose deepest floor is
// shifted 15 fields, and one of 2000 × 1000 × 4 fields.
INSTANTIATE_TEST_SUITE_P(
    IndexedAndNot, WorldMapStorageVolumes,
    ::testing::Values(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)),
                      TWorldMapCuboid(TWorldMapCoordinate(-5, -3, 0), TWorldMapExtent(3, 2, 16)),
                      // Far too many fields to index.
                      TWorldMapCuboid(TWorldMapCoordinate(1000, 2000, 2), TWorldMapExtent(2000, 1000, 4))));

TEST_F(WorldMapStorage, AFieldThatOutlivesItsStorageStillChanges)
{
    TWorldMapStorage::TField pField;
    {
        // Built with a null step calculator, since this test only creates a field and makes no
        // step.
        TWorldMapStorage Storage(nullptr, m_pClock);
        Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
        // The storage's shared pointer here is the only thing that outlives the inner scope.
        pField = Storage.fieldOrCreate(TWorldMapCoordinate(100, 100, 7));
        ASSERT_NE(pField, nullptr);
    }
    // Listens to the field's own signal, because the storage that relayed it is gone.
    QSignalSpy Changed(pField.get(), &TWorldMapField::appearanceInstancesChanged);
    pField->addInstance(test::TMapTypes::make(m_Types.m_Ground));
    EXPECT_EQ(Changed.count(), 1);
}

TEST_F(WorldMapStorage, MarginsWidenTheNextVolume)
{
    // The margins apply to later calls of setStoredVolume, not to a volume already stored.
    m_Storage.setHorizontalMargins(2, 3);
    m_Storage.setVerticalMargins(1, 4);
    m_Storage.setStoredVolume(TWorldMapCuboid(TWorldMapCoordinate(10, 20, 7), TWorldMapExtent(18, 14, 1)));
    // The first margin of each pair moves the origin back and the second adds to the far side.
    // Along x: 10 − 2 = 8 and 18 + 2 + 3 = 23. Along y: 20 − 1 = 19 and 14 + 1 + 4 = 19. The floor
    // count stays 1.
    EXPECT_EQ(m_Storage.storedVolume(),
              TWorldMapCuboid(TWorldMapCoordinate(8, 19, 7), TWorldMapExtent(23, 19, 1)));
}

TEST_F(WorldMapStorage, AnswersForMissingFieldsWithoutFailing)
{
    // No volume is stored yet, so this coordinate has no field. Every query below must answer with
    // its fallback instead of dereferencing a field.
    const TWorldMapCoordinate Nowhere(5, 5, 7);
    EXPECT_EQ(m_Storage.field(Nowhere), nullptr);
    EXPECT_EQ(m_Storage.instanceAt(Nowhere, 0), nullptr);
    EXPECT_EQ(m_Storage.instancePointerAt(Nowhere, 0), nullptr);
    EXPECT_EQ(m_Storage.fieldElevation(Nowhere), 0);
    // A missing field reports the highest cost, 255, and counts as blocked and unpassable, so it
    // is treated as impassable rather than as free ground.
    EXPECT_EQ(m_Storage.waypointCost(Nowhere), 255);
    EXPECT_EQ(m_Storage.walkabilityAt(Nowhere), TWorldMapField::Blocked);
    EXPECT_TRUE(m_Storage.hasUnpassableObjectAt(Nowhere));
    EXPECT_FALSE(m_Storage.hasGroundAt(Nowhere));
    EXPECT_FALSE(m_Storage.hasTranslucentObjectAt(Nowhere));
    EXPECT_EQ(m_Storage.minimapDataOfField(Nowhere), nullptr);
    // Unlike the other queries, asking for a creature on a missing field throws.
    EXPECT_THROW(m_Storage.creatureInstanceAt(Nowhere, 0), std::runtime_error);

    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(10, 10, 7)));
    // (5,5,7) lies inside the floor-7 rectangle of the cuboid centred on (10,10,7), which starts
    // at (2,4).
    fillGround(5, 5, 7, 1, 1);
    EXPECT_NE(m_Storage.instancePointerAt(Nowhere, 0), nullptr);
    // The field holds one ground entry, so index 0 exists and index 1 is past the end of its
    // stack.
    EXPECT_EQ(m_Storage.instancePointerAt(Nowhere, 1), nullptr);
    EXPECT_TRUE(m_Storage.hasGroundAt(Nowhere));
}

TEST_F(WorldMapStorage, MovesACreatureAndStartsItsStep)
{
    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
    // Ground on the 3 by 3 block from (99,99) to (101,101), so every neighbour of (100,100,7) has
    // a field.
    fillGround(99, 99, 7, 3, 3);
    m_Storage.field(TWorldMapCoordinate(99, 99, 7))->addInstance(test::TMapTypes::make(m_Types.m_Raised));
    const auto pCreature = TRecordingCreature::make(7);
    m_Storage.placeCreatureInstance(pCreature->getPlaceholderInstance(), TWorldMapCoordinate(100, 100, 7));
    EXPECT_EQ(pCreature->getPosition(), TWorldMapCoordinate(100, 100, 7));
    EXPECT_TRUE(pCreature->isOnMap());
    // The placeholder lands above the ground, at stack index 1. That is the index passed to
    // moveCreature below.
    EXPECT_EQ(m_Storage.creatureInstanceAt(TWorldMapCoordinate(100, 100, 7), 1),
              pCreature->getPlaceholderInstance());
    // creaturesInCuboid returns the creature that owns the placeholder, not the placeholder
    // itself.
    EXPECT_EQ(m_Storage.creaturesInCuboid(m_Storage.storedVolume()),
              std::vector<TWorldMapStorage::TCreature>{pCreature});

    // North-west onto a field raised by 8 pixels.
    m_Storage.moveCreature(TWorldMapCoordinate(100, 100, 7), 1, TWorldMapCoordinate(99, 99, 7));
    EXPECT_EQ(pCreature->getPosition(), TWorldMapCoordinate(99, 99, 7));
    EXPECT_TRUE(m_Storage.field(TWorldMapCoordinate(100, 100, 7))->creatures().empty());
    EXPECT_EQ(m_Storage.field(TWorldMapCoordinate(99, 99, 7))->creatures().size(), 1u);
    EXPECT_EQ(pCreature->getDirection(), 3);
    ASSERT_EQ(pCreature->m_Movements.size(), 1u);
    const auto& Step = pCreature->m_Movements[0];
    EXPECT_EQ(Step.m_Start, 5000);
    // The step starts at the fake clock's 5000 ms and lasts 100 + 150 ms, 150 being the ground
    // speed the storage handed to the step calculator.
    EXPECT_EQ(Step.m_End, 5000 + 100 + 150);
    EXPECT_EQ(Step.m_From, TWorldMapCoordinate(100, 100, 7));
    EXPECT_EQ(Step.m_Direction, 7u);
    EXPECT_EQ(Step.m_FromElevation, 0);
    // The step carries the elevation of both ends: 0 on the plain source field and 8 on the target
    // with its raised entry.
    EXPECT_EQ(Step.m_ToElevation, 8);
    // The calculator sees the offset target minus source: (99 − 100, 99 − 100, 0).
    EXPECT_EQ(m_pSteps->m_LastStep, TWorldMapExtent(-1, -1, 0));

    // A jump of more than one field turns the creature but stops its walk.
    const int Resets = pCreature->m_Resets;
    // The target is two columns east of the source, so the creature is moved and turned, but no
    // new movement is recorded and its walk is reset once.
    m_Storage.moveCreature(TWorldMapCoordinate(99, 99, 7), 1, TWorldMapCoordinate(101, 99, 7));
    EXPECT_EQ(pCreature->getDirection(), 1);
    EXPECT_EQ(pCreature->m_Movements.size(), 1u);
    EXPECT_EQ(pCreature->m_Resets, Resets + 1);
}

// The server moves a creature by its id: the placeholder goes to the new field and leaves the
// field of the creature's last position, whether it steps, jumps or stays on its field.
TEST_F(WorldMapStorage, PlacingAPlaceholderAgainTakesItOffItsLastField)
{
    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
    fillGround(99, 99, 7, 4, 3);
    const auto pCreature = TRecordingCreature::make(7);
    const auto pPlaceholder = pCreature->getPlaceholderInstance();
    m_Storage.placeCreatureInstance(pPlaceholder, TWorldMapCoordinate(100, 100, 7));
    // (99,99,7) appears twice in a row, so one placement keeps the creature on the field it
    // already stands on.
    for (const TWorldMapCoordinate& Destination :
         {TWorldMapCoordinate(101, 100, 7), TWorldMapCoordinate(99, 99, 7), TWorldMapCoordinate(99, 99, 7),
          TWorldMapCoordinate(102, 101, 7)})
    {
        m_Storage.placeCreatureInstance(pPlaceholder, Destination);
        EXPECT_EQ(pCreature->getPosition(), Destination);
        EXPECT_TRUE(pCreature->isOnMap());
        EXPECT_EQ(m_Storage.creaturesInCuboid(m_Storage.storedVolume()),
                  std::vector<TWorldMapStorage::TCreature>{pCreature})
            << Destination.x << "," << Destination.y;
        // Ground plus one placeholder on each target shows that placing again never leaves a
        // second copy, not even when the target is the creature's own field.
        EXPECT_EQ(m_Storage.field(Destination)->instances().size(), 2u);
    }
}

TEST_F(WorldMapStorage, AFailedMoveLeavesTheMapUnchanged)
{
    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
    fillGround(100, 100, 7, 1, 1);
    const auto pCreature = TRecordingCreature::make(7);
    m_Storage.placeCreatureInstance(pCreature->getPlaceholderInstance(), TWorldMapCoordinate(100, 100, 7));
    // Copies the stack, so the checks below can prove that neither failed call touched it.
    const auto Before = m_Storage.field(TWorldMapCoordinate(100, 100, 7))->instances();

    // No creature at that position.
    EXPECT_THROW(
        m_Storage.moveCreature(TWorldMapCoordinate(100, 100, 7), 0, TWorldMapCoordinate(100, 101, 7)),
        std::runtime_error);
    // The destination is not stored: the placeholder stays where it was.
    try
    {
        // (100,101,7) is inside the volume but was never created. moveCreature does not create it,
        // and it throws before removing anything from the source.
        m_Storage.moveCreature(TWorldMapCoordinate(100, 100, 7), 1, TWorldMapCoordinate(100, 101, 7));
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& Error)
    {
        EXPECT_STREQ(Error.what(), "target field not existing");
    }
    EXPECT_EQ(m_Storage.field(TWorldMapCoordinate(100, 100, 7))->instances(), Before);
    EXPECT_TRUE(pCreature->isOnMap());
    EXPECT_EQ(pCreature->getPosition(), TWorldMapCoordinate(100, 100, 7));
    // No movement was started, so a failed move leaves no step on the creature.
    EXPECT_TRUE(pCreature->m_Movements.empty());

    // A placeholder whose creature is gone cannot be placed.
    auto pOrphan = TRecordingCreature::make(8)->getPlaceholderInstance();
    try
    {
        m_Storage.placeCreatureInstance(pOrphan, TWorldMapCoordinate(100, 100, 7));
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& Error)
    {
        EXPECT_STREQ(Error.what(), "pCreatureInstance is not linked to a creature");
    }
    // The rejected placement added nothing to the field.
    EXPECT_EQ(m_Storage.field(TWorldMapCoordinate(100, 100, 7))->instances(), Before);
}

TEST_F(WorldMapStorage, ListsWaypointCostsOfPassableFields)
{
    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
    fillGround(95, 95, 7, 6, 1);
    // Adds one entry of the given type on top of the ground at (X,95,7). The field must already
    // exist, since field() does not create one.
    const auto add = [this](qint32 X, const appearances::TAppearanceType& Type)
    { m_Storage.field(TWorldMapCoordinate(X, 95, 7))->addInstance(test::TMapTypes::make(Type)); };
    add(96, m_Types.m_Blocking);
    add(97, m_Types.m_Field);
    add(98, m_Types.m_Field);
    appearances::TAppearanceType FreeGround = m_Types.m_Ground;
    // A copy of the ground type with zero waypoints, so only field 99 gets ground of cost 0.
    FreeGround.m_Waypoints = 0;
    m_Storage.field(TWorldMapCoordinate(99, 95, 7))->setInstances({test::TMapTypes::make(FreeGround)});
    // A field on floor 6 under the start, so the result shows whether other floors are included.
    fillGround(95, 95, 6, 1, 1);

    // Returns a shared pointer to the cost list. The second coordinate is the goal, which is still
    // listed although it carries an avoided entry.
    const auto pCosts =
        m_Storage.waypointCostsOfFloor(TWorldMapCoordinate(95, 95, 7), TWorldMapCoordinate(98, 95, 7));
    // 95 and 100 plain, 98 avoided but the goal; 96 unpassable, 97 avoided, 99 cost 0, floor 6 left out.
    EXPECT_EQ(*pCosts, (TWorldMapStorage::TWaypointCosts{{TWorldMapCoordinate(95, 95, 7), 150},
                                                         {TWorldMapCoordinate(98, 95, 7), 150},
                                                         {TWorldMapCoordinate(100, 95, 7), 150}}));
}

TEST_F(WorldMapStorage, FillsMinimapRecords)
{
    m_Storage.setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
    appearances::TAppearanceType Swamp = m_Types.m_Ground;
    // 300 waypoints, above the 250 that the record is expected to report for this field.
    Swamp.m_Waypoints = 300;
    m_Storage.fieldOrCreate(TWorldMapCoordinate(100, 100, 7))->setInstances({test::TMapTypes::make(Swamp)});
    m_Storage.fieldOrCreate(TWorldMapCoordinate(101, 100, 7))
        ->setInstances({test::TMapTypes::make(m_Types.m_Ground), test::TMapTypes::make(m_Types.m_Wall)});
    // An empty field on floor 6. It must not appear in the floor-7 list below.
    m_Storage.fieldOrCreate(TWorldMapCoordinate(101, 101, 6));

    const auto pSwamp = m_Storage.minimapDataOfField(TWorldMapCoordinate(100, 100, 7));
    ASSERT_NE(pSwamp, nullptr);
    // The record reports 250 for ground with 300 waypoints.
    EXPECT_EQ(pSwamp->waypointCost, 250);
    // The colour of this ground type as the test types define it, since nothing else on the field
    // gives a colour.
    EXPECT_EQ(pSwamp->colour, QColor(10, 20, 30));
    EXPECT_FALSE(pSwamp->isBlocked);
    EXPECT_FALSE(pSwamp->isUnpassable);

    const auto Floor = m_Storage.minimapDataOfFloor(7);
    // Only the two floor-7 fields are listed. The floor-6 field is left out.
    ASSERT_EQ(Floor.size(), 2u);
    const auto& Wall = Floor.at(TWorldMapCoordinate(101, 100, 7));
    // The colour comes from the wall, while the cost, 150, comes from the ground beneath it.
    EXPECT_EQ(Wall.colour, QColor(200, 0, 0));
    EXPECT_TRUE(Wall.isBlocked);
    EXPECT_TRUE(Wall.isUnpassable);
    EXPECT_EQ(Wall.waypointCost, 150);

    // A default-built record is what a field with no data would give: no colour, cost 254 (one
    // below the 255 that waypointCost gives for a missing field), blocked and unpassable.
    const minimap::TMinimapDataOfOneField Default;
    EXPECT_FALSE(Default.colour.isValid());
    EXPECT_EQ(Default.waypointCost, 254);
    EXPECT_TRUE(Default.isBlocked);
    EXPECT_TRUE(Default.isUnpassable);
}

// A frame's advance reaches an animated entry wherever the stack's changes put it, and leaves it
// alone once it is off the map.
TEST_F(WorldMapStorage, AdvancesAnimatedEntriesWhereverTheStackPutsThem)
{
    appearances::TAppearanceInstanceFactory Factory(test::generatedAppearancesManager());
    const TWorldMapCoordinate At(100, 100, 7);
    // All 16 floors, and 30 fields each way, so (100,100,7) is well inside.
    m_Storage.setStoredVolume(TWorldMapCuboid(TWorldMapCoordinate(90, 90, 0), TWorldMapExtent(30, 30, 16)));
    // The field is empty, so the torch's stack index changes as follows: 0 when added, 1 after
    // ground goes under it, 2 in the new stack of two grounds and the torch, and 1 again after the
    // bottom entry is removed.
    const auto pField = m_Storage.fieldOrCreate(At);
    const auto ground = [&]
    { return Factory.createObjectInstance(assetgenerator::object::Ground, 0, At, 0); };
    // Three phases of 200 ms.
    const TWorldMapField::TInstance pTorch =
        Factory.createObjectInstance(assetgenerator::object::Torch, 0, At, 0);
    const std::vector<std::pair<const char*, std::function<void()>>> Changes = {
        {"added", [&] { pField->addInstance(pTorch); }},
        {"ground put under it", [&] { pField->insertInstanceAt(0, ground()); }},
        {"stack set anew",
         [&] {
             pField->setInstances({ground(), ground(), pTorch});
         }},
        {"entry under it removed", [&] { pField->removeInstanceAt(0); }},
    };
    // The frame time passed to advanceToNextFrame starts at 0, independent of the fake clock's
    // 5000 ms.
    qint64 Time = 0;
    for (const auto& [Name, Change] : Changes)
    {
        Change();
        const auto pBefore = pTorch->currentSpriteInfo();
        // One torch phase is 200 ms, so each advance must move it to another sprite.
        Time += 200;
        m_Storage.advanceToNextFrame(Time);
        // The sprite changed, so the storage still finds the torch at its new index after every
        // change.
        EXPECT_NE(pTorch->currentSpriteInfo(), pBefore) << Name;
    }
    // Replaces the whole stack with ground alone, which takes the torch off the field.
    pField->setInstances({ground()});
    const auto pLast = pTorch->currentSpriteInfo();
    m_Storage.advanceToNextFrame(Time + 200);
    // Once the torch is off the map, another advance leaves its sprite as it was.
    EXPECT_EQ(pTorch->currentSpriteInfo(), pLast);
}

} // namespace
