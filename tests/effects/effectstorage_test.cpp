/*
 * Tests the effect storage on its own and with the effect protocol message handler. The storage
 * tests cover numbers merging, expiring and being listed by floor, the capacity bound, field
 * effects ending with their animation, markers lasting until removed, and filtering by the visible
 * volume. One appearance factory is shared by the whole suite through static helpers that build
 * sparkle field effects and numbers. The last test feeds protocol messages through the handler,
 * using a fixed elevation map and a fake clock.
 */
#include "appearances/appearanceinstancefactory.h"
#include "appearances/fieldeffectinstance.h"
#include "appearances/generatedappearances.h"
#include "appearances/missileeffectinstance.h"
#include "appearances/tutorialfieldeffectinstance.h"
#include "assetgenerator/generatedassets.h"
#include "effects/effectprotocolmessagehandler.h"
#include "effects/effectstorage.h"
#include "effects/ifieldelevationprovider.h"
#include "gamemodel/worldmapvolumes.h"
#include "support/fakeclockservice.h"

#include "protocol/servermessages.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using namespace quelm;
using effects::TEffectStorage;
using effects::TNumericalEffect;
using worldmap::TWorldMapCoordinate;
using worldmap::TWorldMapCuboid;
namespace generated = quelm::assetgenerator;

class EffectsTest : public ::testing::Test
{
protected:
    // Created once before the suite's first test and deleted after its last, so the static helpers
    // below can use it in every test.
    static void SetUpTestSuite()
    {
        s_pFactory = new appearances::TAppearanceInstanceFactory(test::generatedAppearancesManager());
    }
    static void TearDownTestSuite()
    {
        delete s_pFactory;
        s_pFactory = nullptr;
    }

    static std::shared_ptr<appearances::TFieldEffectInstance> sparkle(const TWorldMapCoordinate& Field,
                                                                      qint64 Time = 0)
    {
        return s_pFactory->createFieldEffectInstance(generated::effect::Sparkle, Field, 0, Time);
    }
    static std::shared_ptr<TNumericalEffect> number(const TWorldMapCoordinate& Field, qint32 Value,
                                                    qint64 Time, const QColor& Color = Qt::red)
    {
        return std::make_shared<TNumericalEffect>(Field, Value, Color, Time);
    }
    static std::vector<std::shared_ptr<TNumericalEffect>> numbersAt(const TEffectStorage& Storage,
                                                                    const TWorldMapCoordinate& Field)
    {
        // Copies the numbers stored at one field, in storage order, into a vector.
        return {Storage.numericalEffectsBegin(Field), Storage.numericalEffectsEnd(Field)};
    }

    static appearances::TAppearanceInstanceFactory* s_pFactory;
};
appearances::TAppearanceInstanceFactory* EffectsTest::s_pFactory = nullptr;

const TWorldMapCoordinate Field(100, 200, 7);

TEST_F(EffectsTest, EqualNumbersWithinTheMergeWindowAddUp)
{
    // The constructor argument bounds how many effects the storage holds, as the full-storage test
    // shows.
    TEffectStorage Storage(200);
    Storage.addNumericalEffect(number(Field, 10, 1000));
    // Same field and color, 50 ms after the first: merged into one number of 15 that keeps the
    // first start time, 1000.
    Storage.addNumericalEffect(number(Field, 5, 1050));
    ASSERT_EQ(numbersAt(Storage, Field).size(), 1u);
    EXPECT_EQ(numbersAt(Storage, Field).front()->value(), 15);
    EXPECT_EQ(numbersAt(Storage, Field).front()->startTime(), 1000);

    // 150 ms after the first start does not merge, and the blue number at 1060 has another color,
    // so three numbers stand separately.
    Storage.addNumericalEffect(number(Field, 7, 1150));
    Storage.addNumericalEffect(number(Field, 1, 1060, Qt::blue));
    EXPECT_EQ(numbersAt(Storage, Field).size(), 3u);
    EXPECT_EQ(Storage.numberOfNumericalEffects(), 3);
    EXPECT_EQ(Storage.numberOfEffects(), 3);
}

TEST_F(EffectsTest, NumbersEndAfterTheDisplayDurationAndLeaveNoEmptyField)
{
    TEffectStorage Storage(200);
    Storage.addNumericalEffect(number(Field, 10, 1000));
    // Started at 1000 and halfway at 1500, so it is shown for 1000 ms and ends exactly at 2000.
    Storage.update(1500);
    EXPECT_DOUBLE_EQ(numbersAt(Storage, Field).front()->progress(), 0.5);
    Storage.update(1999);
    EXPECT_TRUE(Storage.hasNumericalEffectsAt(Field));
    Storage.update(2000);
    // The field's entry goes once its last number expires, and the begin and end iterators then
    // meet.
    EXPECT_FALSE(Storage.hasNumericalEffectsAt(Field));
    EXPECT_EQ(Storage.numberOfNumericalEffects(), 0);
    EXPECT_TRUE(numbersAt(Storage, Field).empty());
}

