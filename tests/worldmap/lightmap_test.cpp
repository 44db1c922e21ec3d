#include "maptypes.h"

#include "fixedrendervolume.h"

#include "config/clientoptions.h"
#include "gamemodel/worldmapvolumes.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/cacheforworldmapstoragelookupmembers.h"
#include "worldmap/lightmap.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapstorage.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace
{

using namespace quelm;
using worldmap::TCacheForWorldmapStorageLookupMembers;
using worldmap::TLightMap;
using worldmap::TWorldMapCoordinate;
using worldmap::TWorldMapCuboid;
using worldmap::TWorldMapExtent;
using worldmap::TWorldMapStorage;
using worldmap::TWorldMapSubfieldCoordinate;

class LookupCache : public ::testing::Test
{
protected:
    LookupCache()
    {
        m_pStorage->setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 7)));
        m_pStorage->fieldOrCreate(Grass)->setInstances({test::TMapTypes::make(m_Types.m_Ground)});
    }

    // The storage's own question, counting how often it is asked per field.
    std::unique_ptr<TCacheForWorldmapStorageLookupMembers> makeCache()
    {
        return std::make_unique<TCacheForWorldmapStorageLookupMembers>(
            m_pStorage,
            [this](const TWorldMapCoordinate& Coordinate)
            {
                ++m_Asked[Coordinate];
                return m_pStorage->hasGroundAt(Coordinate);
            });
    }

    const TWorldMapCoordinate Grass{100, 100, 7};
    const TWorldMapCoordinate Empty{101, 100, 7};
    test::TMapTypes m_Types;
    std::shared_ptr<TWorldMapStorage> m_pStorage = std::make_shared<TWorldMapStorage>(nullptr, nullptr);
    std::map<TWorldMapCoordinate, int> m_Asked;
};

TEST_F(LookupCache, AsksOncePerFieldAndNeverOutsideTheVolume)
{
    const auto pCache = makeCache();
    auto& Cache = *pCache;
    EXPECT_TRUE(Cache.lookup(Grass));
    EXPECT_TRUE(Cache(Grass));
    EXPECT_FALSE(Cache.lookup(Empty));
    EXPECT_FALSE(Cache.lookup(Empty));
    EXPECT_EQ(m_Asked[Grass], 1);
    EXPECT_EQ(m_Asked[Empty], 1);
    // A copy as a plain predicate answers through the same cache.
    const worldmap::TCacheableWorldMapFunction Predicate =
        static_cast<const worldmap::TCacheableWorldMapFunction&>(Cache);
    EXPECT_TRUE(Predicate(Grass));
    EXPECT_EQ(m_Asked[Grass], 1);

    const TWorldMapCoordinate Outside(200, 200, 7);
    EXPECT_FALSE(Cache.lookup(Outside));
    EXPECT_EQ(m_Asked.count(Outside), 0u);
}

TEST_F(LookupCache, RefreshesAChangedFieldAtOnce)
{
    const auto pCache = makeCache();
    auto& Cache = *pCache;
    EXPECT_FALSE(Cache.lookup(Empty));
    m_pStorage->fieldOrCreate(Empty)->setInstances({test::TMapTypes::make(m_Types.m_Ground)});
    // Every change of the stack asked once more, before any lookup.
    const int AskedAfterChange = m_Asked[Empty];
    EXPECT_GE(AskedAfterChange, 2);
    EXPECT_TRUE(Cache.lookup(Empty));
    EXPECT_EQ(m_Asked[Empty], AskedAfterChange);

    m_pStorage->field(Empty)->removeInstanceAt(0);
    EXPECT_EQ(m_Asked[Empty], AskedAfterChange + 1);
    EXPECT_FALSE(Cache.lookup(Empty));
}

TEST_F(LookupCache, ForgetsEverythingWhenTheVolumeMoves)
{
    const auto pCache = makeCache();
    auto& Cache = *pCache;
    EXPECT_TRUE(Cache.lookup(Grass));
    m_pStorage->setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(101, 100, 7)));
    EXPECT_TRUE(Cache.lookup(Grass));
    EXPECT_EQ(m_Asked[Grass], 2);
    // Underground the volume holds fewer fields (floors 7 to 11); the bits follow it.
    m_pStorage->setStoredVolume(worldmap::visibleCuboid(TWorldMapCoordinate(100, 100, 9)));
    EXPECT_FALSE(Cache.lookup(TWorldMapCoordinate(100, 100, 9)));
    EXPECT_TRUE(Cache.lookup(Grass));
    EXPECT_EQ(m_Asked[Grass], 3);
    EXPECT_FALSE(Cache.lookup(TWorldMapCoordinate(100, 100, 6)));
    EXPECT_EQ(m_Asked.count(TWorldMapCoordinate(100, 100, 6)), 0u);
}

