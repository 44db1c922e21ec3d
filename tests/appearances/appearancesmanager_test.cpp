/*
 * Exercises the appearances manager against data from the asset generator: object flags, the
 * derived cumulative, liquid, animated, multiuse and market tables, sprite placement on sheet
 * grids, frame-group selection and lookup errors. GeneratedAppearances only reads a manager that
 * is already loaded and mapped. EditedAppearances edits a copy of the generator's protobuf data
 * and reloads it into that manager, to show how duplicates, broken sprite info and failing loads
 * are handled. Loading and sheet mapping are separate calls, and the placeholder outfit 0 appears
 * after mapSpritesheets and is gone after the next load. Further tests cover sprite-info
 * conversion and serialisation, the special-appearance sets and the spritesheet metadata lookup.
 */
#include "generatedappearances.h"

#include "appearances/appearancetypespritesheetmapping.h"
#include "appearances/convertspriteinfo.h"
#include "assetgenerator/generatedassets.h"
#include "shared/colorrules.h"

#include "quelmprotobuf/appearances.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace
{

using quelm::appearances::EAppearanceCategory;
using quelm::appearances::TAppearancesManager;
using quelm::appearances::TAppearanceType;
namespace generated = quelm::assetgenerator;
namespace pb = quelm::protobuf::appearances;

// Fixture giving category-specific lookups into a manager that already holds loaded, sheet-mapped
// types.
class GeneratedAppearances : public ::testing::Test
{
protected:
    // Looks up by category and id; an id the manager lacks throws std::invalid_argument, so every
    // case id must exist in the generated data.
    const TAppearanceType& object(quint16 ID) const
    {
        return m_pManager->appearanceType(EAppearanceCategory::Objects, ID);
    }
    const TAppearanceType& outfit(quint16 ID) const
    {
        return m_pManager->appearanceType(EAppearanceCategory::Outfits, ID);
    }

    // The tests on this fixture only read through this pointer; they rely on it holding types
    // whose sheets are already mapped, outfit 0 included.
    std::shared_ptr<TAppearancesManager> m_pManager = quelm::test::generatedAppearancesManager();
};

// One named expectation about one object type: m_Holds returns true when every flag it checks has
// the value the generator gives, and m_Name labels a failure.
struct TFlagCase
{
    const char* m_Name;
    quint16 m_ID;
    std::function<bool(const TAppearanceType&)> m_Holds;
};

TEST_F(GeneratedAppearances, ObjectFlagsMatchTheData)
{
    const std::vector<TFlagCase> Cases = {
        {"ground bank", generated::object::Ground,
         [](const TAppearanceType& T)
         {
             return T.m_Bank && T.m_Waypoints == 150 && T.m_AutomapColor == ::shared::eightBitColor(24) &&
                    T.m_Opaque;
         }},
        {"coins", generated::object::Coins,
         [](const TAppearanceType& T) { return T.m_Cumulative && T.m_Take && !T.isLiquid() && !T.m_Opaque; }},
        {"vial", generated::object::Vial,
         [](const TAppearanceType& T)
         { return T.m_Liquidcontainer && T.isLiquid() && T.m_Multiuse && !T.m_Cumulative; }},
        {"pool", generated::object::Pool,
         [](const TAppearanceType& T) { return T.m_Liquidpool && T.isLiquid() && T.m_Bottom; }},
        {"torch", generated::object::Torch,
         [](const TAppearanceType& T)
         { return T.isAnimated() && T.m_LightBrightness == 7 && T.m_LightColor == QColor(255, 204, 102); }},
        {"picture", generated::object::Picture,
         [](const TAppearanceType& T) { return T.m_Hang && !T.isAnimated(); }},
        {"hook south", generated::object::HookWall,
         [](const TAppearanceType& T)
         { return T.m_HookDirection == 1 && T.m_Unpass && T.m_Unsight && T.m_Unmove; }},
        {"hook east", generated::object::EastHookWall,
         [](const TAppearanceType& T)
         { return T.m_HookDirection == 2 && T.m_Usable && T.m_NoMovementAnimation; }},
        {"tree", generated::object::Tree,
         [](const TAppearanceType& T)
         { return T.m_ShiftX == 8 && T.m_ShiftY == 8 && T.m_Top && T.m_Unpass; }},
        {"table", generated::object::Table,
         [](const TAppearanceType& T) { return T.m_Elevation == 8 && T.m_Clip; }},
        {"chest", generated::object::Chest,
         [](const TAppearanceType& T)
         { return T.m_Container && T.m_Forceuse && T.m_HasDefaultAction && T.m_DefaultAction == 3; }},
        {"letter", generated::object::Letter,
         [](const TAppearanceType& T)
         { return T.m_Write && !T.m_WriteOnce && T.m_LenshelpID == 1105 && T.m_Wrap && !T.m_Unwrap; }},
        // Presence counts for wrap and unwrap, whatever the value.
        {"book", generated::object::Book,
         [](const TAppearanceType& T)
         { return T.m_WriteOnce && !T.m_Write && T.m_LenshelpID == 0 && T.m_Unwrap; }},
        {"ring", generated::object::Ring,
         [](const TAppearanceType& T) { return T.m_HasClothes && T.m_ClothesSlot == 9; }},
        {"lamp", generated::object::Lamp,
         [](const TAppearanceType& T)
         { return T.m_Translucent && T.m_LyingObject && T.m_LightBrightness == 4; }},
        {"chair", generated::object::Chair,
         [](const TAppearanceType& T) {
             return T.m_Rotate && T.m_DontHide && T.m_Topeffect && T.m_Fullbank && T.m_IgnoreLook &&
                    T.m_Avoid;
         }},
        {"bare", generated::object::Bare,
         [](const TAppearanceType& T)
         {
             // The bare object sets no optional flags, so it shows the defaults: invalid colours,
             // no market properties, opaque, and only frame group 0.
             return !T.m_Bank && !T.m_Cumulative && !T.m_Multiuse && !T.m_Unpass && T.m_HookDirection == 0 &&
                    !T.m_LightColor.isValid() && !T.m_AutomapColor.isValid() && T.m_Opaque &&
                    !T.marketProperties() && T.frameGroupIds() == std::set<qint32>{0};
         }},
    };
    // Besides the flags, each looked-up type must report the id and category it was requested
    // under.
    for (const TFlagCase& Case : Cases)
    {
        EXPECT_TRUE(Case.m_Holds(object(Case.m_ID))) << Case.m_Name;
        EXPECT_EQ(object(Case.m_ID).m_ID, Case.m_ID);
        EXPECT_EQ(object(Case.m_ID).m_Category, EAppearanceCategory::Objects);
    }
}

TEST_F(GeneratedAppearances, DerivedTablesComeFromTheObjects)
{
    // Each set holds the object ids whose loaded flags mark them cumulative, liquid or animated;
    // the magic coins appear in two sets.
    const auto Special = m_pManager->specialAppearancesForProtocolParsing();
    using TSet = quelm::appearances::TSpecialAppearancesForProtocolParsing::TIDSet;
    EXPECT_EQ(Special.m_Cumulative, (TSet{generated::object::Coins, generated::object::MagicCoins}));
    EXPECT_EQ(Special.m_Liquid, (TSet{generated::object::Vial, generated::object::Pool}));
    EXPECT_EQ(Special.m_Animated,
              (TSet{generated::object::Torch, generated::object::Crystal, generated::object::MagicCoins}));
    // Vial and chair are the only multiuse objects in the generated data.
    EXPECT_EQ(m_pManager->useableAppearances().m_MultiuseIDs,
              (TSet{generated::object::Vial, generated::object::Chair}));

    const auto Market = m_pManager->marketAppearanceTypes();
    std::vector<quint16> MarketIds;
    for (const auto& Type : Market)
    {
        MarketIds.push_back(Type.m_ID);
    }
    // The order is checked as well as the contents, because the property checks below pick the
    // coins at index 0 and the ring at index 4.
    EXPECT_EQ(MarketIds, (std::vector<quint16>{generated::object::Coins, generated::object::Vial,
                                               generated::object::Torch, generated::object::Book,
                                               generated::object::Ring, generated::object::Crystal}));
    // Asserting the size before indexing stops the test on a short list instead of reading past
    // its end.
    ASSERT_EQ(Market.size(), 6u);
    const auto pCoins = Market[0].marketProperties();
    EXPECT_EQ(pCoins->m_Name, QStringLiteral("gold coin"));
    EXPECT_EQ(pCoins->m_Category, quelm::market::EMarketCategory::Valuables);
    EXPECT_EQ(pCoins->m_ShowAsObjectID, generated::object::Coins);
    EXPECT_EQ(pCoins->m_MinimumLevel, 5);
    // Market[4] is the ring, whose profession restriction must come back as exactly {3, 4}.
    EXPECT_EQ(Market[4].marketProperties()->m_Professions, (std::vector<quint8>{3, 4}));
    // A market entry trading as another id gives no market properties.
    EXPECT_FALSE(object(generated::object::ForeignMarket).marketProperties());
}

TEST_F(GeneratedAppearances, SpriteDataFollowsTheSheetGrid)
{
    const generated::TAssetGenerator Generator;
    // Metadata from a fresh generator gives the sheet of each sprite, used to check the sprite
    // rectangles below.
    const auto pMetadata = quelm::test::generatedMetadata(Generator);
    const auto Idle = outfit(generated::outfit::Citizen).frameGroup(TAppearanceType::FrameGroupOutfitIdle);
    EXPECT_EQ(Idle.patternWidth(), 4u);
    EXPECT_EQ(Idle.patternHeight(), 3u);
    EXPECT_EQ(Idle.patternDepth(), 2u);
    EXPECT_EQ(Idle.layers(), 2u);
    EXPECT_EQ(Idle.numberOfPhases(), 1u);
    EXPECT_FALSE(Idle.isAnimated());
    EXPECT_EQ(Idle.boundingBoxOfPattern(3), QRect(4, 2, 24, 30));
    const auto Moving =
        outfit(generated::outfit::Citizen).frameGroup(TAppearanceType::FrameGroupOutfitMoving);
    EXPECT_EQ(Moving.numberOfPhases(), 2u);
    ASSERT_TRUE(Moving.isAnimated());
    EXPECT_EQ(Moving.animation().phases().size(), 2u);
    // Without boxes in the data every direction gets its whole sprite: one field for a one-field
    // sprite, all four fields for the horse, whose picture fills the lower right of its sprite.
    EXPECT_EQ(Moving.boundingBoxOfPattern(2), QRect(0, 0, 32, 32));
    const auto Horse = outfit(generated::outfit::Horse).frameGroup(TAppearanceType::FrameGroupOutfitIdle);
    ASSERT_EQ(Horse.sprites().front()->width(), 64);
    for (quint32 Direction = 0; Direction < 4; ++Direction)
    {
        EXPECT_EQ(Horse.boundingBoxOfPattern(Direction), QRect(0, 0, 64, 64)) << Direction;
    }

    // Every sprite lies in the cell of its sheet that the grid gives.
    for (const auto& pSprite : Moving.sprites())
    {
        const auto Sheet = pMetadata->spritesheetOfSprite(pSprite->spriteID());
        ASSERT_EQ(pSprite->spritesheetID(), Sheet.m_Name);
        const quint32 Offset = pSprite->spriteID() - Sheet.m_FirstSpriteID;
        // Sheets hold twelve 32-pixel cells per row. A sprite 13 past the first id of its sheet
        // therefore sits at column 1, row 1, giving QRect(32, 32, 32, 32).
        EXPECT_EQ(pSprite->rect(), QRect(int(Offset % 12) * 32, int(Offset / 12) * 32, 32, 32));
    }
    // The layer-1 sprite of direction 3 in phase 1 of a 4 x 3 x 2 group with two layers.
    const auto pMask = Moving.spriteOfPattern(3, 0, 0, 1, 1);
    ASSERT_TRUE(pMask);
    // Records run phase, depth, height, width, layer from outermost to innermost: ((((1 * 2 + 0) *
    // 3 + 0) * 4 + 3) * 2) + 1 = 55, so record 55 is the expected one.
    EXPECT_EQ(pMask->spriteID(), Moving.sprites()[((((1 * 2 + 0) * 3 + 0) * 4 + 3) * 2) + 1]->spriteID());
    // A last index of 2 is past the end of its dimension, so no sprite is returned.
    EXPECT_FALSE(Moving.spriteOfPattern(0, 0, 0, 0, 2));

    // A bounding square of 40 on a 64 x 64 sprite keeps the bottom-right corner.
    const auto Tree = object(generated::object::Tree).frameGroup(0);
    // The box starts at 64 - 40 = 24 on both axes.
    EXPECT_EQ(Tree.boundingBoxOfPattern(0), QRect(24, 24, 40, 40));
    EXPECT_EQ(Tree.sprites().front()->width(), 64);
}

TEST_F(GeneratedAppearances, OutfitsGetBothIdleAndMovingGroups)
{
    const auto& Plain = outfit(generated::outfit::Plain);
    EXPECT_EQ(Plain.frameGroupIds(), (std::set<qint32>{1, 2}));
    // Plain's moving group starts with the same sprite as its idle group.
    EXPECT_EQ(Plain.frameGroup(2).sprites().front()->spriteID(),
              Plain.frameGroup(1).sprites().front()->spriteID());
    const auto& Walker = outfit(generated::outfit::Walker);
    EXPECT_EQ(Walker.frameGroupIds(), (std::set<qint32>{1, 2}));
    EXPECT_TRUE(Walker.frameGroup(1).isAnimated());
    // Group 0 of an outfit is its idle group; other missing groups are an error.
    EXPECT_EQ(Plain.frameGroup(0).sprites().front()->spriteID(),
              Plain.frameGroup(1).sprites().front()->spriteID());
    EXPECT_THROW(Plain.frameGroup(3), std::invalid_argument);
    // An object only has group 0, so asking it for group 1 throws.
    EXPECT_THROW(object(generated::object::Ground).frameGroup(1), std::invalid_argument);
}

TEST_F(GeneratedAppearances, OutfitZeroIsThePlaceholderPicture)
{
    const auto& Placeholder = outfit(0);
    const auto& Effect =
        m_pManager->appearanceType(EAppearanceCategory::Effects, generated::effect::Placeholder);
    EXPECT_EQ(Placeholder.m_Category, EAppearanceCategory::Outfits);
    EXPECT_EQ(Placeholder.m_ShiftX, 8);
    EXPECT_EQ(Placeholder.m_ShiftY, 8);
    EXPECT_EQ(Placeholder.frameGroupIds(), (std::set<qint32>{1, 2}));
    for (const qint32 Key : {1, 2})
    {
        const auto Group = Placeholder.frameGroup(Key);
        // Both outfit groups reuse the effect's first sprite but loop forever and in sync, while
        // the effect itself loops a counted number of times.
        EXPECT_EQ(Group.sprites().front()->spriteID(), Effect.frameGroup(0).sprites().front()->spriteID());
        EXPECT_EQ(Group.animation().loopType(), quelm::animation::TAnimationStaticData::ELoopType::Infinite);
        EXPECT_TRUE(Group.animation().synchronized());
    }
    EXPECT_EQ(Effect.frameGroup(0).animation().loopType(),
              quelm::animation::TAnimationStaticData::ELoopType::Counted);
}

TEST_F(GeneratedAppearances, MappingListsTheSheetsOfEveryType)
{
    // For each type the expected sheet set is rebuilt from its sprites, skipping empty and invalid
    // sheet ids, and must equal what the mapping recorded.
    const auto pMapping = m_pManager->spritesheetMapping();
    m_pManager->forEachAppearanceType(
        [&](const TAppearanceType& Type)
        {
            std::set<QString> Expected;
            for (const auto& Group : Type.frameGroups())
            {
                for (const auto& pSprite : Group.second.sprites())
                {
                    if (!pSprite->spritesheetID().isEmpty() &&
                        pSprite->spritesheetID() != QStringLiteral("invalid_spritesheet_id"))
                    {
                        Expected.insert(pSprite->spritesheetID());
                    }
                }
            }
            EXPECT_EQ(pMapping->spritesheetsOf(Type.m_ID, Type.m_Category), Expected)
                << Type.m_ID << " in " << qint32(Type.m_Category);
        });
    // The two-layer outfit does not fit one sheet.
    EXPECT_EQ(pMapping->spritesheetsOf(generated::outfit::Citizen, EAppearanceCategory::Outfits).size(), 2u);
    // An id with no type gets an empty set rather than an error, while a category past the known
    // ones throws std::out_of_range.
    EXPECT_TRUE(pMapping->spritesheetsOf(999, EAppearanceCategory::Objects).empty());
    EXPECT_THROW(pMapping->spritesheetsOf(1, EAppearanceCategory(7)), std::out_of_range);
}

TEST_F(GeneratedAppearances, UnknownIdsAndCategoriesAreClearErrors)
{
    try
    {
        m_pManager->appearanceType(EAppearanceCategory::Missiles, 77);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& Error)
    {
        // The message names both the missing id and the category in capitals.
        EXPECT_STREQ(Error.what(), "The TAppearanceType::ID 77 does not exist in MISSILES!");
    }
    // Category 4 lies past the four categories, so it is a range error rather than a missing-id
    // error.
    EXPECT_THROW(m_pManager->appearanceType(EAppearanceCategory(4), 1), std::out_of_range);
}

// Every held type is found as the very record the manager holds (the placeholder outfit added
// after loading too); every id it does not hold, in a gap or past the highest, is an error.
TEST_F(GeneratedAppearances, FindsEachTypeItHoldsAndNoOther)
{
    std::map<EAppearanceCategory, std::set<quint16>> Held;
    m_pManager->forEachAppearanceType(
        [&](const TAppearanceType& Type)
        {
            // Comparing addresses shows that the lookup returns the stored record itself, not a
            // copy.
            EXPECT_EQ(&m_pManager->appearanceType(Type.m_Category, Type.m_ID), &Type)
                << Type.m_ID << " in " << qint32(Type.m_Category);
            Held[Type.m_Category].insert(Type.m_ID);
        });
    // Objects, outfits, effects and missiles each hold at least one type.
    ASSERT_EQ(Held.size(), 4u);
    EXPECT_EQ(Held[EAppearanceCategory::Outfits].count(0), 1u);
    for (const auto& [Category, IDs] : Held)
    {
        // The loop counts in quint32 up to two past the highest id, so gaps and ids just past the
        // end are probed without quint16 wraparound.
        for (quint32 ID = 0; ID <= quint32(*IDs.rbegin()) + 2; ++ID)
        {
            if (IDs.count(quint16(ID)) == 0)
            {
                EXPECT_THROW(m_pManager->appearanceType(Category, quint16(ID)), std::invalid_argument)
                    << ID << " in " << qint32(Category);
            }
        }
    }
    // The largest quint16 id is unknown as well.
    EXPECT_THROW(m_pManager->appearanceType(EAppearanceCategory::Objects, 65535), std::invalid_argument);
}

TEST(AppearancesManager, IsEmptyBeforeLoading)
{
    // A default-constructed manager has loaded nothing: the derived tables are empty, iteration
    // visits no type, and mapping sprite sheets throws std::invalid_argument.
    TAppearancesManager Manager;
    EXPECT_TRUE(Manager.specialAppearancesForProtocolParsing().m_Cumulative.empty());
    EXPECT_TRUE(Manager.useableAppearances().m_MultiuseIDs.empty());
    EXPECT_TRUE(Manager.marketAppearanceTypes().empty());
    int Count = 0;
    Manager.forEachAppearanceType([&](const TAppearanceType&) { ++Count; });
    EXPECT_EQ(Count, 0);
    EXPECT_THROW(Manager.mapSpritesheets(std::make_shared<quelm::sprites::TSpritesheetsMetadataManager>()),
                 std::invalid_argument);
}

// Loads hand-made data on top of the generated data, so a failing load can be seen to change nothing.
class EditedAppearances : public ::testing::Test
{
protected:
    void load(const pb::Appearances& Data)
    {
        // The data is serialised and passed in as bytes, so each load goes through the same parse
        // step as real data.
        m_pManager->loadAppearances(QByteArray::fromStdString(Data.SerializeAsString()), m_pMetadata);
    }

    generated::TAssetGenerator m_Generator;
    std::shared_ptr<quelm::sprites::TSpritesheetsMetadataManager> m_pMetadata =
        quelm::test::generatedMetadata(m_Generator);
    std::shared_ptr<TAppearancesManager> m_pManager = quelm::test::generatedAppearancesManager();
    // Starts as the generator's own protobuf, which each test copies or extends before calling
    // load.
    pb::Appearances m_Data = m_Generator.appearances();
};

TEST_F(EditedAppearances, LaterDuplicateWinsAndLenshelpRangeIsInclusive)
{
    // Object ids are 2000 plus the last two digits: 1099 gives 2099, 1100 gives 2000, 1112 gives
    // 2012 and 1113 gives 2013. Each lens-help value can therefore be checked on its own object.
    for (const quint32 Lenshelp : {1099u, 1100u, 1112u, 1113u})
    {
        pb::Appearance* pObject = m_Data.add_object();
        pObject->set_id(2000 + Lenshelp % 100);
        pObject->mutable_flags()->mutable_lenshelp()->set_id(Lenshelp);
    }
    // A second Ground record, with only unpass set, comes later in the list. It replaces the
    // generated record whole, which is why bank reads false below.
    pb::Appearance* pLater = m_Data.add_object();
    pLater->set_id(generated::object::Ground);
    pLater->mutable_flags()->set_unpass(true);
    load(m_Data);

    // Only values 1100 through 1112 inclusive are kept as lens-help ids; 1099 and 1113 read back
    // as 0.
    EXPECT_EQ(m_pManager->appearanceType(EAppearanceCategory::Objects, 2099).m_LenshelpID, 0);
    EXPECT_EQ(m_pManager->appearanceType(EAppearanceCategory::Objects, 2000).m_LenshelpID, 1100);
    EXPECT_EQ(m_pManager->appearanceType(EAppearanceCategory::Objects, 2012).m_LenshelpID, 1112);
    EXPECT_EQ(m_pManager->appearanceType(EAppearanceCategory::Objects, 2013).m_LenshelpID, 0);
    const auto& Ground = m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground);
    EXPECT_TRUE(Ground.m_Unpass);
    EXPECT_FALSE(Ground.m_Bank);

    // Loaded again without them: the added objects are gone.
    load(m_Generator.appearances());
    // Loading replaces the whole set of types, so id 2012 is unknown again and Ground has its bank
    // flag back.
    EXPECT_THROW(m_pManager->appearanceType(EAppearanceCategory::Objects, 2012), std::invalid_argument);
    EXPECT_TRUE(m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground).m_Bank);
}

