#include "qmlcomponents/speechbubbleplacement.h"

#include <gtest/gtest.h>

namespace quelm::worldmap
{
namespace
{

bool overlap(const QRectF& Left, const QRectF& Right)
{
    const QRectF Common = Left.intersected(Right);
    return Common.width() > 0 && Common.height() > 0;
}

TEST(SpeechBubblePlacement, TextsAtOneAnchorMoveApartWithinHalfTheirSize)
{
    std::vector<TTextRectangle> Texts{{0, QRectF(100, 100, 80, 20)}, {1, QRectF(100, 100, 80, 20)}};
    placeTextRectangles(480, 352, Texts);
    const QRectF& Earlier = Texts[0].second;
    const QRectF& Later = Texts[1].second;
    EXPECT_FALSE(overlap(Earlier, Later));
    EXPECT_LT(Earlier.y(), Later.y());
    EXPECT_LE(Earlier.x(), Later.x());
    for (const TTextRectangle& Text : Texts)
    {
        EXPECT_LE(std::abs(Text.second.x() - 100), 40);
        EXPECT_LE(std::abs(Text.second.y() - 100), 10);
    }
}

TEST(SpeechBubblePlacement, TextsStayInsideTheView)
{
    struct TCase
    {
        const char* m_pName;
        QRectF m_Wanted;
        QPointF m_Placed;
    };
    const TCase Cases[] = {
        {"right edge", QRectF(450, 100, 80, 20), QPointF(400, 100)},
        {"bottom edge", QRectF(10, 345, 80, 20), QPointF(10, 332)},
        {"left and top", QRectF(-30, -5, 80, 20), QPointF(0, 0)},
        {"inside", QRectF(10, 10, 80, 20), QPointF(10, 10)},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.m_pName);
        std::vector<TTextRectangle> Texts{{7, Case.m_Wanted}};
        placeTextRectangles(480, 352, Texts);
        EXPECT_EQ(Texts[0].first, 7);
        EXPECT_EQ(Texts[0].second.topLeft(), Case.m_Placed);
    }
}

TEST(SpeechBubblePlacement, ManyTextsOnOneSpotEndWithoutOverflow)
{
    // Every pair pushes with a weight near 2^32; sums of such weights must neither wrap nor flip.
    std::vector<TTextRectangle> Texts;
    for (int Index = 0; Index < 40; ++Index)
    {
        Texts.emplace_back(Index, QRectF(200, 150, 60, 14));
    }
    placeTextRectangles(480, 352, Texts);
    EXPECT_LT(Texts.front().second.y(), 150);
    EXPECT_GT(Texts.back().second.y(), 150);
    for (const TTextRectangle& Text : Texts)
    {
        EXPECT_GE(Text.second.x(), 170);
        EXPECT_LE(Text.second.x(), 230);
        EXPECT_GE(Text.second.y(), 143);
        EXPECT_LE(Text.second.y(), 157);
    }
}

} // namespace
} // namespace quelm::worldmap
