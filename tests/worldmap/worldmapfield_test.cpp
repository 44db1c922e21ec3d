/*
 * Exercises TWorldMapField, a stack of at most Capacity (ten) appearance instances on one map
 * coordinate, built from the TMapTypes test types and from recording creatures. Each test fills
 * the field through its add, insert, set, replace or remove calls and then reads the stack back:
 * its order, its draw order and stack positions, and the values derived from it, such as
 * elevation, hang side, walkability, flags and the entry each action addresses. Each stack change
 * is told first to the registered IWorldMapFieldListener objects and then through the
 * appearanceInstancesChanged signal. Creature placeholders carry an on-map mark that the field
 * sets and clears. The parameterised suites turn short names into stack entries and compare the
 * field's answers with a table.
 */
#include "fakemapcreature.h"
#include "maptypes.h"

#include "worldmap/iworldmapfieldlistener.h"
#include "worldmap/worldmapfield.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace quelm;
using test::TRecordingCreature;
using worldmap::TWorldMapCoordinate;
using worldmap::TWorldMapField;

// Fixture holding one field at (100, 200, 7) and the appearance types the tests build instances
// from.
class WorldMapField : public ::testing::Test
{
protected:
    // Each call yields a fresh instance, so a made instance that was never added has no stack
    // position, as the checks below rely on.
    TWorldMapField::TInstance make(const appearances::TAppearanceType& Type) const
    {
        return test::TMapTypes::make(Type);
    }

    test::TMapTypes m_Types;
    TWorldMapField m_Field{TWorldMapCoordinate(100, 200, 7)};
};

// Stack order is by priority: ground, border, top, creature, then ordinary objects newest first.
// So pB, added after pA, sits at index 4 and pA at index 5.
TEST_F(WorldMapField, AddsByStackPriorityAndDrawsOrdinaryObjectsOldestFirst)
{
    const auto pGround = make(m_Types.m_Ground);
    const auto pA = make(m_Types.m_Item);
    const auto pCreature = TRecordingCreature::make(1);
    const auto pB = make(m_Types.m_Item);
    const auto pTop = make(m_Types.m_Top);
    const auto pBorder = make(m_Types.m_Border);
    for (const auto& pInstance :
         TWorldMapField::TInstances{pA, pGround, pCreature->getPlaceholderInstance(), pTop})
    {
        // A null return means the entry found a place; a non-null return is the entry that did not
        // fit, as the capacity tests show.
        EXPECT_EQ(m_Field.addInstance(pInstance), nullptr);
    }
    m_Field.addInstance(pB);
    m_Field.addInstance(pBorder);

    EXPECT_EQ(m_Field.instances(), (TWorldMapField::TInstances{pGround, pBorder, pTop,
                                                               pCreature->getPlaceholderInstance(), pB, pA}));
    // Drawing reverses the ordinary objects (pA before pB), then draws the creature, and draws the
    // top object last. This differs from the stack order above.
    EXPECT_EQ(
        m_Field.instancesInDrawOrder(),
        (TWorldMapField::TInstances{pGround, pBorder, pA, pB, pCreature->getPlaceholderInstance(), pTop}));
    EXPECT_EQ(m_Field.topCreaturePlaceholder(), pCreature->getPlaceholderInstance());
    EXPECT_EQ(m_Field.creatures(), std::vector<TWorldMapField::TCreature>{pCreature});
    EXPECT_EQ(m_Field.stackPosition(pB), 4);
    // An instance the field does not hold, and nullptr, both give NoStackPosition.
    EXPECT_EQ(m_Field.stackPosition(make(m_Types.m_Item)), TWorldMapField::NoStackPosition);
    EXPECT_EQ(m_Field.stackPosition(nullptr), TWorldMapField::NoStackPosition);
}