TEST_F(EditedAppearances, UnusableFrameGroupsBecomeTheDefaultData)
{
    struct TCase
    {
        const char* m_Name;
        std::function<void(pb::SpriteInfo&)> m_Spoil;
    };
    // Each case breaks Ground's first frame group in one way. Every case must fall back to the
    // default group: one pattern cell holding sprite id 0.
    const std::vector<TCase> Cases = {
        {"zero width", [](pb::SpriteInfo& Info) { Info.set_pattern_width(0); }},
        {"zero layers", [](pb::SpriteInfo& Info) { Info.set_layers(0); }},
        {"no pattern at all", [](pb::SpriteInfo& Info) { Info.Clear(); }},
        {"count not a multiple", [](pb::SpriteInfo& Info) { Info.add_sprite_id(1); }},
        {"no sprites", [](pb::SpriteInfo& Info) { Info.clear_sprite_id(); }},
        {"huge pattern",
         [](pb::SpriteInfo& Info)
         {
             // All four dimensions at 0xFFFFFFFF make their product overflow, yet the checks below
             // still require the 1 x 1 x 1 x 1 default.
             Info.set_pattern_width(0xFFFFFFFFu);
             Info.set_pattern_height(0xFFFFFFFFu);
             Info.set_pattern_depth(0xFFFFFFFFu);
             Info.set_layers(0xFFFFFFFFu);
         }},
    };
    for (const TCase& Case : Cases)
    {
        // Each case spoils its own copy, so one spoilt group never leaks into the next case.
        pb::Appearances Data = m_Data;
        pb::Appearance& Ground = *Data.mutable_object(0);
        // The spoilt group is the first group of the first object, which must be Ground for the
        // checks below to mean anything.
        ASSERT_EQ(Ground.id(), generated::object::Ground);
        Case.m_Spoil(*Ground.mutable_frame_group(0)->mutable_sprite_info());
        load(Data);
        const auto Group =
            m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground).frameGroup(0);
        EXPECT_EQ(Group.patternWidth() * Group.patternHeight() * Group.patternDepth() * Group.layers(), 1u)
            << Case.m_Name;
        ASSERT_EQ(Group.numberOfSprites(), 1u) << Case.m_Name;
        EXPECT_EQ(Group.sprites().front()->spriteID(), 0u) << Case.m_Name;
        EXPECT_EQ(Group.spritesOfPattern(0, 0, 0, 0).size(), 1u) << Case.m_Name;
    }
}

