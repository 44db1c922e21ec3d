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

// Texts kept above where they want to be (over a creature, clear of its name and field) move up and
// sideways only; where that cannot part them, they stay over one another.
TEST(SpeechBubblePlacement, TextsKeptAboveTheirPlaceNeverMoveLower)
{
    std::vector<TTextRectangle> Texts{{0, QRectF(100, 100, 80, 20)}, {1, QRectF(100, 100, 80, 20)},
                                      {2, QRectF(300, 0, 80, 20)},   {3, QRectF(300, 0, 80, 20)},
                                      {4, QRectF(300, 200, 80, 20)}, {5, QRectF(300, 200, 80, 20)}};
    placeTextRectangles(480, 352, Texts, {true, true, true, true, true, false});
    EXPECT_LT(Texts[0].second.y(), 100);
    EXPECT_LE(Texts[1].second.y(), 100);
    EXPECT_FALSE(overlap(Texts[0].second, Texts[1].second));
    // At the top of the view: only sideways.
    EXPECT_EQ(Texts[2].second.y(), 0);
    EXPECT_EQ(Texts[3].second.y(), 0);
    // A text without the flag below one with it goes down as before.
    EXPECT_LE(Texts[4].second.y(), 200);
    EXPECT_GT(Texts[5].second.y(), 200);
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
