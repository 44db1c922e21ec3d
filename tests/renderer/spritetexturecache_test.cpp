/*
 * Checks that, with the scene graph's atlas size variables unset, the sprite texture cache holds
 * one 512 by 512 atlas area.
 */
#include "renderer/spritetexturecache.h"

#include <gtest/gtest.h>

namespace
{

TEST(SpriteTextureCache, CapacityIsOneAtlasArea)
{
    qunsetenv("QSG_ATLAS_WIDTH");
    qunsetenv("QSG_ATLAS_HEIGHT");
    EXPECT_EQ(quelm::worldmap::TSpriteTextureCache().capacity(), 512 * 512);
}

} // namespace
