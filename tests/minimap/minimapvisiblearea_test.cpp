/*
 * Tests TMinimapVisibleArea, which turns a pixel size and a zoom exponent (scale 2 to the
 * exponent, written to minimapZoomLevel when options are given) into a field extent and origin,
 * clamps scrolling and floor changes to the map, and converts between pixels and fields. A last
 * case tests TMinimapRenderProvider, which makes image records of the storage's tiles inside the
 * visible area.
 */
#include "minimap/minimaprenderprovider.h"
#include "minimap/minimaptilestorage.h"
#include "minimap/minimapvisiblearea.h"

#include "config/clientoptions.h"
#include "config/gamewindowoptions.h"

#include <gtest/gtest.h>

using quelm::minimap::TMinimapVisibleArea;
using quelm::worldmap::TWorldMapCoordinate;
using quelm::worldmap::TWorldMapExtent;

TEST(MinimapVisibleAreaTest, ExtentFollowsPixelSizeAndZoom)
{
    struct TCase
    {
        float exponent;
        int fields;
    };
    // The extent is pixels divided by scale, rounded up: 107 / 1 is 107, 107 / 4 is 26.75 and
    // becomes 27, 107 / 0.5 is 214, and 107 / 2 is 53.5 and becomes 54.
    for (const TCase& Case : {TCase{0.0f, 107}, TCase{2.0f, 27}, TCase{-1.0f, 214}, TCase{1.0f, 54}})
    {
        auto pOptions = std::make_shared<quelm::config::TClientOptions>(nullptr, nullptr);
        auto Window = pOptions->gameWindowOptions();
        Window.minimapZoomLevel = Case.exponent;
        pOptions->setGameWindowOptions(Window);
        TMinimapVisibleArea Area(pOptions);
        Area.setSizeInPixels(107, 107);
        EXPECT_EQ(Area.extent(), TWorldMapExtent(Case.fields, Case.fields, 1)) << Case.exponent;
    }
}

TEST(MinimapVisibleAreaTest, ZoomStopsAtItsLimitsAndIsStoredInTheOptions)
{
    auto pOptions = std::make_shared<quelm::config::TClientOptions>(nullptr, nullptr);
    TMinimapVisibleArea Area(pOptions);
    Area.setSizeInPixels(100, 100);
    // Four zoom-ins stop at exponent 2, or scale 4; five zoom-outs stop at exponent -1, or scale
    // 0.5, so 100 pixels show 200 fields.
    for (int Step = 0; Step < 4; ++Step)
    {
        Area.zoomIn();
    }
    EXPECT_EQ(Area.scale(), 4.0f);
    EXPECT_EQ(pOptions->gameWindowOptions().minimapZoomLevel, 2.0f);
    for (int Step = 0; Step < 5; ++Step)
    {
        Area.zoomOut();
    }
    EXPECT_EQ(Area.scale(), 0.5f);
    EXPECT_EQ(pOptions->gameWindowOptions().minimapZoomLevel, -1.0f);
    EXPECT_EQ(Area.extent(), TWorldMapExtent(200, 200, 1));
}

TEST(MinimapVisibleAreaTest, ScrollingAndFloorChangesStayInsideTheMap)
{
    TMinimapVisibleArea Area(nullptr);
    Area.setSizeInPixels(100, 100);
    // Centring subtracts half the 100-field extent: 53 - 50 is 3.
    Area.centreOn(TWorldMapCoordinate(53, 53, 15));
    ASSERT_EQ(Area.origin(), TWorldMapCoordinate(3, 3, 15));
    Area.scrollX(-10);
    EXPECT_EQ(Area.origin().x, 0);
    Area.scrollX(1000000);
    // The origin stops at 65535 - 100, keeping the 100-field width inside the map.
    EXPECT_EQ(Area.origin().x, 65535 - 100);
    // A scroll near the int minimum clamps at 0 instead of wrapping.
    Area.scrollY(-2147483647);
    EXPECT_EQ(Area.origin().y, 0);
    // Floor 15 is the top, and a step of -20 stops at floor 0.
    Area.changeFloor(1);
    EXPECT_EQ(Area.origin().z, 15);
    Area.changeFloor(-20);
    EXPECT_EQ(Area.origin().z, 0);
}

TEST(MinimapVisibleAreaTest, PixelsAndFieldsMapBothWays)
{
    TMinimapVisibleArea Area(nullptr);
    Area.setSizeInPixels(100, 100);
    // One zoom-in gives scale 2 and 50 fields, so the origin is (1025 - 25, 2049 - 25). Each field
    // covers two pixels, the origin field's centre being (1, 1), and pixel 3 falls in field 1000 +
    // 3 / 2, or 1001.
    Area.zoomIn();
    Area.centreOn(TWorldMapCoordinate(1025, 2049, 7));
    ASSERT_EQ(Area.origin(), TWorldMapCoordinate(1000, 2024, 7));
    EXPECT_EQ(Area.coordinateToPixel(1000, 2024), QPoint(1, 1));
    EXPECT_EQ(Area.pixelToCoordinate(3, 1), TWorldMapCoordinate(1001, 2024, 7));
    // Half a pixel per field: the origin is drawn from an even field so pixels stay whole.
    Area.zoomOut();
    Area.zoomOut();
    // At scale 0.5 the extent is 200, so the origin is 1101 - 100, or 1001, while pixel (0, 0)
    // maps down to the even field 1000.
    Area.centreOn(TWorldMapCoordinate(1101, 2101, 7));
    ASSERT_EQ(Area.origin(), TWorldMapCoordinate(1001, 2001, 7));
    EXPECT_EQ(Area.pixelToCoordinate(0, 0), TWorldMapCoordinate(1000, 2000, 7));
}

TEST(MinimapRenderProviderTest, RecordsOnlyTilesInViewAndOutliveTheirTiles)
{
    auto pTiles = std::make_shared<quelm::minimap::TMinimapTileStorage>();
    auto pArea = std::make_shared<TMinimapVisibleArea>(nullptr);
    pArea->setSizeInPixels(100, 100);
    pArea->centreOn(TWorldMapCoordinate(300, 300, 7));
    // The write creates tile (256, 256, 7). The view, x and y 250 to 349, reaches tiles 0 and 256
    // on floor 7, so only (0, 0, 7) and (256, 256, 7) are recorded; 1024 is out of view and floor
    // 6 is not shown.
    pTiles->setField(TWorldMapCoordinate(300, 300, 7), QColor(255, 0, 0), 1, false, false);
    pTiles->ensureTile(TWorldMapCoordinate(0, 0, 7));
    pTiles->ensureTile(TWorldMapCoordinate(1024, 0, 7));
    pTiles->ensureTile(TWorldMapCoordinate(256, 256, 6));
    quelm::minimap::TMinimapRenderProvider Provider(pTiles, pArea);

    const auto Records = Provider.minimapImage();

    ASSERT_EQ(Records.size(), 2u);
    EXPECT_EQ(Records.at(0).origin, TWorldMapCoordinate(0, 0, 7));
    EXPECT_EQ(Records.at(1).origin, TWorldMapCoordinate(256, 256, 7));
    pTiles->loadingMinimapTileFailed(TWorldMapCoordinate(256, 256, 7));
    pTiles->saveAllTilesToDisk();
    // The record outlives its tile after saveAllTilesToDisk drops it. Pixel (44, 44) is field
    // (300, 300) less the origin 256, and 180 is red's cube index, 5 * 36.
    EXPECT_EQ(Records.at(1).image.pixelIndex(44, 44), 180);
}
