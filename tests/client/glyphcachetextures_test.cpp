// When the glyph-cache repair of native text acts: only on the Qt it was built against, and only
// on a cache whose texture has more rows than the cache asked for.
#include "client/glyphcachetextures.h"

#include <gtest/gtest.h>

#include <QtCore/QtGlobal>

#include <string>

namespace quelm::client
{
namespace
{

TEST(GlyphCacheTexturesTest, OnlyTheQtItWasBuiltAgainstHasAKnownLayout)
{
    EXPECT_TRUE(glyphCacheLayoutIsKnown(QT_VERSION_STR));
    // The same series with another patch release, or the built version with something after it.
    const std::string OtherPatch = std::to_string(QT_VERSION_MAJOR) + "." + std::to_string(QT_VERSION_MINOR) +
                                   "." + std::to_string(QT_VERSION_PATCH + 1);
    const std::string Longer = std::string(QT_VERSION_STR) + "0";
    for (const char* pVersion :
         {OtherPatch.c_str(), Longer.c_str(), "6.5.3", "", static_cast<const char*>(nullptr)})
    {
        EXPECT_FALSE(glyphCacheLayoutIsKnown(pVersion)) << (pVersion != nullptr ? pVersion : "(none)");
    }
}

TEST(GlyphCacheTexturesTest, GrowsOnlyACacheWhoseTextureHasMoreRowsThanItAskedFor)
{
    struct TCase
    {
        const char* pName;
        QSize requested;
        QSize texture;
        QSize grown;
    };
    const TCase Cases[] = {
        {"eight rows asked, sixteen made", QSize(256, 8), QSize(256, 16), QSize(256, 32)},
        {"the texture as asked", QSize(256, 16), QSize(256, 16), QSize()},
        {"nothing asked yet", QSize(0, 0), QSize(256, 16), QSize()},
        {"an invalidated texture without rows", QSize(256, 8), QSize(256, 0), QSize()},
        {"an invalidated texture without width", QSize(256, 8), QSize(0, 16), QSize()},
    };
    for (const TCase& Case : Cases)
    {
        EXPECT_EQ(grownGlyphCacheSize(Case.requested, Case.texture), Case.grown) << Case.pName;
    }
}

} // namespace
} // namespace quelm::client
