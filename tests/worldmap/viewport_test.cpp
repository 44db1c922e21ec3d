/*
 * Tests how the viewport derives its volume, pixel positions and visible area from a centre in
 * sub-field pixels, the view size and borders, signalling a change only when the volume actually
 * changes. Further tests check that the render volume covers exactly the screen the player sees on
 * each floor, and that ambient light is taken at once the first time and then moves step by step
 * towards later targets.
 */
#include "worldmap/ambientlightstorage.h"
#include "worldmap/worldmapviewport.h"

#include "renderer/itopvisiblefloorsource.h"
#include "renderer/rendervolumeprovider.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using namespace quelm;
using worldmap::TAmbientLightStorage;
using worldmap::TWorldMapCoordinate;
using worldmap::TWorldMapCuboid;
using worldmap::TWorldMapExtent;
using worldmap::TWorldMapSubfieldCoordinate;
using worldmap::TWorldMapViewport;

TEST(WorldMapViewport, StartsAroundItsDefaultCentre)
{
    const TWorldMapViewport Viewport;
    // Centre (256, 192) pixels is field (8, 6). The volume begins 8 fields left and 6 fields up of
    // it, and floor 4 is above ground, so floors 0..7 are shown.
    EXPECT_EQ(Viewport.centre(), TWorldMapSubfieldCoordinate(256, 192, 4));
    EXPECT_EQ(Viewport.volume(), TWorldMapCuboid(TWorldMapCoordinate(0, 0, 0), TWorldMapExtent(18, 14, 8)));
}

struct TCentreCase
{
    const char* m_Name;
    TWorldMapSubfieldCoordinate m_Centre;
    TWorldMapCoordinate m_Origin;
    TWorldMapExtent m_Extent;
};

class ViewportCentre : public ::testing::TestWithParam<TCentreCase>
{
};

// Setting the same centre a second time must not signal again.
TEST_P(ViewportCentre, ShowsTheFloorsAroundTheCentre)
{
    TWorldMapViewport Viewport;
    QSignalSpy Changed(&Viewport, &TWorldMapViewport::worldMapVolumeChanged);
    Viewport.setCentre(GetParam().m_Centre);
    EXPECT_EQ(Viewport.volume().origin(), GetParam().m_Origin);
    EXPECT_EQ(Viewport.volume().extent(), GetParam().m_Extent);
    EXPECT_EQ(Changed.count(), 1);
    Viewport.setCentre(GetParam().m_Centre);
    EXPECT_EQ(Changed.count(), 1);
}

// Above ground (floor 7 or higher up) shows floors 0..7. Underground shows two floors each way,
// clipped to 8..15: floor 8 gives 8..10, floor 12 gives 10..14, floor 15 gives 13..15. Pixel
// (3231, 3201) still lies in field (100, 100).
INSTANTIATE_TEST_SUITE_P(
    Centres, ViewportCentre,
    ::testing::Values(TCentreCase{"Surface", {3200, 3200, 7}, {92, 94, 0}, {18, 14, 8}},
                      TCentreCase{"HighFloor", {3200, 3200, 2}, {92, 94, 0}, {18, 14, 8}},
                      TCentreCase{"FirstUnderground", {3200, 3200, 8}, {92, 94, 8}, {18, 14, 3}},
                      TCentreCase{"Floor12", {3200, 3200, 12}, {92, 94, 10}, {18, 14, 5}},
                      TCentreCase{"Deepest", {3200, 3200, 15}, {92, 94, 13}, {18, 14, 3}},
                      TCentreCase{"WithinAField", {3231, 3201, 7}, {92, 94, 0}, {18, 14, 8}}),
    [](const auto& Info) { return std::string(Info.param.m_Name); });

