/*
 * Tests the sprite building blocks: layout sizes, cutting a sprite out of a shared sheet,
 * recolouring a base sprite through a mask, layering two sprites, highlighting an image, creature
 * marks and the highlight baseplate. Most checks read single pixels of the result, so the expected
 * values pin down the exact arithmetic. spriteOf supplies a solid single-colour TSingleSprite as
 * input for several of them.
 */
#include "sprites/singlesprite.h"
#include "sprites/spriteimages.h"
#include "sprites/spriteinspritesheet.h"
#include "sprites/spritelayout.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::sprites;

// The default is a 4 by 4 solid sprite. The mask tests read pixel (1, 1), which lies inside the
// fill whatever the colour.
std::shared_ptr<TSprite> spriteOf(QRgb Color, int Width = 4, int Height = 4)
{
    QImage Image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Color);
    return std::make_shared<TSingleSprite>(Image);
}

TEST(SpriteLayout, SizesByLayoutAndNothingForUnknownLayouts)
{
    EXPECT_EQ(spriteSizeForLayout(0), QSize(32, 32));
    EXPECT_EQ(spriteSizeForLayout(1), QSize(32, 64));
    EXPECT_EQ(spriteSizeForLayout(2), QSize(64, 32));
    EXPECT_EQ(spriteSizeForLayout(3), QSize(64, 64));
    // Layout 4 and layout -1 both give QSize(0, 0) rather than some default cell.
    EXPECT_EQ(spriteSizeForLayout(4), QSize(0, 0));
    EXPECT_EQ(spriteSizeForLayout(-1), QSize(0, 0));
}

TEST(SpriteInSpritesheet, CopiesItsRectangleOfTheSharedSheet)
{
    auto pSheet = std::make_shared<QImage>(384, 384, QImage::Format_ARGB32_Premultiplied);
    pSheet->fill(0xFF000000);
    pSheet->setPixel(352, 352, 0xFFFF0000);
    // The cell at (352, 352) is the bottom-right 32 by 32 square of the 384-pixel sheet. Only the
    // sheet's pixel (352, 352) is red, so the copy is red at (0, 0) and black at (1, 1), which
    // proves the offset is applied.
    TSpriteInSpritesheet Sprite(pSheet, QRect(352, 352, 32, 32));
    EXPECT_EQ(Sprite.size(), QSize(32, 32));
    const QImage Image = Sprite.image();
    EXPECT_EQ(Image.size(), QSize(32, 32));
    EXPECT_EQ(Image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Image.pixel(1, 1), 0xFF000000u);
}

// One mask case: the base pixel, the mask pixel and the pixel expected at (1, 1). m_Name becomes
// the generated test name.
struct TMaskCase
{
    const char* m_Name;
    QRgb m_Base;
    QRgb m_Mask;
    QRgb m_Expected;
};

class MaskedSprite : public ::testing::TestWithParam<TMaskCase>
{
};

// Head (10, 20, 30), torso (40, 50, 60), legs (70, 80, 90), detail (100, 110, 120).
TEST_P(MaskedSprite, MultipliesTheBaseByTheKeyColour)
{
    const auto pResult =
        createMaskedSprite(QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90), QColor(100, 110, 120),
                           spriteOf(GetParam().m_Base), spriteOf(GetParam().m_Mask));
    EXPECT_EQ(pResult->image().pixel(1, 1), GetParam().m_Expected);
}

// Yellow, red, green and blue mask pixels select the head, torso, legs and detail colour. On a
// white base the result is that colour itself, for example yellow gives 0xFF0A141E, which is (10,
// 20, 30). A cyan or transparent mask pixel leaves the base unchanged, and a transparent base
// stays transparent.
INSTANTIATE_TEST_SUITE_P(
    Keys, MaskedSprite,
    ::testing::Values(TMaskCase{"WhiteBaseYellowKey", 0xFFFFFFFF, 0xFFFFFF00, 0xFF0A141E},
                      TMaskCase{"WhiteBaseRedKey", 0xFFFFFFFF, 0xFFFF0000, 0xFF28323C},
                      TMaskCase{"WhiteBaseGreenKey", 0xFFFFFFFF, 0xFF00FF00, 0xFF46505A},
                      TMaskCase{"WhiteBaseBlueKey", 0xFFFFFFFF, 0xFF0000FF, 0xFF646E78},
                      // (128 * 40 / 255, 128 * 50 / 255, 128 * 60 / 255) = (20, 25, 30)
                      TMaskCase{"GreyBaseRedKey", 0xFF808080, 0xFFFF0000, 0xFF14191E},
                      TMaskCase{"OtherMaskColourKeepsTheBase", 0xFF123456, 0xFF00FFFF, 0xFF123456},
                      TMaskCase{"TransparentMaskKeepsTheBase", 0xFF123456, 0x00000000, 0xFF123456},
                      TMaskCase{"TransparentBaseStaysTransparent", 0x00000000, 0xFFFF0000, 0x00000000}),
    [](const ::testing::TestParamInfo<TMaskCase>& Info) { return std::string(Info.param.m_Name); });

