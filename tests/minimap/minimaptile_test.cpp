/*
 * Tests TMinimapTile, a square of fields addressed by world coordinates that holds each field's
 * colour as an index into a colour-cube palette and its waypoint cost as an index in a second
 * image. The cases cover a new tile's defaults, the tileOrigin rounding, colour quantisation, cost
 * clamping, coordinates outside the tile, merging a disk copy under what memory already knows, and
 * the two 256-entry palettes that turn indexes back into colours.
 */
#include "minimap/minimaptile.h"

#include <gtest/gtest.h>

using quelm::minimap::TMinimapTile;
using quelm::minimap::TMinimapWaypointCosts;
using quelm::worldmap::TWorldMapCoordinate;

TEST(MinimapTileTest, NewTileKnowsNothingAndExportsNoCosts)
{
    // The origin (256, 512, 7) covers x 256 to 511 and y 512 to 767, so (511, 767) is the tile's
    // last field. An unset field reads as black with cost 254.
    TMinimapTile Tile(TWorldMapCoordinate(256, 512, 7));
    EXPECT_FALSE(Tile.isLoadFinished());
    EXPECT_EQ(Tile.colourAt(TWorldMapCoordinate(256, 512, 7)), QColor(0, 0, 0));
    EXPECT_EQ(Tile.waypointCostAt(TWorldMapCoordinate(511, 767, 7)), 254);
    TMinimapWaypointCosts Costs;
    Tile.exportWaypointCosts(Costs);
    // A tile that knows no field exports nothing.
    EXPECT_TRUE(Costs.empty());
    EXPECT_TRUE(TMinimapTile::hasTileImageFormat(Tile.colourImage()));
    EXPECT_TRUE(TMinimapTile::hasTileImageFormat(Tile.waypointCostImage()));
}

TEST(MinimapTileTest, TileOriginTruncatesToMultiplesOf256)
{
    // 300 becomes 256 and 10 becomes 0, while z is kept. 32767 is 127 * 256 + 255, giving 32512,
    // and 31999 is 124 * 256 + 255, giving 31744.
    EXPECT_EQ(quelm::minimap::tileOrigin(TWorldMapCoordinate(300, 10, 7)), TWorldMapCoordinate(256, 0, 7));
    EXPECT_EQ(quelm::minimap::tileOrigin(TWorldMapCoordinate(32767, 31999, 15)),
              TWorldMapCoordinate(32512, 31744, 15));
}

TEST(MinimapTileTest, ColoursAreStoredAsCubeIndexes)
{
    TMinimapTile Tile(TWorldMapCoordinate(0, 0, 7));
    const TWorldMapCoordinate Field(3, 4, 7);
    Tile.setColour(Field, QColor(250, 110, 60));
    // 250/51=4, 110/51=2, 60/51=1 -> 4*36+2*6+1 = 157
    EXPECT_EQ(Tile.colourImage().pixelIndex(3, 4), 157);
    // Decoding multiplies each cube digit by 51: 4, 2 and 1 give 204, 102 and 51.
    EXPECT_EQ(Tile.colourAt(Field), QColor(204, 102, 51));
    // 0x100 + 220 is 476; only its low byte, 220, is kept, and that index lies past the 216 cube
    // entries.
    Tile.setColourIndex(Field, 0x100 + 220);
    EXPECT_EQ(Tile.colourAt(Field), QColor(0, 0, 0));
    EXPECT_EQ(Tile.colourImage().pixelIndex(3, 4), (0x100 + 220) & 0xFF);
}

TEST(MinimapTileTest, WaypointCostsAreLimitedUnlessUnpassable)
{
    struct TCase
    {
        quint8 cost;
        bool unpassable;
        quint8 stored;
    };
    // Passable costs above 250 are clamped to 250, and an unpassable field stores 255 whatever its
    // cost, here 90.
    const TCase Cases[] = {{0, false, 0},     {250, false, 250}, {251, false, 250},
                           {254, false, 250}, {255, false, 250}, {90, true, 255}};
    for (const TCase& Case : Cases)
    {
        TMinimapTile Tile(TWorldMapCoordinate(0, 0, 7));
        Tile.setWaypointCost(TWorldMapCoordinate(1, 1, 7), Case.cost, Case.unpassable);
        EXPECT_EQ(Tile.waypointCostAt(TWorldMapCoordinate(1, 1, 7)), Case.stored) << int(Case.cost);
    }
}