TEST_F(EffectsTest, NumbersAreListedByFloor)
{
    TEffectStorage Storage(200);
    Storage.addNumericalEffect(number(TWorldMapCoordinate(1, 1, 6), 1, 0));
    Storage.addNumericalEffect(number(TWorldMapCoordinate(2, 1, 7), 1, 0));
    Storage.addNumericalEffect(number(TWorldMapCoordinate(1, 2, 7), 1, 0));
    Storage.addNumericalEffect(number(TWorldMapCoordinate(1, 1, 8), 1, 0));
    // Both floor bounds are inclusive, and the result is sorted x first, so (1, 2) comes before
    // (2, 1) even though it was added later.
    const auto Floor7 = Storage.coordinatesWithNumericalEffects(7, 7);
    ASSERT_EQ(Floor7.size(), 2u);
    EXPECT_EQ(Floor7[0], TWorldMapCoordinate(1, 2, 7));
    EXPECT_EQ(Floor7[1], TWorldMapCoordinate(2, 1, 7));
    // Floors 6 to 8 hold all four numbers.
    EXPECT_EQ(Storage.coordinatesWithNumericalEffects(6, 8).size(), 4u);
}

TEST_F(EffectsTest, FullStorageDropsNewEffectsButStillMerges)
{
    // Room for two effects, which the sparkle and the first number fill.
    TEffectStorage Storage(2);
    Storage.addGraphicalEffect(sparkle(Field));
    Storage.addNumericalEffect(number(Field, 10, 0));
    EXPECT_EQ(Storage.numberOfEffects(), 2);

    Storage.addGraphicalEffect(sparkle(Field));
    // Both are dropped; the final 15 shows that the number at 500 was neither kept nor merged.
    Storage.addNumericalEffect(number(Field, 3, 500));
    EXPECT_EQ(Storage.numberOfEffects(), 2);

    // At 50 ms this number merges into the stored one (10 plus 5 is 15) without needing room.
    Storage.addNumericalEffect(number(Field, 5, 50));
    EXPECT_EQ(Storage.numberOfEffects(), 2);
    EXPECT_EQ(numbersAt(Storage, Field).front()->value(), 15);
}

TEST_F(EffectsTest, FieldEffectIsRemovedOnceItsAnimationHasRun)
{
    TEffectStorage Storage(200);
    Storage.addGraphicalEffect(sparkle(Field, 1000));
    // Started at 1000, the sparkle is still there at 1399 and gone at 1400, so its animation in
    // the generated data runs 400 ms.
    Storage.update(1399);
    EXPECT_EQ(Storage.currentNumberOfGraphicalEffects(), 1);
    Storage.update(1400);
    EXPECT_EQ(Storage.currentNumberOfGraphicalEffects(), 0);
    // With no effects left, index 0 is out of range and throws.
    EXPECT_THROW(Storage.graphicalEffect(0), std::out_of_range);
}

TEST_F(EffectsTest, RemovingMarkersEndsOnlyTheMarkers)
{
    TEffectStorage Storage(200);
    const auto pEffect = sparkle(Field);
    Storage.addGraphicalEffect(pEffect);
    Storage.addMarkerEffect(s_pFactory->createTutorialFieldEffectInstance(1, Field));
    Storage.addMarkerEffect(s_pFactory->createTutorialFieldEffectInstance(0, Field));
    EXPECT_EQ(Storage.currentNumberOfGraphicalEffects(), 3);
    // Markers loop until they are told to end.
    Storage.update(100000);
    // The sparkle from time 0 has run its course; both markers are still there.
    EXPECT_EQ(Storage.currentNumberOfGraphicalEffects(), 2);
    Storage.addGraphicalEffect(sparkle(Field, 100000));
    // Only the markers go; the sparkle added at 100000 is the one effect left, not the first
    // sparkle.
    Storage.removeMarkerEffects();
    ASSERT_EQ(Storage.currentNumberOfGraphicalEffects(), 1);
    EXPECT_NE(Storage.graphicalEffect(0), std::static_pointer_cast<appearances::TEffectInstance>(pEffect));
}

