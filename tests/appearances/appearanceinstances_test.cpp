/*
 * Tests the appearance instances that TAppearanceInstanceFactory builds from generated asset data:
 * which pattern sprite each object, liquid, hangable, outfit, missile and effect kind shows, how
 * instances of one type share their sprite infos, how unknown or incomplete types fall back, and
 * how the instance tracker counts instances and requests sprite sheets, also across threads,
 * remappings and the end of the factory. Most checks compare the sprite id an instance shows with
 * the sprite that the type's frame group holds at the expected pattern position, both read through
 * the same appearances manager. The last test covers content equality and hashing of sprite infos.
 */
#include "generatedappearances.h"

#include "animation/animator.h"
#include "animation/movingoutfitanimator.h"
#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/appearanceinstancetracker.h"
#include "appearances/appearancetypespritesheetmapping.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/customizableoutfitappearanceinstance.h"
#include "appearances/fieldeffectinstance.h"
#include "appearances/hangableobjectappearanceinstance.h"
#include "appearances/layeredappearanceinstancespriteinfo.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "appearances/maskedappearanceinstancespriteinfo.h"
#include "appearances/missileeffectinstance.h"
#include "appearances/objectoutfitappearanceinstance.h"
#include "appearances/patternobjectappearanceinstance.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "appearances/tutorialfieldeffectinstance.h"
#include "assetgenerator/generatedassets.h"

#include "quelmprotobuf/messages-common.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace quelm::appearances;
namespace generated = quelm::assetgenerator;
namespace protocol = quelm::protobuf::protocol;

// The sprite id of the plain sprite info an instance shows.
quint32 shownSpriteID(const TSpriteInfoPointer& pInfo)
{
    // A null info and any info that is not a plain sheet info (layered, masked) yield 0xFFFFFFFF,
    // the same value spriteAt gives for a missing sprite, so two missing sprites compare equal.
    const auto pSheetInfo = std::dynamic_pointer_cast<TSpritesheetAppearanceInstanceSpriteInfo>(pInfo);
    return pSheetInfo ? pSheetInfo->spriteID() : 0xFFFFFFFFu;
}

class AppearanceInstances : public ::testing::Test
{
protected:
    // Reads the sprite at pattern position (X, Y, Z), layer and phase of one frame group straight
    // from the type data, independent of any instance.
    quint32 spriteAt(EAppearanceCategory Category, quint16 ID, qint32 Group, quint32 X, quint32 Y, quint32 Z,
                     quint32 Layer = 0, quint32 Phase = 0) const
    {
        const auto pSprite =
            m_pManager->appearanceType(Category, ID).frameGroup(Group).spriteOfPattern(X, Y, Z, Layer, Phase);
        return pSprite ? pSprite->spriteID() : 0xFFFFFFFFu;
    }

    // m_pManager is declared before m_Factory, so the factory is built with an already loaded
    // manager.
    std::shared_ptr<TAppearancesManager> m_pManager = quelm::test::generatedAppearancesManager();
    TAppearanceInstanceFactory m_Factory{m_pManager};
};

TEST_F(AppearanceInstances, CumulativeObjectsShowTheirCount)
{
    // Count to pattern position: 0 and 1 show (0, 0), 2 to 4 the next columns of row 0, 5 to 9 (0,
    // 1), 10 to 24 (1, 1), 25 to 49 (2, 1) and 50 up to 255 (3, 1).
    const std::vector<std::tuple<int, quint32, quint32>> Cases = {
        {0, 0, 0},  {1, 0, 0},  {2, 1, 0},  {3, 2, 0},  {4, 3, 0},  {5, 0, 1},   {7, 0, 1},  {9, 0, 1},
        {10, 1, 1}, {24, 1, 1}, {25, 2, 1}, {49, 2, 1}, {50, 3, 1}, {100, 3, 1}, {255, 3, 1}};
    for (const auto& [Count, X, Y] : Cases)
    {
        const auto pInstance =
            m_Factory.createCumulativeObjectInstance(generated::object::Coins, 0, quint8(Count), 0);
        EXPECT_EQ(shownSpriteID(pInstance->currentSpriteInfo()),
                  spriteAt(EAppearanceCategory::Objects, generated::object::Coins, 0, X, Y, 0))
            << "count " << Count;
    }
    // One pattern: every count shows it.
    const auto pSingle = m_Factory.createCumulativeObjectInstance(generated::object::Table, 0, 100, 0);
    EXPECT_EQ(shownSpriteID(pSingle->currentSpriteInfo()),
              spriteAt(EAppearanceCategory::Objects, generated::object::Table, 0, 0, 0, 0));
}

TEST_F(AppearanceInstances, LiquidsShowTheirColour)
{
    // Colour index per liquid 0 to 19; the 4 x 2 pattern shows (index & 3, index >> 2).
    const quint32 ColourIndex[] = {0, 1, 7, 3, 3, 2, 4, 3, 5, 6, 7, 2, 5, 3, 5, 6, 3, 3, 1, 1};
    for (quint8 Liquid = 0; Liquid < 20; ++Liquid)
    {
        EXPECT_EQ(TLiquidObjectAppearanceInstance::colorIndexOfLiquid(Liquid), ColourIndex[Liquid])
            << int(Liquid);
    }
    // A liquid past the table falls back to colour index 1. The vial with liquid 2 has index 7,
    // shown at (7 & 3, 7 >> 2) = (3, 1).
    EXPECT_EQ(TLiquidObjectAppearanceInstance::colorIndexOfLiquid(255), 1u);
    const auto pVial = m_Factory.createLiquidObjectInstance(generated::object::Vial, 0, 2, 0);
    EXPECT_EQ(shownSpriteID(pVial->currentSpriteInfo()),
              spriteAt(EAppearanceCategory::Objects, generated::object::Vial, 0, 3, 1, 0));
    // On a pattern of one row the row wraps: (3, 0).
    const auto pPicture = m_Factory.createLiquidObjectInstance(generated::object::Picture, 0, 2, 0);
    EXPECT_EQ(shownSpriteID(pPicture->currentSpriteInfo()),
              spriteAt(EAppearanceCategory::Objects, generated::object::Picture, 0, 0, 0, 0));
}