TEST_F(EditedAppearances, FailedLoadsLeaveTheManagerAsItWas)
{
    struct TCase
    {
        const char* m_Name;
        std::function<void(pb::Appearances&)> m_Spoil;
        const char* m_pMessage;
    };
    // Each case yields data the loader rejects with the given message: coins made liquid clash
    // with being cumulative, and the two profession values are refused as unhandled.
    const std::vector<TCase> Cases = {
        {"cumulative liquid",
         [](pb::Appearances& Data) { Data.mutable_object(1)->mutable_flags()->set_liquidcontainer(true); },
         "A cumulative appearance can't be at the same time a liquid appearance and vice versa"},
        {"profession any",
         [](pb::Appearances& Data)
         {
             Data.mutable_object(1)->mutable_flags()->mutable_market()->add_restrict_to_profession(
                 quelm::protobuf::shared::PLAYER_PROFESSION_ANY);
         },
         "unhandled enum value"},
        {"profession promoted",
         [](pb::Appearances& Data)
         {
             Data.mutable_object(1)->mutable_flags()->mutable_market()->add_restrict_to_profession(
                 quelm::protobuf::shared::PLAYER_PROFESSION_PROMOTED);
         },
         "unhandled enum value"},
    };
    for (const TCase& Case : Cases)
    {
        pb::Appearances Data = m_Data;
        Case.m_Spoil(Data);
        try
        {
            load(Data);
            ADD_FAILURE() << Case.m_Name << ": no exception";
        }
        catch (const std::exception& Error)
        {
            EXPECT_STREQ(Error.what(), Case.m_pMessage) << Case.m_Name;
        }
        // After every rejected load the coins are still cumulative and the market still has six
        // entries, so the previous data was kept whole.
        EXPECT_TRUE(
            m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Coins).m_Cumulative);
        EXPECT_EQ(m_pManager->marketAppearanceTypes().size(), 6u);
    }
    QByteArray Truncated = m_Generator.appearanceData();
    // Dropping the last seven bytes gives a message that loading rejects with std::runtime_error,
    // and outfit 0 must still be present afterwards.
    Truncated.chop(7);
    EXPECT_THROW(m_pManager->loadAppearances(Truncated, m_pMetadata), std::runtime_error);
    EXPECT_NO_THROW(m_pManager->appearanceType(EAppearanceCategory::Outfits, 0));
}