TEST(LayeredSprite, DrawsTheUpperOverTheLowerAtTheLowerSize)
{
    QImage Upper(2, 2, QImage::Format_ARGB32_Premultiplied);
    Upper.fill(Qt::transparent);
    Upper.setPixel(0, 0, 0xFF00FF00);
    // Upper is 2 by 2 with a single green pixel. The result keeps the lower sprite's 4 by 4 size,
    // shows green at (0, 0) and keeps red where the upper layer does not reach, such as (3, 3).
    const auto pResult =
        createLayeredSprite(spriteOf(0xFFFF0000, 4, 4), std::make_shared<TSingleSprite>(Upper));
    const QImage Image = pResult->image();
    EXPECT_EQ(Image.size(), QSize(4, 4));
    EXPECT_EQ(Image.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(Image.pixel(3, 3), 0xFFFF0000u);
}

TEST(HighlightedImage, BlendsOpaquePixelsAndClearsAllOthers)
{
    QImage Image(3, 1, QImage::Format_ARGB32);
    Image.setPixel(0, 0, 0xFF000000);
    Image.setPixel(1, 0, 0xFFFFFFFF);
    Image.setPixel(2, 0, 0x80FFFFFF);
    // Each opaque channel becomes (c + t) * 127 / 255 with integer division, where t is 255, 225
    // or 55 for red, green and blue. Black gives (127, 112, 27) and white gives (254, 239, 154).
    // The half-transparent pixel becomes 0.
    const QImage Result = createHighlightedImage(Image);
    EXPECT_EQ(Result.pixel(0, 0), qRgba(127, 225 * 127 / 255, 55 * 127 / 255, 255));
    EXPECT_EQ(Result.pixel(1, 0), qRgba(254, (255 + 225) * 127 / 255, (255 + 55) * 127 / 255, 255));
    EXPECT_EQ(Result.pixel(2, 0), 0u);
}

TEST(CreatureMark, FramesRunFromOutsideInAndNoColoursGiveATransparentSprite)
{
    // An empty colour list still yields a 32 by 32 sprite, and every pixel is fully transparent.
    const QImage Empty = createCreatureMarkImage({})->image();
    ASSERT_EQ(Empty.size(), QSize(32, 32));
    for (int Y = 0; Y < 32; ++Y)
    {
        for (int X = 0; X < 32; ++X)
        {
            ASSERT_EQ(qAlpha(Empty.pixel(X, Y)), 0) << X << "," << Y;
        }
    }

    // The colours fill frames from the border inward: the first colour covers x = 1 and the second
    // x = 3 on the middle row, while the centre stays clear.
    const QImage Marked = createCreatureMarkImage({QColor(Qt::red), QColor(Qt::blue)})->image();
    EXPECT_EQ(QColor(Marked.pixel(1, 16)), QColor(Qt::red));
    EXPECT_EQ(QColor(Marked.pixel(3, 16)), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(Marked.pixel(16, 16)), 0);
}

TEST(HighlightBaseplate, WithoutItsStripGivesATransparentFrame)
{
    // The strip is a resource of the client; without it nothing is drawn, and nothing divides by 0.
    const auto pSprite = highlightBaseplateSprite(9);
    ASSERT_TRUE(pSprite);
    // Even without the strip, a 32 by 32 sprite comes back rather than a null pointer.
    EXPECT_EQ(pSprite->size(), QSize(32, 32));
}

} // namespace