TEST_F(AppearanceInstances, PlainObjectsFollowTheirCoordinateAndHangablesTheirHook)
{
    // 1003 mod 4 = 3 and 2001 mod 4 = 1 give the ground's pattern position (3, 1).
    const auto pGround =
        m_Factory.createObjectInstance(generated::object::Ground, 0, ::shared::TCoordinate(1003, 2001, 7), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TPatternObjectAppearanceInstance>(pGround));
    EXPECT_EQ(shownSpriteID(pGround->currentSpriteInfo()),
              spriteAt(EAppearanceCategory::Objects, generated::object::Ground, 0, 3, 1, 0));

    const auto pPicture = std::dynamic_pointer_cast<THangableObjectAppearanceInstance>(
        m_Factory.createObjectInstance(generated::object::Picture, 0, ::shared::TCoordinate(5, 5, 7), 0));
    ASSERT_TRUE(pPicture);
    // Hang sides 0 to 2 pick columns 0 to 2; side 7 shows the same column as side 2.
    for (const auto& [Side, Column] : std::vector<std::pair<int, quint32>>{{0, 0}, {1, 1}, {2, 2}, {7, 2}})
    {
        pPicture->setHangSide(quint8(Side));
        EXPECT_EQ(shownSpriteID(pPicture->currentSpriteInfo()),
                  spriteAt(EAppearanceCategory::Objects, generated::object::Picture, 0, Column, 0, 0))
            << "side " << Side;
    }

    // The displacement is the type's shift with the elevation as z.
    const auto pTree =
        m_Factory.createObjectInstance(generated::object::Tree, 0, ::shared::TCoordinate(1, 1, 7), 0);
    // An elevation of 16 becomes the z of the displacement, next to the type's shift of 8 in x and
    // y.
    pTree->setElevation(16);
    EXPECT_EQ(pTree->displacement(), ::shared::TCoordinate(8, 8, 16));
    std::vector<quelm::worldmap::TSpriteDrawCommand> Commands;
    // One command per plain object, carrying the type, that displacement and no outfit flag.
    pTree->appendDrawCommands(::shared::TCoordinate(1, 1, 7), Commands);
    ASSERT_EQ(Commands.size(), 1u);
    EXPECT_EQ(Commands[0].m_pAppearanceType, pTree->appearanceType());
    EXPECT_EQ(Commands[0].m_Displacement, ::shared::TCoordinate(8, 8, 16));
    EXPECT_FALSE(Commands[0].m_Outfit);
    EXPECT_EQ(Commands[0].m_pSpriteInfo->boundingBox(), QRect(24, 24, 40, 40));
}

TEST_F(AppearanceInstances, InstancesOfATypeShareTheSpriteInfosOfTheirPattern)
{
    const auto make = [this](qint32 X, qint32 Y)
    {
        return m_Factory
            .createObjectInstance(generated::object::Ground, 0, ::shared::TCoordinate(X, Y, 7), 0)
            ->currentSpriteInfo();
    };
    // The ground's pattern is 4 x 4: (1003, 2001) and (1007, 2005) show pattern (3, 1).
    const TSpriteInfoPointer pFirst = make(1003, 2001);
    // 1007 and 2005 give the same position (3, 1) modulo 4, so both instances get the very same
    // info object, not just an equal one.
    EXPECT_EQ(make(1007, 2005), pFirst);
    const TSpriteInfoPointer pOther = make(1004, 2001);
    EXPECT_NE(pOther, pFirst);
    EXPECT_EQ(shownSpriteID(pOther),
              spriteAt(EAppearanceCategory::Objects, generated::object::Ground, 0, 0, 1, 0));

    // The instances take their infos from the type's shared frame group: the first info of pattern
    // (3, 1, 0) there is the pointer pFirst.
    const TAppearanceType& Ground =
        m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground);
    const auto pShared = Ground.sharedFrameGroup(TAppearanceType::FrameGroupObjectInitial);
    const auto pList = pShared->spriteInfosOfPattern(3, 1, 0);
    ASSERT_EQ(pList->size(), 1u);
    EXPECT_EQ(pList->front(), pFirst);
    // A position outside the pattern shows the wrapped sprite, with infos of its own.
    const auto pOutside = pShared->spriteInfosOfPattern(7, 1, 0);
    EXPECT_NE(pOutside->front(), pFirst);
    EXPECT_EQ(shownSpriteID(pOutside->front()), shownSpriteID(pFirst));

    // A copy shares until it is changed; the value copies of frameGroup never share.
    TAppearanceTypeSpritesInfo Copy = *pShared;
    EXPECT_EQ(Copy.spriteInfosOfPattern(3, 1, 0), pList);
    // Setting the sprites, even to the same ones, makes the copy rebuild its infos, so it stops
    // sharing with the type.
    Copy.setSprites(Copy.sprites());
    EXPECT_NE(Copy.spriteInfosOfPattern(3, 1, 0)->front(), pFirst);
    const TAppearanceTypeSpritesInfo Plain = Ground.frameGroup(TAppearanceType::FrameGroupObjectInitial);
    // Each spriteInfosOfPattern call on such a value copy builds new info objects, so two calls
    // never give the same pointer.
    EXPECT_NE(Plain.spriteInfosOfPattern(3, 1, 0)->front(), Plain.spriteInfosOfPattern(3, 1, 0)->front());
}