// A metadata manager that may only be read from the calling thread.
class SingleThreadedMetadata : public quelm::sprites::TSpritesheetsMetadataManager
{
public:
    // Reports that this metadata can't be read from several threads, which selects the sequential
    // side of the comparison below.
    bool supportsConcurrentReads() const override { return false; }
};

TEST_F(EditedAppearances, SequentialAndConcurrentConversionAgree)
{
    auto pSingle = std::make_shared<SingleThreadedMetadata>();
    // Filled from the generator's sheet list, so it matches the fixture metadata except for the
    // concurrency answer.
    for (const auto& Sheet : m_Generator.spritesheets())
    {
        pSingle->addSpritesheet(Sheet.m_File, Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID, Sheet.m_Layout);
    }
    TAppearancesManager Sequential;
    Sequential.loadAppearances(m_Generator.appearanceData(), pSingle);
    Sequential.mapSpritesheets(pSingle);
    // Each tuple holds category, id, frame-group count and whether the type animates. Equal
    // vectors mean both managers visit the same types in the same order.
    std::vector<std::tuple<qint32, quint16, std::size_t, bool>> A;
    std::vector<std::tuple<qint32, quint16, std::size_t, bool>> B;
    Sequential.forEachAppearanceType(
        [&](const TAppearanceType& T)
        { A.emplace_back(qint32(T.m_Category), T.m_ID, T.frameGroups().size(), T.isAnimated()); });
    m_pManager->forEachAppearanceType(
        [&](const TAppearanceType& T)
        { B.emplace_back(qint32(T.m_Category), T.m_ID, T.frameGroups().size(), T.isAnimated()); });
    EXPECT_EQ(A, B);
    // The count ties the visited types to the records in the data across all four categories.
    EXPECT_EQ(A.size(), std::size_t(m_Data.object_size() + m_Data.outfit_size() + m_Data.effect_size() +
                                    m_Data.missile_size()));
}

