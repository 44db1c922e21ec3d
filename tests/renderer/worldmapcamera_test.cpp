/*
 * Checks that a pixel of the camera frame, together with its floor, maps back to subfield
 * coordinates on that floor.
 */
#include "renderer/worldmapcamera.h"

#include <gtest/gtest.h>

namespace quelm::renderer
{
namespace
{

TEST(WorldMapCamera, PixelOfTheCameraFrameGoesBackToItsFloor)
{
    struct TCase
    {
        QPoint m_Pixel;
        qint32 m_Floor;
        worldmap::TWorldMapSubfieldCoordinate m_Expected;
    };
    // Each axis expects pixel minus 32 × floor: 3424 − 224 = 3200 on floor 7, and 10 − 480 = −470
    // on floor 15.
    const TCase Cases[] = {
        // Field (100, 100, 7) is drawn at 32 * (107, 107).
        {QPoint(3424, 3424), 7, {3200, 3200, 7}},
        {QPoint(3440, 3430), 7, {3216, 3206, 7}},
        {QPoint(0, 0), 0, {0, 0, 0}},
        {QPoint(10, -5), 15, {-470, -485, 15}},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.m_Floor);
        EXPECT_EQ(subfieldCoordinateFromPixel(Case.m_Pixel, Case.m_Floor), Case.m_Expected);
    }
}

} // namespace
} // namespace quelm::renderer