// Every thread keeps making and dropping instances of one type while one instance lives
// throughout, so the count never passes zero on the way and must come out exact.
TEST_F(AppearanceInstances, TrackerCountsExactlyAcrossThreads)
{
    const auto pTracker = m_Factory.instanceTracker();
    auto pKept =
        m_Factory.createObjectInstance(generated::object::Table, 0, ::shared::TCoordinate(1, 1, 7), 0);
    constexpr int Threads = 4;
    constexpr int Rounds = 400;
    // Pre-sized to one list per thread, so each worker only appends to its own inner vector and no
    // two threads write to the same container.
    std::vector<std::vector<std::shared_ptr<TObjectAppearanceInstance>>> Held(Threads);
    std::vector<std::thread> Workers;
    for (int Thread = 0; Thread < Threads; ++Thread)
    {
        Workers.emplace_back(
            [this, &Held, Thread]
            {
                for (int Round = 0; Round < Rounds; ++Round)
                {
                    auto pInstance = m_Factory.createObjectInstance(
                        generated::object::Table, 0, ::shared::TCoordinate(Round, Thread, 7), 0);
                    // Every fourth instance is held; the others die at the end of their round,
                    // which counts them up and down again while the threads run.
                    if (Round % 4 == 0)
                    {
                        Held[std::size_t(Thread)].push_back(std::move(pInstance));
                    }
                }
            });
    }
    for (auto& Worker : Workers)
    {
        Worker.join();
    }
    // 1 kept plus 4 threads times 400 / 4 held instances = 401.
    EXPECT_EQ(pTracker->instanceCount(EAppearanceCategory::Objects, generated::object::Table),
              1 + Threads * Rounds / 4);
    Held.clear();
    pKept.reset();
    // Dropping every held instance and the kept one brings the type's count back to exactly zero.
    EXPECT_EQ(pTracker->instanceCount(EAppearanceCategory::Objects, generated::object::Table), 0);
}

TEST_F(AppearanceInstances, ProtobufInstancesChooseTheirKindByExtension)
{
    protocol::AppearanceInstance Both;
    Both.set_id(generated::object::Vial);
    // All three extensions at once: the liquid kind wins, and the animation phase still becomes
    // the start phase.
    Both.MutableExtension(protocol::LiquidObject::extension)->set_liquid_type(5);
    Both.MutableExtension(protocol::CumulativeObject::extension)->set_count(3);
    Both.MutableExtension(protocol::AnimatedObject::extension)->set_animation_phase(2);
    const auto pLiquid = m_Factory.createInstanceFromProtobuf(Both, ::shared::TCoordinate(0, 0, 7), 10);
    ASSERT_TRUE(std::dynamic_pointer_cast<TLiquidObjectAppearanceInstance>(pLiquid));
    EXPECT_EQ(pLiquid->startPhase(), 2u);

    protocol::AppearanceInstance Count;
    Count.set_id(generated::object::Coins);
    Count.MutableExtension(protocol::CumulativeObject::extension)->set_count(7);
    EXPECT_TRUE(std::dynamic_pointer_cast<TCumulativeObjectAppearanceInstance>(
        m_Factory.createInstanceFromProtobuf(Count, ::shared::TCoordinate(0, 0, 7), 10)));

    protocol::AppearanceInstance Plain;
    Plain.set_id(generated::object::Picture);
    // Without any extension, the type's own kind decides: the picture becomes a hangable.
    EXPECT_TRUE(std::dynamic_pointer_cast<THangableObjectAppearanceInstance>(
        m_Factory.createInstanceFromProtobuf(Plain, ::shared::TCoordinate(0, 0, 7), 10)));
}

TEST_F(AppearanceInstances, UnknownIdsFallBackOrFailClearly)
{
    // Objects and outfits draw nothing.
    const auto pUnknown = m_Factory.createObjectInstance(4242, 0, ::shared::TCoordinate(1, 1, 7), 0);
    ASSERT_TRUE(pUnknown);
    EXPECT_FALSE(pUnknown->currentSpriteInfo());
    std::vector<quelm::worldmap::TSpriteDrawCommand> Commands;
    pUnknown->appendDrawCommands(::shared::TCoordinate(1, 1, 7), Commands);
    EXPECT_EQ(Commands.size(), 1u);
    for (const auto& pOutfit : {m_Factory.createPlainOutfitInstance(4242, 2, 0, 0),
                                m_Factory.createOutfitInstanceWithColors(4242, 1, TOutfitColors(), 0, 0)})
    {
        ASSERT_TRUE(pOutfit);
        EXPECT_FALSE(pOutfit->currentSpriteInfo());
    }
    // Effects and missiles have no fallback.
    EXPECT_THROW(m_Factory.createFieldEffectInstance(4242, ::shared::TCoordinate(1, 1, 7), 0, 0),
                 std::out_of_range);
    // Effects and missiles with that id throw std::out_of_range instead of building an instance.
    EXPECT_THROW(m_Factory.createMissileInstance(4242, {1, 1, 7}, 0, {2, 2, 7}, 0, 0), std::out_of_range);
}

