/*
 * Tests TWorldMapPicker, which turns a pixel of the drawn map into map coordinates, the field to
 * act on, that field's targets and the creature drawn there. The fixture fills a TWorldMapStorage
 * with a few objects and shares it with a fixed render volume and a render provider that the
 * picker reads. The rows show that a field is 32 pixels wide and that each floor is shifted
 * up-left by its floor number in fields. So a pixel maps to floor(pixel / 32) - z on each axis,
 * rounded toward minus infinity.
 */
#include "appearances/appearanceinstancefactory.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/generatedappearances.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "creatures/creature.h"
#include "support/fakeclockservice.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmappicker.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapstorage.h"

#include "fixedrendervolume.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace quelm::worldmap
{
namespace
{

namespace generated = assetgenerator;

// Floors 5 to 7 are drawn, the player's floor is 7:
//   (100, 100, 7) ground and torch, with a creature;
//   (101, 99, 7) ground, under the ground of (102, 100, 6), which is drawn on the same pixels;
//   (99, 100, 7) a torch without ground.
class Picker : public ::testing::Test
{
protected:
    // The picker shares the volume, provider and storage with the fixture, so changes made through
    // the fixture members are seen by the picker.
    Picker()
        : m_pFactory(
              std::make_shared<appearances::TAppearanceInstanceFactory>(test::generatedAppearancesManager())),
          m_pStorage(
              std::make_shared<TWorldMapStorage>(nullptr, std::make_shared<test::TFakeClockService>())),
          m_pVolume(std::make_shared<test::TFixedRenderVolume>(
              TWorldMapCuboid(TWorldMapCoordinate(100, 100, 5), TWorldMapExtent(4, 3, 3)),
              TWorldMapCuboid(TWorldMapCoordinate(98, 98, 7), TWorldMapExtent(6, 5, 1)))),
          m_pRenderProvider(std::make_shared<TWorldMapRenderProvider>(
              m_pVolume, m_pStorage, std::make_shared<TAmbientLightStorage>(), nullptr, nullptr, nullptr)),
          m_Picker(m_pVolume, m_pRenderProvider, m_pStorage)
    {
        // The stored volume must hold every coordinate put() uses: x and y from 90 to 119, on
        // floors 0 to 15.
        m_pStorage->setStoredVolume(
            TWorldMapCuboid(TWorldMapCoordinate(90, 90, 0), TWorldMapExtent(30, 30, 16)));
        put({100, 100, 7}, generated::object::Ground);
        put({100, 100, 7}, generated::object::Torch);
        put({101, 99, 7}, generated::object::Ground);
        put({102, 100, 6}, generated::object::Ground);
        put({99, 100, 7}, generated::object::Torch);
    }

    // Creates the field when it is absent and adds one object instance of the given id to it.
    void put(const TWorldMapCoordinate& At, quint16 ObjectID)
    {
        m_pStorage->fieldOrCreate(At)->addInstance(m_pFactory->createObjectInstance(ObjectID, 0, At, 0));
    }

    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<TWorldMapStorage> m_pStorage;
    std::shared_ptr<test::TFixedRenderVolume> m_pVolume;
    std::shared_ptr<TWorldMapRenderProvider> m_pRenderProvider;
    TWorldMapPicker m_Picker;
};

TEST_F(Picker, CandidatesRunFromTheHighestFloorDown)
{
    // With the volume at the origin on floors 5 to 7, pixel 320 is field 10. Minus each floor,
    // that gives 5, 4 and 3, highest floor first.
    m_pVolume->m_Volume = TWorldMapCuboid(TWorldMapCoordinate(0, 0, 5), TWorldMapExtent(18, 14, 3));
    EXPECT_EQ(m_Picker.candidateCoordinates(QPoint(320, 320)),
              (std::vector<TWorldMapCoordinate>{{5, 5, 5}, {4, 4, 6}, {3, 3, 7}}));
    struct TRow
    {
        QPoint Point;
        qint32 Floor;
        TWorldMapCoordinate Expected;
    };
    // Worked: 3424 / 32 = 107, and 107 - 7 gives 100. 3423 / 32 rounds down to 106, which gives
    // 99.
    const std::vector<TRow> Rows = {
        {{3424, 3455}, 7, {100, 100, 7}},
        {{3423, 3456}, 7, {99, 101, 7}},
        {{200, 31}, 7, {-1, -7, 7}}, // left of and above field 0 is -1, not 0
        {{-10, 31}, 0, {-1, 0, 0}},
    };
    for (const TRow& Row : Rows)
    {
        EXPECT_EQ(m_Picker.pointToCoordinate(Row.Point, Row.Floor), Row.Expected) << Row.Point.x();
    }
}

TEST_F(Picker, PicksTheFirstFieldWithLookableGroundFromTheTop)
{
    struct TRow
    {
        QPoint Point;
        std::optional<TWorldMapCoordinate> Expected;
    };
    // (3460, 3400) is field (108, 106). On floor 6 that is (102, 100, 6), which has ground and is
    // found before (101, 99, 7) below it. (3423, 3430) lands on (99, 100, 7), whose torch has no
    // ground, and no higher floor has anything there.
    const std::vector<TRow> Rows = {
        {{3430, 3430}, TWorldMapCoordinate(100, 100, 7)},
        {{3424, 3424}, TWorldMapCoordinate(100, 100, 7)},
        {{3455, 3455}, TWorldMapCoordinate(100, 100, 7)},
        {{3456, 3455}, std::nullopt},                     // the empty field east of it
        {{3460, 3400}, TWorldMapCoordinate(102, 100, 6)}, // the higher floor covers (101, 99, 7)
        {{3487, 3423}, TWorldMapCoordinate(102, 100, 6)},
        {{3423, 3430}, std::nullopt}, // a torch without ground
        {{0, 0}, std::nullopt},
    };
    for (const TRow& Row : Rows)
    {
        const auto Picked = m_Picker.pick(Row.Point);
        ASSERT_EQ(Picked.has_value(), Row.Expected.has_value()) << Row.Point.x() << "," << Row.Point.y();
        if (Picked)
        {
            EXPECT_EQ(Picked->first, *Row.Expected) << Row.Point.x() << "," << Row.Point.y();
            // The picked pair carries the storage's own field pointer.
            EXPECT_EQ(Picked->second, m_pStorage->field(*Row.Expected));
        }
    }
}

TEST_F(Picker, TopObjectCarriesTheFieldsTargetsAndTheCentreFloorField)
{
    const auto Result = m_Picker.topObjectAt(QPoint(3460, 3400));
    ASSERT_TRUE(Result.has_value());
    EXPECT_EQ(Result->m_Coordinate, TWorldMapCoordinate(102, 100, 6));
    // The centre floor coordinate is the floor-7 field under the same pixels: 108 - 7 and 106 - 7
    // give (101, 99, 7).
    EXPECT_EQ(Result->m_CentreFloorCoordinate, TWorldMapCoordinate(101, 99, 7));
    EXPECT_EQ(Result->m_Lightness, 255);

    const auto OnTorch = m_Picker.topObjectAt(QPoint(3430, 3430));
    ASSERT_TRUE(OnTorch.has_value());
    const auto pField = m_pStorage->field(TWorldMapCoordinate(100, 100, 7));
    EXPECT_EQ(OnTorch->m_Walkability, pField->walkability());
    EXPECT_EQ(OnTorch->m_UseTarget, pField->useTarget());
    EXPECT_EQ(OnTorch->m_LookTarget, pField->lookTarget());
    EXPECT_EQ(OnTorch->m_MoveTarget, pField->moveTarget());
    EXPECT_EQ(OnTorch->m_UseWithTarget, pField->useWithTarget());
    // The look target is the torch at stack position 1, above the ground.
    EXPECT_EQ(OnTorch->m_LookTarget.first, 1);

    EXPECT_FALSE(m_Picker.topObjectAt(QPoint(3423, 3430)).has_value());
}

TEST_F(Picker, HitTestFindsTheCreatureWhereItIsDrawn)
{
    // With no creature placed yet, nothing is hit.
    EXPECT_EQ(m_Picker.hitTest(QPoint(3430, 3430)), nullptr);
    auto pCreature = std::make_shared<creatures::TCreature>();
    pCreature->createPlaceholderInstance();
    pCreature->setOutfitInstance(m_pFactory->createPlainOutfitInstance(generated::outfit::Plain, 2, 0, 0));
    m_pStorage->placeCreatureInstance(pCreature->getPlaceholderInstance(), TWorldMapCoordinate(100, 100, 7));
    const auto pPlaceholder = pCreature->getPlaceholderInstance();
    const TWorldMapSubfieldExtent Shown = pPlaceholder->drawDisplacement();
    // The box's corner in map pixels of floor 7.
    const qint32 Left = 3424 - Shown.x - Shown.z;
    const qint32 Top = 3424 - Shown.y - Shown.z;
    struct TRow
    {
        qint32 DX, DY;
        bool Hit;
    };
    // Offsets 0 to 32 on both axes hit; 33 or -1 on either axis misses.
    const std::vector<TRow> Rows = {{0, 0, true},   {32, 32, true}, {16, 5, true}, {33, 0, false},
                                    {0, 33, false}, {-1, 0, false}, {0, -1, false}};
    for (const TRow& Row : Rows)
    {
        EXPECT_EQ(m_Picker.hitTest(QPoint(Left + Row.DX, Top + Row.DY)) == pPlaceholder, Row.Hit)
            << Row.DX << "," << Row.DY;
    }
}

} // namespace
} // namespace quelm::worldmap
