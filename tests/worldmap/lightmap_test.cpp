#include "maptypes.h"

#include "gamemodel/worldmapvolumes.h"
#include "worldmap/cacheforworldmapstoragelookupmembers.h"
#include "worldmap/lightmap.h"
#include "worldmap/worldmapfield.h"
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

} // namespace
