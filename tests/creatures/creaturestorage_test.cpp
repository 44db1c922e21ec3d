/*
 * Tests for TCreatureStorage cover lookups, replacement of a known creature, marking the player,
 * and the attack, follow and hover state with the frame colours it paints. They also cover area
 * queries, removal and the bound on known creatures. Each test starts with creatures 1 to 3
 * created, none on the map and no player id. frameOf reports any fully transparent frame as
 * NoFrame, so a missing frame compares equal whatever RGB it holds.
 */
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::creatures;
using quelm::worldmap::TWorldMapCoordinate;
using quelm::worldmap::TWorldMapCuboid;
using quelm::worldmap::TWorldMapExtent;

// Fully transparent black, the value frameOf reports for every frame whose alpha is zero.
const QColor NoFrame(0, 0, 0, 0);

class CreatureStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const quint32 ID : {1u, 2u, 3u})
        {
            m_Storage.createCreature(ID);
        }
    }

    QColor frameOf(quint32 ID) const
    {
        // Dereferences without a null check, so it may be called only for ids that currently exist
        // in the storage.
        const QColor Frame = m_Storage.getCreature(ID)->getFrameMark();
        return Frame.alpha() == 0 ? NoFrame : Frame;
    }

    TCreatureStorage m_Storage;
};

TEST_F(CreatureStorageTest, UnknownIdsGiveNothingAndInsertNothing)
{
    // Id 0 and unknown 99 both return null. The large cuboid finds nothing because no creature has
    // been put on the map yet.
    EXPECT_EQ(m_Storage.getCreature(0), nullptr);
    EXPECT_EQ(m_Storage.getCreature(99), nullptr);
    EXPECT_EQ(m_Storage
                  .getCreaturesInCuboid(
                      TWorldMapCuboid(TWorldMapCoordinate(0, 0, 7), TWorldMapExtent(1000, 1000, 1)))
                  .size(),
              0u);
    // Marking an unknown id as on the map must not create it.
    m_Storage.setCreatureOnMap(99);
    EXPECT_EQ(m_Storage.getCreature(99), nullptr);
}

TEST_F(CreatureStorageTest, CreatedCreatureIsReadyToBePlaced)
{
    // A new creature already owns a placeholder instance that points back to it and a movement
    // tween, so it can be drawn and moved without further setup.
    const auto pCreature = m_Storage.getCreature(2);
    ASSERT_NE(pCreature, nullptr);
    EXPECT_EQ(pCreature->getID(), 2u);
    ASSERT_NE(pCreature->getPlaceholderInstance(), nullptr);
    EXPECT_EQ(pCreature->getPlaceholderInstance()->creature(), pCreature);
    EXPECT_NE(pCreature->getMovementTween(), nullptr);
}

TEST_F(CreatureStorageTest, CreatingAnExistingIdReplacesTheCreature)
{
    const auto pOld = m_Storage.getCreature(2);
    pOld->setName("old");
    pOld->setHealthPercent(20);
    // Re-creating an id yields a new object with a higher serial, an empty display name and health
    // back at 100, even though the old object had 20.
    const auto pNew = m_Storage.createCreature(2);
    EXPECT_NE(pNew, pOld);
    EXPECT_EQ(m_Storage.getCreature(2), pNew);
    EXPECT_GT(pNew->getSerial(), pOld->getSerial());
    EXPECT_TRUE(pNew->getDisplayName().isEmpty());
    EXPECT_EQ(pNew->getHealthPercent(), 100);
}

TEST_F(CreatureStorageTest, PlayerCreatureIsMarkedAndAnnounced)
{
    // Setting the player id before creating 7 marks 7 as the player creature, while 1, created
    // earlier, is not.
    m_Storage.setPlayerID(7);
    const auto pPlayer = m_Storage.createCreature(7);
    EXPECT_TRUE(pPlayer->isPlayerCreature());
    EXPECT_FALSE(m_Storage.getCreature(1)->isPlayerCreature());
    EXPECT_EQ(m_Storage.getPlayerCreature(), pPlayer);

    QSignalSpy Added(&m_Storage, &TCreatureStorage::playerAdded);
    // announcePlayer emits playerAdded once, carrying a weak pointer that locks to the same
    // creature.
    m_Storage.announcePlayer(pPlayer);
    ASSERT_EQ(Added.count(), 1);
    EXPECT_EQ(Added.at(0).at(0).value<std::weak_ptr<TCreature>>().lock(), pPlayer);
}