TEST_F(WorldMapField, KeepsAtMostTenEntries)
{
    TWorldMapField::TInstances Ten;
    for (int Index = 0; Index < 10; ++Index)
    {
        Ten.push_back(make(m_Types.m_Item));
    }
    m_Field.setInstances(Ten);
    const auto pEleventh = make(m_Types.m_Item);
    // With ten entries, index 10 has no place, so the rejected instance itself comes back and the
    // stack stays unchanged.
    EXPECT_EQ(m_Field.insertInstanceAt(10, pEleventh), pEleventh);
    EXPECT_EQ(m_Field.instances(), Ten);

    const auto pThird = make(m_Types.m_Item);
    // Inserting inside a full stack pushes the last entry out and returns it: pThird lands at
    // index 3, and Ten[9] falls off.
    EXPECT_EQ(m_Field.insertInstanceAt(3, pThird), Ten[9]);
    ASSERT_EQ(m_Field.instances().size(), 10u);
    EXPECT_EQ(m_Field.instanceAt(3), pThird);
    // Index 10 is past the end of a ten-entry stack and reads as nullptr.
    EXPECT_EQ(m_Field.instanceAt(10), nullptr);

    // setInstances drops entries past the tenth.
    Ten.push_back(pEleventh);
    m_Field.setInstances(Ten);
    EXPECT_EQ(m_Field.instances().size(), 10u);
    EXPECT_EQ(m_Field.stackPosition(pEleventh), TWorldMapField::NoStackPosition);
}

// Setting a stack by copy and by taking a list over: the same stack, marks and signal; the list
// taken over comes back holding the stack the field had.
TEST_F(WorldMapField, SetsTheSameStackFromACopyOrFromAListItTakesOver)
{
    // Both passes feed the same data, so a difference between the copy and the move overload of
    // setInstances fails under its trace label.
    for (const bool TakeOver : {false, true})
    {
        SCOPED_TRACE(TakeOver ? "taken over" : "copied");
        TWorldMapField Field(TWorldMapCoordinate(1, 1, 7));
        const auto pLeaves = TRecordingCreature::make(1);
        const auto pArrives = TRecordingCreature::make(2);
        // pLeaves starts on the field, so the new stack must clear its mark.
        const TWorldMapField::TInstances Old = {make(m_Types.m_Ground), pLeaves->getPlaceholderInstance()};
        Field.setInstances(Old);
        ASSERT_TRUE(pLeaves->isOnMap());

        // Gaps are skipped, entries past the tenth dropped.
        TWorldMapField::TInstances New = {make(m_Types.m_Ground), nullptr,
                                          pArrives->getPlaceholderInstance()};
        for (int Index = 0; Index < 9; ++Index)
        {
            New.push_back(make(m_Types.m_Item));
        }
        // Expected is New without the nullptr gap (12 entries become 11), cut to Capacity (10), so
        // the last item falls off.
        TWorldMapField::TInstances Expected = New;
        Expected.erase(Expected.begin() + 1);
        Expected.resize(TWorldMapField::Capacity);

        // The spy is attached only now, so the first setInstances is not counted.
        QSignalSpy Changed(&Field, &TWorldMapField::appearanceInstancesChanged);
        if (TakeOver)
        {
            Field.setInstances(std::move(New));
            EXPECT_EQ(New, Old);
        }
        else
        {
            Field.setInstances(New);
        }
        EXPECT_EQ(Field.instances(), Expected);
        // A whole new stack raises one signal, not one per entry.
        EXPECT_EQ(Changed.count(), 1);
        // The creature found only in the old stack loses its mark; the one found only in the new
        // stack gains it.
        EXPECT_FALSE(pLeaves->isOnMap());
        EXPECT_TRUE(pArrives->isOnMap());
        ASSERT_EQ(Field.instancesInDrawOrder().size(), Expected.size());
        // The draw order is rebuilt with the stack: it has the same size, and the ground is still
        // drawn first.
        EXPECT_EQ(Field.instancesInDrawOrder().front(), Expected.front());
    }
}