// A type the data names but without the frame group an instance is built from.
class TManagerWithGroupLessTypes : public TAppearancesManager
{
public:
    // An id the generated data leaves unused, so the override below can claim it for both
    // categories.
    static constexpr quint16 GroupLessID = 4000;

    // Loads and maps the generated data like the real manager, then adds one type per category
    // that has only FrameGroupOther, a 1 x 1 x 1 pattern, and none of the groups an instance is
    // built from.
    TManagerWithGroupLessTypes()
    {
        const generated::TAssetGenerator Generator;
        const auto pMetadata = quelm::test::generatedMetadata(Generator);
        loadAppearances(Generator.appearanceData(), pMetadata);
        mapSpritesheets(pMetadata);
        TAppearanceTypeSpritesInfo Other;
        Other.setPattern(1, 1, 1, 1);
        for (const EAppearanceCategory Category :
             {EAppearanceCategory::Objects, EAppearanceCategory::Outfits})
        {
            TAppearanceType& Type = m_GroupLess[Category];
            Type.m_ID = GroupLessID;
            Type.m_Category = Category;
            Type.setFrameGroup(TAppearanceType::FrameGroupOther, Other);
        }
    }

    // Answers the group-less type only for GroupLessID in Objects and Outfits; every other lookup
    // goes to the loaded data.
    const TAppearanceType& appearanceType(EAppearanceCategory Category, TAppearanceType::ID ID) const override
    {
        const auto Found = m_GroupLess.find(Category);
        if (ID == GroupLessID && Found != m_GroupLess.end())
        {
            return Found->second;
        }
        return TAppearancesManager::appearanceType(Category, ID);
    }

private:
    std::map<EAppearanceCategory, TAppearanceType> m_GroupLess;
};

TEST(AppearanceInstanceFactory, KnownTypeWithoutItsFrameGroupFallsBackAndLeavesNoCount)
{
    TAppearanceInstanceFactory Factory(std::make_shared<TManagerWithGroupLessTypes>());
    const quint16 ID = TManagerWithGroupLessTypes::GroupLessID;
    std::vector<std::shared_ptr<TAppearanceInstance>> Instances;
    Instances.push_back(Factory.createObjectInstance(ID, 0, ::shared::TCoordinate(1, 1, 7), 0));
    Instances.push_back(Factory.createCumulativeObjectInstance(ID, 0, 3, 0));
    Instances.push_back(Factory.createLiquidObjectInstance(ID, 0, 2, 0));
    Instances.push_back(Factory.createObjectOutfitInstance(ID, 0, 0));
    Instances.push_back(Factory.createPlainOutfitInstance(ID, 2, 0, 0));
    Instances.push_back(Factory.createOutfitInstanceWithColors(ID, 2, TOutfitColors(), 0, 0));
    // Every kind of factory method falls back to an instance that draws nothing rather than
    // failing on the missing group.
    for (const auto& pInstance : Instances)
    {
        ASSERT_TRUE(pInstance);
        EXPECT_FALSE(pInstance->currentSpriteInfo());
    }
    // The fallback stands in; the type it replaced is not counted as shown.
    EXPECT_EQ(Factory.instanceTracker()->instanceCount(EAppearanceCategory::Objects, ID), 0);
    EXPECT_EQ(Factory.instanceTracker()->instanceCount(EAppearanceCategory::Outfits, ID), 0);
}

TEST_F(AppearanceInstances, TrackerAsksForSheetsWhenTheFirstInstanceAppears)
{
    const auto pTracker = m_Factory.instanceTracker();
    std::vector<QString> Requested;
    QObject::connect(pTracker.get(), &TAppearanceInstanceTracker::loadSpritesheetWithID,
                     [&](const QString& Sheet) { Requested.push_back(Sheet); });
    // The generated Citizen outfit is spread over two sheets; their mapping order is the order the
    // requests are expected in.
    const auto& Sheets = m_pManager->spritesheetMapping()->spritesheetsOf(generated::outfit::Citizen,
                                                                          EAppearanceCategory::Outfits);
    ASSERT_EQ(Sheets.size(), 2u);
    const std::vector<QString> Expected(Sheets.begin(), Sheets.end());

    auto pFirst =
        m_Factory.createOutfitInstanceWithColors(generated::outfit::Citizen, 2, TOutfitColors(), 0, 0);
    auto pSecond =
        m_Factory.createOutfitInstanceWithColors(generated::outfit::Citizen, 1, TOutfitColors(), 0, 0);
    // Only the first instance of the type asks for its sheets; the second adds to the instance
    // count but requests nothing.
    EXPECT_EQ(Requested, Expected);
    EXPECT_EQ(pTracker->instanceCount(EAppearanceCategory::Outfits, generated::outfit::Citizen), 2);
    // Two instances of one type leave the sheet count at 1, so sheets are counted per shown type,
    // not per instance.
    EXPECT_EQ(pTracker->spritesheetCount(Expected.front()), 1);

    pFirst.reset();
    pSecond.reset();
    EXPECT_EQ(pTracker->instanceCount(EAppearanceCategory::Outfits, generated::outfit::Citizen), 0);
    EXPECT_EQ(pTracker->spritesheetCount(Expected.front()), 0);
    auto pThird =
        m_Factory.createOutfitInstanceWithColors(generated::outfit::Citizen, 0, TOutfitColors(), 0, 0);
    // After both instances were dropped the type counts as new again, so the third one requests
    // both sheets once more: 2 + 2 = 4.
    EXPECT_EQ(Requested.size(), 4u);

    // A destroy without a create is only logged.
    const auto& Ground = m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground);
    pTracker->appearanceInstanceDestroyed(Ground);
    // The count of a type that never had an instance stays at 0, not below.
    EXPECT_EQ(pTracker->instanceCount(EAppearanceCategory::Objects, generated::object::Ground), 0);

    // The per-frame request asks for every sheet once, sorted.
    Requested.clear();
    const auto& Coins = m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Coins);
    const auto& Citizen =
        m_pManager->appearanceType(EAppearanceCategory::Outfits, generated::outfit::Citizen);
    pTracker->requestSpritesheetsOfAppearanceTypes({&Ground, &Coins, &Citizen});
    EXPECT_EQ(Requested, Expected);
}