TEST_F(CreatureStorageTest, AttackAndFollowReplaceEachOther)
{
    // A follow target gets a green frame. Attacking 2 then clears the follow target and its frame
    // and paints 2 red.
    m_Storage.setFollowTarget(1);
    EXPECT_EQ(frameOf(1), QColor(Qt::green));
    m_Storage.setAttackTarget(2);
    EXPECT_EQ(m_Storage.getFollowTargetID(), 0u);
    EXPECT_EQ(m_Storage.getAttackTargetID(), 2u);
    EXPECT_EQ(frameOf(1), NoFrame);
    EXPECT_EQ(frameOf(2), QColor(Qt::red));

    // An unknown target clears both.
    m_Storage.setFollowTarget(99);
    EXPECT_EQ(m_Storage.getFollowTargetID(), 0u);
    EXPECT_EQ(m_Storage.getAttackTargetID(), 0u);
    EXPECT_EQ(frameOf(2), NoFrame);
}

TEST_F(CreatureStorageTest, HoverFramesCombineWithTargets)
{
    // Hovering the attack target gives HighlightedAttackColour. Moving the hover to 2 restores
    // plain red on 1 and paints white on 2, and hovering unknown 99 clears both the id and 2's
    // frame.
    m_Storage.setAttackTarget(1);
    m_Storage.setHighlightedCreature(1);
    EXPECT_EQ(frameOf(1), TCreatureStorage::HighlightedAttackColour);
    m_Storage.setHighlightedCreature(2);
    EXPECT_EQ(frameOf(1), QColor(Qt::red));
    EXPECT_EQ(frameOf(2), QColor(Qt::white));
    m_Storage.setHighlightedCreature(99);
    EXPECT_EQ(m_Storage.getHighlightedCreatureID(), 0u);
    EXPECT_EQ(frameOf(2), NoFrame);

    // The same blend applies to follow targets through HighlightedFollowColour.
    m_Storage.setFollowTarget(3);
    m_Storage.setHighlightedCreature(3);
    EXPECT_EQ(frameOf(3), TCreatureStorage::HighlightedFollowColour);
    // Giving up the follow target under the mouse leaves the hover frame.
    m_Storage.setFollowTarget(0);
    EXPECT_EQ(frameOf(3), QColor(Qt::white));
    // A target chosen under the mouse shows the light colour at once.
    m_Storage.setAttackTarget(3);
    EXPECT_EQ(frameOf(3), TCreatureStorage::HighlightedAttackColour);
}

TEST_F(CreatureStorageTest, ReplacedTargetGetsItsFrameButReplacedHoverDoesNot)
{
    // Re-creating followed creature 1 keeps the follow id and paints green on the new object.
    // Re-created creature 2 loses its hover and gets no frame.
    m_Storage.setFollowTarget(1);
    m_Storage.setHighlightedCreature(2);
    m_Storage.createCreature(1);
    m_Storage.createCreature(2);
    EXPECT_EQ(frameOf(1), QColor(Qt::green));
    EXPECT_EQ(frameOf(2), NoFrame);
    EXPECT_EQ(m_Storage.getFollowTargetID(), 1u);
}

TEST_F(CreatureStorageTest, AreaQueryLeavesOutPlayerDeadAndOffMapCreatures)
{
    // Creatures 1 to 5 sit at x 101 to 105 on y 200, floor 7, all on the map. Creature 1 is left
    // out as the player, 3 because its health is 0, 4 because it was taken off the map, and 5
    // because it is outside, which leaves only 2.
    m_Storage.setPlayerID(1);
    m_Storage.createCreature(4);
    m_Storage.createCreature(5);
    for (const quint32 ID : {1u, 2u, 3u, 4u, 5u})
    {
        m_Storage.getCreature(ID)->setPosition(TWorldMapCoordinate(100 + ID, 200, 7));
        m_Storage.setCreatureOnMap(ID);
    }
    m_Storage.getCreature(3)->setHealthPercent(0);
    m_Storage.clearCreatureOnMap(4);
    // 5 stands outside the cuboid.
    const TWorldMapCuboid Cuboid(TWorldMapCoordinate(100, 195, 7), TWorldMapExtent(5, 10, 1));
    const auto Found = m_Storage.getCreaturesInCuboid(Cuboid);
    ASSERT_EQ(Found.size(), 1u);
    EXPECT_EQ(Found.begin()->first, 2u);

    // Clearing the on-map mark from every creature empties the query, even though the creatures
    // remain stored.
    m_Storage.clearAllOnMap();
    EXPECT_TRUE(m_Storage.getCreaturesInCuboid(Cuboid).empty());
}

TEST_F(CreatureStorageTest, RemovingDropsOnlyTheNamedCreature)
{
    m_Storage.setHighlightedCreature(2);
    const auto pRemoved = m_Storage.getCreature(2);
    // Removing 2 clears the hover id and marks the removed object as off the map. Removing the
    // unknown 99 changes nothing.
    m_Storage.removeCreature(2);
    m_Storage.removeCreature(99);
    EXPECT_EQ(m_Storage.getCreature(2), nullptr);
    EXPECT_NE(m_Storage.getCreature(1), nullptr);
    EXPECT_NE(m_Storage.getCreature(3), nullptr);
    EXPECT_EQ(m_Storage.getHighlightedCreatureID(), 0u);
    EXPECT_FALSE(pRemoved->isOnMap());
}

} // namespace