TEST_F(WorldMapField, AddFindsNoPlaceAboveTenGroundLevelEntries)
{
    m_Field.addInstance(make(m_Types.m_Ground));
    for (int Index = 0; Index < 6; ++Index)
    {
        m_Field.addInstance(make(m_Types.m_Border));
    }
    for (quint32 Id = 1; Id <= 3; ++Id)
    {
        m_Field.addInstance(TRecordingCreature::make(Id)->getPlaceholderInstance());
    }
    // One ground, six borders and three creatures fill all ten places, and an ordinary object
    // ranks above them. So no place is left, and addInstance hands the object back.
    const auto pObject = make(m_Types.m_Item);
    EXPECT_EQ(m_Field.addInstance(pObject), pObject);
    // A rejected entry is not in the stack.
    EXPECT_EQ(m_Field.stackPosition(pObject), TWorldMapField::NoStackPosition);

    // A creature that finds no place is still marked as on the map.
    const auto pCreature = TRecordingCreature::make(9);
    EXPECT_EQ(m_Field.addInstance(pCreature->getPlaceholderInstance()), pCreature->getPlaceholderInstance());
    EXPECT_TRUE(pCreature->isOnMap());
}

TEST_F(WorldMapField, SignalsEveryChangeEvenARemovalPastTheEnd)
{
    m_Field.setInstances({make(m_Types.m_Ground), make(m_Types.m_Item), make(m_Types.m_Item)});
    QSignalSpy Changed(&m_Field, &TWorldMapField::appearanceInstancesChanged);
    // Index 20 is past the three-entry stack, so nothing is removed and nullptr comes back, yet
    // the change signal still fires.
    EXPECT_EQ(m_Field.removeInstanceAt(20), nullptr);
    ASSERT_EQ(Changed.count(), 1);
    // The signal's only argument is a pointer to the field that changed.
    EXPECT_EQ(Changed.at(0).at(0).value<const TWorldMapField*>(), &m_Field);
    EXPECT_EQ(m_Field.instances().size(), 3u);

    // One signal for a whole new stack.
    m_Field.setInstances({make(m_Types.m_Ground), make(m_Types.m_Item)});
    EXPECT_EQ(Changed.count(), 2);
}

// Notes what it hears with the stack size it sees; may drop a listener (itself or another) as it
// hears.
class TNotingListener : public worldmap::IWorldMapFieldListener
{
public:
    // Notes the stack size at the moment of notification, then drops m_pDropOnHearing from the
    // field once. The const_cast is needed because the callback receives a const field.
    void fieldHasChanged(const TWorldMapField& Field) override
    {
        m_Heard.push_back(Field.instances().size());
        if (m_pDropOnHearing != nullptr)
        {
            const_cast<TWorldMapField&>(Field).removeListener(m_pDropOnHearing);
            m_pDropOnHearing = nullptr;
        }
    }
    std::vector<std::size_t> m_Heard;
    // The listener to remove on the next notification; it is reset to null so the removal happens
    // only once.
    worldmap::IWorldMapFieldListener* m_pDropOnHearing = nullptr;
};

