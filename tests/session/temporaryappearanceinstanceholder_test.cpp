/*
 * Checks how a temporary appearance instance holder, built over a factory on the generated
 * appearances, fills a container slot record. With nothing held, the fields seeded with stale
 * values come back empty or zero; once setObject gives it coins, the record carries the count as
 * text and a sprite that changes with the stack size.
 */
#include "session/temporaryappearanceinstanceholder.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"

#include <gtest/gtest.h>

#include <memory>

using quelm::container::TContainerSlotData;
using quelm::game::TTemporaryAppearanceInstanceHolder;

TEST(TemporaryAppearanceInstanceHolderTest, GivesTheSlotRecordOfTheHeldStack)
{
    auto pFactory = std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(
        quelm::test::generatedAppearancesManager());
    TTemporaryAppearanceInstanceHolder Holder(pFactory);

    // Seeded with stale values so the checks below show that getSlotRecord overwrites them instead
    // of leaving them.
    TContainerSlotData Record;
    Record.slotID = 7;
    Record.text = "stale";
    Record.acceptsDrop = true;
    Holder.getSlotRecord(Record);
    EXPECT_EQ(Record.slotID, 0u);
    EXPECT_TRUE(Record.text.isEmpty());
    EXPECT_FALSE(Record.spriteInfo);
    EXPECT_FALSE(Record.acceptsDrop);

    // The count shows also for a single object, unlike in container slots.
    Holder.setObject(quelm::assetgenerator::object::Coins, 1);
    Holder.getSlotRecord(Record);
    EXPECT_EQ(Record.text, "1");
    ASSERT_TRUE(Record.spriteInfo);
    // Kept to compare against the sprite of the 100-coin stack below.
    const auto pSingle = Record.spriteInfo;

    Holder.setObject(quelm::assetgenerator::object::Coins, 100);
    Holder.getSlotRecord(Record);
    EXPECT_EQ(Record.text, "100");
    ASSERT_TRUE(Record.spriteInfo);
    // A larger stack shows a different pattern of the same object.
    EXPECT_FALSE(
        quelm::appearances::IAppearanceInstanceSpriteInfo::equalPointers(Record.spriteInfo, pSingle));
    // These fields stay at their defaults even while an object is held.
    EXPECT_EQ(Record.slotID, 0u);
    EXPECT_FALSE(Record.isFilled);
    EXPECT_EQ(Record.tutorialMarkerID, 0);
}