// Each group of a case shows one sprite of its own (its place in the list, from 1); 0 stands for
// the default data, which refers to no sprite.
TEST_F(EditedAppearances, EachFrameGroupKeyKeepsTheLastGroupOfTheData)
{
    using Groups = std::vector<std::optional<pb::FIXED_FRAME_GROUP>>;
    struct TCase
    {
        const char* m_Name;
        EAppearanceCategory m_Category;
        Groups m_Groups;
        std::map<qint32, quint32> m_FirstSpriteOfKey;
    };
    constexpr auto Idle = pb::FIXED_FRAME_GROUP_OUTFIT_IDLE;
    constexpr auto Moving = pb::FIXED_FRAME_GROUP_OUTFIT_MOVING;
    constexpr auto Initial = pb::FIXED_FRAME_GROUP_OBJECT_INITIAL;
    const std::vector<TCase> Cases = {
        {"object without groups", EAppearanceCategory::Objects, {}, {{0, 0}}},
        {"object, initial twice", EAppearanceCategory::Objects, {Initial, Initial}, {{0, 2}}},
        {"object, unmarked group is idle",
         EAppearanceCategory::Objects,
         {std::nullopt, Initial},
         {{0, 2}, {1, 1}}},
        {"outfit without groups", EAppearanceCategory::Outfits, {}, {{0, 0}, {1, 0}, {2, 0}}},
        {"outfit, moving only", EAppearanceCategory::Outfits, {Moving}, {{1, 1}, {2, 1}}},
        {"outfit, idle only", EAppearanceCategory::Outfits, {Idle}, {{1, 1}, {2, 1}}},
        {"outfit, later idle wins", EAppearanceCategory::Outfits, {Moving, Idle, Idle}, {{1, 3}, {2, 1}}},
        {"outfit, initial only", EAppearanceCategory::Outfits, {Initial}, {{0, 1}, {1, 0}, {2, 0}}},
        {"effect, every key",
         EAppearanceCategory::Effects,
         {Idle, Moving, Initial, Moving},
         {{0, 3}, {1, 1}, {2, 4}}},
    };
    // Sprite ids start at the first sprite of the first sheet, so each group's sprite maps back to
    // its 1-based place in the case list.
    const quint32 FirstSprite = m_Generator.spritesheets().front().m_FirstSpriteID;
    for (const TCase& Case : Cases)
    {
        pb::Appearances Data = m_Data;
        // Picks the repeated field for the case category; any category other than objects or
        // outfits adds an effect.
        pb::Appearance* pAppearance = Case.m_Category == EAppearanceCategory::Objects   ? Data.add_object()
                                      : Case.m_Category == EAppearanceCategory::Outfits ? Data.add_outfit()
                                                                                        : Data.add_effect();
        // Id 4000 sits beside the generated types, and each case starts from a fresh copy, so no
        // case sees another's record.
        pAppearance->set_id(4000);
        for (std::size_t Index = 0; Index < Case.m_Groups.size(); ++Index)
        {
            pb::FrameGroup* pGroup = pAppearance->add_frame_group();
            // A group given no fixed frame group value stays unmarked.
            if (Case.m_Groups[Index])
            {
                pGroup->set_fixed_frame_group(*Case.m_Groups[Index]);
            }
            pb::SpriteInfo* pInfo = pGroup->mutable_sprite_info();
            pInfo->set_pattern_width(1);
            pInfo->set_pattern_height(1);
            pInfo->set_pattern_depth(1);
            pInfo->set_layers(1);
            pInfo->add_sprite_id(FirstSprite + quint32(Index));
        }
        load(Data);
        const TAppearanceType& Type = m_pManager->appearanceType(Case.m_Category, 4000);
        std::map<qint32, quint32> FirstSpriteOfKey;
        for (const auto& [Key, Group] : Type.frameGroups())
        {
            ASSERT_EQ(Group.numberOfSprites(), 1u) << Case.m_Name;
            const quint32 SpriteID = Group.spriteRecords().front().spriteID();
            // Turns the sprite id back into its 1-based place in the case list, with 0 kept for
            // the default data; for example, FirstSprite + 2 becomes 3.
            FirstSpriteOfKey[Key] = SpriteID == 0 ? 0 : SpriteID - FirstSprite + 1;
            // What instances share is the same data.
            EXPECT_EQ(Type.sharedFrameGroup(Key)->spriteOfPattern(0, 0, 0, 0, 0)->spriteID(), SpriteID)
                << Case.m_Name;
        }
        // Comparing whole maps also fails on any extra or missing key.
        EXPECT_EQ(FirstSpriteOfKey, Case.m_FirstSpriteOfKey) << Case.m_Name;
    }
}