TEST_F(WorldMapField, ListenersHearEveryChangeWithTheNewStackBeforeTheSignal)
{
    TNotingListener First;
    TNotingListener Second;
    m_Field.addListener(&First);
    m_Field.addListener(&Second);
    // A null listener is accepted, and the notifications below go on without it.
    m_Field.addListener(nullptr);
    std::vector<std::size_t> HeardBeforeSignal;
    // The slot records how many notifications First had when the signal arrived. Counts one ahead
    // of each signal prove that listeners are told before the signal.
    QObject::connect(&m_Field, &TWorldMapField::appearanceInstancesChanged,
                     [&](const TWorldMapField*) { HeardBeforeSignal.push_back(First.m_Heard.size()); });

    m_Field.setInstances({make(m_Types.m_Ground), make(m_Types.m_Item)});
    m_Field.addInstance(make(m_Types.m_Item));
    m_Field.insertInstanceAt(1, make(m_Types.m_Item));
    m_Field.replaceInstanceAt(0, make(m_Types.m_Ground));
    // Out of range: nothing changes, yet the listeners hear it with the unchanged size 4.
    m_Field.removeInstanceAt(20);
    // The replacement is a removal and an insertion: both are heard.
    const std::vector<std::size_t> Expected = {2, 3, 4, 3, 4, 4};
    EXPECT_EQ(First.m_Heard, Expected);
    EXPECT_EQ(Second.m_Heard, Expected);
    // Six signals come from five calls. The replacement signals once after its removal (First has
    // heard 4) and once after its insertion (First has heard 5).
    EXPECT_EQ(HeardBeforeSignal, std::vector<std::size_t>({1, 2, 3, 4, 5, 6}));

    // A listener that drops itself as it hears: the others still hear that change, it hears no
    // more.
    First.m_pDropOnHearing = &First;
    // First hears this removal with size 3 and drops itself; Second still hears it.
    m_Field.removeInstanceAt(0);
    m_Field.removeInstanceAt(0);
    // First has one entry more than before: the removal it dropped itself on, and none of the
    // later ones.
    EXPECT_EQ(First.m_Heard.size(), Expected.size() + 1);
    EXPECT_EQ(Second.m_Heard, std::vector<std::size_t>({2, 3, 4, 3, 4, 4, 3, 2}));
    m_Field.removeListener(&Second);
    // Removing the same listener twice is tolerated.
    m_Field.removeListener(&Second);
    m_Field.removeInstanceAt(0);
    // Second is gone, so the last removal adds nothing to its eight entries.
    EXPECT_EQ(Second.m_Heard.size(), 8u);
}

TEST_F(WorldMapField, KeepsOnMapMarksOfItsCreatures)
{
    const auto pStays = TRecordingCreature::make(1);
    const auto pRemoved = TRecordingCreature::make(2);
    m_Field.setInstances(
        {make(m_Types.m_Ground), pRemoved->getPlaceholderInstance(), pStays->getPlaceholderInstance()});
    EXPECT_TRUE(pStays->isOnMap());
    EXPECT_TRUE(pRemoved->isOnMap());

    // Index 0 holds ground, not a creature placeholder, so nothing is removed and nullptr comes
    // back.
    EXPECT_EQ(m_Field.removeCreaturePlaceholderAt(0), nullptr);
    EXPECT_EQ(m_Field.instances().size(), 3u);
    // Returns the removed placeholder and clears that creature's mark.
    EXPECT_EQ(m_Field.removeCreaturePlaceholderAt(1), pRemoved->getPlaceholderInstance());
    EXPECT_FALSE(pRemoved->isOnMap());

    m_Field.setInstances({make(m_Types.m_Ground)});
    // A stack set without pStays clears pStays's mark as it leaves.
    EXPECT_FALSE(pStays->isOnMap());

    // An entry pushed out over the capacity keeps its mark; the field's end clears the rest.
    const auto pPushed = TRecordingCreature::make(3);
    const auto pLast = TRecordingCreature::make(4);
    {
        TWorldMapField Field(TWorldMapCoordinate(1, 1, 7));
        // Nine copies of one ground pointer fill places 0 to 8; the field accepts the repeats.
        TWorldMapField::TInstances Nine(9, make(m_Types.m_Ground));
        Field.setInstances(Nine);
        // pPushed takes place 9 and fills the stack.
        Field.insertInstanceAt(9, pPushed->getPlaceholderInstance());
        // Inserting at the bottom of the full stack pushes the tenth entry out and returns it.
        EXPECT_EQ(Field.insertInstanceAt(0, pLast->getPlaceholderInstance()),
                  pPushed->getPlaceholderInstance());
        EXPECT_TRUE(pPushed->isOnMap());
        EXPECT_TRUE(pLast->isOnMap());
    }
    // Leaving the scope destroys the field. pLast, still in the stack, loses its mark; pPushed,
    // already pushed out, keeps it.
    EXPECT_TRUE(pPushed->isOnMap());
    EXPECT_FALSE(pLast->isOnMap());
}

