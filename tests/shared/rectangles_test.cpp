/*
 * Checks two rectangle helpers. imageStripCellRect places a cell by its offset from the first id,
 * row by row on a 384-pixel-wide sheet, with the cell size taken from the layout.
 * subtractRectFromList cuts a rectangle out of each listed rectangle and replaces it with the
 * remnants.
 */
#include "shared/imagestripcellrect.h"
#include "shared/rectsubtraction.h"

#include <gtest/gtest.h>

TEST(ImageStripCellRectTest, CellsFillTheSheetRowByRow)
{
    struct Case
    {
        std::uint32_t id;
        std::uint32_t first;
        int layout;
        QRect expected;
    };
    // Layout 0 has 32x32 cells, twelve to a row: id 1012 is offset 12 and starts the second row at
    // (0, 32), and 1143 is offset 143 = 11·12 + 11, hence (352, 352). Layouts 1, 2 and 3 use
    // 32x64, 64x32 and 64x64 cells, and layout 9 is expected to act like layout 0.
    const Case cases[] = {
        {1013, 1000, 1, QRect(32, 64, 32, 64)},   {1000, 1000, 0, QRect(0, 0, 32, 32)},
        {1011, 1000, 0, QRect(352, 0, 32, 32)},   {1012, 1000, 0, QRect(0, 32, 32, 32)},
        {1143, 1000, 0, QRect(352, 352, 32, 32)}, {7, 0, 2, QRect(64, 32, 64, 32)},
        {35, 0, 3, QRect(320, 320, 64, 64)},      {13, 0, 9, QRect(32, 32, 32, 32)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(shared::imageStripCellRect(c.id, c.first, c.layout), c.expected) << c.id << " " << c.layout;
    }
}

TEST(SubtractRectFromListTest, CutsOverlapsIntoNonOverlappingRemnants)
{
    const QRectF untouched(100, 100, 10, 10);
    QList<QRectF> list{QRectF(0, 0, 10, 10), untouched, QRectF(20, 0, 5, 5)};
    // Misses every rectangle; touching an edge is no overlap.
    shared::subtractRectFromList(list, QRectF(10, 0, 10, 10));
    EXPECT_EQ(list, (QList<QRectF>{QRectF(0, 0, 10, 10), untouched, QRectF(20, 0, 5, 5)}));

    // Covers the last one whole and sits in the middle of the first.
    shared::subtractRectFromList(list, QRectF(3, 4, 2, 3));
    shared::subtractRectFromList(list, QRectF(19, -1, 10, 10));
    // The first rectangle's remnants take its place ahead of the untouched one, and the fully
    // covered third rectangle leaves nothing.
    const QList<QRectF> expected{
        QRectF(0, 0, 3, 10), // left
        QRectF(5, 0, 5, 10), // right
        QRectF(3, 0, 2, 4),  // top
        QRectF(3, 7, 2, 3),  // bottom
        untouched,
    };
    EXPECT_EQ(list, expected);
}

TEST(SubtractRectFromListTest, CutOverACornerLeavesTwoRemnants)
{
    QList<QRectF> list{QRectF(0, 0, 10, 10)};
    shared::subtractRectFromList(list, QRectF(5, 5, 10, 10));
    // Only the left and top strips remain, since the cut reaches past the right and bottom edges.
    EXPECT_EQ(list, (QList<QRectF>{QRectF(0, 0, 5, 10), QRectF(5, 0, 5, 5)}));

    QList<QRectF> empty;
    shared::subtractRectFromList(empty, QRectF(0, 0, 1, 1));
    EXPECT_TRUE(empty.isEmpty());
}