// The sheets of a type are remembered from its first instance; a mapping that changes them since
// (new sheet metadata) must be asked for and counted by the next first instance.
TEST_F(AppearanceInstances, TrackerFollowsTheSheetsOfARemapping)
{
    const auto pTracker = m_Factory.instanceTracker();
    std::vector<QString> Requested;
    QObject::connect(pTracker.get(), &TAppearanceInstanceTracker::loadSpritesheetWithID,
                     [&](const QString& Sheet) { Requested.push_back(Sheet); });
    const auto& Table = m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Table);
    // This instance is dropped at once, so its type's count is 0 again before the remapping; the
    // next instance counts as a first one.
    m_Factory.createObjectInstance(generated::object::Table, 0, ::shared::TCoordinate(1, 1, 7), 0);
    const auto Old = m_pManager->spritesheetMapping()->spritesheetsOf(Table.m_ID, Table.m_Category);
    ASSERT_FALSE(Old.empty());
    EXPECT_EQ(Requested, std::vector<QString>(Old.begin(), Old.end()));

    const generated::TAssetGenerator Generator;
    quelm::sprites::TSpritesheetsMetadataManager Renamed;
    // Same sprite ranges and layouts under new file names, so the remapping changes only the names
    // of the Table's sheets.
    for (const auto& Sheet : Generator.spritesheets())
    {
        Renamed.addSpritesheet("renamed-" + Sheet.m_File, Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID,
                               Sheet.m_Layout);
    }
    m_pManager->spritesheetMapping()->addAppearanceType(Renamed, Table);
    std::vector<QString> Expected;
    for (const auto& Sheet : Old)
    {
        Expected.push_back("renamed-" + Sheet);
    }

    Requested.clear();
    auto pKept =
        m_Factory.createObjectInstance(generated::object::Table, 0, ::shared::TCoordinate(1, 1, 7), 0);
    EXPECT_EQ(Requested, Expected);
    EXPECT_EQ(pTracker->spritesheetCount(Expected.front()), 1);
    // The sheets recorded before the remapping are neither requested nor counted for the new
    // instance.
    EXPECT_EQ(pTracker->spritesheetCount(*Old.begin()), 0);
    pKept.reset();
    EXPECT_EQ(pTracker->spritesheetCount(Expected.front()), 0);
}

// A session's storages may let go of their instances after the factory, its tracker and the
// appearance data are gone: the instances still show their sprite data and give their counts back
// into memory that is still theirs (the sanitizer build catches a read of freed memory).
TEST(AppearanceInstanceFactory, InstancesOutliveTheFactoryTheTrackerAndTheTypes)
{
    auto pManager = quelm::test::generatedAppearancesManager();
    auto pFactory = std::make_unique<TAppearanceInstanceFactory>(pManager);
    auto pGround =
        pFactory->createObjectInstance(generated::object::Ground, 0, ::shared::TCoordinate(1, 2, 7), 0);
    auto pOutfit = pFactory->createPlainOutfitInstance(generated::outfit::Citizen, 2, 0, 0);
    auto pOther =
        pFactory->createObjectInstance(generated::object::Ground, 0, ::shared::TCoordinate(2, 1, 7), 0);
    const quint32 GroundSprite = shownSpriteID(pGround->currentSpriteInfo());
    const quint32 OutfitSprite = shownSpriteID(pOutfit->currentSpriteInfo());
    const auto& Data = *pGround->spriteSequence()->spritesInfo();
    // The ground's pattern position for (1, 2, 7), taken while the data is still alive.
    const quint32 X = 1 % Data.patternWidth(), Y = 2 % Data.patternHeight(), Z = 7 % Data.patternDepth();
    const std::weak_ptr<TAppearanceInstanceTracker> pTracker = pFactory->instanceTracker();
    pFactory.reset();
    pManager.reset();
    // An expired weak pointer shows the factory held the only reference to the tracker.
    ASSERT_TRUE(pTracker.expired());

    // Another Ground instance gives its count back after the tracker is gone.
    pOther.reset();
    // Moving to another pattern position and back rebuilds the infos from the data the instance
    // kept; the sprite must match the one shown before the data went.
    pGround->updateSpriteInfos(0, 0, 0);
    pGround->updateSpriteInfos(X, Y, Z);
    EXPECT_EQ(shownSpriteID(pGround->currentSpriteInfo()), GroundSprite);
    EXPECT_EQ(shownSpriteID(pOutfit->currentSpriteInfo()), OutfitSprite);
    pGround.reset();
    pOutfit.reset();
}