TEST_F(WorldMapField, StacksElevationsUpTo24)
{
    std::vector<TWorldMapField::TInstance> Raised;
    for (int Index = 0; Index < 4; ++Index)
    {
        Raised.push_back(make(m_Types.m_Raised));
    }
    // setInstances keeps the given order, so Raised[3] holds the highest index and is drawn first.
    m_Field.setInstances(Raised);
    // With four raised objects, the field's elevation reads 24.
    EXPECT_EQ(m_Field.elevation(), 24);
    // Ordinary objects are drawn oldest (highest stack index) first.
    EXPECT_EQ(Raised[3]->elevation(), 0);
    // Each raised object is lifted by those drawn under it: Raised[3] at 0, Raised[2] at 8, and
    // Raised[0] at 24.
    EXPECT_EQ(Raised[2]->elevation(), 8);
    EXPECT_EQ(Raised[0]->elevation(), 24);

    // A top object is not lifted; the elevation comes back to 0 when the stack empties.
    const auto pTop = make(m_Types.m_Top);
    pTop->setElevation(3);
    m_Field.addInstance(pTop);
    EXPECT_EQ(pTop->elevation(), 3);
    m_Field.setInstances({});
    EXPECT_EQ(m_Field.elevation(), 0);
    EXPECT_TRUE(m_Field.isEmpty());
}

TEST_F(WorldMapField, HangsObjectsOnTheHookBelowThem)
{
    const auto pPicture = m_Types.makeHangable();
    m_Field.setInstances({make(m_Types.m_Ground), make(m_Types.m_Wall), pPicture});
    // With the wall below it, the picture gets hang side 2; once the wall is removed, it falls
    // back to 0.
    EXPECT_EQ(pPicture->hangSide(), 2);
    m_Field.removeInstanceAt(1);
    EXPECT_EQ(pPicture->hangSide(), 0);
}

// One row of the walkability table: a test name, the stack as entry names from the bottom up, and
// the expected walkability() and isUnpassable().
struct TWalkabilityCase
{
    const char* m_Name;
    std::vector<const char*> m_Stack;
    int m_Walkability;
    bool m_Unpassable;
};

// Parameterised fixture that maps entry names to instances; any name other than ground, wall and
// item builds a recording creature.
class FieldWalkability : public WorldMapField, public ::testing::WithParamInterface<TWalkabilityCase>
{
protected:
    TWorldMapField::TInstance entry(const std::string& Name)
    {
        if (Name == "ground")
            return make(m_Types.m_Ground);
        if (Name == "wall")
            return make(m_Types.m_Blocking);
        if (Name == "item")
            return make(m_Types.m_Item);
        // Creature ids count up from 1, so each creature is distinct. The second argument is 0
        // only for "unpassable player", and the third is false only for "creature".
        auto pCreature = TRecordingCreature::make(quint32(m_Creatures.size() + 1),
                                                  Name == "unpassable player" ? 0 : 1, Name != "creature");
        if (Name == "own unpassable")
        {
            // Only this case marks the creature as the player's own.
            pCreature->setIsPlayerCreature();
        }
        // Holding the creature keeps it alive for the whole test; the field receives only its
        // placeholder.
        m_Creatures.push_back(pCreature);
        return pCreature->getPlaceholderInstance();
    }
    std::vector<std::shared_ptr<TRecordingCreature>> m_Creatures;
};

