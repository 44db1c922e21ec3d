/*
 * Checks the sprite viewer item in two ways: a table of placement cases run through its static
 * targetRect, and signal spies on its property setters. Each placement case gives the sprite's
 * box, the item's size, a fixed scale factor and the rectangle the sprite should be drawn into.
 * The case's name also names the generated test, so a failure points at it. The property tests
 * show which writes report even when nothing changed and which report only real changes.
 */
#include "qmlcomponents/appearanceinstancespriteviewerquickitem.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "sprites/spritefromspritesheetinfo.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quelm::qmlcomponents
{
namespace
{

struct TPlacementCase
{
    const char* name;
    QRect box;
    QSizeF item;
    // -1 asks for no fixed factor: the box is drawn at natural size or shrunk to fit. A positive
    // value asks for that magnification, lowered to the largest whole one that fits.
    int fixedScaleFactor;
    QRectF expected;
};

class SpriteViewerPlacement : public ::testing::TestWithParam<TPlacementCase>
{
};

TEST_P(SpriteViewerPlacement, CentresTheSpriteAtTheSizeItFits)
{
    const TPlacementCase& Case = GetParam();
    EXPECT_EQ(
        TAppearanceInstanceSpriteViewerQuickItem::targetRect(Case.box, Case.item, Case.fixedScaleFactor),
        Case.expected);
}

// Worked cases: a 32 x 32 box in a 64 x 64 item sits at (64 - 32) / 2 = 16. Factor 3 would give
// 96, too big, so 2 is used and fills 64. A 64 x 32 box in 40 x 40 scales by 40 / 64 to 40 x 20,
// 10 from the top. 35 - 32 = 3 spare pixels go 1 before and 2 after. A box's own offset inside the
// sprite does not move the result: only its 24 x 28 size is centred, at (20, 18). Any zero side of
// the box or the item gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteViewerPlacement,
    ::testing::Values(
        TPlacementCase{"NaturalSizeCentred", QRect(0, 0, 32, 32), {64, 64}, -1, QRectF(16, 16, 32, 32)},
        TPlacementCase{"TwiceMagnified", QRect(0, 0, 32, 32), {64, 64}, 2, QRectF(0, 0, 64, 64)},
        TPlacementCase{"MagnificationFallsBackToTheLargestThatFits",
                       QRect(0, 0, 32, 32),
                       {64, 64},
                       3,
                       QRectF(0, 0, 64, 64)},
        TPlacementCase{"ShrunkIntoASmallerItem", QRect(0, 0, 64, 64), {40, 40}, -1, QRectF(0, 0, 40, 40)},
        TPlacementCase{
            "WideSpriteCentredVertically", QRect(0, 0, 64, 32), {40, 40}, -1, QRectF(0, 10, 40, 20)},
        TPlacementCase{"OddFreeSpaceSplitDownwards", QRect(0, 0, 32, 32), {35, 35}, -1, QRectF(1, 1, 32, 32)},
        // Fitting by the longer side alone would make this 40 x 10, taller than the item.
        TPlacementCase{
            "WideSpriteInAFlatItemFitsBothSides", QRect(0, 0, 64, 16), {40, 8}, -1, QRectF(4, 0, 32, 8)},
        TPlacementCase{"BoxOffsetInsideTheSpriteKeepsItsSize",
                       QRect(8, 4, 24, 28),
                       {64, 64},
                       -1,
                       QRectF(20, 18, 24, 28)},
        TPlacementCase{"EmptyBoxDrawsNothing", QRect(0, 0, 0, 32), {64, 64}, 2, QRectF()},
        TPlacementCase{"FlatBoxDrawsNothing", QRect(0, 0, 32, 0), {64, 64}, -1, QRectF()},
        TPlacementCase{"EmptyItemDrawsNothing", QRect(0, 0, 32, 32), {0, 64}, -1, QRectF()}),
    [](const ::testing::TestParamInfo<TPlacementCase>& Info) { return std::string(Info.param.name); });

TEST(SpriteViewerProperties, WritingASpriteAlwaysReportsAndAnUnknownValueEmptiesTheViewer)
{
    TAppearanceInstanceSpriteViewerQuickItem Viewer;
    QSignalSpy Filled(&Viewer, &TAppearanceInstanceSpriteViewerQuickItem::filledChanged);
    QSignalSpy Scale(&Viewer, &TAppearanceInstanceSpriteViewerQuickItem::fixedScaleFactorChanged);
    QSignalSpy Smooth(&Viewer, &TAppearanceInstanceSpriteViewerQuickItem::smoothTextureFilteringChanged);

    // Empty info written twice is expected to raise filledChanged twice, so this setter reports on
    // every write, not only on a change.
    Viewer.setAppearanceInstanceSpriteInfo(appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant({}));
    Viewer.setAppearanceInstanceSpriteInfo(appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant({}));
    EXPECT_EQ(Filled.count(), 2);
    EXPECT_FALSE(Viewer.filled());
    // A variant that holds no sprite info is taken as empty: filled stays false, and the write
    // still reports.
    Viewer.setAppearanceInstanceSpriteInfo(QVariant(QStringLiteral("not a sprite")));
    EXPECT_FALSE(Viewer.filled());
    EXPECT_EQ(Filled.count(), 3);

    // -1 raises no signal while the first 2 does, so -1 matches the starting factor; the repeated
    // 2 is not reported, unlike sprite writes.
    Viewer.setFixedScaleFactor(-1);
    Viewer.setFixedScaleFactor(2);
    Viewer.setFixedScaleFactor(2);
    EXPECT_EQ(Scale.count(), 1);
    // Both writes report, so the starting value is not true.
    Viewer.setSmoothTextureFiltering(true);
    Viewer.setSmoothTextureFiltering(false);
    EXPECT_EQ(Smooth.count(), 2);
    EXPECT_FALSE(Viewer.smoothTextureFiltering());
}

TEST(SpriteViewerProperties, WritingTheSamePictureAgainReportsAndRepaints)
{
    TAppearanceInstanceSpriteViewerQuickItem Viewer;
    QSignalSpy Filled(&Viewer, &TAppearanceInstanceSpriteViewerQuickItem::filledChanged);
    const auto pSprite = std::make_shared<sprites::TSpriteFromSpritesheetInfo>(7, "a", QRect(0, 0, 32, 32));
    // Each call wraps a fresh sprite-info object around the same shared sprite and box, so the two
    // writes carry equal but distinct pictures.
    const auto toVariant = [&pSprite]
    {
        return appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(
            std::make_shared<appearances::TSpritesheetAppearanceInstanceSpriteInfo>(pSprite,
                                                                                    QRect(0, 0, 32, 32)));
    };

    Viewer.setAppearanceInstanceSpriteInfo(toVariant());
    Viewer.setAppearanceInstanceSpriteInfo(toVariant());
    EXPECT_TRUE(Viewer.filled());
    // Two reports for one picture: a repeated write still tells QML to redraw.
    EXPECT_EQ(Filled.count(), 2);
}

} // namespace
} // namespace quelm::qmlcomponents