TEST(WorldMapViewport, DerivesPixelPositionsFromTheCentre)
{
    TWorldMapViewport Viewport;
    Viewport.setCentre(TWorldMapSubfieldCoordinate(3210, 3205, 7));
    // Pixel 3210 lies in field 100, since 100 x 32 = 3200, with 10 pixels left over. The visible
    // 15 x 11 area starts 7 fields left and 5 fields up of the centre, and subfieldOrigin keeps
    // the 10 and 5 pixel offsets.
    EXPECT_EQ(Viewport.centreField(), TWorldMapCoordinate(100, 100, 7));
    EXPECT_EQ(Viewport.centreFloor(), 7);
    EXPECT_EQ(Viewport.subfieldOrigin(), TWorldMapSubfieldCoordinate(93 * 32 + 10, 95 * 32 + 5, 0));
    EXPECT_EQ(Viewport.topLeftPixel(), TWorldMapSubfieldCoordinate(3210 - 7 * 32, 3205 - 5 * 32, 7));
    EXPECT_EQ(Viewport.visibleArea(),
              TWorldMapCuboid(TWorldMapCoordinate(93, 95, 7), TWorldMapExtent(15, 11, 1)));
    EXPECT_EQ(Viewport.visibleVolume(), Viewport.visibleArea());

    Viewport.setCentreField(TWorldMapCoordinate(50, 60, 9));
    // From a field, the centre is the field's top-left pixel: 50 x 32 = 1600 and 60 x 32 = 1920.
    EXPECT_EQ(Viewport.centre(), TWorldMapSubfieldCoordinate(1600, 1920, 9));
}

TEST(WorldMapViewport, FollowsTheViewSizeAndBorders)
{
    TWorldMapViewport Viewport;
    Viewport.setCentreField(TWorldMapCoordinate(100, 100, 7));
    QSignalSpy Changed(&Viewport, &TWorldMapViewport::worldMapVolumeChanged);
    // A width of 481, one pixel over 15 fields, widens the volume to 19 fields. A height of 352,
    // exactly 11 fields, keeps 14.
    Viewport.setViewSizeInPixels(481, 352);
    EXPECT_EQ(Viewport.volume().extent(), TWorldMapExtent(19, 14, 8));
    EXPECT_EQ(Changed.count(), 1);
    Viewport.setViewSizeInPixels(481, 352);
    EXPECT_EQ(Changed.count(), 1);
    // The origin follows at the next centre.
    EXPECT_EQ(Viewport.volume().origin(), TWorldMapCoordinate(92, 94, 0));
    Viewport.setCentreField(TWorldMapCoordinate(100, 100, 7));
    EXPECT_EQ(Viewport.volume().origin(), TWorldMapCoordinate(91, 94, 0));

    Viewport.setHorizontalBorders(3, 4);
    Viewport.setVerticalBorders(0, 1);
    EXPECT_EQ(Viewport.volume(), TWorldMapCuboid(TWorldMapCoordinate(90, 95, 0), TWorldMapExtent(22, 12, 8)));
    // The two border calls together raise the count by only one.
    EXPECT_EQ(Changed.count(), 2);
}

// Gives the same top floor for any coordinate, so the render volume does not depend on what the
// map holds.
class TFixedTopFloor : public renderer::ITopVisibleFloorSource
{
public:
    explicit TFixedTopFloor(qint32 Floor) : m_Floor(Floor) {}
    qint32 computeTopVisibleFloor(const TWorldMapCoordinate&) const override { return m_Floor; }

private:
    qint32 m_Floor;
};