TEST_P(FieldWalkability, FollowsTheStack)
{
    TWorldMapField::TInstances Stack;
    for (const char* pName : GetParam().m_Stack)
    {
        Stack.push_back(entry(pName));
    }
    m_Field.setInstances(Stack);
    EXPECT_EQ(m_Field.walkability(), GetParam().m_Walkability);
    EXPECT_EQ(m_Field.isUnpassable(), GetParam().m_Unpassable);
}

// Notable rows: an item without ground still gives NoGround. The player-type creature gives
// NoGround yet unpassable. The own unpassable creature leaves walkability Blocked, but
// isUnpassable reports false.
INSTANTIATE_TEST_SUITE_P(
    Stacks, FieldWalkability,
    ::testing::Values(
        TWalkabilityCase{"Empty", {}, TWorldMapField::NoGround, false},
        TWalkabilityCase{"GroundAlone", {"ground"}, TWorldMapField::Walkable, false},
        TWalkabilityCase{"ItemWithoutGround", {"item"}, TWorldMapField::NoGround, false},
        TWalkabilityCase{"Wall", {"ground", "wall"}, TWorldMapField::Blocked, true},
        TWalkabilityCase{"PassableCreature", {"ground", "creature"}, TWorldMapField::Walkable, false},
        TWalkabilityCase{
            "UnpassablePlayerType", {"ground", "unpassable player"}, TWorldMapField::NoGround, true},
        TWalkabilityCase{
            "UnpassableMonster", {"ground", "unpassable monster"}, TWorldMapField::Blocked, true},
        TWalkabilityCase{
            "OwnCreatureIsNoObstacle", {"ground", "own unpassable"}, TWorldMapField::Blocked, false}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

TEST_F(WorldMapField, DerivesGroundCostColourAndFlags)
{
    // An empty field has waypoint cost 255 and no valid automap colour.
    EXPECT_EQ(m_Field.waypointCost(), 255);
    EXPECT_FALSE(m_Field.automapColour().isValid());
    m_Field.setInstances(
        {make(m_Types.m_Ground), make(m_Types.m_Wall), make(m_Types.m_Field), make(m_Types.m_Item)});
    // With this stack, the cost is 150 and the colour is red.
    EXPECT_EQ(m_Field.waypointCost(), 150);
    // The highest entry with a colour wins.
    EXPECT_EQ(m_Field.automapColour(), QColor(200, 0, 0));
    EXPECT_TRUE(m_Field.hasGround());
    EXPECT_TRUE(m_Field.hasLookableGround());
    EXPECT_TRUE(m_Field.hasBottomObject());
    EXPECT_TRUE(m_Field.hasAvoidObject());
    EXPECT_TRUE(m_Field.hasUnpassableObject());
    EXPECT_FALSE(m_Field.hasTranslucentObject());
    EXPECT_FALSE(m_Field.blocksSight());

    // A creature is to be avoided, but is no unpassable object.
    const auto pCreature = TRecordingCreature::make(1, 1, true);
    m_Field.setInstances({make(m_Types.m_Ground), pCreature->getPlaceholderInstance()});
    EXPECT_TRUE(m_Field.hasAvoidObject());
    EXPECT_FALSE(m_Field.hasUnpassableObject());
    // The field as a whole still reports unpassable, though it holds no unpassable object.
    EXPECT_TRUE(m_Field.isUnpassable());
}

// One row of the target table: the stack names from the bottom up, and the expected stack position
// for move, use, look and use-with, with -1 for none.
struct TTargetCase
{
    const char* m_Name;
    std::vector<const char*> m_Stack;
    int m_Move;
    int m_Use;
    int m_Look;
    int m_UseWith;
};

class FieldTargets : public WorldMapField, public ::testing::WithParamInterface<TTargetCase>
{
protected:
    // Maps a name to a new instance. Creatures are kept in m_Creatures so they live through the
    // test; an unknown name fails the test and yields nullptr.
    TWorldMapField::TInstance entry(const std::string& Name)
    {
        if (Name == "creature")
        {
            m_Creatures.push_back(TRecordingCreature::make(quint32(m_Creatures.size() + 1)));
            return m_Creatures.back()->getPlaceholderInstance();
        }
        const std::pair<const char*, const appearances::TAppearanceType*> Types[] = {
            {"ground", &m_Types.m_Ground},
            {"border", &m_Types.m_Border},
            {"top", &m_Types.m_Top},
            {"item", &m_Types.m_Item},
            {"liquid", &m_Types.m_Liquid},
            {"pool", &m_Types.m_Pool},
            {"lever", &m_Types.m_Lever},
            {"heavy", &m_Types.m_Heavy},
            {"invisible", &m_Types.m_Invisible}};
        for (const auto& Type : Types)
        {
            if (Name == Type.first)
                return make(*Type.second);
        }
        ADD_FAILURE() << Name;
        return nullptr;
    }
    std::vector<std::shared_ptr<TRecordingCreature>> m_Creatures;
};

// Each expected value is a stack position; -1 means no entry.
TEST_P(FieldTargets, PicksTheEntryEachActionAddresses)
{
    TWorldMapField::TInstances Stack;
    for (const char* pName : GetParam().m_Stack)
    {
        Stack.push_back(entry(pName));
    }
    m_Field.setInstances(Stack);
    // A missing target must be the pair (0, nullptr); a found target must name the expected
    // position and the instance the field holds there.
    const auto check = [this](const TWorldMapField::TTarget& Target, int Expected, const char* pAction)
    {
        if (Expected < 0)
        {
            EXPECT_EQ(Target.first, 0) << pAction;
            EXPECT_EQ(Target.second, nullptr) << pAction;
            return;
        }
        EXPECT_EQ(Target.first, Expected) << pAction;
        EXPECT_EQ(Target.second, m_Field.instanceAt(quint8(Expected))) << pAction;
    };
    check(m_Field.moveTarget(), GetParam().m_Move, "move");
    check(m_Field.useTarget(), GetParam().m_Use, "use");
    check(m_Field.lookTarget(), GetParam().m_Look, "look");
    check(m_Field.useWithTarget(), GetParam().m_UseWith, "use with");
}

// Worked rows: in ground, creature, item, move and use go to the item at 2, while look goes to the
// creature at 1. With a heavy item above the creature, move goes to the creature at 1 instead. A
// lever at the bottom draws all four actions to 0. Look skips the invisible item and falls to the
// ground at 0.
INSTANTIATE_TEST_SUITE_P(
    Stacks, FieldTargets,
    ::testing::Values(TTargetCase{"Empty", {}, -1, -1, -1, -1},
                      TTargetCase{"GroundOnly", {"ground"}, -1, 0, 0, 0},
                      TTargetCase{"GroundAndItem", {"ground", "item"}, 1, 1, 1, 0},
                      TTargetCase{"ItemUnderCreature", {"ground", "creature", "item"}, 2, 2, 1, 0},
                      TTargetCase{"CreatureOnly", {"ground", "border", "creature"}, 2, 1, 2, 1},
                      TTargetCase{
                          "HeavyItemLetsTheCreatureMove", {"ground", "creature", "heavy"}, 1, 2, 1, 0},
                      TTargetCase{"LeverIsForcedToUse", {"lever", "item"}, 0, 0, 0, 0},
                      TTargetCase{"LiquidPoolIsPassedOver", {"ground", "liquid", "item"}, 1, 0, 1, 1},
                      TTargetCase{"PoolOnTheGroundIsLookedAtNotUsed", {"ground", "pool"}, -1, 0, 1, 1},
                      TTargetCase{"TopObjectIsSkippedWhenMoving", {"ground", "top", "item"}, 2, 2, 2, 1},
                      TTargetCase{"InvisibleItemIsNotLookedAt", {"ground", "invisible"}, 1, 1, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

} // namespace
