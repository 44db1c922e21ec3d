/*
 * Tests probeAtlasSize, which starts from a configured atlas size and grows it while a callback
 * confirms a texture of that size can be made, and isSoftwareRasteriser, which sorts renderer
 * strings into software and hardware ones. The callback logs every size asked for, so the tests
 * check the order of tries as well as the result.
 */
#include "client/atlassizeprobe.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

TEST(AtlasSizeProbeTest, GrowsTheSmallerSideWhileTexturesCanBeMade)
{
    std::vector<QSize> tried;
    // Builds a callback that logs each size and accepts those within the given limits.
    const auto upTo = [&tried](int MaximumWidth, int MaximumHeight)
    {
        return [&tried, MaximumWidth, MaximumHeight](int Width, int Height)
        {
            tried.emplace_back(Width, Height);
            return Width <= MaximumWidth && Height <= MaximumHeight;
        };
    };
    // From 2048 by 2048 the width grows first, then the height, doubling each time until a try
    // fails.
    EXPECT_EQ(quelm::client::probeAtlasSize(2048, 2048, upTo(4096, 4096)), QSize(4096, 4096));
    EXPECT_EQ(tried, (std::vector<QSize>{{2048, 2048}, {4096, 2048}, {4096, 4096}}));

    tried.clear();
    EXPECT_EQ(quelm::client::probeAtlasSize(2048, 2048, upTo(4096, 2048)), QSize(4096, 2048));
    // The configured size fails here yet is still returned as the result.
    EXPECT_EQ(quelm::client::probeAtlasSize(2048, 2048, upTo(1024, 1024)), QSize(2048, 2048));
    // A non-square start still ends at the largest accepted square of 4096.
    EXPECT_EQ(quelm::client::probeAtlasSize(512, 1024, upTo(4096, 4096)), QSize(4096, 4096));
    // A configured size beyond the limit is kept without a try.
    tried.clear();
    EXPECT_EQ(quelm::client::probeAtlasSize(8192, 512, upTo(8192, 8192)), QSize(8192, 512));
    EXPECT_TRUE(tried.empty());
}

TEST(AtlasSizeProbeTest, TellsSoftwareRasterisersByTheirRendererText)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
        {"", false},
    };
    // Each software renderer is told by a name in its text, and an empty text counts as hardware.
    for (const auto& [pRenderer, software] : cases)
    {
        EXPECT_EQ(quelm::client::isSoftwareRasteriser(QByteArray(pRenderer)), software) << pRenderer;
    }
}

} // namespace