TEST(MinimapTileTest, FieldsOutsideTheTileAreNeitherReadNorWritten)
{
    TMinimapTile Tile(TWorldMapCoordinate(256, 256, 7));
    // A copy made before the writes, to compare both images with afterwards.
    const TMinimapTile Before = Tile;
    // Each coordinate misses the tile (x and y 256 to 511, floor 7) by one rule: x one below, x
    // one past, y below, another floor, and the most negative int, written as -2147483647 - 1
    // because 2147483648 does not fit an int.
    for (const auto& Outside : {TWorldMapCoordinate(255, 300, 7), TWorldMapCoordinate(512, 300, 7),
                                TWorldMapCoordinate(300, 100, 7), TWorldMapCoordinate(300, 300, 6),
                                TWorldMapCoordinate(-2147483647 - 1, 300, 7)})
    {
        Tile.setField(Outside, QColor(255, 255, 255), 10, false);
        // Reading outside the tile gives the unknown cost 254.
        EXPECT_EQ(Tile.waypointCostAt(Outside), 254);
    }
    EXPECT_EQ(Tile.colourImage(), Before.colourImage());
    EXPECT_EQ(Tile.waypointCostImage(), Before.waypointCostImage());
}

TEST(MinimapTileTest, MergeKeepsWhatMemoryLearnedAndTakesTheRest)
{
    const TWorldMapCoordinate Origin(0, 0, 7);
    TMinimapTile Memory(Origin);
    Memory.setField(TWorldMapCoordinate(1, 0, 7), QColor(255, 0, 0), 100, false);
    TMinimapTile Disk(Origin);
    Disk.setField(TWorldMapCoordinate(1, 0, 7), QColor(0, 0, 255), 50, false);
    Disk.setField(TWorldMapCoordinate(2, 0, 7), QColor(0, 255, 0), 70, false);
    Disk.setWaypointCost(TWorldMapCoordinate(3, 0, 7), 0, true);

    // Memory keeps its own field (1, 0), takes (2, 0) and the unpassable (3, 0) from Disk, and
    // counts as loaded afterwards.
    Memory.merge(Disk);

    EXPECT_TRUE(Memory.isLoadFinished());
    EXPECT_EQ(Memory.colourAt(TWorldMapCoordinate(1, 0, 7)), QColor(255, 0, 0));
    EXPECT_EQ(Memory.waypointCostAt(TWorldMapCoordinate(1, 0, 7)), 100);
    EXPECT_EQ(Memory.colourAt(TWorldMapCoordinate(2, 0, 7)), QColor(0, 255, 0));
    EXPECT_EQ(Memory.waypointCostAt(TWorldMapCoordinate(2, 0, 7)), 70);
    TMinimapWaypointCosts Costs;
    Memory.exportWaypointCosts(Costs);
    // The unpassable field exports cost 255.
    const TMinimapWaypointCosts Expected{{TWorldMapCoordinate(1, 0, 7), 100},
                                         {TWorldMapCoordinate(2, 0, 7), 70},
                                         {TWorldMapCoordinate(3, 0, 7), 255}};
    EXPECT_EQ(Costs, Expected);
}

TEST(MinimapTileTest, PalettesDecodeIndexesAndCosts)
{
    const auto& Colours = TMinimapTile::colourPalette();
    ASSERT_EQ(Colours.size(), 256);
    // Index 215 is 5 * 36 + 5 * 6 + 5, the top corner of the cube, so white; 216 is the first
    // index past the cube.
    EXPECT_EQ(Colours[215], qRgb(255, 255, 255));
    EXPECT_EQ(Colours[216], qRgb(0, 0, 0));
    const auto& Costs = TMinimapTile::waypointCostPalette();
    ASSERT_EQ(Costs.size(), 256);
    // Costs up to 250 are drawn as the grey of that level, while 252, 254 and 255 get their own
    // colours.
    EXPECT_EQ(Costs[250], qRgb(250, 250, 250));
    EXPECT_EQ(Costs[252], qRgb(255, 0, 0));
    EXPECT_EQ(Costs[254], qRgb(255, 0, 255));
    EXPECT_EQ(Costs[255], qRgb(255, 255, 0));
}