// A 5 x 4 map of floor 7 with its top-left field at (100, 200).
class LightMap : public ::testing::Test
{
protected:
    static TLightMap make(bool Surface = false, float Fraction = 0.0f, float Outdoor = 0.5f)
    {
        return TLightMap(TWorldMapCoordinate(100, 200, 7), 5, 4, Fraction, Outdoor, QColor(90, 60, 30),
                         Surface);
    }
    static std::string rgb(const QColor& Colour)
    {
        return std::to_string(Colour.red()) + "," + std::to_string(Colour.green()) + "," +
               std::to_string(Colour.blue());
    }
    // Every cell's red value, row by row.
    static std::vector<int> reds(const TLightMap& Map)
    {
        std::vector<int> Reds;
        for (qint32 Row = 0; Row < Map.height(); ++Row)
            for (qint32 Column = 0; Column < Map.width(); ++Column)
                Reds.push_back(Map.colour(TWorldMapCoordinate(100 + Column, 200 + Row, 7)).red());
        return Reds;
    }
};

TEST_F(LightMap, BaseColoursLiftTheAmbientLevel)
{
    EXPECT_EQ(rgb(make(false, 1.0f).colourForLevel(false)), "127,127,127");
    EXPECT_EQ(rgb(make(true, 1.0f).colourForLevel(false)), "99,99,127");
    // With the ambient colour the red channel decides the lift: 127 * (255 - 90) / 255 = 82.
    EXPECT_EQ(rgb(make(false, 1.0f).colourForLevel(true)), "172,142,112");
    EXPECT_EQ(rgb(make(false, 0.0f).colourForLevel(true)), "90,60,30");
    // Every cell starts with the base colour of the map's kind.
    EXPECT_EQ(rgb(make(true, 0.0f).colour(TWorldMapCoordinate(104, 203, 7))), "90,60,30");
    EXPECT_EQ(rgb(make(false, 0.0f).colour(TWorldMapCoordinate(104, 203, 7))), "0,0,0");
}

struct TLightSourceCase
{
    const char* m_Name;
    TWorldMapSubfieldCoordinate m_Position;
    quint8 m_Brightness;
    bool m_Indoors;
    std::vector<int> m_Reds;
};

class LightSources : public LightMap, public ::testing::WithParamInterface<TLightSourceCase>
{
};

// A red light on a black underground map; each cell's red is the light reaching its top-left corner.
TEST_P(LightSources, FallOffLinearlyToTheRadius)
{
    TLightMap Map = make();
    Map.addLightSource(GetParam().m_Position, TLightMap::TLight{GetParam().m_Brightness, QColor(255, 0, 0)},
                       [](const TWorldMapCoordinate&) { return GetParam().m_Indoors; });
    EXPECT_EQ(reds(Map), GetParam().m_Reds);
}