TEST_F(AppearanceInstances, CustomizableOutfitsColourEveryPhaseAndAddTheirAddons)
{
    // The last value, 3, turns on both addons, so the picture gets three layers: the base in row 0
    // and the addons in rows 1 and 2.
    const TOutfitColors Colors(10, 20, 30, 40, 3);
    const auto pOutfit =
        m_Factory.createOutfitInstanceWithColors(generated::outfit::Citizen, 1, Colors, 0, 0);
    const auto pCustomizable = std::dynamic_pointer_cast<TCustomizableOutfitAppearanceInstance>(pOutfit);
    ASSERT_TRUE(pCustomizable);
    EXPECT_TRUE(pOutfit->isOutfit());

    const auto pLayered =
        std::dynamic_pointer_cast<TLayeredAppearanceInstanceSpriteInfo>(pOutfit->idleSpriteInfo());
    ASSERT_TRUE(pLayered);
    ASSERT_EQ(pLayered->layers().size(), 3u);
    // Each layer pairs the base sprite at layer 0 with its mask at layer 1, at the same pattern
    // position of frame group 1, keyed by the outfit's colours.
    for (quint32 Row = 0; Row < 3; ++Row)
    {
        const auto pMasked =
            std::dynamic_pointer_cast<TMaskedAppearanceInstanceSpriteInfo>(pLayered->layers()[Row]);
        ASSERT_TRUE(pMasked);
        EXPECT_EQ(pMasked->baseSprite()->spriteID(),
                  spriteAt(EAppearanceCategory::Outfits, generated::outfit::Citizen, 1, 1, Row, 0, 0));
        EXPECT_EQ(pMasked->maskSprite()->spriteID(),
                  spriteAt(EAppearanceCategory::Outfits, generated::outfit::Citizen, 1, 1, Row, 0, 1));
        EXPECT_EQ(pMasked->colorKey(), TOutfitColorKey(Colors));
        EXPECT_EQ(pMasked->boundingBox(), QRect(4, 2, 24, 30));
    }
    // The still picture faces south.
    const auto pStill =
        std::dynamic_pointer_cast<TLayeredAppearanceInstanceSpriteInfo>(pOutfit->stillSpriteInfo());
    ASSERT_TRUE(pStill);
    EXPECT_EQ(std::static_pointer_cast<TMaskedAppearanceInstanceSpriteInfo>(pStill->layers()[0])
                  ->baseSprite()
                  ->spriteID(),
              spriteAt(EAppearanceCategory::Outfits, generated::outfit::Citizen, 1, 2, 0, 0));

    // Without addons a single masked picture.
    const auto pBare = m_Factory.createOutfitInstanceWithColors(generated::outfit::Citizen, 1,
                                                                TOutfitColors(10, 20, 30, 40, 0), 0, 0);
    // Without addons the idle picture is one masked info instead of a layered one.
    EXPECT_TRUE(std::dynamic_pointer_cast<TMaskedAppearanceInstanceSpriteInfo>(pBare->idleSpriteInfo()));

    // Mounted: pattern depth 1 for both sequences.
    pOutfit->setDirections(3, 0, true, false);
    const auto pMounted =
        std::static_pointer_cast<TLayeredAppearanceInstanceSpriteInfo>(pOutfit->idleSpriteInfo());
    EXPECT_EQ(std::static_pointer_cast<TMaskedAppearanceInstanceSpriteInfo>(pMounted->layers()[0])
                  ->baseSprite()
                  ->spriteID(),
              spriteAt(EAppearanceCategory::Outfits, generated::outfit::Citizen, 1, 3, 0, 1));
}

TEST_F(AppearanceInstances, SetDirectionsRebuildsOnlyOnChangeOrReset)
{
    const auto pPlain = m_Factory.createPlainOutfitInstance(generated::outfit::Plain, 2, 0, 0);
    ASSERT_FALSE(std::dynamic_pointer_cast<TCustomizableOutfitAppearanceInstance>(pPlain));
    const auto Before = pPlain->idleSequence()->spriteInfos();
    pPlain->setDirections(2, 2, false, false);
    // The same directions again keep the very same info objects.
    EXPECT_EQ(pPlain->idleSequence()->spriteInfos().front(), Before.front());
    // The last argument rebuilds the infos even though the directions did not change.
    pPlain->setDirections(2, 2, false, true);
    EXPECT_NE(pPlain->idleSequence()->spriteInfos().front(), Before.front());
    pPlain->setDirections(3, 1, false, false);
    // The first direction picks the idle column in group 1, the second the moving column in group
    // 2.
    EXPECT_EQ(shownSpriteID(pPlain->idleSpriteInfo()),
              spriteAt(EAppearanceCategory::Outfits, generated::outfit::Plain, 1, 3, 0, 0));
    EXPECT_EQ(shownSpriteID(pPlain->movingSpriteInfo()),
              spriteAt(EAppearanceCategory::Outfits, generated::outfit::Plain, 2, 1, 0, 0));

    // The customizable kind recomputes its still picture on every call.
    const auto pCitizen =
        m_Factory.createOutfitInstanceWithColors(generated::outfit::Citizen, 2, TOutfitColors(), 0, 0);
    const auto pStill = pCitizen->stillSpriteInfo();
    pCitizen->setDirections(2, 2, false, false);
    // A new object on every call, but equal by content to the one before.
    EXPECT_NE(pCitizen->stillSpriteInfo(), pStill);
    EXPECT_TRUE(pCitizen->stillSpriteInfo()->equals(*pStill));
}

