#include "client/atlassizeprobe.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(AtlasSizeProbeTest, GrowsTheSmallerSideWhileTexturesCanBeMade)
{
    std::vector<QSize> tried;
    const auto upTo = [&tried](int MaximumWidth, int MaximumHeight)
    {
        return [&tried, MaximumWidth, MaximumHeight](int Width, int Height)
        {
            tried.emplace_back(Width, Height);
            return Width <= MaximumWidth && Height <= MaximumHeight;
        };
    };
    EXPECT_EQ(quelm::client::probeAtlasSize(2048, 2048, upTo(4096, 4096)), QSize(4096, 4096));
    EXPECT_EQ(tried, (std::vector<QSize>{{2048, 2048}, {4096, 2048}, {4096, 4096}}));

    tried.clear();
    EXPECT_EQ(quelm::client::probeAtlasSize(2048, 2048, upTo(4096, 2048)), QSize(4096, 2048));
    EXPECT_EQ(quelm::client::probeAtlasSize(2048, 2048, upTo(1024, 1024)), QSize(2048, 2048));
    EXPECT_EQ(quelm::client::probeAtlasSize(512, 1024, upTo(4096, 4096)), QSize(4096, 4096));
    // A configured size beyond the limit is kept without a try.
    tried.clear();
    EXPECT_EQ(quelm::client::probeAtlasSize(8192, 512, upTo(8192, 8192)), QSize(8192, 512));
    EXPECT_TRUE(tried.empty());
}

} // namespace