// Frame-group data is shared between copies until one is changed, and a sprite handed out stays
// readable after the data it came from is gone.
TEST_F(EditedAppearances, SpriteDataCopiesAreIndependentAndOutliveTheirType)
{
    const auto Original = m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground)
                              .frameGroup(TAppearanceType::FrameGroupObjectInitial);
    const auto OriginalSprites = Original.numberOfSprites();
    // At least two sprites are needed, or the single-sprite change below would not be visible.
    ASSERT_GT(OriginalSprites, 1u);
    const quint32 LastSpriteID = Original.spriteRecords().back().spriteID();

    const std::vector<std::function<void(quelm::appearances::TAppearanceTypeSpritesInfo&)>> Changes = {
        [](auto& Copy) { Copy.setPattern(1, 1, 1, 1); },
        [](auto& Copy) { Copy.setSprites({Copy.sprites().front()}); },
        [](auto& Copy) { Copy.setBoundingBoxes({}); },
        [](auto& Copy) { Copy.setAnimation(quelm::animation::TAnimationStaticData()); },
        [](auto& Copy) { Copy.setOpaque(!Copy.isOpaque()); },
    };
    for (const auto& Change : Changes)
    {
        // A fresh copy is made for each change, and after it the original must still have its
        // four-wide pattern, all its sprites, four bounding boxes, no animation and opacity.
        auto Copy = Original;
        Change(Copy);
        EXPECT_EQ(Original.patternWidth(), 4u);
        EXPECT_EQ(Original.numberOfSprites(), OriginalSprites);
        EXPECT_EQ(Original.boundingBoxes().size(), 4u);
        EXPECT_FALSE(Original.isAnimated());
        EXPECT_TRUE(Original.isOpaque());
    }

    const auto pSprite = m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground)
                             .frameGroupReference(TAppearanceType::FrameGroupObjectInitial)
                             .spriteOfPattern(3, 3, 0, 0, 0);
    const auto pShared = m_pManager->appearanceType(EAppearanceCategory::Objects, generated::object::Ground)
                             .sharedFrameGroup(TAppearanceType::FrameGroupObjectInitial);
    // Replacing the pointer drops the fixture's reference to the loaded manager before the held
    // sprite and shared group are read.
    m_pManager = std::make_shared<TAppearancesManager>();
    ASSERT_TRUE(pSprite);
    EXPECT_EQ(pSprite->spriteID(), LastSpriteID);
    EXPECT_FALSE(pSprite->spritesheetID().isEmpty());
    EXPECT_EQ(pShared->spriteInfosOfPattern(3, 3, 0)->size(), 1u);
}