// The render volume drawn for a player at (100, 200, 7) covers on the player's floor exactly the
// 18 x 14 fields of the viewport: x 92..109 and y 194..207, and on every floor above the fields
// drawn at the same screen places.
TEST(RenderVolume, CoversExactlyTheScreenThePlayerSees)
{
    auto pViewport = std::make_shared<TWorldMapViewport>();
    pViewport->setCentreField(TWorldMapCoordinate(100, 200, 7));
    renderer::TRenderVolumeProvider Provider(pViewport, std::make_shared<TFixedTopFloor>(0));
    Provider.update();
    const TWorldMapCuboid Volume = Provider.volume();
    EXPECT_EQ(Volume, TWorldMapCuboid(TWorldMapCoordinate(99, 201, 0), TWorldMapExtent(18, 14, 8)));

    // For each floor, the screen place of a field shifts by Floor - 7 on each axis. For example,
    // field (99, 201) on floor 0 lands at (92, 194). Every floor must yield exactly the 18 x 14 =
    // 252 places of the player's screen.
    for (qint32 Floor = 0; Floor <= 7; ++Floor)
    {
        std::set<std::pair<qint32, qint32>> Screen;
        for (qint32 X = 80; X < 130; ++X)
        {
            for (qint32 Y = 180; Y < 230; ++Y)
            {
                if (Volume.contains(TWorldMapCoordinate(X, Y, Floor)))
                {
                    // The screen place of the field, in fields of the player's floor.
                    Screen.emplace(X + Floor - 7, Y + Floor - 7);
                }
            }
        }
        std::set<std::pair<qint32, qint32>> Expected;
        for (qint32 X = 92; X <= 109; ++X)
        {
            for (qint32 Y = 194; Y <= 207; ++Y)
            {
                Expected.emplace(X, Y);
            }
        }
        EXPECT_EQ(Screen, Expected) << "floor " << Floor;
    }
}

TEST(AmbientLightStorage, TakesTheFirstLightAtOnceAndMovesTowardsLaterOnes)
{
    TAmbientLightStorage Storage;
    EXPECT_EQ(Storage.ambientLight().level, 0);
    EXPECT_FALSE(Storage.ambientLight().colour.isValid());
    EXPECT_EQ(Storage.ambientColour(), QColor(0, 0, 0, 255));

    // advance() takes absolute times. The first light, set at 1000, applies at once.
    Storage.advance(1000);
    Storage.setAmbientLight(100, QColor(200, 100, 0));
    EXPECT_EQ(Storage.ambientLight().level, 100);
    EXPECT_EQ(Storage.ambientLight().colour, QColor(200, 100, 0));
    // The time before the first light has been spent without a target.
    Storage.advance(1000 + 39);
    EXPECT_EQ(Storage.ambientLight().level, 100);

    Storage.setAmbientLight(0, QColor(198, 103, 0));
    Storage.advance(1000 + 40);
    // Moving one level took 40 ms, and both the level and the colour stepped towards the new
    // target.
    EXPECT_EQ(Storage.ambientLight().level, 99);
    EXPECT_EQ(Storage.ambientLight().colour, QColor(199, 101, 0));
    Storage.advance(1000 + 40 + 3960);
    // A change of 100 levels at 40 ms each needs 4000 ms, so the target is reached at 1000 + 4000.
    EXPECT_EQ(Storage.ambientLight().level, 0);
    EXPECT_EQ(Storage.ambientLight().colour, QColor(198, 103, 0));
    // At level 0 the ambient colour is opaque black, whatever colour is stored.
    EXPECT_EQ(Storage.ambientColour(), QColor(0, 0, 0, 255));
}

TEST(AmbientLightStorage, CountsALongGapAsOneFullTransition)
{
    TAmbientLightStorage Storage;
    Storage.setAmbientLight(0, QColor(0, 0, 0));
    Storage.setAmbientLight(255, QColor(255, 255, 255));
    Storage.advance(0);
    // 255 levels need 255 x 40 = 10200 ms, so one millisecond short leaves the level at 254.
    Storage.advance(10199);
    EXPECT_EQ(Storage.ambientLight().level, 254);
    Storage.advance(70000);
    EXPECT_EQ(Storage.ambientLight().level, 255);
    // A clock that goes back counts as no time.
    Storage.setAmbientLight(0, QColor(255, 255, 255));
    Storage.advance(100);
    EXPECT_EQ(Storage.ambientLight().level, 255);

    Storage.setAmbientLight(128, QColor(255, 200, 100));
    Storage.advance(100 + 10200);
    // Level 128 scales colour (255, 200, 100) by 128/255 to (128, 100, 50).
    EXPECT_EQ(Storage.ambientColour(), QColor(128, 100, 50, 255));
}

} // namespace