// A server that never names creatures to forget: the storage keeps its bound by forgetting the
// creature introduced longest ago that nothing shows or points at, and keeps what the player sees,
// is, follows, attacks or hovers.
TEST_F(CreatureStorageTest, BeyondItsBoundForgetsTheOldestCreatureOutOfSight)
{
    // Creature 1 is kept as the player, 2 because it is on the map, 4 as the attack target and 5
    // as the hovered creature. Creature 3, created earliest and unused, is the only evictable
    // creature among the first five.
    m_Storage.setPlayerID(1);
    m_Storage.setCreatureOnMap(2);
    m_Storage.createCreature(4);
    m_Storage.setAttackTarget(4);
    m_Storage.createCreature(5);
    m_Storage.setHighlightedCreature(5);
    constexpr quint32 FirstStranger = 1000;
    quint32 Next = FirstStranger;
    // Fills the storage exactly to its bound. The count already includes creatures 1 to 5, so the
    // strangers make up the rest.
    while (m_Storage.knownCreatureCount() < TCreatureStorage::MaximumKnownCreatures)
    {
        ASSERT_NE(m_Storage.createCreature(Next++), nullptr);
    }
    // Creature 3, off the map and unused, is the oldest that may go; then the strangers in order.
    ASSERT_NE(m_Storage.createCreature(Next++), nullptr);
    EXPECT_EQ(m_Storage.getCreature(3), nullptr);
    ASSERT_NE(m_Storage.createCreature(Next++), nullptr);
    EXPECT_EQ(m_Storage.getCreature(FirstStranger), nullptr);
    EXPECT_NE(m_Storage.getCreature(FirstStranger + 1), nullptr);
    // Each creation past the bound forgets exactly one creature, so the count stays at the bound.
    EXPECT_EQ(m_Storage.knownCreatureCount(), TCreatureStorage::MaximumKnownCreatures);
    for (const quint32 Kept : {1u, 2u, 4u, 5u})
    {
        EXPECT_NE(m_Storage.getCreature(Kept), nullptr) << Kept;
    }
    EXPECT_EQ(m_Storage.getAttackTargetID(), 4u);
    EXPECT_EQ(m_Storage.getHighlightedCreatureID(), 5u);

    // A creature introduced anew counts as the newest: the next to go is the one after it.
    ASSERT_NE(m_Storage.createCreature(FirstStranger + 1), nullptr);
    ASSERT_NE(m_Storage.createCreature(Next++), nullptr);
    EXPECT_NE(m_Storage.getCreature(FirstStranger + 1), nullptr);
    EXPECT_EQ(m_Storage.getCreature(FirstStranger + 2), nullptr);
    EXPECT_EQ(m_Storage.knownCreatureCount(), TCreatureStorage::MaximumKnownCreatures);
}

// When every kept creature is in sight or in use, a newcomer is refused and nothing is forgotten;
// one that is already known is still replaced.
TEST_F(CreatureStorageTest, AFullStorageOfCreaturesInSightRefusesNewcomers)
{
    quint32 Next = 1000;
    // Fills the storage to the bound and then puts every creature on the map, so none can be
    // forgotten.
    while (m_Storage.knownCreatureCount() < TCreatureStorage::MaximumKnownCreatures)
    {
        m_Storage.createCreature(Next++);
    }
    for (quint32 ID : {1u, 2u, 3u})
    {
        m_Storage.setCreatureOnMap(ID);
    }
    for (quint32 ID = 1000; ID < Next; ++ID)
    {
        m_Storage.setCreatureOnMap(ID);
    }
    // The newcomer is refused with null, is not stored, and leaves the count unchanged.
    EXPECT_EQ(m_Storage.createCreature(Next), nullptr);
    EXPECT_EQ(m_Storage.getCreature(Next), nullptr);
    EXPECT_EQ(m_Storage.knownCreatureCount(), TCreatureStorage::MaximumKnownCreatures);
    const auto pOld = m_Storage.getCreature(2);
    // Replacing a known id does not grow the count, so it succeeds even when the storage is full.
    const auto pNew = m_Storage.createCreature(2);
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pOld);

    // Once one leaves the view, the newcomer takes its place.
    m_Storage.clearCreatureOnMap(1500);
    ASSERT_NE(m_Storage.createCreature(Next), nullptr);
    EXPECT_EQ(m_Storage.getCreature(1500), nullptr);
}