TEST_F(EditedAppearances, ThePlaceholderOutfitStandsBesideTheDataUntilTheNextLoad)
{
    pb::Appearances Data = m_Data;
    // The data brings its own outfit 0, flagged unpass so it can be told apart from the
    // placeholder.
    pb::Appearance* pOwnZero = Data.add_outfit();
    pOwnZero->set_id(0);
    pOwnZero->mutable_flags()->set_unpass(true);
    load(Data);
    EXPECT_TRUE(m_pManager->appearanceType(EAppearanceCategory::Outfits, 0).m_Unpass);
    // Mapping sheets puts the placeholder in place of the data's outfit 0: unpass is gone and the
    // shift is 8.
    m_pManager->mapSpritesheets(m_pMetadata);
    EXPECT_FALSE(m_pManager->appearanceType(EAppearanceCategory::Outfits, 0).m_Unpass);
    EXPECT_EQ(m_pManager->appearanceType(EAppearanceCategory::Outfits, 0).m_ShiftX, 8);
    int OutfitZeroVisits = 0;
    m_pManager->forEachAppearanceType(
        [&](const TAppearanceType& Type)
        { OutfitZeroVisits += Type.m_Category == EAppearanceCategory::Outfits && Type.m_ID == 0 ? 1 : 0; });
    // Iteration visits outfit 0 once, not once for the data's record and once more for the
    // placeholder.
    EXPECT_EQ(OutfitZeroVisits, 1);

    // Without outfits in the data the placeholder is the only one.
    Data.clear_outfit();
    load(Data);
    // With no outfits in the data, outfit 0 exists only after mapSpritesheets, and no other outfit
    // id exists at all.
    EXPECT_THROW(m_pManager->appearanceType(EAppearanceCategory::Outfits, 0), std::invalid_argument);
    m_pManager->mapSpritesheets(m_pMetadata);
    EXPECT_EQ(m_pManager->appearanceType(EAppearanceCategory::Outfits, 0).m_ShiftY, 8);
    EXPECT_THROW(m_pManager->appearanceType(EAppearanceCategory::Outfits, 1), std::invalid_argument);
}

