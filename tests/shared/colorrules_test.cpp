/*
 * Checks the colour rules in shared against fixed tables: the eight-bit palette, the outfit
 * palette and the health bar colours. Every expected colour is opaque, and expectColor labels each
 * mismatch with the rule and the index or fraction.
 */
#include "shared/colorrules.h"

#include <gtest/gtest.h>

namespace
{

struct ExpectedColor
{
    int index;
    int red;
    int green;
    int blue;
};

// Index is a double so the same helper can label both integer indices and health fractions.
void expectColor(const QColor& Color, int Red, int Green, int Blue, const char* pWhat, double Index)
{
    EXPECT_EQ(Color.red(), Red) << pWhat << " " << Index;
    EXPECT_EQ(Color.green(), Green) << pWhat << " " << Index;
    EXPECT_EQ(Color.blue(), Blue) << pWhat << " " << Index;
    EXPECT_EQ(Color.alpha(), 255) << pWhat << " " << Index;
}

} // namespace

TEST(ColorRulesTest, EightBitColorHasSixLevelsPerChannel)
{
    // Index i gives red i / 36, green (i / 6) % 6 and blue i % 6, each level times 51. So 100 is
    // 2, 4, 4, giving 102, 204, 204. 215 is the top of the cube, and 216 to 255 fall outside it
    // and come out black.
    const ExpectedColor cases[] = {
        {0, 0, 0, 0},         {1, 0, 0, 51},        {6, 0, 51, 0},  {36, 51, 0, 0},
        {100, 102, 204, 204}, {215, 255, 255, 255}, {216, 0, 0, 0}, {255, 0, 0, 0},
    };
    for (const ExpectedColor& c : cases)
    {
        expectColor(shared::eightBitColor(static_cast<std::uint8_t>(c.index)), c.red, c.green, c.blue,
                    "eight-bit", c.index);
    }
}

TEST(ColorRulesTest, OutfitColorGreyColumnAndEdges)
{
    // Index 0 is white and 133 black; 134, 255 and -1 lie past the table and come out white.
    expectColor(shared::outfitColor(0), 255, 255, 255, "outfit", 0);
    expectColor(shared::outfitColor(133), 0, 0, 0, "outfit", 133);
    expectColor(shared::outfitColor(134), 255, 255, 255, "outfit", 134);
    expectColor(shared::outfitColor(255), 255, 255, 255, "outfit", 255);
    expectColor(shared::outfitColor(-1), 255, 255, 255, "outfit", -1);
    const QColor grey = shared::outfitColor(19);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    // Index 19 is row 1 of the grey column, expected at 6/7 of full value, between white at 0 and
    // black at 133.
    EXPECT_NEAR(grey.valueF(), 6.0 / 7.0, 1.0 / 255);
}

TEST(ColorRulesTest, OutfitColorRowsFollowTheirSaturationAndValue)
{
    // One saturation and one value for each row of 19 colours; the column, divided by 18, gives
    // the hue.
    const double saturation[] = {0.25, 0.25, 0.5, 0.667, 1.0, 1.0, 1.0};
    const double value[] = {1.0, 0.75, 0.75, 0.75, 1.0, 0.75, 0.5};
    for (int index = 0; index < 133; ++index)
    {
        // Column 0 is the grey column, checked above.
        if (index % 19 == 0)
        {
            continue;
        }
        const QColor expected =
            QColor::fromHsvF((index % 19) / 18.0, saturation[index / 19], value[index / 19]).toRgb();
        const QColor actual = shared::outfitColor(index);
        EXPECT_EQ(actual.rgba(), expected.rgba()) << index;
        // The result must be stored as RGB, not as the HSV it was built from.
        EXPECT_EQ(actual.spec(), QColor::Rgb) << index;
    }
    // Row 0, column 6: a third of the circle (green) at a quarter saturation.
    expectColor(shared::outfitColor(6), 191, 255, 191, "outfit", 6);
}

TEST(ColorRulesTest, HealthBarColorThresholds)
{
    struct Case
    {
        float fraction;
        int red;
        int green;
        int blue;
    };
    // Each threshold is tested at its edge and just below it. Below 0.04 the bar is dark red, then
    // red, then light red from 0.1, yellow from 0.3, light green from 0.6 and green from 0.95.
    const Case cases[] = {
        {0.0f, 96, 0, 0},    {0.0399f, 96, 0, 0},    {0.04f, 192, 0, 0},  {0.0999f, 192, 0, 0},
        {0.1f, 192, 48, 48}, {0.2999f, 192, 48, 48}, {0.3f, 192, 192, 0}, {0.5999f, 192, 192, 0},
        {0.6f, 96, 192, 96}, {0.9499f, 96, 192, 96}, {0.95f, 0, 192, 0},  {1.0f, 0, 192, 0},
    };
    for (const Case& c : cases)
    {
        expectColor(shared::healthBarColor(c.fraction), c.red, c.green, c.blue, "health", c.fraction);
    }
}
