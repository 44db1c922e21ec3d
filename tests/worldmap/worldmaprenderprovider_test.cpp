/*
 * Tests for the world map render provider, run against a small world built from generated
 * appearances. The fixture fills a storage with fields on floors 6 and 7 and places a player
 * creature. It also gives the provider a fixed render volume, an effect storage holding one
 * sparkle, and a clock pinned at 1250 ms. Most tests call prepareFrame and read the published
 * records through drawRecords; others drive the single collection steps (collectFieldRecords,
 * markHiddenRecords and so on) with their own buffers. nameOf maps a record back to a name that
 * put registered. The last test checks that the provider's kept per-field data matches a fresh
 * provider after many kinds of change.
 */
#include "appearances/appearanceinstancefactory.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/fieldeffectinstance.h"
#include "appearances/generatedappearances.h"
#include "appearances/objectappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "effects/effectstorage.h"
#include "renderer/worldmaphighlightbaseplatespriteinfo.h"
#include "support/fakeclockservice.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/coveragegrid.h"
#include "worldmap/lightmap.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapstorage.h"

#include "fixedrendervolume.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QStringList>

#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace quelm::worldmap
{
namespace
{

namespace generated = assetgenerator;
using appearances::IAppearanceInstanceSpriteInfo;

// Floors 6 and 7 of the generated world:
//   (99, 99, 7) ground, under the ground of (100, 100, 6), which is drawn on the same pixels;
//   (100, 100, 7) ground and torch, with a sparkle effect;
//   (101, 100, 7) ground and the player (plain outfit), north of the lamp;
//   (101, 101, 7) ground and lamp (lying object, 32 x 64).
class RenderProvider : public ::testing::Test
{
protected:
    // The initializer list follows the member declaration order: m_Provider is declared after the
    // clock, storage, effects, options and volume it receives, so it is built from pointers that
    // are already set. Reordering the member declarations would hand it empty pointers.
    RenderProvider()
        : m_pClock(std::make_shared<test::TFakeClockService>()),
          m_pFactory(
              std::make_shared<appearances::TAppearanceInstanceFactory>(test::generatedAppearancesManager())),
          m_pStorage(std::make_shared<TWorldMapStorage>(nullptr, m_pClock)),
          m_pEffects(std::make_shared<effects::TEffectStorage>(200)),
          m_pOptions(std::make_shared<config::TClientOptions>(nullptr, nullptr)),
          m_pVolume(std::make_shared<test::TFixedRenderVolume>(
              TWorldMapCuboid(TWorldMapCoordinate(100, 100, 6), TWorldMapExtent(4, 3, 2)),
              TWorldMapCuboid(TWorldMapCoordinate(99, 99, 7), TWorldMapExtent(4, 3, 1)))),
          m_Provider(m_pVolume, m_pStorage, std::make_shared<TAmbientLightStorage>(), m_pEffects, m_pOptions,
                     nullptr)
    {
        // The stored volume spans x and y 90 to 119 on all 16 floors, which holds every field
        // these tests touch, including (103, 102, 6) and the shifted views of the last test.
        m_pStorage->setStoredVolume(
            TWorldMapCuboid(TWorldMapCoordinate(90, 90, 0), TWorldMapExtent(30, 30, 16)));
        // The hidden ground's pixel origin is ((99 + 7 + 1) * 32 - 32) = 3392 on both axes, the
        // same spot as the upper ground's ((100 + 6 + 1) * 32 - 32) = 3392. This is how it can be
        // covered.
        put({99, 99, 7}, generated::object::Ground, "hidden ground");
        m_Ground = put({100, 100, 7}, generated::object::Ground, "ground");
        // torch() relies on this being the third put call (index 2 in m_Instances), after the
        // hidden ground and the ground.
        put({100, 100, 7}, generated::object::Torch, "torch");
        m_PlayerGround = put({101, 100, 7}, generated::object::Ground, "player ground");
        put({101, 101, 7}, generated::object::Ground, "lamp ground");
        m_pLamp = put({101, 101, 7}, generated::object::Lamp, "lamp");
        m_UpperGround = put({100, 100, 6}, generated::object::Ground, "upper ground");

        m_pPlayer = std::make_shared<creatures::TCreature>();
        // The storage holds the creature's placeholder instance, not the outfit. Records for the
        // player still carry the outfit's sprite info, which is what nameOf matches.
        m_pPlayer->createPlaceholderInstance();
        m_pPlayer->setIsPlayerCreature();
        m_pPlayer->setOutfitInstance(
            m_pFactory->createPlainOutfitInstance(generated::outfit::Plain, 2, 0, 0));
        // The player stands on top of the player ground at stack position 1; the last test's walk
        // step moves it from that position.
        m_pStorage->placeCreatureInstance(m_pPlayer->getPlaceholderInstance(),
                                          TWorldMapCoordinate(101, 100, 7));

        // The sparkle lives in the effect storage, not in a field, so collectFieldRecords never
        // returns it and removing the field (100, 100, 7) leaves it drawn.
        m_pSparkle = m_pFactory->createFieldEffectInstance(generated::effect::Sparkle,
                                                           TWorldMapCoordinate(100, 100, 7), 0, 0);
        m_pEffects->addGraphicalEffect(m_pSparkle);
        // With epoch time pinned at 1250 ms, the highlight plate's phase is (1250 * 16 / 1000) mod
        // 8 = 20 mod 8 = 4 in every frame, however far the fake clock advances.
        m_Provider.setEpochMillisecondsSource([] { return qint64(1250); });
    }

    // Creates an object with the given ID at At and adds it to that field, creating the field when
    // missing. The instance is kept alive in m_Instances, and its sprite info is registered under
    // Name and field for nameOf. Returns that sprite info so tests can compare records with it.
    appearances::TSpriteInfoPointer put(const TWorldMapCoordinate& At, quint16 ObjectID, const QString& Name)
    {
        auto pInstance = m_pFactory->createObjectInstance(ObjectID, 0, At, 0);
        m_pStorage->fieldOrCreate(At)->addInstance(pInstance);
        m_Instances.push_back(pInstance);
        m_Named.push_back({pInstance->currentSpriteInfo(), At, Name});
        return pInstance->currentSpriteInfo();
    }

    TWorldMapField::TInstance torch() const { return m_Instances[2]; }

    // What a record draws. Instances of one type show the same sprite info, so the grounds are
    // told apart by the field the record is drawn on (every object here is drawn without offset).
    QString nameOf(const TSpriteDrawCommandLight& Record) const
    {
        // Only the idle sprite info is recognised, so a player record drawn with another picture
        // falls through to the generic kind name.
        if (Record.m_pSpriteInfo == m_pPlayer->getOutfitInstance()->idleSpriteInfo())
        {
            return "player";
        }
        if (Record.m_pSpriteInfo == m_pSparkle->currentSpriteInfo())
        {
            return "sparkle";
        }
        // Inverts the drawing formula X = (x + z + 1) * 32 - width. For the 32 x 64 lamp at X
        // 3456, Y 3424: (3456 + 32) / 32 - 1 - 7 = 101 and (3424 + 64) / 32 - 1 - 7 = 101, giving
        // (101, 101, 7).
        const QSize Size = Record.m_pSpriteInfo->spriteSize();
        const TWorldMapCoordinate DrawnOn((Record.m_X + Size.width()) / 32 - 1 - Record.m_Z,
                                          (Record.m_Y + Size.height()) / 32 - 1 - Record.m_Z, Record.m_Z);
        std::vector<const TNamed*> Candidates;
        for (const TNamed& Named : m_Named)
        {
            if (Named.m_pInfo == Record.m_pSpriteInfo)
            {
                Candidates.push_back(&Named);
            }
        }
        // A sprite info registered once (torch, lamp) is named without looking at the field.
        // Shared infos, such as the grounds, need the computed field to match.
        for (const TNamed* pNamed : Candidates)
        {
            if (Candidates.size() == 1 || pNamed->m_Field == DrawnOn)
            {
                return pNamed->m_Name;
            }
        }
        // Records with no registered info end up here, such as the highlight plate, which the
        // highlight test finds as "kind 5".
        return QString("kind %1").arg(Record.m_pSpriteInfo->kind());
    }

    // What each published record draws, in order.
    QStringList drawn() const
    {
        QStringList Result;
        // drawRecords gives the provider's published vector, which holds the last prepareFrame's
        // records.
        for (const TSpriteDrawCommandLight& Record : *m_Provider.drawRecords())
        {
            Result << nameOf(Record);
        }
        return Result;
    }

    // Returns the first record whose name matches, or nullptr when no record matches, which tests
    // use to check that something is not drawn.
    const TSpriteDrawCommandLight* recordOf(const QString& Name) const
    {
        for (const TSpriteDrawCommandLight& Record : *m_Provider.drawRecords())
        {
            if (nameOf(Record) == Name)
            {
                return &Record;
            }
        }
        return nullptr;
    }

    // Graphics options are read, changed and written back as a whole, so the other graphics
    // settings stay as they were.
    void setLightEffects(bool On)
    {
        config::TGraphicsOptions Options = m_pOptions->graphicsOptions();
        Options.lightEffects = On;
        m_pOptions->setGraphicsOptions(Options);
    }

    std::shared_ptr<test::TFakeClockService> m_pClock;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<TWorldMapStorage> m_pStorage;
    std::shared_ptr<effects::TEffectStorage> m_pEffects;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<test::TFixedRenderVolume> m_pVolume;
    TWorldMapRenderProvider m_Provider;
    // Holds every instance made by put, in call order, which torch() indexes.
    std::vector<TWorldMapField::TInstance> m_Instances;
    std::shared_ptr<creatures::TCreature> m_pPlayer;
    std::shared_ptr<appearances::TEffectInstance> m_pSparkle;
    // Pairs a sprite info with the field and name it was put with, so nameOf can tell apart
    // instances that share one info.
    struct TNamed
    {
        appearances::TSpriteInfoPointer m_pInfo;
        TWorldMapCoordinate m_Field;
        QString m_Name;
    };
    std::vector<TNamed> m_Named;
    appearances::TSpriteInfoPointer m_Ground, m_PlayerGround, m_pLamp, m_UpperGround;
};

// The expected order puts every floor 7 ground first, in field order, then the other floor 7
// objects, the player and the sparkle, and the floor 6 ground last. The hidden ground is absent
// from the published list.
TEST_F(RenderProvider, OneFrameIsSortedByFloorLayerAndField)
{
    m_Provider.prepareFrame();
    EXPECT_EQ(drawn(), (QStringList{"ground", "player ground", "lamp ground", "torch", "lamp", "player",
                                    "sparkle", "upper ground"}));
    const auto& Records = *m_Provider.drawRecords();
    for (std::size_t Index = 1; Index < Records.size(); ++Index)
    {
        EXPECT_LE(Records[Index - 1].m_Order, Records[Index].m_Order);
    }
    for (const auto& Record : Records)
    {
        // With no highlight set and the covered ground left out, every published record has both
        // flags clear.
        EXPECT_EQ(Record.m_Hidden, 0);
        EXPECT_EQ(Record.m_Highlighted, 0);
    }
}

TEST_F(RenderProvider, RecordsSitWhereTheirFieldIsDrawn)
{
    m_Provider.prepareFrame();
    struct TRow
    {
        QString Name;
        appearances::TSpriteInfoPointer pInfo;
        qint32 X, Y, Z;
    };
    // Positions follow (x + z + 1) * 32 - size. The ground at (100, 100, 7) gives 108 * 32 - 32 =
    // 3424, the upper ground on floor 6 gives 107 * 32 - 32 = 3392, and the lamp's Y is 109 * 32 -
    // 64 = 3424.
    const std::vector<TRow> Rows = {
        {"ground", m_Ground, 3424, 3424, 7},
        {"player ground", m_PlayerGround, 3456, 3424, 7},
        {"lamp", m_pLamp, 3456, 3424, 7}, // 32 x 64: grows one field up
        {"upper ground", m_UpperGround, 3392, 3392, 6},
        {"sparkle", m_pSparkle->currentSpriteInfo(), 3424, 3424, 7},
    };
    for (const TRow& Row : Rows)
    {
        const TSpriteDrawCommandLight* pRecord = recordOf(Row.Name);
        ASSERT_NE(pRecord, nullptr) << Row.X << "," << Row.Y;
        EXPECT_EQ(pRecord->m_X, Row.X);
        EXPECT_EQ(pRecord->m_Y, Row.Y);
        EXPECT_EQ(pRecord->m_Z, Row.Z);
        // rect() is expected to be the record's position plus its sprite's size.
        EXPECT_EQ(pRecord->rect(), QRect(QPoint(Row.X, Row.Y), Row.pInfo->spriteSize()));
    }
}

TEST_F(RenderProvider, GroundUnderAnOpaqueHigherFloorIsHidden)
{
    m_Provider.prepareFrame();
    EXPECT_EQ(recordOf("hidden ground"), nullptr);
    EXPECT_NE(recordOf("ground"), nullptr);

    // Collected but marked hidden before the sort.
    TWorldMapRenderProvider::TRecords Records;
    TWorldMapRenderProvider::TLights Lights;
    TWorldMapRenderProvider::TTypes Types;
    // The grid is sized to the volume's x and y extent, 4 by 3, as prepareFrame would size it.
    TCoverageGrid Grid(4, 3);
    m_Provider.collectFieldRecords(m_pStorage->fieldsInCuboid(m_pVolume->m_Volume), Records, Lights, Grid,
                                   Types);
    m_Provider.markHiddenRecords(Grid, Records);
    int Hidden = 0;
    for (const auto& Record : Records)
    {
        Hidden += Record.m_Hidden;
        EXPECT_EQ(Record.m_Hidden == 1, nameOf(Record) == "hidden ground");
    }
    // Eight field records come from the field collection step: the seven objects in the volume
    // plus the player; the sparkle is not among them. Only the covered ground is marked.
    EXPECT_EQ(Hidden, 1);
    EXPECT_EQ(Records.size(), 8u);
}

TEST_F(RenderProvider, LightsComeFromTypesAndThePlayerSeesAtLeastTwoFields)
{
    TWorldMapRenderProvider::TRecords Records;
    TWorldMapRenderProvider::TLights Lights;
    TWorldMapRenderProvider::TTypes Types;
    TCoverageGrid Grid(4, 3);
    m_Provider.collectFieldRecords(m_pStorage->fieldsInCuboid(m_pVolume->m_Volume), Records, Lights, Grid,
                                   Types);
    // Keyed by brightness, which works because the three lights here are 7, 4 and 2; the size
    // assertion catches a lost duplicate.
    std::map<int, TWorldMapSubfieldCoordinate> ByBrightness;
    for (const auto& Light : Lights)
    {
        ByBrightness[Light.m_Brightness] = Light.m_Position;
    }
    ASSERT_EQ(Lights.size(), 3u);
    // Light positions are field coordinates times 32 at the field's corner: 100 * 32 = 3200 for
    // the torch, 101 * 32 = 3232 for the lamp.
    EXPECT_EQ(ByBrightness.at(7), TWorldMapSubfieldCoordinate(3200, 3200, 7)); // torch
    EXPECT_EQ(ByBrightness.at(4), TWorldMapSubfieldCoordinate(3232, 3232, 7)); // lamp
    EXPECT_EQ(ByBrightness.at(2).z, 7);                                        // player
    for (const auto& Light : Lights)
    {
        if (Light.m_Brightness == 2)
        {
            EXPECT_EQ(Light.m_Colour, QColor(Qt::white));
        }
    }
    // The player's own light counts when it is brighter.
    m_pPlayer->setLight({5, QColor(Qt::red)});
    Lights.clear();
    m_Provider.collectFieldRecords(m_pStorage->fieldsInCuboid(m_pVolume->m_Volume), Records, Lights, Grid,
                                   Types);
    ASSERT_EQ(Lights.size(), 3u);
    bool FoundPlayer = false;
    for (const auto& Light : Lights)
    {
        FoundPlayer = FoundPlayer || (Light.m_Brightness == 5 && Light.m_Colour == QColor(Qt::red));
    }
    EXPECT_TRUE(FoundPlayer);
}

TEST_F(RenderProvider, AMountedCreatureDrawnWithSeveralPicturesShinesOnce)
{
    TWorldMapRenderProvider::TRecords Records;
    TWorldMapRenderProvider::TLights Lights;
    TWorldMapRenderProvider::TTypes Types;
    TCoverageGrid Grid(4, 3);
    // Both output buffers are cleared before each run so the two counts are comparable.
    const auto collect = [&]
    {
        Records.clear();
        Lights.clear();
        m_Provider.collectFieldRecords(m_pStorage->fieldsInCuboid(m_pVolume->m_Volume), Records, Lights, Grid,
                                       Types);
    };
    collect();
    const std::size_t OnFoot = Records.size();
    m_pPlayer->setMountInstance(m_pFactory->createPlainOutfitInstance(generated::outfit::Horse, 0, 0, 0));
    m_pPlayer->setMounted(true);
    collect();
    // The mount adds pictures of its own, so more records are collected, yet the player still
    // contributes a single brightness 2 light.
    ASSERT_GT(Records.size(), OnFoot);
    const auto PlayerLights = std::count_if(Lights.begin(), Lights.end(),
                                            [](const auto& Light) { return Light.m_Brightness == 2; });
    EXPECT_EQ(PlayerLights, 1);
    EXPECT_EQ(Lights.size(), 3u);
}

TEST_F(RenderProvider, LightMapFollowsTheLightEffectsOption)
{
    setLightEffects(true);
    m_Provider.prepareFrame();
    ASSERT_NE(m_Provider.lightMap(), nullptr);
    // The light map's origin is the corner of the visible floor 7 cuboid, (99, 99, 7), not of the
    // two-floor volume.
    EXPECT_EQ(m_Provider.lightMap()->origin(), TWorldMapCoordinate(99, 99, 7));
    const auto pFirst = m_Provider.lightMap();
    m_Provider.prepareFrame();
    // A new light map is built each frame, so a pointer taken earlier does not follow later
    // frames.
    EXPECT_NE(m_Provider.lightMap(), pFirst);

    m_Provider.setSoftwareRenderer(true);
    m_Provider.prepareFrame();
    EXPECT_EQ(m_Provider.lightMap(), nullptr);
    m_Provider.setSoftwareRenderer(false);

    setLightEffects(false);
    m_Provider.prepareFrame();
    EXPECT_EQ(m_Provider.lightMap(), nullptr);
    // Without a light map, lightness reads as full, 255, both per field and at a subfield
    // position.
    EXPECT_EQ(m_Provider.lightnessAt(TWorldMapCoordinate(100, 100, 7)), 255);
    EXPECT_EQ(m_Provider.interpolatedLightnessAt(TWorldMapSubfieldCoordinate(3200, 3200, 7)), 255);
}

TEST_F(RenderProvider, HighlightPlateAndHighlightedInstance)
{
    m_Provider.prepareFrame();
    const QStringList Plain = drawn();
    // The plain frame has no highlight plate, so "kind 5" must not appear until a highlight
    // coordinate is set.
    EXPECT_FALSE(Plain.contains("kind 5"));

    m_Provider.setHighlightCoordinate(TWorldMapCoordinate(100, 100, 7));
    m_Provider.setHighlightedInstance(torch().get());
    m_Provider.prepareFrame();
    const QStringList Highlighted = drawn();
    // The plate has the sparkle's order value and comes after it, in collection order.
    EXPECT_EQ(Highlighted.indexOf("kind 5"), Highlighted.indexOf("sparkle") + 1);
    const auto& Records = *m_Provider.drawRecords();
    for (const auto& Record : Records)
    {
        if (Record.m_pSpriteInfo->kind() == IAppearanceInstanceSpriteInfo::KindHighlightBaseplate)
        {
            // 1250 ms since the epoch: phase (1250 * 16 / 1000) mod 8.
            EXPECT_EQ(std::static_pointer_cast<appearances::TWorldmapHighlightBaseplateSpriteInfo>(
                          Record.m_pSpriteInfo)
                          ->payload(),
                      4);
            // The plate sits on the highlighted field's pixels, 3424, the same as that field's
            // ground.
            EXPECT_EQ(Record.m_X, 3424);
            EXPECT_EQ(Record.m_Order, recordOf("sparkle")->m_Order);
        }
        // Only the highlighted instance's record is flagged; the plate itself is not.
        EXPECT_EQ(Record.m_Highlighted, nameOf(Record) == "torch" ? 1 : 0);
    }

    // Nothing changes the highlighted instance while a context menu is open.
    m_Provider.setContextMenuOpenCheck([] { return true; });
    m_Provider.setHighlightedInstance(nullptr);
    EXPECT_EQ(m_Provider.highlightedInstance(), torch().get());
    m_Provider.setContextMenuOpenCheck([] { return false; });
    m_Provider.setHighlightedInstance(nullptr);
    EXPECT_EQ(m_Provider.highlightedInstance(), nullptr);

    // With the coordinate cleared and no highlighted instance, the frame must equal the plain one
    // record for record.
    m_Provider.clearHighlightCoordinate();
    m_Provider.prepareFrame();
    EXPECT_EQ(drawn(), Plain);
}

TEST_F(RenderProvider, PublishedVectorIsRefilledInPlace)
{
    // The published vector is taken before the first frame; the test requires the same vector
    // object afterwards, refilled rather than replaced.
    const auto pPublished = m_Provider.drawRecords();
    m_Provider.prepareFrame();
    EXPECT_EQ(m_Provider.drawRecords(), pPublished);
    EXPECT_EQ(pPublished->size(), 8u);
    m_pStorage->setField(TWorldMapCoordinate(100, 100, 7), nullptr);
    m_Provider.prepareFrame();
    // Removing the field drops its ground and torch, 8 to 6; the sparkle stays because it comes
    // from the effect storage.
    EXPECT_EQ(pPublished->size(), 6u);
}

// The provider keeps each field's draw data from frame to frame. After every kind of change its
// frame (records and light map) equals the one a new provider collects from nothing, also for the
// frames in between, while the torch and the walking player animate.
TEST_F(RenderProvider, KeptDrawDataFollowsEveryChange)
{
    setLightEffects(true);
    m_Provider.setHighlightCoordinate(TWorldMapCoordinate(101, 101, 7));
    // Time drives storage and effect animation only; both providers keep the pinned 1250 ms epoch,
    // so highlight plates match.
    qint64 Time = 1000;
    const auto field = [this](const TWorldMapCoordinate& At) { return m_pStorage->fieldOrCreate(At); };
    const auto add = [this](const TWorldMapCoordinate& At, quint16 ObjectID)
    {
        auto pInstance = m_pFactory->createObjectInstance(ObjectID, 0, At, 0);
        m_pStorage->fieldOrCreate(At)->addInstance(pInstance);
        return pInstance;
    };
    TWorldMapField::TInstance pTree;
    struct TStep
    {
        const char* m_Name;
        std::function<void()> m_Change;
    };
    // Steps run in order and build on each other: removeInstanceAt(1) on (100, 100, 7) takes the
    // torch above the ground. Later steps on (101, 101, 7) take the lamp at index 1, and the walk
    // step moves the player from stack position 1.
    const std::vector<TStep> Steps = {
        {"first frame", [] {}},
        {"object added",
         [&] {
             add({102, 101, 7}, generated::object::Coins);
         }},
        {"entry removed",
         [&] {
             field({100, 100, 7})->removeInstanceAt(1);
         }},
        {"animated object added",
         [&] {
             add({100, 100, 7}, generated::object::Torch);
         }},
        {"top object next to a lying object",
         [&] {
             pTree = add({100, 100, 7}, generated::object::Tree);
         }},
        // The tree's own field stays as it is.
        {"lying object removed",
         [&] {
             field({101, 101, 7})->removeInstanceAt(1);
         }},
        {"lying object back",
         [&] {
             add({101, 101, 7}, generated::object::Lamp);
         }},
        // As many lights as before, one of them elsewhere.
        {"lamp carried to another field",
         [&]
         {
             field({101, 101, 7})->removeInstanceAt(1);
             add({99, 101, 7}, generated::object::Lamp);
         }},
        {"elevation under an object",
         [&]
         {
             field({102, 101, 7})
                 ->insertInstanceAt(1, m_pFactory->createObjectInstance(generated::object::Table, 0,
                                                                        TWorldMapCoordinate(102, 101, 7), 0));
         }},
        {"picture on a hook wall",
         [&]
         {
             add({99, 101, 7}, generated::object::HookWall);
             add({99, 101, 7}, generated::object::Picture);
         }},
        {"player walks",
         [&] {
             // The player moves onto the highlighted lamp field, so its records shift to another
             // field's kept data.
             m_pStorage->moveCreature(TWorldMapCoordinate(101, 100, 7), 1, TWorldMapCoordinate(101, 101, 7));
         }},
        {"highlighted entry", [&] { m_Provider.setHighlightedInstance(pTree.get()); }},
        {"field replaced",
         [&]
         {
             auto pField = std::make_shared<TWorldMapField>(TWorldMapCoordinate(100, 101, 7));
             pField->addInstance(m_pFactory->createObjectInstance(generated::object::Ground, 0,
                                                                  TWorldMapCoordinate(100, 101, 7), 0));
             m_pStorage->setField(TWorldMapCoordinate(100, 101, 7), pField);
         }},
        {"field removed", [&] { m_pStorage->setField(TWorldMapCoordinate(100, 100, 6), nullptr); }},
        {"new field",
         [&] {
             add({103, 102, 6}, generated::object::Ground);
         }},
        {"view moved",
         [&]
         {
             // The volume and the visible cuboid both shift one field east, so one column leaves
             // the view and one enters.
             m_pVolume->m_Volume =
                 TWorldMapCuboid(TWorldMapCoordinate(101, 100, 6), TWorldMapExtent(4, 3, 2));
             m_pVolume->m_Visible =
                 TWorldMapCuboid(TWorldMapCoordinate(100, 99, 7), TWorldMapExtent(4, 3, 1));
         }},
        {"view moved a floor down",
         [&]
         {
             m_pVolume->m_Volume =
                 TWorldMapCuboid(TWorldMapCoordinate(101, 101, 7), TWorldMapExtent(4, 3, 1));
             m_pVolume->m_Visible = m_pVolume->m_Volume;
         }},
        {"stored volume moved",
         [&]
         {
             m_pStorage->setStoredVolume(
                 TWorldMapCuboid(TWorldMapCoordinate(95, 95, 0), TWorldMapExtent(30, 30, 16)));
         }},
    };
    // The frame collected straight from the storage by a new provider, step by step.
    const auto expectFreshFrame = [&](const std::string& Step)
    {
        // Before the kept frame is compared, the fresh provider gets the same inputs, epoch and
        // highlight state, so any difference comes from the kept data.
        m_Provider.prepareFrame();
        TWorldMapRenderProvider Fresh(m_pVolume, m_pStorage, std::make_shared<TAmbientLightStorage>(),
                                      m_pEffects, m_pOptions, nullptr);
        Fresh.setEpochMillisecondsSource([] { return qint64(1250); });
        Fresh.setHighlightCoordinate(m_Provider.highlightCoordinate());
        Fresh.setHighlightedInstance(m_Provider.highlightedInstance());
        // Sets the volume that buildLightMap works on.
        Fresh.prepareFrame();
        const TWorldMapCuboid Volume = m_pVolume->volume();
        TWorldMapRenderProvider::TRecords Records;
        TWorldMapRenderProvider::TLights Lights;
        TWorldMapRenderProvider::TTypes Types;
        // The reference frame repeats the provider's steps by hand, in order: field records,
        // effect records, highlight plate, hidden marks, then sorting. Effects are collected after
        // fields, so an effect and the plate sharing an order value keep that sequence.
        TCoverageGrid Grid(Volume.extent().x, Volume.extent().y);
        Fresh.collectFieldRecords(m_pStorage->fieldsInCuboid(Volume), Records, Lights, Grid, Types);
        Fresh.collectGraphicalEffectRecords(Volume, Records, Lights, Types);
        Fresh.appendHighlightRecord(Records);
        Fresh.markHiddenRecords(Grid, Records);
        TWorldMapRenderProvider::TRecords Expected;
        sortDrawCommands(Records, Expected);
        const auto& Kept = *m_Provider.drawRecords();
        ASSERT_EQ(Kept.size(), Expected.size()) << Step;
        for (std::size_t Index = 0; Index < Kept.size(); ++Index)
        {
            SCOPED_TRACE(Step + " record " + std::to_string(Index));
            // The highlight plate's info is made anew each frame: compared by content.
            EXPECT_TRUE(IAppearanceInstanceSpriteInfo::equalPointers(Kept[Index].m_pSpriteInfo,
                                                                     Expected[Index].m_pSpriteInfo));
            EXPECT_EQ(Kept[Index].m_Order, Expected[Index].m_Order);
            EXPECT_EQ(Kept[Index].m_X, Expected[Index].m_X);
            EXPECT_EQ(Kept[Index].m_Y, Expected[Index].m_Y);
            EXPECT_EQ(Kept[Index].m_Z, Expected[Index].m_Z);
            EXPECT_EQ(Kept[Index].m_Hidden, Expected[Index].m_Hidden);
            EXPECT_EQ(Kept[Index].m_Highlighted, Expected[Index].m_Highlighted);
        }
        ASSERT_NE(m_Provider.lightMap(), nullptr);
        // Both light maps are built from lights over the same volume; comparing their images
        // checks lighting after every change, not just the records.
        EXPECT_EQ(m_Provider.lightMap()->toImage(), Fresh.buildLightMap(Lights)->toImage()) << Step;
    };
    // Each frame's sprite info pointers, in draw order, become one entry; the set keeps only
    // distinct sequences.
    std::set<std::vector<appearances::TSpriteInfoPointer>> Pictures;
    for (const TStep& Step : Steps)
    {
        Step.m_Change();
        // The frames right after the change and two later ones, 100 ms apart.
        for (int Frame = 0; Frame < 3; ++Frame)
        {
            expectFreshFrame(std::string(Step.m_Name) + " frame " + std::to_string(Frame));
            std::vector<appearances::TSpriteInfoPointer> Shown;
            for (const auto& Record : *m_Provider.drawRecords())
            {
                Shown.push_back(Record.m_pSpriteInfo);
            }
            Pictures.insert(Shown);
            // Time, the fake clock, the storage and the effects advance together by 100 ms after
            // each checked frame, so the next frame sees animated torch, sparkle and walk.
            Time += 100;
            m_pClock->advanceMilliseconds(100);
            m_pStorage->advanceToNextFrame(Time);
            m_pEffects->advanceGraphicalEffects(Time);
        }
    }
    // The frames did change: the torch and the walk animated, the stacks changed.
    EXPECT_GT(Pictures.size(), Steps.size());
}

} // namespace
} // namespace quelm::worldmap