TEST_F(AppearanceInstances, WalkingUsesTheStepDrivenAnimatorUnlessSynchronized)
{
    const auto pCitizen =
        m_Factory.createOutfitInstanceWithColors(generated::outfit::Citizen, 2, TOutfitColors(), 0, 0);
    const auto pMoving = std::dynamic_pointer_cast<quelm::animation::TMovingOutfitAnimator>(
        pCitizen->movingSequence()->animator());
    ASSERT_TRUE(pMoving);
    pCitizen->setMovement(400, 1000);
    // 400 ms split into 200 ms per phase, so 250 ms after the start at 1000 is phase 1.
    EXPECT_EQ(pMoving->phaseDuration(), 200);
    pCitizen->advanceAnimation(1250);
    EXPECT_EQ(pMoving->currentPhase(), 1);
    EXPECT_FALSE(pCitizen->idleSequence()->animator());

    const auto pWalker = m_Factory.createPlainOutfitInstance(generated::outfit::Walker, 2, 0, 0);
    const auto pAnimator = pWalker->movingSequence()->animator();
    ASSERT_TRUE(pAnimator);
    // The walker's moving sequence is driven by an ordinary animator, not the step-driven kind.
    EXPECT_FALSE(std::dynamic_pointer_cast<quelm::animation::TMovingOutfitAnimator>(pAnimator));
}

TEST_F(AppearanceInstances, OutfitMessagesGiveOutfitsObjectLooksOrNothing)
{
    protocol::Outfit Message;
    // A message with neither an outfit nor an object id gives no instance.
    EXPECT_FALSE(m_Factory.createOutfitInstance(Message, 2));
    Message.set_object_id(generated::object::Torch);
    const auto pObject = std::dynamic_pointer_cast<TObjectOutfitAppearanceInstance>(
        m_Factory.createOutfitInstance(Message, 2));
    ASSERT_TRUE(pObject);
    const quint32 Torch = spriteAt(EAppearanceCategory::Objects, generated::object::Torch, 0, 0, 0, 0);
    // An object worn as an outfit shows the object's sprite at (0, 0, 0) in every direction, idle,
    // moving and still.
    for (const quint8 Direction : {0, 1, 2, 3})
    {
        pObject->setDirections(Direction, Direction, true, true);
        EXPECT_EQ(shownSpriteID(pObject->idleSpriteInfo()), Torch);
        EXPECT_EQ(shownSpriteID(pObject->movingSpriteInfo()), Torch);
    }
    EXPECT_EQ(shownSpriteID(pObject->stillSpriteInfo()), Torch);

    // Outfit 0 is the placeholder picture, even with an object id beside it.
    Message.set_outfit_id(0);
    const auto pPlaceholder = m_Factory.createOutfitInstance(Message, 2);
    ASSERT_TRUE(pPlaceholder);
    EXPECT_EQ(pPlaceholder->appearanceType(), &m_pManager->appearanceType(EAppearanceCategory::Outfits, 0));
    EXPECT_EQ(shownSpriteID(pPlaceholder->idleSpriteInfo()),
              spriteAt(EAppearanceCategory::Effects, generated::effect::Placeholder, 0, 0, 0, 0));
}

TEST_F(AppearanceInstances, MissilesFlyInTheirDirectionForTheirTime)
{
    struct TCase
    {
        ::shared::TCoordinate m_Start, m_Target;
        qint64 m_Duration;
        quint32 m_Direction;
    };
    // Directions index a 3 x 3 grid read as (direction % 3, direction / 3): west-north is 0, north
    // 1, north-east 2, west 3, south-west 6, south 7, south-east 8; east and no movement both give
    // 5. Staying in place takes 0 ms.
    const std::vector<TCase> Cases = {
        {{100, 100, 7}, {103, 96, 7}, 300, 2},  {{100, 100, 7}, {100, 100, 7}, 0, 5},
        {{100, 100, 7}, {101, 100, 7}, 150, 5}, {{100, 100, 7}, {101, 101, 7}, 150, 8},
        {{100, 100, 7}, {109, 100, 7}, 450, 5}, {{100, 100, 7}, {99, 99, 7}, 150, 0},
        {{100, 100, 7}, {100, 99, 7}, 150, 1},  {{100, 100, 7}, {96, 100, 7}, 300, 3},
        {{100, 100, 7}, {99, 101, 7}, 150, 6},  {{100, 100, 7}, {100, 101, 7}, 150, 7}};
    for (const TCase& Case : Cases)
    {
        const auto pMissile = m_Factory.createMissileInstance(generated::missile::Arrow, Case.m_Start, 0,
                                                              Case.m_Target, 0, 1000);
        EXPECT_EQ(pMissile->flightDuration(), Case.m_Duration);
        EXPECT_EQ(pMissile->direction(), Case.m_Direction);
        EXPECT_EQ(shownSpriteID(pMissile->currentSpriteInfo()),
                  spriteAt(EAppearanceCategory::Missiles, generated::missile::Arrow, 0, Case.m_Direction % 3,
                           Case.m_Direction / 3, 0));
        pMissile->advanceAnimation(1000 + Case.m_Duration);
        EXPECT_TRUE(pMissile->isFinished());
        // Rounding adds half a pixel before truncating toward zero: one pixel short when flying west or
        // north.
        const qint32 DeltaX = (Case.m_Target.x - Case.m_Start.x) * 32;
        // For example 4 fields west is -128 pixels; -128 + 0.5 truncates to -127, so the missile
        // ends one pixel short of 3200 - 128.
        const qint32 DeltaY = (Case.m_Target.y - Case.m_Start.y) * 32;
        EXPECT_EQ(pMissile->pixelPosition(),
                  ::shared::TCoordinate(Case.m_Start.x * 32 + qint32(DeltaX + 0.5),
                                        Case.m_Start.y * 32 + qint32(DeltaY + 0.5), 7));
    }
    // A step of (-1, 1) is south-west, the same 6 as in the table.
    EXPECT_EQ(TMissileEffectInstance::directionOfFlight(-1, 1), 6u);

    // Half way along a flight of 5 fields the missile is half way in pixels.
    const auto pHalf =
        m_Factory.createMissileInstance(generated::missile::Arrow, {100, 100, 7}, 8, {103, 96, 7}, 8, 0);
    pHalf->advanceAnimation(150);
    EXPECT_FALSE(pHalf->isFinished());
    // At 150 of 300 ms x has moved 96 / 2 = 48 pixels; y moved -128 / 2 = -64, plus 0.5 truncates
    // to -63; the elevation of 8 shifts both axes back by 8.
    EXPECT_EQ(pHalf->pixelPosition(), ::shared::TCoordinate(3200 - 8 + 48, 3200 - 8 - 63, 7));
}