INSTANTIATE_TEST_SUITE_P(
    Lights, LightSources,
    ::testing::Values(
        TLightSourceCase{"Dark", {3264, 6464, 7}, 0, true, std::vector<int>(20, 0)},
        // Brightness 1: only the corner at the light itself, at 0.2.
        TLightSourceCase{"OneFieldOnACorner", {3264, 6464, 7}, 1, true, {0, 0, 0,  0, 0, 0, 0, 0, 0, 0,
                                                                         0, 0, 51, 0, 0, 0, 0, 0, 0, 0}},
        // Brightness 1 between corners: the four corners 22.6 pixels away get (32 - 22.6) / 160.
        TLightSourceCase{"OneFieldInTheMiddle", {3280, 6480, 7}, 1, true, {0, 0, 0,  0,  0, 0, 0, 0,  0,  0,
                                                                           0, 0, 15, 15, 0, 0, 0, 15, 15, 0}},
        // Brightness 5: full at the light, 1 - 32/160 one field away, 1 - 64/160 two fields away.
        TLightSourceCase{"FiveFields", {3264, 6464, 7}, 5, true, {111, 141, 153, 141, 111, 141, 183,
                                                                  204, 183, 141, 153, 204, 255, 204,
                                                                  153, 141, 183, 204, 183, 141}},
        // Outdoors the light counts by the outdoor factor.
        TLightSourceCase{"Outdoors", {3264, 6464, 7}, 5, false, {55, 70,  77,  70,  55, 70, 91, 102, 91, 70,
                                                                 77, 102, 128, 102, 77, 70, 91, 102, 91, 70}},
        // A light one floor up lies one pixel further up-left, not one field.
        TLightSourceCase{"FloorAbove", {3265, 6465, 6}, 1, true, {0, 0, 0,  0, 0, 0, 0, 0, 0, 0,
                                                                  0, 0, 51, 0, 0, 0, 0, 0, 0, 0}},
        // Lights beyond the edge still reach the cells in their radius.
        TLightSourceCase{"OffTheMap", {3200 - 64, 6400, 7}, 3, true, {51, 0, 0, 0, 0, 39, 0, 0, 0, 0,
                                                                      9,  0, 0, 0, 0, 0,  0, 0, 0, 0}}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

TEST_F(LightMap, KeepsTheBrighterChannelPerCell)
{
    TLightMap Map = make();
    Map.setColour(TWorldMapCoordinate(102, 202, 7), QColor(10, 200, 10));
    Map.addLightSource(TWorldMapSubfieldCoordinate(3264, 6464, 7),
                       TLightMap::TLight{5, QColor(100, 100, 255)}, nullptr);
    EXPECT_EQ(rgb(Map.colour(TWorldMapCoordinate(102, 202, 7))), "100,200,255");
    Map.applyBrightness();
    EXPECT_EQ(rgb(Map.colour(TWorldMapCoordinate(102, 202, 7))), "50,100,128");
}

TEST_F(LightMap, AddressesCellsOfDeeperFloorsWhereTheyAreDrawn)
{
    TLightMap Map = make();
    Map.setColour(TWorldMapCoordinate(101, 201, 7), QColor(1, 2, 3));
    // (100, 200, 8) is drawn one field down-right of (100, 200, 7).
    EXPECT_EQ(rgb(Map.colour(TWorldMapCoordinate(100, 200, 8))), "1,2,3");
    EXPECT_EQ(Map.colourAt(TWorldMapCoordinate(99, 200, 7)), nullptr);
    EXPECT_EQ(Map.lightnessAt(TWorldMapCoordinate(99, 200, 7)), 0);
    try
    {
        Map.colour(TWorldMapCoordinate(99, 200, 7));
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& Error)
    {
        EXPECT_STREQ(Error.what(), "coordinate is not in this map");
    }
    EXPECT_THROW(Map.setColour(TWorldMapCoordinate(105, 200, 7), Qt::red), std::out_of_range);
    EXPECT_THROW(Map.setBaseColour(TWorldMapCoordinate(100, 200, 7), 2), std::out_of_range);
}

TEST_F(LightMap, InterpolatesLightnessBetweenCells)
{
    TLightMap Map = make();
    Map.setColour(TWorldMapCoordinate(101, 200, 7), QColor(200, 200, 200));
    EXPECT_EQ(Map.lightnessAt(TWorldMapCoordinate(101, 200, 7)), 200);
    EXPECT_EQ(Map.interpolatedLightness(TWorldMapSubfieldCoordinate(3232, 6400, 7)), 200);
    EXPECT_EQ(Map.interpolatedLightness(TWorldMapSubfieldCoordinate(3216, 6400, 7)), 100);
    EXPECT_EQ(Map.interpolatedLightness(TWorldMapSubfieldCoordinate(3216, 6416, 7)), 50);
}

TEST_F(LightMap, ExportsAndCopiesTheEdge)
{
    TLightMap Map(TWorldMapCoordinate(0, 0, 7), 2, 1, 0.0f, 1.0f, QColor(), false);
    Map.setColour(TWorldMapCoordinate(1, 0, 7), QColor(10, 20, 30));
    const QImage Image = Map.toImage();
    ASSERT_EQ(Image.size(), QSize(2, 1));
    EXPECT_EQ(Image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(Image.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(Image.pixel(1, 0), qRgba(10, 20, 30, 255));

    Map.copyColumn1ToColumn0();
    EXPECT_EQ(rgb(Map.colour(TWorldMapCoordinate(0, 0, 7))), "10,20,30");
    // A map of one row has no row 1 to copy.
    EXPECT_THROW(Map.copyRow1ToRow0(), std::out_of_range);

    TLightMap Surface = make(true, 1.0f);
    Surface.setColour(TWorldMapCoordinate(100, 200, 7), Qt::red);
    Surface.setDefaultBaseColour(TWorldMapCoordinate(100, 200, 7));
    EXPECT_EQ(Surface.colour(TWorldMapCoordinate(100, 200, 7)), Surface.colourForLevel(true));
    Surface.setBaseColour(TWorldMapCoordinate(100, 200, 7), 0);
    EXPECT_EQ(Surface.colour(TWorldMapCoordinate(100, 200, 7)), Surface.colourForLevel(false));
}

struct TLightSetCase
{
    const char* m_Name;
    std::vector<worldmap::TWorldMapLightSource> m_Lights;
    // Cells (row by row) whose field counts as outdoors; empty: all indoors.
    std::vector<int> m_OutdoorCells;
    // A cell that holds a colour of another kind before the lights come.
    bool m_HsvCell = false;
};

class LightSets : public LightMap, public ::testing::WithParamInterface<TLightSetCase>
{
};

// The lights of one floor laid in one pass give every cell exactly the colour (channels and kind)
// the lights give when laid one by one.
TEST_P(LightSets, LaidTogetherEqualLaidOneByOne)
{
    TLightMap OneByOne = make(true, 0.5f, 0.5f);
    TLightMap Together = make(true, 0.5f, 0.5f);
    if (GetParam().m_HsvCell)
    {
        for (TLightMap* pMap : {&OneByOne, &Together})
        {
            pMap->setColour(TWorldMapCoordinate(102, 201, 7), QColor::fromHsv(200, 100, 50));
        }
    }
    std::vector<quint8> Indoors;
    if (!GetParam().m_OutdoorCells.empty())
    {
        Indoors.assign(20, 1);
        for (const int Cell : GetParam().m_OutdoorCells)
        {
            Indoors[std::size_t(Cell)] = 0;
        }
    }
    const auto IsIndoors = [&Indoors](const TWorldMapCoordinate& Field)
    { return Indoors.empty() || Indoors[std::size_t((Field.x - 100) + (Field.y - 200) * 5)] != 0; };
    std::vector<const worldmap::TWorldMapLightSource*> Lights;
    for (const auto& Light : GetParam().m_Lights)
    {
        OneByOne.addLightSource(Light.m_Position, TLightMap::TLight{Light.m_Brightness, Light.m_Colour},
                                IsIndoors);
        Lights.push_back(&Light);
    }
    Together.addLightSources(Lights, Indoors);
    for (qint32 Row = 0; Row < 4; ++Row)
    {
        for (qint32 Column = 0; Column < 5; ++Column)
        {
            const TWorldMapCoordinate Field(100 + Column, 200 + Row, 7);
            const QColor Expected = OneByOne.colour(Field);
            const QColor Actual = Together.colour(Field);
            EXPECT_EQ(Actual.spec(), Expected.spec()) << Column << "," << Row;
            EXPECT_EQ(Actual.rgba64(), Expected.rgba64()) << Column << "," << Row;
        }
    }
}

const QColor Warm(255, 180, 60);
const QColor Cold(40, 90, 250);

INSTANTIATE_TEST_SUITE_P(
    Lights, LightSets,
    ::testing::Values(
        TLightSetCase{"None", {}, {}}, TLightSetCase{"OneOnACorner", {{{3264, 6464, 7}, 3, Warm}}, {}},
        // Two colours over the same cells: each channel keeps the brighter light.
        TLightSetCase{"OverlappingColours", {{{3264, 6464, 7}, 4, Warm}, {{3300, 6430, 7}, 5, Cold}}, {}},
        // The same light twice at one place, and once more one pixel off.
        TLightSetCase{"SharedPattern",
                      {{{3216, 6432, 7}, 2, Warm}, {{3216, 6432, 7}, 2, Warm}, {{3217, 6432, 7}, 2, Warm}},
                      {}},
        TLightSetCase{"Outdoors", {{{3264, 6464, 7}, 5, Warm}}, {0, 1, 2, 7, 12, 13, 19}},
        // Left of and above the grid, where positions are negative in the map's frame.
        TLightSetCase{"OffTheTopLeft", {{{3200 - 70, 6400 - 40, 7}, 4, Cold}}, {}},
        TLightSetCase{"FloorAbove", {{{3265, 6465, 6}, 2, Warm}}, {}},
        // Wider than the shared patterns go.
        TLightSetCase{"VeryBright", {{{3250, 6450, 7}, 40, Warm}, {{3220, 6420, 7}, 2, Cold}}, {3, 4}},
        TLightSetCase{"Dark", {{{3264, 6464, 7}, 0, Warm}}, {}},
        TLightSetCase{"CellOfAnotherKind", {{{3264, 6464, 7}, 3, Cold}}, {}, true}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

// The light map the render provider builds for floors 7 and 8 seen from floor 8 (underground), in
// a 4 x 3 grid whose top-left cell holds (99, 99, 8): a field of floor 8 shares no cell with the
// floor-7 field above it, so each floor-8 cell shows what the rules give it and nothing else.
struct TFloorCellCase
{
    const char* m_Name;
    bool m_GroundOnFloor8;
    // What lies on floor 7 right above.
    bool m_GroundAbove;
    bool m_WindowAbove;
    bool m_SurfaceColour;
};

class FloorLightMap : public ::testing::TestWithParam<TFloorCellCase>
{
protected:
    FloorLightMap()
    {
        m_pStorage->setStoredVolume(
            TWorldMapCuboid(TWorldMapCoordinate(90, 90, 0), TWorldMapExtent(30, 30, 16)));
        m_pAmbient->setAmbientLight(255, QColor(200, 150, 100));
    }

    test::TMapTypes m_Types;
    std::shared_ptr<TWorldMapStorage> m_pStorage = std::make_shared<TWorldMapStorage>(nullptr, nullptr);
    std::shared_ptr<worldmap::TAmbientLightStorage> m_pAmbient =
        std::make_shared<worldmap::TAmbientLightStorage>();
    worldmap::TWorldMapRenderProvider m_Provider{
        std::make_shared<test::TFixedRenderVolume>(
            TWorldMapCuboid(TWorldMapCoordinate(100, 100, 7), TWorldMapExtent(4, 3, 2)),
            TWorldMapCuboid(TWorldMapCoordinate(99, 99, 8), TWorldMapExtent(4, 3, 1))),
        m_pStorage,
        m_pAmbient,
        nullptr,
        std::make_shared<config::TClientOptions>(nullptr, nullptr),
        nullptr};
};

TEST_P(FloorLightMap, Floor8UnderATranslucentFloor7GetsTheSurfaceColour)
{
    const TWorldMapCoordinate Field(101, 100, 8);
    const TWorldMapCoordinate Above(101, 100, 7);
    if (GetParam().m_GroundOnFloor8)
    {
        m_pStorage->fieldOrCreate(Field)->setInstances({test::TMapTypes::make(m_Types.m_Ground)});
    }
    worldmap::TWorldMapField::TInstances AboveStack;
    if (GetParam().m_GroundAbove)
    {
        AboveStack.push_back(test::TMapTypes::make(m_Types.m_Ground));
    }
    if (GetParam().m_WindowAbove)
    {
        AboveStack.push_back(test::TMapTypes::make(m_Types.m_Window));
    }
    m_pStorage->fieldOrCreate(Above)->setInstances(AboveStack);

    m_Provider.prepareFrame();
    const auto pMap = m_Provider.lightMap();
    ASSERT_NE(pMap, nullptr);
    ASSERT_EQ(pMap->origin(), TWorldMapCoordinate(99, 99, 8));
    const QColor Surface = pMap->colourForLevel(true);
    const QColor Underground = pMap->colourForLevel(false);
    ASSERT_NE(Surface, Underground);
    EXPECT_EQ(pMap->colour(Field), GetParam().m_SurfaceColour ? Surface : Underground);
}

INSTANTIATE_TEST_SUITE_P(Cells, FloorLightMap,
                         ::testing::Values(TFloorCellCase{"GroundUnderAWindow", true, true, true, true},
                                           TFloorCellCase{"NoGroundUnderAWindow", false, false, true, true},
                                           TFloorCellCase{"GroundUnderGround", true, true, false, false},
                                           TFloorCellCase{"GroundUnderNothing", true, false, false, false}),
                         [](const auto& Info) { return std::string(Info.param.m_Name); });

} // namespace
