/*
 * Checks that the render-volume provider turns a viewport and a top-visible-floor source into the
 * cuboid of floors to draw. It uses a fake viewport shaped like a player's and a source that
 * answers one fixed floor. The same file checks two more things. The camera must map between world
 * and view pixels, with its scale kept out of the view matrix. The next-frame updater must advance
 * its storages in argument order at one time and pass over an empty one.
 */
#include "effects/effectstorage.h"
#include "effects/numericaleffect.h"
#include "renderer/inextframeupdatable.h"
#include "renderer/itopvisiblefloorsource.h"
#include "renderer/iworldmapviewport.h"
#include "renderer/nextframeupdater.h"
#include "renderer/rendervolumeprovider.h"
#include "renderer/worldmapcamera.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace quelm;
using worldmap::TWorldMapCoordinate;
using worldmap::TWorldMapCuboid;

// The viewport of a player at a position with the default borders, as the world-map viewport
// reports it: the origin's x and y in the frame of the player's floor, not projected.
class TPlayerViewport : public renderer::IWorldMapViewport
{
public:
    explicit TPlayerViewport(const TWorldMapCoordinate& Player) : m_Player(Player) {}
    TWorldMapCoordinate centreField() const override { return m_Player; }
    // Spans 18 by 14 fields, starting 8 left of and 6 above the player. On the surface (floor 7 or
    // less) it holds floors 0 to 7. Below the surface it holds two floors on either side of the
    // player's floor, kept within 8..15, so floor 10 gives 8..12 and floor 15 gives 13..15.
    TWorldMapCuboid volume() const override
    {
        const qint32 Z = m_Player.z;
        const qint32 First = Z <= 7 ? 0 : std::min(std::max(Z - 2, 8), 15);
        const qint32 Last = Z <= 7 ? 7 : std::min(std::max(Z + 2, 8), 15);
        return TWorldMapCuboid(TWorldMapCoordinate(m_Player.x - 8, m_Player.y - 6, First),
                               worldmap::TWorldMapExtent(18, 14, Last - First + 1));
    }
    // Holds only the player's floor, one field narrower on each side than the volume: 15 by 11
    // fields from 7 left and 5 above.
    TWorldMapCuboid visibleVolume() const override
    {
        return TWorldMapCuboid(TWorldMapCoordinate(m_Player.x - 7, m_Player.y - 5, m_Player.z),
                               worldmap::TWorldMapExtent(15, 11, 1));
    }

private:
    TWorldMapCoordinate m_Player;
};

// Answers the floor given at construction for any position, so each case picks its top floor
// directly.
class TFixedTopFloor : public renderer::ITopVisibleFloorSource
{
public:
    explicit TFixedTopFloor(qint32 Floor) : m_Floor(Floor) {}
    qint32 computeTopVisibleFloor(const TWorldMapCoordinate&) const override { return m_Floor; }

private:
    qint32 m_Floor;
};

// One provider case: the player's position, the floor the source reports, and the origin and
// extent the updated volume must have. m_Name names the generated test.
struct TVolumeCase
{
    const char* m_Name;
    TWorldMapCoordinate m_Player;
    qint32 m_TopFloor;
    TWorldMapCoordinate m_Origin;
    worldmap::TWorldMapExtent m_Extent;
};

class RenderVolume : public ::testing::TestWithParam<TVolumeCase>
{
};

TEST_P(RenderVolume, CoversTheViewportFromTheTopVisibleFloorDown)
{
    renderer::TRenderVolumeProvider Provider(std::make_shared<TPlayerViewport>(GetParam().m_Player),
                                             std::make_shared<TFixedTopFloor>(GetParam().m_TopFloor));
    // Before the first update the provider holds a one-field cuboid at (0, 0, 0), not the
    // viewport's volume.
    EXPECT_EQ(Provider.volume(),
              TWorldMapCuboid(TWorldMapCoordinate(0, 0, 0), worldmap::TWorldMapExtent(1, 1, 1)));
    Provider.update();
    EXPECT_EQ(Provider.volume().origin(), GetParam().m_Origin);
    EXPECT_EQ(Provider.volume().extent(), GetParam().m_Extent);
    EXPECT_EQ(Provider.volume().end(), GetParam().m_Origin.add(GetParam().m_Extent));
}

// Origins follow x = viewport x + (player floor − top floor), and likewise for y. So with the
// player on 7 and top floor 6, x goes from 92 to 93. The floor count runs from the top floor down
// to the viewport's deepest floor. Underground therefore gets 8 to 12, five floors, and a top
// floor of 15 below the surface viewport's floor 7 leaves zero.
INSTANTIATE_TEST_SUITE_P(
    Players, RenderVolume,
    ::testing::Values(
        // On the surface with nothing above: every floor of the viewport from 0, seen from floor 7,
        // so floor 7 covers x 92..109 and y 194..207.
        TVolumeCase{"SurfaceOpenSky", {100, 200, 7}, 0, {99, 201, 0}, {18, 14, 8}},
        // A roof on floor 6: floors 6 and 7 only.
        TVolumeCase{"SurfaceUnderARoof", {100, 200, 7}, 6, {93, 195, 6}, {18, 14, 2}},
        // Underground the viewport holds floors 8 to 12.
        TVolumeCase{"Underground", {100, 200, 10}, 8, {94, 196, 8}, {18, 14, 5}},
        TVolumeCase{"UndergroundCeiling", {100, 200, 10}, 10, {92, 194, 10}, {18, 14, 3}},
        // A top floor beyond the map is kept on the map; no viewport floor is left.
        TVolumeCase{"TopFloorOutOfRange", {100, 200, 7}, 40, {84, 186, 15}, {18, 14, 0}}),
    [](const ::testing::TestParamInfo<TVolumeCase>& Info) { return std::string(Info.param.m_Name); });