TEST_F(AppearanceInstances, FieldEffectsEndWithTheirAnimationAndMarkersWithTheirFlag)
{
    const auto pSparkle =
        m_Factory.createFieldEffectInstance(generated::effect::Sparkle, {10, 20, 7}, 8, 1000);
    // (10, 20) in 32-pixel fields is (320, 640), shifted back by the elevation of 8.
    EXPECT_EQ(pSparkle->pixelPosition(), ::shared::TCoordinate(312, 632, 7));
    pSparkle->advanceAnimation(1399);
    EXPECT_FALSE(pSparkle->isFinished());
    // The effect ends with its animation, 400 ms after its start at 1000, and not a millisecond
    // earlier.
    pSparkle->advanceAnimation(1400);
    EXPECT_TRUE(pSparkle->isFinished());

    const auto pMarker = m_Factory.createTutorialFieldEffectInstance(1, {10, 20, 7});
    ASSERT_TRUE(pMarker);
    // Marker kind 1 is shown by the TutorialMarkerB effect.
    EXPECT_EQ(pMarker->appearanceType()->m_ID, generated::effect::TutorialMarkerB);
    // A marker never finishes by time alone; only setEnd ends it. Kind 2 yields no marker.
    pMarker->advanceAnimation(100000);
    EXPECT_FALSE(pMarker->isFinished());
    pMarker->setEnd(true);
    EXPECT_TRUE(pMarker->isFinished());
    EXPECT_FALSE(m_Factory.createTutorialFieldEffectInstance(2, {10, 20, 7}));
}

TEST(SpriteInfos, CompareAndHashByContent)
{
    using quelm::sprites::TSpriteFromSpritesheetInfo;
    const auto pA = std::make_shared<TSpriteFromSpritesheetInfo>(7, "a", QRect(0, 0, 32, 32));
    const auto pB = std::make_shared<TSpriteFromSpritesheetInfo>(8, "a", QRect(32, 0, 32, 32));
    const TSpriteInfoPointer SheetA =
        std::make_shared<TSpritesheetAppearanceInstanceSpriteInfo>(pA, QRect(0, 0, 32, 32));
    const TSpriteInfoPointer SheetA2 =
        std::make_shared<TSpritesheetAppearanceInstanceSpriteInfo>(pA, QRect(1, 1, 5, 5));
    const TSpriteInfoPointer SheetB =
        std::make_shared<TSpritesheetAppearanceInstanceSpriteInfo>(pB, QRect(0, 0, 32, 32));
    const TOutfitColorKey Key(TOutfitColors(1, 2, 3, 4, 0));
    const TSpriteInfoPointer MaskedAB =
        std::make_shared<TMaskedAppearanceInstanceSpriteInfo>(pA, pB, Key, QRect());
    const TSpriteInfoPointer LayeredAB = std::make_shared<TLayeredAppearanceInstanceSpriteInfo>(
        std::vector<TSpriteInfoPointer>{SheetA, SheetB}, QRect());
    const TSpriteInfoPointer LayeredBA = std::make_shared<TLayeredAppearanceInstanceSpriteInfo>(
        std::vector<TSpriteInfoPointer>{SheetB, SheetA}, QRect());

    // Equality and hash look at the sprite, not at the bounding box, so the two rects of pA still
    // compare equal.
    EXPECT_TRUE(SheetA->equals(*SheetA2));
    EXPECT_EQ(SheetA->hash(), SheetA2->hash());
    EXPECT_FALSE(SheetA->equals(*SheetB));
    EXPECT_FALSE(MaskedAB->equals(*SheetA));
    EXPECT_FALSE(SheetA->equals(*MaskedAB));
    // Layer order counts: the same two layers reversed are not equal.
    EXPECT_FALSE(LayeredAB->equals(*LayeredBA));
    // A layered hash folds its layers' sprite ids in order, starting from 0.
    EXPECT_EQ(LayeredAB->hash(), IAppearanceInstanceSpriteInfo::hashCombine(
                                     IAppearanceInstanceSpriteInfo::hashCombine(0, 7), 8));
    // Two nulls compare equal, a null and a real info do not.
    EXPECT_TRUE(IAppearanceInstanceSpriteInfo::equalPointers(nullptr, nullptr));
    EXPECT_FALSE(IAppearanceInstanceSpriteInfo::equalPointers(SheetA, nullptr));
    EXPECT_EQ(IAppearanceInstanceSpriteInfo::hashCombine(0, 0), 0x9E3779B9u);
}

} // namespace