TEST(ConvertSpriteInfo, AcceptsPackedSpriteIdsAndWritesThemUnpacked)
{
    quelm::sprites::TSpritesheetsMetadataManager Metadata;
    // Sheet "a" covers sprites 1 to 144.
    Metadata.addSpritesheet(QStringLiteral("a"), 1, 144, 0);
    // pattern 1 x 1 x 1, one layer, sprite ids 5 and 6 as one packed field 5.
    const QByteArray Packed = QByteArray::fromHex("08011001180120012a020506");
    pb::SpriteInfo Info;
    ASSERT_TRUE(Info.ParseFromArray(Packed.constData(), Packed.size()));
    const auto Data = quelm::appearances::convertSpriteInfo(Info, Metadata);
    ASSERT_EQ(Data.numberOfSprites(), 2u);
    // Two sprites on a single pattern cell with one layer count as two phases.
    EXPECT_EQ(Data.numberOfPhases(), 2u);
    // Sprite 6 lies 5 past the sheet start: column 5 times 32 gives x = 160 on row 0.
    EXPECT_EQ(Data.sprites()[1]->rect(), QRect(160, 0, 32, 32));
    EXPECT_EQ(QByteArray::fromStdString(Info.SerializeAsString()).toHex(),
              QByteArray("0801100118012001280528 06").replace(" ", ""));
}

TEST(ConvertSpriteInfo, SerialisesAnimationBeforeBoundingSquare)
{
    pb::SpriteInfo Info;
    Info.set_bounding_square(40);
    Info.mutable_animation()->set_loop_count(1);
    // Only the hex of the serialised message is compared, so the field order is what this test
    // checks.
    EXPECT_EQ(QByteArray::fromStdString(Info.SerializeAsString()).toHex(), QByteArray("320228013828"));
}

struct TSpecialCase
{
    const char* m_Name;
    // Id sets passed to the constructor; m_Throws marks the case whose cumulative and liquid sets
    // overlap.
    quelm::appearances::TSpecialAppearancesForProtocolParsing::TIDSet m_Cumulative, m_Liquid, m_Animated;
    bool m_Throws;
};

TEST(SpecialAppearancesForProtocolParsing, RefusesIdsBothCumulativeAndLiquid)
{
    const std::vector<TSpecialCase> Cases = {
        {"empty", {}, {}, {}, false},
        {"cumulative and animated", {1, 2}, {3}, {1, 3}, false},
        {"cumulative and liquid", {1, 2}, {2}, {}, true},
    };
    for (const auto& Case : Cases)
    {
        if (Case.m_Throws)
        {
            try
            {
                quelm::appearances::TSpecialAppearancesForProtocolParsing(Case.m_Cumulative, Case.m_Liquid,
                                                                          Case.m_Animated);
                ADD_FAILURE() << Case.m_Name;
            }
            catch (const std::invalid_argument& Error)
            {
                EXPECT_STREQ(
                    Error.what(),
                    "A cumulative appearance can't be at the same time a liquid appearance and vice versa");
            }
            continue;
        }
        const quelm::appearances::TSpecialAppearancesForProtocolParsing Special(
            Case.m_Cumulative, Case.m_Liquid, Case.m_Animated);
        for (const quint16 ID : {1, 2, 3, 4})
        {
            // contains reports membership in the liquid set only. In the second case, id 3 is
            // found, while the cumulative ids 1 and 2 are not.
            EXPECT_EQ(Special.contains(ID), Case.m_Liquid.count(ID) != 0) << Case.m_Name << " " << ID;
        }
    }
}

TEST(SpritesheetsMetadataManager, FindsTheSheetOfEverySprite)
{
    quelm::sprites::TSpritesheetsMetadataManager Metadata;
    Metadata.addSpritesheet(QStringLiteral("B"), 145, 288, 0);
    Metadata.addSpritesheet(QStringLiteral("A"), 1, 144, 0);
    Metadata.addSpritesheet(QStringLiteral("C"), 1000, 1035, 3);
    // Names come back sorted, although B was added before A.
    EXPECT_EQ(Metadata.spritesheetNames(), (std::vector<QString>{"A", "B", "C"}));
    // Both ends of a range are inclusive. Ids in the gap from 289 to 999, past 1035, or 0 get the
    // invalid sheet name.
    const std::vector<std::pair<quint32, QString>> Lookups = {{1, "A"},
                                                              {144, "A"},
                                                              {145, "B"},
                                                              {288, "B"},
                                                              {289, "invalid_spritesheet_id"},
                                                              {999, "invalid_spritesheet_id"},
                                                              {1000, "C"},
                                                              {1036, "invalid_spritesheet_id"},
                                                              {0, "invalid_spritesheet_id"}};
    for (const auto& Lookup : Lookups)
    {
        EXPECT_EQ(Metadata.spritesheetFileOfSprite(Lookup.first), Lookup.second) << Lookup.first;
    }
    const auto Invalid = Metadata.spritesheetOfSprite(5000);
    // A sprite with no sheet gets a record whose first and last ids are both 0xFFFFFFFF.
    EXPECT_EQ(Invalid.m_FirstSpriteID, 0xFFFFFFFFu);
    EXPECT_EQ(Invalid.m_LastSpriteID, 0xFFFFFFFFu);
    try
    {
        // A name already stored is refused even with a new id range, and the count stays at three.
        Metadata.addSpritesheet(QStringLiteral("A"), 5000, 5100, 0);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& Error)
    {
        EXPECT_STREQ(Error.what(), "Spritesheet already stored");
    }
    EXPECT_EQ(Metadata.spritesheetNames().size(), 3u);
}

} // namespace