TEST(RenderVolumeProvider, ReportsTheViewportsOwnVolume)
{
    auto pViewport = std::make_shared<TPlayerViewport>(TWorldMapCoordinate(50, 50, 9));
    renderer::TRenderVolumeProvider Provider(pViewport, std::make_shared<TFixedTopFloor>(9));
    EXPECT_EQ(Provider.viewportVisibleVolume(), pViewport->visibleVolume());
    // Expected to be 9, the player's floor, not 11, the deepest floor of the viewport's 8..11
    // volume.
    EXPECT_EQ(Provider.viewportLowestFloor(), 9);
    EXPECT_EQ(Provider.viewport(), pViewport);
    // The question goes to the given source, so the fixed source's 3 comes back whatever the
    // position.
    EXPECT_EQ(Provider.topVisibleFloor(TFixedTopFloor(3), TWorldMapCoordinate()), 3);
}

TEST(WorldMapCamera, StartsNeutralAndMapsThroughOffsetAndZoom)
{
    renderer::TWorldMapCamera Camera;
    EXPECT_TRUE(Camera.viewMatrix().isIdentity());
    EXPECT_TRUE(Camera.scaledMatrix().isIdentity());
    EXPECT_EQ(Camera.x(), 0.0f);
    EXPECT_EQ(Camera.y(), 0.0f);
    EXPECT_EQ(Camera.scaleFactor(), 1.0f);

    // The spy counts emissions from here on. Of the three calls below only the first changes the
    // factor: repeating 2 emits nothing, and 0 is refused, as the mappings at scale 2 show.
    QSignalSpy Changed(&Camera, &renderer::TWorldMapCamera::scaleFactorChanged);
    Camera.setPosition(100, 50);
    // Mapping to the view subtracts the camera position: 110 − 100 = 10 and 50 − 50 = 0.
    EXPECT_EQ(Camera.mapToView(QPointF(110, 50)), QPointF(10, 0));
    EXPECT_EQ(Camera.viewMatrix().map(QPointF(110, 60)), QPointF(10, 10));
    Camera.setScaleFactor(2.0f);
    Camera.setScaleFactor(2.0f);
    Camera.setScaleFactor(0.0f);
    EXPECT_EQ(Changed.count(), 1);
    // At scale 2 the offset is doubled: (110 − 100) × 2 = 20 and (60 − 50) × 2 = 20. mapFromView
    // undoes both steps, while the view matrix keeps the offset alone.
    EXPECT_EQ(Camera.mapToView(QPointF(110, 60)), QPointF(20, 20));
    EXPECT_EQ(Camera.mapFromView(QPointF(20, 20)), QPointF(110, 60));
    EXPECT_EQ(Camera.viewMatrix().map(QPointF(110, 60)), QPointF(10, 10));
}

// Records each advance as name@time into a log shared by all instances, so the test sees the order
// of the calls.
class TRecordingStorage : public renderer::INextFrameUpdatable
{
public:
    TRecordingStorage(std::vector<std::string>& Log, std::string Name) : m_Log(Log), m_Name(std::move(Name))
    {
    }
    void advanceToNextFrame(qint64 Time) override { m_Log.push_back(m_Name + "@" + std::to_string(Time)); }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

TEST(NextFrameUpdater, AdvancesEveryStorageInOrderAndSkipsMissingOnes)
{
    std::vector<std::string> Log;
    auto make = [&Log](const char* pName) { return std::make_shared<TRecordingStorage>(Log, pName); };
    auto pEffects = std::make_shared<effects::TEffectStorage>(10);
    pEffects->addNumericalEffect(
        std::make_shared<effects::TNumericalEffect>(TWorldMapCoordinate(1, 1, 7), 5, Qt::red, 0));
    // The fourth storage is null. The log shows it is passed over while the others still run in
    // argument order, with the effect storage second.
    renderer::TNextFrameUpdater Updater(make("map"), pEffects, make("texts"), nullptr, make("market"),
                                        make("npc"), make("trade"));
    Updater.update(1000);
    EXPECT_EQ(Log,
              (std::vector<std::string>{"map@1000", "texts@1000", "market@1000", "npc@1000", "trade@1000"}));
    // The effects were advanced to the same time: the number's display time is over.
    EXPECT_EQ(pEffects->numberOfNumericalEffects(), 0);
}

} // namespace