TEST_F(EffectsTest, EffectsAreKeptOrDroppedByTheirField)
{
    TEffectStorage Storage(200);
    // Floor 6 one field up-left of (100, 200, 7) is projected onto the same spot.
    const auto pInside = s_pFactory->createFieldEffectInstance(generated::effect::Sparkle,
                                                               TWorldMapCoordinate(99, 199, 6), 24, 0);
    // Thirty fields east on the same floor, outside the visible volume.
    const auto pOutside = sparkle(TWorldMapCoordinate(130, 200, 7));
    Storage.addGraphicalEffect(pInside);
    Storage.addGraphicalEffect(pOutside);
    // fieldOf reports the field the effect was created on, floor 6, not the spot it is projected
    // to.
    EXPECT_EQ(TEffectStorage::fieldOf(*pInside), TWorldMapCoordinate(99, 199, 6));

    // The volume a player at (100, 200, 7) sees: floors 0 to 7, floor 7 from x 92 and y 194.
    const TWorldMapCuboid Visible = worldmap::visibleCuboid(TWorldMapCoordinate(100, 200, 7));
    const auto InCuboid = Storage.graphicalEffectsInCuboid(Visible);
    ASSERT_EQ(InCuboid.size(), 1u);
    EXPECT_EQ(InCuboid.front(), std::static_pointer_cast<appearances::TEffectInstance>(pInside));
    // Removing everything outside leaves exactly the effects the cuboid query returned.
    Storage.removeGraphicalEffectsOutside(Visible);
    EXPECT_EQ(Storage.graphicalEffects(), InCuboid);
}

class TFixedElevations : public effects::IFieldElevationProvider
{
public:
    // Looks the field up by x and y only, ignoring the floor; unknown fields have elevation 0.
    quint8 fieldElevation(const TWorldMapCoordinate& Coordinate) const override
    {
        const auto Found = m_Elevations.find({Coordinate.x, Coordinate.y});
        return Found != m_Elevations.end() ? Found->second : 0;
    }
    std::map<std::pair<int, int>, quint8> m_Elevations;
};

TEST_F(EffectsTest, EffectMessagesBecomeInstancesAtTheClockTime)
{
    auto pStorage = std::make_shared<TEffectStorage>(200);
    auto pElevations = std::make_shared<TFixedElevations>();
    // Field (100, 200) is raised by 8.
    pElevations->m_Elevations[{100, 200}] = 8;
    auto pClock = std::make_shared<test::TFakeClockService>();
    // The clock reads 5000 ms when the messages arrive.
    pClock->advanceMilliseconds(5000);
    effects::TEffectProtocolMessageHandler Handler(
        pStorage, pElevations,
        std::make_shared<appearances::TAppearanceInstanceFactory>(test::generatedAppearancesManager()),
        pClock);

    protobuf::protocol::GameserverMessageGraphicalEffect Message;
    Message.mutable_appearance_instance()->set_id(generated::effect::Sparkle);
    auto* pPosition = Message.mutable_appearance_instance()
                          ->MutableExtension(protobuf::protocol::GraphicalEffectAppearanceInstance::extension)
                          ->mutable_position();
    pPosition->set_x(100);
    pPosition->set_y(200);
    pPosition->set_z(7);
    Handler.handleGraphicalEffectMessage(Message);
    ASSERT_EQ(pStorage->currentNumberOfGraphicalEffects(), 1);
    // The elevation of 8 is taken off both pixel axes: x is 100 times 32 less 8, which is 3192,
    // and y is 6392.
    EXPECT_EQ(pStorage->graphicalEffect(0)->pixelPosition(),
              ::shared::TCoordinate(100 * 32 - 8, 200 * 32 - 8, 7));
    // The start time comes from the clock, not from the message.
    EXPECT_EQ(pStorage->graphicalEffect(0)->animationStartTime(), 5000);

    // An effect the appearance data does not know is dropped, not thrown out of the slot.
    Message.mutable_appearance_instance()->set_id(9999);
    EXPECT_NO_THROW(Handler.handleGraphicalEffectMessage(Message));
    EXPECT_EQ(pStorage->currentNumberOfGraphicalEffects(), 1);

    protobuf::protocol::GameserverMessageMissileEffect Missile;
    Missile.mutable_appearance_instance()->set_id(generated::missile::Arrow);
    auto* pFlight = Missile.mutable_appearance_instance()->MutableExtension(
        protobuf::protocol::MissileEffectAppearanceInstance::extension);
    pFlight->mutable_position()->set_x(100);
    pFlight->mutable_position()->set_y(200);
    pFlight->mutable_position()->set_z(7);
    pFlight->mutable_destination()->set_x(103);
    pFlight->mutable_destination()->set_y(200);
    pFlight->mutable_destination()->set_z(7);
    Handler.handleMissileEffectMessage(Missile);
    ASSERT_EQ(pStorage->currentNumberOfGraphicalEffects(), 2);
    // Stored after the sparkle, at index 1, as a missile instance.
    EXPECT_TRUE(std::dynamic_pointer_cast<appearances::TMissileEffectInstance>(pStorage->graphicalEffect(1)));
}

} // namespace
